#pragma once
#include "cam/path/NcArcWords.h"
