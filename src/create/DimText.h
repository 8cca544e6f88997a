#pragma once

#include "display/DrawBuf.h"
#include "document/EntityRecord.h"
#include "engine/DimensionState.h"

#include <cstdint>
#include <string>

class CommandEngine;

// What every dimension command shares: the text of a measured value, the arrow code of the arrow menu,
// the centring of a text on its dimension line or arc, and the creation of the dimension with the main
// window's dimension state. Texts are CP932 byte strings.

// The text of a measured value: value x Factor, with Rounding decimals (0: half away from zero to a whole
// number); with trim, trailing zeros after the point go, and the point with them. Zero is never written
// with a minus sign. An empty text for a rounding outside 0 to 4.
std::string DimValueText(const DimensionState& dims, double value, bool trim);
// Degrees as degrees, minutes and seconds ("30ﾟ30'0\""), rounded to the whole second and carried, so
// that 10.99999 gives 11ﾟ0'0".
std::string DegMinSecText(double degrees);
// Of a and b the one nearer to reference; b on a tie.
double PickNearerValue(double reference, double a, double b);

// The arrow menu's items in both directions; 0 for anything not in the menu.
uint8_t ArrowCodeOfItem(int item);
int ArrowItemOfCode(int code);

// The feet of the two measured points of a linear dimension on its dimension line: the line through the
// text point across the extension lines.
void DimLineFeet(const LinearDimGeom& g, tgPoint& f1, tgPoint& f2);
// Moves the text point of a linear dimension so that a text of textLength bytes is centred on its
// dimension line, reading upwards or to the right. The text height is the engine's at the current
// page's dimension scale, a character half as wide.
void CenterLinearDimText(const CommandEngine& form, tgDrawBase& dim, int textLength);
// Moves the text point of an angle dimension to the middle of its arc, at the same radius.
void CenterAngleDimText(tgDrawBase& dim);
// Whether the foot of the text point lies strictly between the ends of the dimension line (always,
// for a line of no length), or its direction strictly inside the arc's span.
bool IsLinearDimTextInside(const tgDrawBase& dim);
bool IsAngleDimTextInside(const tgDrawBase& dim);

// What a new dimension takes from the main window: the dimension colour, the current line width, the
// arrow code of the arrow menu's choice and the slant switch.
struct NewDimStyle {
    int Color = 0;
    int Width = 0;
    uint8_t Arrow = acNone;
    bool Slanted = false;
};
NewDimStyle CurrentDimStyle(const CommandEngine& form);
// The text of a new linear or angle dimension is centred: the centring switch is down, or Ctrl is held
// while the final click is handled.
bool CentreNewDimText(const CommandEngine& form);
// The record of a linear dimension from p1 to p2 whose extension lines run at `direction`, its text at t;
// no arrows, no oblique angle, nothing hidden.
tgDrawBase LinearDimRecord(tgPoint t, tgPoint p1, tgPoint p2, double direction);
// A linear dimension from p1 to p2 whose extension lines run at `direction`, its text at t (centred
// when wanted), drawn at once; its index, or -1.
int AddCommandLinearDim(CommandEngine& form, tgPoint t, tgPoint p1, tgPoint p2, double direction,
                        const std::string& text);
// The angle dimension g (text point, centre, angles with start <= end, extension bases; its bytes are
// set here), its text centred on the arc when wanted, drawn at once; its index, or -1.
int AddCommandAngleDim(CommandEngine& form, const AngleDimGeom& g, const std::string& text);
