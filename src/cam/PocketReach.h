#pragma once
#include "cam/path/PocketReach.h"
