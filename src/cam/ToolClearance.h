#pragma once
#include "cam/path/ToolClearance.h"
