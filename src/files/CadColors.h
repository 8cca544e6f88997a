#pragma once
#include "files/dxf/CadColors.h"
