#pragma once
#include "cam/path/CrossingContours.h"
