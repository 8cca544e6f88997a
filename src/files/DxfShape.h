#pragma once
#include "files/dxf/DxfShape.h"
