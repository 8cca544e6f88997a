#pragma once
#include "files/dxf/DxfTitleFrame.h"
