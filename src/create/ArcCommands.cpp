#include "core/UserMessages.h"
#include "create/CircleCommands.h"
#include "create/CircleFrame.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"

#include <cmath>

namespace {

// What the commands remember between their steps, for the program run.
tgPoint arcEnd1, arcEnd2;       // 3040: the end points
tgPoint arcCentre1, arcCentre2; // 3040: the two centres offered
ThroughPoints arcThrough;       // 3050: the start and a point the arc passes through

// The direction of p seen from the centre c, radians.
double AngleOf(tgPoint c, tgPoint p) {
    return QuadToAngle(QuadOfVector(c.X, c.Y, p.X, p.Y));
}

// The arc of the circle (c, r) between the two end points that passes nearer the click q.
void AddArcNearerClick(CommandEngine& form, tgPoint c, double r, tgPoint q) {
    double a1 = AngleOf(c, arcEnd1), a2 = AngleOf(c, arcEnd2);
    NormalizeArc(a1, a2);
    const double span = std::fabs(a2 - a1);
    const double otherEnd = a2 + FullTurn - span;
    if (DistToArc(c.X, c.Y, r, a2, otherEnd, q.X, q.Y) < DistToArc(c.X, c.Y, r, a1, a2, q.X, q.Y))
        JournalAdded(form, AddCommandArc(form, c, r, a2, otherEnd));
    else
        JournalAdded(form, AddCommandArc(form, c, r, a1, a2));
}

} // namespace

void TwoPointArcCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3041, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, arcEnd1)) break;
        form.ShowPrompt(0x3042);
        Step(form) = 2;
        break;
    case 2:
        if (!TakePoint(form, event, arcEnd2)) break;
        if (Distance(arcEnd1.X, arcEnd1.Y, arcEnd2.X, arcEnd2.Y) < GeomTolerance) {
            ShowOpErrorMsg(0x3043);
            break;
        }
        AskFor(form, 0x3044, 0, ifValue);
        form.SetRepeatValue(true, SharedRadius);
        Step(form) = 3;
        break;
    case 3: {
        if (!TakeTypedValue(event)) break;
        SharedRadius = std::fabs(form.InputValue);
        form.SetRepeatValue(false, 0);
        const double r = SharedRadius;
        // The centres lie where the circles of radius r about both ends cross; touching circles give
        // no arc of their own.
        if (CrossCircleCircle(arcEnd1.X, arcEnd1.Y, r, arcEnd2.X, arcEnd2.Y, r, arcCentre1.X, arcCentre1.Y,
                              arcCentre2.X, arcCentre2.Y) != 2) {
            ShowOpErrorMsg(0x3045);
            break;
        }
        form.ClearXorMarks();
        for (tgPoint c : {arcCentre1, arcCentre2}) form.AddXorMark(2, c.X, c.Y, r, 0, FullTurn);
        OfferCandidates(form, 0x3046);
        Step(form) = 4;
        break;
    }
    case 4: {
        if (event != evPoint) {
            RefuseEvent();
            break;
        }
        const tgPoint q{form.InputX, form.InputY};
        const double r = SharedRadius;
        WithdrawCandidates(form);
        // Of equal distances the second centre.
        const bool second = DistToCircle(arcCentre1.X, arcCentre1.Y, r, q.X, q.Y) >=
                            DistToCircle(arcCentre2.X, arcCentre2.Y, r, q.X, q.Y);
        AddArcNearerClick(form, second ? arcCentre2 : arcCentre1, r, q);
        Restart(form);
        break;
    }
    }
}

void ThreePointArcCommand(CommandEngine& form, int event) {
    ThroughThreePointSteps(
        form, event, 0x3050, &EntityView::PreviewArc3P, arcThrough,
        [](CommandEngine& form, const ThroughPoints& through, tgPoint p3, tgPoint c, double r) {
            // Points that turn left run counter-clockwise from the first to the third, the others from the
            // third to the first.
            const tgPoint p1 = through.P1, p2 = through.P2;
            const bool counterClockwise = IsLeftOfLine(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
            double start = AngleOf(c, counterClockwise ? p1 : p3),
                   end = AngleOf(c, counterClockwise ? p3 : p1);
            NormalizeArc(start, end);
            JournalAdded(form, AddCommandArc(form, c, r, start, end));
        });
}
