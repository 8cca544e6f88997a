#pragma once
#include "files/dxf/DxfWorldSupport.h"
