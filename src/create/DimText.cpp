/*
 * Turns measured values into dimension texts and works out where those texts and the ends of
 * dimension lines lie. The centring and inside tests for linear dimensions both start from
 * DimLineFeet, as the record stores only the text point, the measured points and a direction. The
 * AddCommand functions centre the text in a temporary record first and then create the entity with
 * the current style.
 */
#include "create/DimText.h"

#include "core/Helpers.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "platform/KeyState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The arrow codes in the order of the arrow menu.
constexpr std::array<uint8_t, 8> ArrowMenu = {acNone,   acOpen,         acClosed, acFilled,
                                              acCircle, acFilledCircle, acSlash,  acTriangle};

// A text that rounded to zero from below ("-0", "-0.00") loses its minus sign.
void DropNegativeZero(std::string& text) {
    // With two decimals "-0.00" becomes "0.00", while "-0.01" keeps its sign because of the 1.
    if (!text.empty() && text[0] == '-' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '0' || c == '.'; }))
        text.erase(0, 1);
}

} // namespace

// The dimension line runs through the text point at right angles to Direction, and each measured
// point moves along Direction onto it. With Direction 0, text at (50, 20) and a point at (10, 0),
// the line is x = 50 and the foot is (50, 0). The helper point q must come first in the distance
// calls, as the line's sense sets the sign of the shift.
void DimLineFeet(const LinearDimGeom& g, tgPoint& f1, tgPoint& f2) {
    const double c = std::cos(g.Direction), s = std::sin(g.Direction);
    const double qx = g.TextX + 100 * s, qy = g.TextY - 100 * c;
    const double d1 = SignedDistToLine(qx, qy, g.TextX, g.TextY, g.X1, g.Y1);
    const double d2 = SignedDistToLine(qx, qy, g.TextX, g.TextY, g.X2, g.Y2);
    f1 = {g.X1 + d1 * c, g.Y1 + d1 * s};
    f2 = {g.X2 + d2 * c, g.Y2 + d2 * s};
}

// The factor is applied before rounding. Whole numbers round halves away from zero, so 2.5 gives 3
// and -2.5 gives -3; a Rounding outside 0 to 4 gives an empty text.
std::string DimValueText(const DimensionState& dims, double value, bool trim) {
    const double v = value * dims.Factor;
    std::string text;
    if (dims.Rounding == 0) {
        // Rounded as a double: a whole number beyond the range of int is written as it is.
        text = FixedText(std::trunc(v >= 0 ? v + 0.5 : v - 0.5), 0);
    } else if (dims.Rounding >= 1 && dims.Rounding <= 4) {
        text = FixedText(v, dims.Rounding);
    } else {
        return {};
    }
    DropNegativeZero(text);
    if (trim) TrimZeros(text);
    return text;
}

std::string DegMinSecText(double degrees) {
    // Rounding to whole seconds before splitting lets carries through: 59.99999 degrees becomes
    // 216000 seconds and reads 60 degrees 0 minutes 0 seconds, not 60 seconds.
    const long long seconds = std::llround(std::fabs(degrees) * 3600);
    return std::string(degrees < 0 && seconds > 0 ? "-" : "") + std::to_string(seconds / 3600) + "\xDF" +
           std::to_string(seconds / 60 % 60) + "'" + std::to_string(seconds % 60) + "\"";
}

// On a tie b wins: reference 10 with 8 and 12 gives 12.
double PickNearerValue(double reference, double a, double b) {
    return std::fabs(a - reference) >= std::fabs(b - reference) ? b : a;
}

// An item outside the menu, such as the -1 of an empty box, gives no arrow.
uint8_t ArrowCodeOfItem(int item) {
    return item >= 0 && item < int(ArrowMenu.size()) ? ArrowMenu[item] : uint8_t(acNone);
}

// A code outside the menu gives item 0, so converting there and back loses it.
int ArrowItemOfCode(int code) {
    const auto found = std::find(ArrowMenu.begin(), ArrowMenu.end(), code);
    return found == ArrowMenu.end() ? 0 : int(found - ArrowMenu.begin());
}

void CenterLinearDimText(const CommandEngine& form, tgDrawBase& dim, int textLength) {
    auto g = dim.Geometry<LinearDimGeom>();
    tgPoint f1, f2;
    DimLineFeet(g, f1, f2);
    double ux = 0, uy = 0;
    const double half = UnitVector(f1.X, f1.Y, f2.X, f2.Y, ux, uy) / 2;
    double angle = QuadToAngle(QuadOfVector(f1.X, f1.Y, f2.X, f2.Y));
    // Never upside down: a vertical dimension line reads from bottom to top.
    if (angle > std::numbers::pi / 2 && angle <= 3 * std::numbers::pi / 2) angle -= std::numbers::pi;
    const double pageScale = form.Pages[form.CurPage].DimScale;
    // A character counts as half the text height wide, hence a quarter for half the width: 4
    // characters at height 3 and page scale 1 give 3. The text point is where the text starts, so
    // it lies this far back from the middle along the reading direction.
    const double halfWidth = textLength * 0.25 * pageScale * form.TextHeight;
    g.TextX = f1.X + half * ux - halfWidth * std::cos(angle);
    g.TextY = f1.Y + half * uy - halfWidth * std::sin(angle);
    dim.SetGeometry(g);
}

// Only the angle of the text point changes. Its distance from the vertex is the radius of the arc,
// so the arc stays where it is.
void CenterAngleDimText(tgDrawBase& dim) {
    auto g = dim.Geometry<AngleDimGeom>();
    const double middle = g.Start + std::fabs(g.End - g.Start) / 2;
    const double r = Distance(g.CX, g.CY, g.TextX, g.TextY);
    g.TextX = g.CX + r * std::cos(middle);
    g.TextY = g.CY + r * std::sin(middle);
    dim.SetGeometry(g);
}

// The test uses the foot of the text point between the two line ends; DimCenterAllCommand leaves
// texts outside them alone.
bool IsLinearDimTextInside(const tgDrawBase& dim) {
    const auto g = dim.Geometry<LinearDimGeom>();
    tgPoint f1, f2;
    DimLineFeet(g, f1, f2);
    return FootInSegment(f1.X, f1.Y, f2.X, f2.Y, g.TextX, g.TextY);
}

bool IsAngleDimTextInside(const tgDrawBase& dim) {
    const auto g = dim.Geometry<AngleDimGeom>();
    return InArcSpan(g.CX, g.CY, g.Start, g.End, g.TextX, g.TextY);
}

NewDimStyle CurrentDimStyle(const CommandEngine& form) {
    const DimensionState& dims = form.Command().Dimension;
    return {form.DimColor(), form.Attributes().CurLineWidth, ArrowCodeOfItem(dims.ArrowItem), dims.Slanted};
}

// Ctrl counts as held at the moment the dimension is made, and centres that one even with the
// setting off.
bool CentreNewDimText(const CommandEngine& form) {
    return form.Command().Dimension.Centred || KeyState::CtrlDown();
}

tgDrawBase LinearDimRecord(tgPoint t, tgPoint p1, tgPoint p2, double direction) {
    LinearDimGeom g;
    g.TextX = t.X;
    g.TextY = t.Y;
    g.X1 = p1.X;
    g.Y1 = p1.Y;
    g.X2 = p2.X;
    g.Y2 = p2.Y;
    g.Direction = direction;
    tgDrawBase dim;
    dim.Kind = ekLinearDim;
    dim.SetGeometry(g);
    return dim;
}

int AddCommandLinearDim(CommandEngine& form, tgPoint t, tgPoint p1, tgPoint p2, double direction,
                        const std::string& text) {
    // The centring works on a record, so a temporary one carries the geometry; only its text point
    // is used afterwards.
    tgDrawBase dim = LinearDimRecord(t, p1, p2, direction);
    if (CentreNewDimText(form)) CenterLinearDimText(form, dim, int(text.size()));
    const auto g = dim.Geometry<LinearDimGeom>();
    const NewDimStyle style = CurrentDimStyle(form);
    return form.AddLinearDim(style.Color, style.Width, {g.TextX, g.TextY}, p1, p2, direction, 0, style.Arrow,
                             style.Arrow, false, false, style.Slanted, text, {}, {}, true);
}

int AddCommandAngleDim(CommandEngine& form, const AngleDimGeom& g, const std::string& text) {
    tgDrawBase dim;
    dim.Kind = ekAngleDim;
    dim.SetGeometry(g);
    if (CentreNewDimText(form)) CenterAngleDimText(dim);
    const auto placed = dim.Geometry<AngleDimGeom>();
    const NewDimStyle style = CurrentDimStyle(form);
    return form.AddAngleDim(style.Color, style.Width, {placed.TextX, placed.TextY}, {g.CX, g.CY}, g.Start,
                            g.End, g.Ext1, g.Ext2, style.Arrow, style.Arrow, false, false, style.Slanted,
                            text, {}, {}, true);
}
