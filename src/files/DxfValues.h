#pragma once
#include "files/dxf/DxfValues.h"
