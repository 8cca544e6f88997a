#pragma once
#include "mill/Mill.h"
