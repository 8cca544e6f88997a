#pragma once

#include "trace/TracePoints.h"

class DrawDocument;

// Adds a line for each straight segment and an arc or circle for each fitted arc of the list to the
// current page and layer, one pixel becoming 0.1 drawing units with the picture's bottom row at y = 0.
// The entities are one undo group, and the drawing is marked modified when there is any. Returns how
// many entities were added.
int ChainsToEntities(PNTs& list, DrawDocument& document);
