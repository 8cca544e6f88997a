/*
 * Rounds the corner of two picked elements with an arc of a typed radius. TakeCornerElements
 * handles the steps up to the second pick, step 3 takes the radius and offers the circles that
 * touch both elements, and step 4 takes the click that chooses one. The circles wait in
 * filletCands between these last steps, so step 4 depends on OfferFillets having filled it. The
 * chosen circle yields the touching points, to which the elements are fitted and between which the
 * arc is added.
 */
#include "core/UserMessages.h"
#include "create/CircleFrame.h"
#include "create/TangentCentres.h"
#include "document/Geometry.h"
#include "edit/CornerCommands.h"
#include "edit/CornerFitting.h"
#include "edit/CornerGeometry.h"
#include "edit/CornerSteps.h"

#include <utility>

namespace {

// The last radius accepted, offered again for the rest of the run.
double FilletRadius = 10.0;
// The fillet circles shown, from the typed radius to the click that chooses one.
TouchingCircles filletCands;

void FindCentres(const CornerElement& first, const CornerElement& second, double r,
                 CentreCandidates& centres) {
    ForCornerKinds(
        first, second,
        [&](const LineGeom& l1, const LineGeom& l2) { CalcTanCentersLineLine(l1, l2, r, centres); },
        [&](const LineGeom& l, tgPoint c, double rc, bool) {
            CalcTanCentersLineCircle(l, c, rc, r, centres);
        },
        [&](tgPoint c1, double r1, tgPoint c2, double r2) {
            CalcTanCentersCircleCircle(c1, r1, c2, r2, r, centres);
        });
}

void OfferFillets(CommandEngine& form, double r) {
    // Kept before any centre is found, so a radius that fits nowhere is still the one offered next
    // time.
    FilletRadius = r;
    form.SetRepeatValue(false, 0);
    CentreCandidates centres;
    FindCentres(CornerElementOf(form.Pick1Elem), CornerElementOf(form.Pick2Elem), r, centres);
    if (centres.Count() == 0) {
        ShowOpErrorMsg(0x7065);
        return Restart(form);
    }
    // The list outlives a run, so circles of an earlier fillet would otherwise be offered again.
    filletCands.Clear();
    for (int i = 0; i < centres.Count(); ++i) filletCands.Add({centres[i], r});
    OfferCircles(form, filletCands, 0x7066);
    Step(form) = 4;
}

// Of the two arcs of the circle (c, r) between the touching points, the one nearer to the corner.
void ArcFacingCorner(tgPoint c, double r, tgPoint t1, tgPoint t2, tgPoint corner, double& start,
                     double& end) {
    double a1 = QuadToAngle(QuadOfVector(c.X, c.Y, t1.X, t1.Y));
    double a2 = QuadToAngle(QuadOfVector(c.X, c.Y, t2.X, t2.Y));
    // With the angles in order, one arc runs from a1 to a2 and the other from a2 - 2 pi to a1. For
    // 0 and pi/2 these are 0 to pi/2 and -3 pi/2 to 0; a corner outside the circle in the first
    // quadrant is nearer to the former, which is then returned.
    if (a2 < a1) std::swap(a1, a2);
    const double inside = DistToArc(c.X, c.Y, r, a1, a2, corner.X, corner.Y);
    const double across = DistToArc(c.X, c.Y, r, a2 - FullTurn, a1, corner.X, corner.Y);
    start = across <= inside ? a2 - FullTurn : a1;
    end = across <= inside ? a1 : a2;
}

void MakeChosenFillet(CommandEngine& form, int event) {
    WithdrawCandidates(form);
    if (event != evPoint) return RefuseEvent();
    const tgPoint click{form.InputX, form.InputY};
    const TouchingCircle chosen = filletCands.Nearest(
        [click](const TouchingCircle& t) { return DistToCircle(t.C.X, t.C.Y, t.R, click.X, click.Y); });
    const CornerElement first = CornerElementOf(form.Pick1Elem), second = CornerElementOf(form.Pick2Elem);
    // The corner and both touching points are worked out before either element is fitted, because
    // the fitting changes the geometry they come from.
    const tgPoint corner = CornerPoint(first, second, click);
    const tgPoint opposite = PointBeyond(corner, chosen.C, chosen.R);
    const tgPoint t1 = TouchingPoint(first, chosen.C, chosen.R),
                  t2 = TouchingPoint(second, chosen.C, chosen.R);
    FitOrDeleteElement(form, form.Pick1Elem, t1, corner, form.Pick1Pt, opposite, form.Pick1Index);
    FitOrDeleteElement(form, form.Pick2Elem, t2, corner, form.Pick2Pt, opposite, form.Pick2Index);
    double start, end;
    ArcFacingCorner(chosen.C, chosen.R, t1, t2, corner, start, end);
    JournalAdded(form, AddCommandArc(form, chosen.C, chosen.R, start, end));
    JournalCornerElements(form);
    Restart(form);
}

} // namespace

void FilletCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 3:
        // A refused value leaves the command at step 3, where another radius can be typed.
        if (!TakeTypedValue(event) || !AcceptCornerSize(form.InputValue, 0x7064)) return;
        return OfferFillets(form, form.InputValue);
    case 4:
        return MakeChosenFillet(form, event);
    }
    // Reached at the steps before 3. Until both elements are picked this returns false and the
    // radius is not asked for.
    if (!TakeCornerElements(form, event, 0x7060)) return;
    AskFor(form, 0x7063, 0, ifValue);
    form.SetRepeatValue(true, FilletRadius);
    Step(form) = 3;
}
