#include "core/UserMessages.h"
#include "create/DimCommands.h"
#include "create/DimSteps.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"

#include <cmath>
#include <string>

namespace {

// Texts are CP932: the half-width degree sign is one byte.
constexpr const char* DegreeSign = "\xDF";

// Where the two picked lines cross.
tgPoint vertex;

// The side of the angle on a line: the half-line from the vertex through the part of the line that was
// clicked. Its direction, in [0, 2 pi).
double SideAngle(const LineGeom& l, tgPoint click) {
    double fx, fy;
    FootOnLine(l.X1, l.Y1, l.X2, l.Y2, click.X, click.Y, fx, fy);
    return QuadToAngle(QuadOfVector(vertex.X, vertex.Y, fx, fy));
}

// Where the extension line of a side begins: nowhere (at the arc) while the arc meets the line segment
// itself, else at the line's end nearer to where it was clicked.
double ExtensionBase(const LineGeom& l, tgPoint click, double angle, double r) {
    const double ax = vertex.X + r * std::cos(angle), ay = vertex.Y + r * std::sin(angle);
    if (FootInSegment(l.X1, l.Y1, l.X2, l.Y2, ax, ay)) return r;
    double ex, ey;
    NearerPoint(l.X1, l.Y1, l.X2, l.Y2, click.X, click.Y, ex, ey);
    return Distance(vertex.X, vertex.Y, ex, ey);
}

// The angle runs counter-clockwise from the first side to the second.
int MakeAngleDim(CommandEngine& form, tgPoint t) {
    const auto l1 = form.Pick1Elem.Geometry<LineGeom>(), l2 = form.Pick2Elem.Geometry<LineGeom>();
    double start = SideAngle(l1, form.Pick1Pt);
    const double end = SideAngle(l2, form.Pick2Pt);
    if (start > end) start -= FullTurn;
    const double r = Distance(vertex.X, vertex.Y, t.X, t.Y);
    const double ext1 = ExtensionBase(l1, form.Pick1Pt, start, r),
                 ext2 = ExtensionBase(l2, form.Pick2Pt, end, r);
    const AngleDimGeom g{t.X, t.Y, vertex.X, vertex.Y, start, end, ext1, ext2};
    // An angle is written as it is: the dimension factor scales lengths only.
    DimensionState unscaled = form.Command().Dimension;
    unscaled.Factor = 1;
    const std::string text = DimValueText(unscaled, RadToDeg(end - start), true) + DegreeSign;
    return AddCommandAngleDim(form, g, text);
}

int MakeArcLengthDim(CommandEngine& form, const tgDrawBase& element, tgPoint t) {
    const auto c = element.Geometry<ArcGeom>();
    const AngleDimGeom g{t.X, t.Y, c.CX, c.CY, c.Start, c.End, c.R, c.R};
    const double length = c.R * std::fabs(c.End - c.Start);
    return AddCommandAngleDim(form, g, "L" + DimValueText(form.Command().Dimension, length, true));
}

} // namespace

void AngleDimCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5101, pmLine, 0);
        Step(form) = 1;
        break;
    case 1:
        if (PickedIndex(form, event, pmLine) < 0) {
            RefuseEvent();
            break;
        }
        form.Pick1Index = form.PickIndex;
        form.Pick1Pt = {form.InputX, form.InputY};
        form.Pick1Elem = form.Entities[form.PickIndex];
        form.ShowPrompt(0x5102);
        Step(form) = 2;
        break;
    case 2: {
        if (PickedIndex(form, event, pmLine) < 0) {
            RefuseEvent();
            break;
        }
        if (form.PickIndex == form.Pick1Index) {
            ShowOpErrorMsg(0x5103);
            break;
        }
        const auto l1 = form.Pick1Elem.Geometry<LineGeom>();
        const auto l2 = form.Entities[form.PickIndex].Geometry<LineGeom>();
        if (!CrossLineLine(l1.X1, l1.Y1, l1.X2, l1.Y2, l2.X1, l2.Y1, l2.X2, l2.Y2, vertex.X, vertex.Y)) {
            ShowOpErrorMsg(0x5104);
            break;
        }
        form.Pick2Pt = {form.InputX, form.InputY};
        form.Pick2Elem = form.Entities[form.PickIndex];
        AskForTextPoint(form, 0x5105);
        Step(form) = 3;
        break;
    }
    case 3: {
        tgPoint t;
        if (!TakeTextPoint(form, event, t)) break;
        JournalAdded(form, MakeAngleDim(form, t));
        Restart(form);
        break;
    }
    }
}

void ArcLengthDimCommand(CommandEngine& form, int event) {
    OneElementDimCommand(form, event, {0x5111, pmArc, MakeArcLengthDim});
}
