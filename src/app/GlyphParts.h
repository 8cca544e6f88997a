#pragma once
#include "app/glyphs/GlyphParts.h"
