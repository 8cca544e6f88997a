#pragma once
#include "cam/path/ContourShape.h"
