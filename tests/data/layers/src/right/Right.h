#pragma once
#include "left/Left.h"
#include "high/High.h"
