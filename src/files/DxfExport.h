#pragma once
#include "files/dxf/DxfExport.h"
