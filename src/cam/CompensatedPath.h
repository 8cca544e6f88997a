#pragma once
#include "cam/path/CompensatedPath.h"
