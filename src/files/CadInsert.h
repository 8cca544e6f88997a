#pragma once
#include "files/dxf/CadInsert.h"
