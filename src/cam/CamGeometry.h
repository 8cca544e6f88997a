#pragma once
#include "cam/path/CamGeometry.h"
