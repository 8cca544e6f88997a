#pragma once
#include "app/glyphs/CommandGlyphs.h"
