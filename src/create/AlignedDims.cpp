#include "core/UserMessages.h"
#include "create/DimCommands.h"
#include "create/DimSteps.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"

#include <cmath>
#include <utility>

namespace {

// Shorter distances are no distance to dimension.
constexpr double MinDistance = 0.001;

DimSide sides[2];

// A side as it is measured: a point (a point-like element, or a circle or arc picked with Shift at its
// centre), a line taken as infinite where a foot or a crossing is needed, or the full circle of a
// circle or arc.
enum class Shape { Point, Line, Circle };
struct Element {
    Shape As = Shape::Point;
    tgPoint P;     // the point, or the circle's centre
    LineGeom Line; // a line's ends
    double R = 0;  // a circle's radius
    tgPoint Click;
};

Element Measured(const DimSide& side) {
    const tgDrawBase& e = side.Elem;
    switch (e.Kind) {
    case ekLine:
        return {Shape::Line, {}, e.Geometry<LineGeom>(), 0, side.Click};
    case ekCircle:
    case ekArc: {
        const auto c = e.Geometry<ArcGeom>();
        if (side.Shift) return {Shape::Point, {c.CX, c.CY}, {}, 0, side.Click};
        return {Shape::Circle, {c.CX, c.CY}, {}, c.R, side.Click};
    }
    default:
        return {Shape::Point, ReferencePoint(e), {}, 0, side.Click};
    }
}

// The ends of the dimension, the measuring segment across which its extension lines stand (taken
// before the ends move along their lines towards the text point), and the distance; or the error
// that stops it.
struct Span {
    tgPoint D1, D2;
    tgPoint From, To;
    double Value = 0;
    int Error = 0;
};

Span Measuring(tgPoint d1, tgPoint d2, double value) {
    return {d1, d2, d1, d2, value, 0};
}

Span Failure(int error) {
    return {{}, {}, {}, {}, 0, error};
}

tgPoint Foot(const LineGeom& l, tgPoint p) {
    tgPoint f;
    FootOnLine(l.X1, l.Y1, l.X2, l.Y2, p.X, p.Y, f.X, f.Y);
    return f;
}

// Where a dimension end on a line goes: level with the text point while the text point lies beside the
// segment, else to the segment's end nearer to it.
tgPoint TowardsText(const LineGeom& l, tgPoint t) {
    if (FootInSegment(l.X1, l.Y1, l.X2, l.Y2, t.X, t.Y)) return Foot(l, t);
    tgPoint end;
    NearerPoint(l.X1, l.Y1, l.X2, l.Y2, t.X, t.Y, end.X, end.Y);
    return end;
}

// Of the two points of the circle on the line through its centre along u, the one nearer to the
// circle's click; the one along +u on a tie.
tgPoint NearSide(const Element& circle, double ux, double uy) {
    const tgPoint c = circle.P;
    tgPoint p;
    NearerPoint(c.X - circle.R * ux, c.Y - circle.R * uy, c.X + circle.R * ux, c.Y + circle.R * uy,
                circle.Click.X, circle.Click.Y, p.X, p.Y);
    return p;
}

// The unit direction from a to b, or +x where they coincide.
void DirectionOr(tgPoint a, tgPoint b, double& ux, double& uy) {
    if (UnitVector(a.X, a.Y, b.X, b.Y, ux, uy) < GeomTolerance) ux = 1, uy = 0;
}

Span PointToLine(const Element& point, const Element& line, tgPoint t) {
    const tgPoint f = Foot(line.Line, point.P);
    Span s = Measuring(point.P, f, Distance(point.P.X, point.P.Y, f.X, f.Y));
    s.D2 = TowardsText(line.Line, t);
    return s;
}

Span PointToCircle(const Element& point, const Element& circle, tgPoint t) {
    const tgPoint p = point.P, c = circle.P;
    double ux = 0, uy = 0;
    const double d = UnitVector(p.X, p.Y, c.X, c.Y, ux, uy);
    if (std::fabs(d - circle.R) < MinDistance) return Measuring(p, p, 0);
    tgPoint q;
    if (d >= GeomTolerance) {
        q = NearSide(circle, ux, uy);
    } else {
        // From the centre every point of the circle is as far: the one towards the text point.
        DirectionOr(p, t, ux, uy);
        q = {p.X + circle.R * ux, p.Y + circle.R * uy};
    }
    return Measuring(p, q, Distance(p.X, p.Y, q.X, q.Y));
}

Span LineToLine(const Element& first, const Element& second, tgPoint t) {
    const LineGeom &l1 = first.Line, &l2 = second.Line;
    double a1, b1, c1, a2, b2, c2;
    LineEquation(l1.X1, l1.Y1, l1.X2, l1.Y2, a1, b1, c1);
    LineEquation(l2.X1, l2.Y1, l2.X2, l2.Y2, a2, b2, c2);
    if (std::fabs(a1 * b2 - a2 * b1) > MinDistance) return Failure(0x5025);
    if (Distance(-a1 * c1, -b1 * c1, -a2 * c2, -b2 * c2) < MinDistance) return Measuring({}, {}, 0);
    const tgPoint middle{(l1.X1 + l1.X2) / 2, (l1.Y1 + l1.Y2) / 2};
    const tgPoint f = Foot(l2, middle);
    Span s = Measuring(middle, f, Distance(middle.X, middle.Y, f.X, f.Y));
    s.D1 = TowardsText(l1, t);
    s.D2 = TowardsText(l2, t);
    return s;
}

Span LineToCircle(const Element& line, const Element& circle, tgPoint t) {
    double a, b, c;
    const LineGeom& l = line.Line;
    LineEquation(l.X1, l.Y1, l.X2, l.Y2, a, b, c);
    const tgPoint q = NearSide(circle, a, b);
    const tgPoint f = Foot(l, q);
    Span s = Measuring(f, q, Distance(f.X, f.Y, q.X, q.Y));
    s.D1 = TowardsText(l, t);
    return s;
}

Span CircleToCircle(const Element& first, const Element& second, tgPoint t) {
    const tgPoint c1 = first.P, c2 = second.P;
    const bool sameCentre = std::fabs(c1.X - c2.X) < GeomTolerance && std::fabs(c1.Y - c2.Y) < GeomTolerance;
    if (sameCentre && std::fabs(first.R - second.R) < GeomTolerance) return Failure(0x5026);
    double ux = 0, uy = 0;
    if (!sameCentre) {
        UnitVector(c1.X, c1.Y, c2.X, c2.Y, ux, uy);
        const tgPoint d1 = NearSide(first, ux, uy), d2 = NearSide(second, ux, uy);
        return Measuring(d1, d2, Distance(d1.X, d1.Y, d2.X, d2.Y));
    }
    // Concentric: radially through the text point.
    DirectionOr(c1, t, ux, uy);
    return Measuring({c1.X + first.R * ux, c1.Y + first.R * uy}, {c2.X + second.R * ux, c2.Y + second.R * uy},
                     std::fabs(first.R - second.R));
}

// A point always comes first, and of a line and a circle the line.
Span Measure(Element first, Element second, tgPoint t) {
    if ((second.As == Shape::Point && first.As != Shape::Point) ||
        (first.As == Shape::Circle && second.As == Shape::Line))
        std::swap(first, second);
    if (first.As == Shape::Point) {
        if (second.As == Shape::Line) return PointToLine(first, second, t);
        if (second.As == Shape::Circle) return PointToCircle(first, second, t);
        return Measuring(first.P, second.P, Distance(first.P.X, first.P.Y, second.P.X, second.P.Y));
    }
    if (first.As == Shape::Line)
        return second.As == Shape::Line ? LineToLine(first, second, t) : LineToCircle(first, second, t);
    return CircleToCircle(first, second, t);
}

// The extension lines stand across the measuring segment, on the side of the text point.
double ExtensionAngle(tgPoint from, tgPoint to, tgPoint t) {
    const double dx = to.X - from.X, dy = to.Y - from.Y;
    const bool left = SignedDistToLine(from.X, from.Y, to.X, to.Y, t.X, t.Y) > 0;
    return left ? QuadToAngle(QuadOfVector(0, 0, -dy, dx)) : QuadToAngle(QuadOfVector(0, 0, dy, -dx));
}

void PlaceDimension(CommandEngine& form, tgPoint t) {
    const Span s = Measure(Measured(sides[0]), Measured(sides[1]), t);
    if (s.Error != 0 || s.Value < MinDistance) {
        ShowOpErrorMsg(s.Error != 0 ? s.Error : 0x5027);
        return;
    }
    const std::string text = DimValueText(form.Command().Dimension, s.Value, true);
    JournalAdded(form, AddCommandLinearDim(form, t, s.D1, s.D2, ExtensionAngle(s.From, s.To, t), text));
}

} // namespace

void DistanceDimCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5021, PointElements, ifSnap);
        Step(form) = 1;
        break;
    case 1:
        if (!TakeDimSide(form, event, sides[0])) break;
        if (event == evSnap) {
            // A band runs from a snapped first point until the second is given.
            const tgPoint p = sides[0].Click;
            AskFor(form, 0x5022, PointElements, ifSnap | ifBase, p);
            form.PreviewLine(p.X, p.Y, pfStart | pfDraw);
        } else {
            form.ShowPrompt(0x5022);
        }
        Step(form) = 2;
        break;
    case 2: {
        DimSide second;
        if (!TakeDimSide(form, event, second)) break;
        if (second.Index >= 0 && second.Index == sides[0].Index) {
            ShowOpErrorMsg(0x5023);
            break;
        }
        sides[1] = second;
        form.EndPreview();
        AskForTextPoint(form, 0x5024);
        Step(form) = 3;
        break;
    }
    case 3: {
        tgPoint t;
        if (!TakeTextPoint(form, event, t)) break;
        PlaceDimension(form, t);
        Restart(form);
        break;
    }
    }
}
