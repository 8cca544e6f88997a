#pragma once

#include "platform/Canvas.h"

// Pen codes index the settings' colour table: 0-15 are the drawing palette (entity colours), 16-24
// the special colours below.
enum TPenCode : int {
    pcTemp = 16,     // construction lines
    pcScreen = 17,   // the view background: drawing in it erases
    pcGrid = 18,     // grid dots
    pcTitle = 19,    // title frame and paper outline
    pcTrap = 20,     // selected entities
    pcHit = 21,      // the entity under the cursor, a picked entity
    pcXor = 22,      // rubber bands and XOR marks
    pcBackPage = 23, // entities of the other layers
    pcSeek = 24,     // the contour being chained
};

enum TLineType : int {
    ltSolid = 0,
    ltDash = 1,
    ltDot = 2,
    ltDashDot = 3,
    ltDashDotDot = 4,
    ltDashDotDotDot = 5,
    ltConstruction = 6, // solid and thin, in pcTemp or a higher special colour
};

// On screen the pen is as many pixels wide as the code says.
enum TLineWidth : int { lwThin = 1, lwMedium = 2, lwThick = 3 };

// The canvas style that draws a line type itself: solid, or for thin pens of types 1-4 the canvas's own
// dashes. A styled canvas pen wider than a pixel draws solid (as on the platform this program came
// from); the view's own masks make the dashes of wide lines and of type 5.
PenStyle CanvasPenStyle(int lineType, int width);
