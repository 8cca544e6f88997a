#pragma once
#include "cam/path/ContourChain.h"
