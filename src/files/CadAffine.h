#pragma once
#include "files/dxf/CadAffine.h"
