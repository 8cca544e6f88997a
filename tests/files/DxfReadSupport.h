#pragma once
#include "files/dxf/DxfReadSupport.h"
