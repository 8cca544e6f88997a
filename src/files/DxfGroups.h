#pragma once
#include "files/dxf/DxfGroups.h"
