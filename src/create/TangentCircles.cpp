/*
 * Draws a circle of a typed radius that touches two elements, advancing through Step(form) one
 * event at a time: two elements, the radius, then a choice if several circles fit. The elements
 * and the offered circles sit in file-level variables because each event is a separate call. A
 * single centre is drawn at once, while several go through OfferCircles to ChooseCircle.
 */
#include "core/UserMessages.h"
#include "create/CircleCommands.h"
#include "create/CircleFrame.h"
#include "create/TangentCentres.h"
#include "create/TangentElement.h"
#include "document/Geometry.h"

#include <cmath>

namespace {

// What the command remembers between its steps, for the program run.
TangentElement firstTouched, secondTouched;
TouchingCircles touchingCircles;

// The centres of the circles of radius r touching both shapes, by the solver of their kinds.
void FindCentres(const TouchedShape& a, const TouchedShape& b, double r, CentreCandidates& centres) {
    using K = TouchedShape;
    // The mixed solvers are called with the point first and the line before the circle, so a pair
    // picked the other way round swaps its arguments. A shape of kind Other on either side adds no
    // centre, which the command reports as 0x3014.
    switch (a.Kind) {
    case K::Point:
        if (b.Kind == K::Point) CalcTanCentersPointPoint(a.C, b.C, r, centres);
        if (b.Kind == K::Line) CalcTanCentersPointLine(a.C, b.L, r, centres);
        if (b.Kind == K::Circle) CalcTanCentersPointCircle(a.C, b.C, b.R, r, centres);
        break;
    case K::Line:
        if (b.Kind == K::Point) CalcTanCentersPointLine(b.C, a.L, r, centres);
        if (b.Kind == K::Line) CalcTanCentersLineLine(a.L, b.L, r, centres);
        if (b.Kind == K::Circle) CalcTanCentersLineCircle(a.L, b.C, b.R, r, centres);
        break;
    case K::Circle:
        if (b.Kind == K::Point) CalcTanCentersPointCircle(b.C, a.C, a.R, r, centres);
        if (b.Kind == K::Line) CalcTanCentersLineCircle(b.L, a.C, a.R, r, centres);
        if (b.Kind == K::Circle) CalcTanCentersCircleCircle(a.C, a.R, b.C, b.R, r, centres);
        break;
    case K::Other:
        break;
    }
}

} // namespace

void TangentCircleCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3011, PointElements, 0);
        Step(form) = 1;
        break;
    case 1:
        if (!TakeTangentElement(form, event, firstTouched)) break;
        form.ShowPrompt(0x3012);
        Step(form) = 2;
        break;
    case 2:
        if (!TakeTangentElement(form, event, secondTouched)) break;
        AskFor(form, 0x3013, 0, ifValue);
        form.SetRepeatValue(true, SharedRadius);
        Step(form) = 3;
        break;
    case 3: {
        if (!TakeTypedValue(event)) break;
        // The sign is dropped, so -5 counts as 5. A refused size leaves the step at 3, and another
        // value can be typed.
        if (std::fabs(form.InputValue) < MinRadius) {
            RefuseEvent();
            break;
        }
        SharedRadius = std::fabs(form.InputValue);
        form.SetRepeatValue(false, 0);
        CentreCandidates centres;
        // The entities are read only now, through the indices kept since steps 1 and 2.
        FindCentres(TouchedShapeOf(form, firstTouched), TouchedShapeOf(form, secondTouched), SharedRadius,
                    centres);
        if (centres.Count() == 0) {
            ShowOpErrorMsg(0x3014);
            Restart(form);
            break;
        }
        if (centres.Count() == 1) {
            JournalAdded(form, AddCommandCircle(form, centres[0], SharedRadius));
            Restart(form);
            break;
        }
        // The list still holds the circles of an earlier run.
        touchingCircles.Clear();
        for (int i = 0; i < centres.Count(); ++i) touchingCircles.Add({centres[i], SharedRadius});
        OfferCircles(form, touchingCircles, 0x3015);
        Step(form) = 4;
        break;
    }
    case 4:
        ChooseCircle(form, event, touchingCircles);
        break;
    }
}
