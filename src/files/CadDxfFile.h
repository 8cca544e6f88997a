#pragma once
#include "files/dxf/CadDxfFile.h"
