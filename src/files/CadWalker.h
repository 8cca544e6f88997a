#pragma once
#include "files/dxf/CadWalker.h"
