#pragma once
#include "cam/path/ContourOffset.h"
