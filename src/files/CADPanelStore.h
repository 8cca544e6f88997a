#pragma once
#include "files/panel/CADPanelStore.h"
