#pragma once
#include "cam/path/Holes.h"
