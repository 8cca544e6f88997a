#pragma once
#include "cam/path/SlightCorners.h"
