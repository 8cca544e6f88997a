#pragma once

#include "document/DrawDocument.h"

#include <istream>
#include <vector>

// The entities of a symbol file's records, placed for the symbol by its insertion point, angle and
// scale and added to the drawing (drawn where the document has a view), not journalled. Lines, circles
// and arcs keep the record's line type and width; a text becomes a note with the record's text, font
// and slant, its size divided by dimScale. The colour is symbolColor - 1 when symbolColor is above 0,
// else the record's. Records of other kinds, empty texts, lines too short for the drawing and shapes
// whose placed numbers are not finite give nothing. in stands after the header; the indexes come back in
// the order of the records.
std::vector<int> AddSymbolPieces(DrawDocument& doc, const tgDrawBase& symbol, int symbolColor,
                                 double dimScale, std::istream& in);
