#pragma once
#include "files/panel/CADPanel.h"
