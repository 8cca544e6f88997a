#pragma once

#include "app/glyphs/GlyphIcon.h"

#include <map>
#include <string>

// The pictures of the buttons that are no drawing commands, by button name.
using NamedGlyphTable = std::map<std::string, Glyph, std::less<>>;

// The main tool bar and the input tool bar of the drawing tabs.
NamedGlyphTable ToolBarGlyphs();
// The CAM tab and the NC view tab.
NamedGlyphTable MachiningGlyphs();
