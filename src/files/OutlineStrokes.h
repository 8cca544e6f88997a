#pragma once
#include "files/panel/OutlineStrokes.h"
