#pragma once
#include "files/dxf/DxfWriter.h"
