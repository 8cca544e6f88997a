#pragma once
#include "files/drawing/Cp932Names.h"
