#pragma once
#include "core/ReplaceFile.h"
