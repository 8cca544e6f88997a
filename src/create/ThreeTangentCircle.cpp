#include "create/ThreeTangentCircle.h"

#include "core/UserMessages.h"
#include "create/CircleCommands.h"
#include "create/CircleFrame.h"
#include "create/TangentCentres.h"
#include "create/TangentElement.h"
#include "document/Geometry.h"
#include "platform/BusyCursor.h"

#include <cmath>

namespace {

// Circles within this in centre and radius are the same circle.
constexpr double SameCircle = 0.005;

bool Parallel(const LineGeom& l1, const LineGeom& l2) {
    double a1, b1, c1, a2, b2, c2;
    LineEquation(l1.X1, l1.Y1, l1.X2, l1.Y2, a1, b1, c1);
    LineEquation(l2.X1, l2.Y1, l2.X2, l2.Y2, a2, b2, c2);
    return std::fabs(a1 * b2 - a2 * b1) < GeomTolerance;
}

// The two circles between the parallel lines a and b that touch the line c crossing them.
int BetweenParallels(const LineGeom& a, const LineGeom& b, const LineGeom& c, TouchingCircles& circles) {
    const double h = -0.5 * SignedDistToLine(a.X1, a.Y1, a.X2, a.Y2, b.X1, b.Y1);
    if (std::fabs(h) < GeomTolerance) return 0x3025;
    double ux, uy;
    UnitVector(a.X1, a.Y1, a.X2, a.Y2, ux, uy);
    // a moved halfway towards b.
    const LineGeom middle{a.X1 + h * uy, a.Y1 - h * ux, a.X2 + h * uy, a.Y2 - h * ux};
    const double r = std::fabs(h);
    for (double side : {-r, r}) {
        tgPoint centre;
        // Only just parallel to the others within the tolerance, c does not cross them.
        if (!PointAtLineDistances(middle, 0, c, side, centre)) return 0x3024;
        circles.Add({centre, r});
    }
    return 0;
}

// The bisector of the outer angle at the corner x of the triangle with the incentre i.
LineGeom OuterBisector(tgPoint x, tgPoint i) {
    double ux, uy;
    UnitVector(i.X, i.Y, x.X, x.Y, ux, uy);
    return {x.X, x.Y, x.X + 100 * uy, x.Y - 100 * ux};
}

bool Cross(const LineGeom& l1, const LineGeom& l2, tgPoint& p) {
    return CrossLineLine(l1.X1, l1.Y1, l1.X2, l1.Y2, l2.X1, l2.Y1, l2.X2, l2.Y2, p.X, p.Y) == 1;
}

int TriangleCircles(const std::array<LineGeom, 3>& l, TouchingCircles& circles) {
    tgPoint x12, x23, x31;
    if (!Cross(l[0], l[1], x12) || !Cross(l[1], l[2], x23) || !Cross(l[2], l[0], x31)) return 0x3026;
    const double c = Distance(x12.X, x12.Y, x23.X, x23.Y), a = Distance(x23.X, x23.Y, x31.X, x31.Y),
                 b = Distance(x31.X, x31.Y, x12.X, x12.Y);
    if (a < GeomTolerance || b < GeomTolerance || c < GeomTolerance) return 0x3026;
    const double perimeter = a + b + c, s = perimeter / 2;
    const tgPoint in{(a * x12.X + b * x23.X + c * x31.X) / perimeter,
                     (a * x12.Y + b * x23.Y + c * x31.Y) / perimeter};
    const LineGeom outer12 = OuterBisector(x12, in), outer23 = OuterBisector(x23, in),
                   outer31 = OuterBisector(x31, in);
    for (const auto& [p, q] : {std::pair{outer12, outer23}, {outer23, outer31}, {outer31, outer12}}) {
        tgPoint centre;
        if (!Cross(p, q, centre)) return 0x3026;
        circles.Add(
            {centre, std::fabs(SignedDistToLine(l[0].X1, l[0].Y1, l[0].X2, l[0].Y2, centre.X, centre.Y))});
    }
    circles.Add({in, std::sqrt((s - a) * (s - b) * (s - c) / s)});
    return 0;
}

bool IsSameCircle(const TouchingCircle& a, const TouchingCircle& b) {
    return std::fabs(a.C.X - b.C.X) < SameCircle && std::fabs(a.C.Y - b.C.Y) < SameCircle &&
           std::fabs(a.R - b.R) < SameCircle;
}

// Whether the circle is one of the curves given as circles: a picked circle itself.
bool IsGivenCircle(const std::array<TanCrv, 3>& curves, const TouchingCircle& t) {
    for (const TanCrv& k : curves)
        if (k.Type == 1 && IsSameCircle(t, {{k.Centre.x, k.Centre.y}, k.Radius})) return true;
    return false;
}

bool IsFound(const TouchingCircles& circles, const TouchingCircle& t) {
    for (int i = 0; i < circles.Count(); ++i)
        if (IsSameCircle(t, circles[i])) return true;
    return false;
}

// The circle a search run starts from: the circle through the curves' points at the start parameters;
// false when they lie spread out on one line.
bool StartCircle(const std::array<TanCrv, 3>& curves, double t1, double t2, double t3, Pnt& c, double& r) {
    const TanVec p1 = EvlTanCrv(curves[0], t1), p2 = EvlTanCrv(curves[1], t2), p3 = EvlTanCrv(curves[2], t3);
    return Cir3Pnt({p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}, &c, &r, GeomTolerance) == 1;
}

// What the command remembers between its steps, for the program run.
std::array<TangentElement, 3> touched;
TouchingCircles touchingCircles;

// The solver's descriptor of a shape; false for a shape no circle can be found to touch.
bool CurveOf(const TouchedShape& shape, TanCrv& curve) {
    switch (shape.Kind) {
    case TouchedShape::Point:
        curve = PointCurve(shape.C);
        return true;
    case TouchedShape::Line:
        curve = SegmentCurve(shape.L);
        return true;
    case TouchedShape::Circle:
        curve = CircleCurve(shape.C, shape.R);
        return true;
    case TouchedShape::Other:
        break;
    }
    return false;
}

// The circles touching the three elements: in closed form for three lines, else by the search. 0, or
// the message that says why there is none.
int FindTouchingCircles(const CommandEngine& form, TouchingCircles& circles) {
    std::array<TouchedShape, 3> shapes;
    for (int i = 0; i < 3; ++i) shapes[i] = TouchedShapeOf(form, touched[i]);
    if (shapes[0].Kind == TouchedShape::Line && shapes[1].Kind == TouchedShape::Line &&
        shapes[2].Kind == TouchedShape::Line)
        return ThreeLineCircles({shapes[0].L, shapes[1].L, shapes[2].L}, circles);
    std::array<TanCrv, 3> curves;
    for (int i = 0; i < 3; ++i)
        if (!CurveOf(shapes[i], curves[i])) return 0x3028;
    {
        BusyCursor busy;
        SearchTangentCircles(curves, circles);
    }
    return circles.Count() == 0 ? 0x3028 : 0;
}

} // namespace

int ThreeLineCircles(const std::array<LineGeom, 3>& lines, TouchingCircles& circles) {
    const bool p12 = Parallel(lines[0], lines[1]), p23 = Parallel(lines[1], lines[2]),
               p31 = Parallel(lines[2], lines[0]);
    if (p12 && p23 && p31) return 0x3024;
    if (p12) return BetweenParallels(lines[0], lines[1], lines[2], circles);
    if (p23) return BetweenParallels(lines[1], lines[2], lines[0], circles);
    if (p31) return BetweenParallels(lines[2], lines[0], lines[1], circles);
    return TriangleCircles(lines, circles);
}

TanCrv SegmentCurve(const LineGeom& l) {
    TanCrv c;
    c.Type = 2;
    c.Origin = {l.X1, l.Y1, 0};
    c.Dir = {l.X2 - l.X1, l.Y2 - l.Y1, 0};
    return c;
}

TanCrv CircleCurve(tgPoint centre, double r) {
    TanCrv c;
    c.Type = 1;
    c.Centre = {centre.X, centre.Y, 0};
    c.AxisU = {1, 0, 0};
    c.AxisV = {0, 1, 0};
    c.Radius = r;
    c.A1 = FullTurn; // the whole circle, so that contacts just below angle 0 are found too
    return c;
}

TanCrv PointCurve(tgPoint p) {
    return CircleCurve(p, 5e-8);
}

void SearchTangentCircles(const std::array<TanCrv, 3>& curves, TouchingCircles& circles) {
    constexpr int Starts = 21;
    auto start = [](int k) { return -0.01 + 0.05 * k; };
    for (int i = 0; i < Starts; ++i)
        for (int j = 0; j < Starts; ++j)
            for (int k = 0; k < Starts; ++k) {
                double t1 = start(i), t2 = start(j), t3 = start(k);
                double r;
                Pnt c;
                if (!StartCircle(curves, t1, t2, t3, c, r)) continue;
                int status;
                if (QzCreArc3CrvNw(curves[0], curves[1], curves[2], &r, &c, &t1, &t2, &t3, 1e-5, &status) !=
                    TanConverged)
                    continue;
                const TouchingCircle found{{c.x, c.y}, r};
                if (r < MinRadius || IsGivenCircle(curves, found) || IsFound(circles, found)) continue;
                circles.Add(found);
            }
}

void ThreeTangentCircleCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3021, PointElements, 0);
        Step(form) = 1;
        break;
    case 1:
    case 2: {
        const int step = Step(form);
        if (!TakeTangentElement(form, event, touched[step - 1])) break;
        form.ShowPrompt(0x3021 + step);
        Step(form) = step + 1;
        break;
    }
    case 3: {
        if (!TakeTangentElement(form, event, touched[2])) break;
        touchingCircles.Clear();
        if (const int message = FindTouchingCircles(form, touchingCircles)) {
            ShowOpErrorMsg(message);
            Restart(form);
            break;
        }
        OfferCircles(form, touchingCircles, 0x3029);
        Step(form) = 4;
        break;
    }
    case 4:
        ChooseCircle(form, event, touchingCircles);
        break;
    }
}
