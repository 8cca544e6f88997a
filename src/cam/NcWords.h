#pragma once
#include "cam/path/NcWords.h"
