#pragma once
#include "base/Base.h"
#include "tool/path/Path.h"
