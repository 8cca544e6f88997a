#pragma once
#include "cam/path/ContourMeasures.h"
