#pragma once
#include "files/dxf/CadConic.h"
