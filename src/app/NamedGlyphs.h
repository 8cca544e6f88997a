#pragma once
#include "app/glyphs/NamedGlyphs.h"
