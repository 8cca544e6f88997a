#pragma once
#include "cam/path/ElementDistance.h"
