#pragma once
#include "files/dxf/DxfTestSupport.h"
