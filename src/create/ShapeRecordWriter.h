#pragma once

#include "core/LittleEndian.h"
#include "display/SymbolFile.h"
#include "document/DrawDocument.h"

#include <string>
#include <string_view>

// The shape records of symbol and title-frame files, written from the entities of a drawing.

// The record of a line, circle, arc or note, its points taken relative to base; for a note also its
// text and font name (empty for the settings font). False for any other kind.
bool ShapeRecordOf(const DrawDocument& doc, const tgDrawBase& e, tgPoint base, tgShapeRec& rec,
                   std::string& text, std::string& fontName);

// Appends the 56-byte record; a text record carries the lengths of text and fontName and is followed
// by each of them with its NUL when not empty. Texts longer than a reader takes are cut to
// ShapeTextMax bytes at a character boundary. Bytes no reader looks at are 0.
void WriteShapeRecord(ByteWriter& out, const tgShapeRec& rec, std::string_view text,
                      std::string_view fontName);
