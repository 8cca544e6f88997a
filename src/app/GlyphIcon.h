#pragma once
#include "app/glyphs/GlyphIcon.h"
