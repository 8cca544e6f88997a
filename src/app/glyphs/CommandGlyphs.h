#pragma once

#include "app/glyphs/GlyphIcon.h"

#include <map>

// The pictures of the drawing commands, by command code: each shows what its command makes or does.
using CommandGlyphTable = std::map<int, Glyph>;

// Points, lines and curves, circles, arcs and ellipses.
CommandGlyphTable DraftingGlyphs();
// Symbols, dimensions and notes.
CommandGlyphTable AnnotationGlyphs();
// Editing, the selection set and moving, measuring.
CommandGlyphTable EditingGlyphs();
