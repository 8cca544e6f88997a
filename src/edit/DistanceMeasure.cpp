/*
 * Measures two inputs by sorting each into point, line or circle and calling the formula for that
 * pair. Where an element offers two sides, the point at which it was picked chooses between them,
 * so the same two elements can give different results. Measure then turns a distance of
 * practically zero into a refusal. MeasurementReport writes the text that suits the shape of the
 * result and does not look at Refusal, so the caller has to check that first.
 */
#include "edit/DistanceMeasure.h"

#include "core/Helpers.h"
#include "core/Program.h"
#include "document/Geometry.h"
#include "edit/AnalysisText.h"

#include <cmath>
#include <utility>

namespace {

// The order of the values matters: MeasurePair compares them to put a mixed pair into the order
// its formulas expect.
enum InputClass { PointClass, LineClass, CircleClass };

InputClass ClassOf(const tgDrawBase& e) {
    if (e.Kind == ekLine) return LineClass;
    if (e.Kind == ekCircle || e.Kind == ekArc) return CircleClass;
    return PointClass;
}

tgPoint PointOf(const tgDrawBase& e) {
    // Every kind that counts as a point is read as PointGeom, so its position must be readable in
    // that form.
    const auto g = e.Geometry<PointGeom>();
    return {g.X, g.Y};
}

Measurement Result(Measurement::Form form, double d) {
    Measurement m;
    m.Shape = form;
    m.Value = d;
    return m;
}

Measurement PointToPoint(tgPoint p, tgPoint q) {
    Measurement m = Result(Measurement::Points, Distance(p.X, p.Y, q.X, q.Y));
    m.DX = std::abs(p.X - q.X);
    m.DY = std::abs(p.Y - q.Y);
    return m;
}

Measurement PointToLine(tgPoint p, const LineGeom& l) {
    return Result(Measurement::Single, std::abs(SignedDistToLine(l.X1, l.Y1, l.X2, l.Y2, p.X, p.Y)));
}

// To the nearest point of the full circle, inside or outside; from its centre the radius.
Measurement PointToCircle(tgPoint p, const ArcGeom& c) {
    // With radius 5, a point 8 from the centre gives 3 and one 2 from the centre also gives 3.
    // Within the tolerance of the circle or of its centre the value is set to exactly 0 or R,
    // which removes rounding noise.
    const double toCentre = Distance(p.X, p.Y, c.CX, c.CY);
    double d = std::abs(toCentre - c.R);
    if (d < GeomTolerance)
        d = 0;
    else if (toCentre < GeomTolerance)
        d = c.R;
    Measurement m = Result(Measurement::ToCentre, d);
    m.Centre = toCentre;
    return m;
}

// Along the perpendicular from the circle's centre to the line: from the line to the circle's point on
// the side where the circle was picked.
Measurement LineToCircle(const LineGeom& l, const ArcGeom& c, tgPoint picked) {
    double ux, uy;
    UnitVector(l.X1, l.Y1, l.X2, l.Y2, ux, uy);
    // The second point lies one radius from the centre at right angles to the line, so it and the
    // centre define the perpendicular. For the line y = 0 running to the right and radius 3 about
    // (5,8), that point is (5,5). The candidates are (5,5) and (5,11), and the foot is (5,0); a
    // pick near the top therefore gives 11, one near the bottom 5.
    const double nx = c.CX + c.R * uy, ny = c.CY - c.R * ux;
    tgPoint a, b, k, foot;
    CrossLineCircle(c.CX, c.CY, nx, ny, c.CX, c.CY, c.R, a.X, a.Y, b.X, b.Y);
    NearerPoint(a.X, a.Y, b.X, b.Y, picked.X, picked.Y, k.X, k.Y);
    CrossLineLine(c.CX, c.CY, nx, ny, l.X1, l.Y1, l.X2, l.Y2, foot.X, foot.Y);
    return Result(Measurement::Single, Distance(foot.X, foot.Y, k.X, k.Y));
}

// The circle's point on the line of centres nearer to where it was picked.
tgPoint OnCentreLine(const ArcGeom& c, const ArcGeom& other, tgPoint picked) {
    tgPoint a, b, k;
    // The centres must differ, or there is no line to cut the circle with; CircleToCircle handles
    // equal centres before coming here.
    CrossLineCircle(c.CX, c.CY, other.CX, other.CY, c.CX, c.CY, c.R, a.X, a.Y, b.X, b.Y);
    NearerPoint(a.X, a.Y, b.X, b.Y, picked.X, picked.Y, k.X, k.Y);
    return k;
}

Measurement CircleToCircle(const ArcGeom& c1, tgPoint q1, const ArcGeom& c2, tgPoint q2) {
    const double centres = Distance(c1.CX, c1.CY, c2.CX, c2.CY);
    Measurement m;
    // Concentric circles have no single line of centres, so the width of the ring between them is
    // taken and the picks play no part.
    if (centres == 0) {
        m = Result(Measurement::ToCentre, std::abs(c1.R - c2.R));
    } else if (std::abs(c1.CX - c2.CX) < GeomTolerance && std::abs(c1.CY - c2.CY) < GeomTolerance &&
               std::abs(c1.R - c2.R) < GeomTolerance) {
        m.Refusal = 0x9013;
        return m;
    } else {
        // Each circle's own pick chooses its side. For radius 2 about (0,0) and radius 3 about
        // (10,0), picks on the facing sides give the points (2,0) and (7,0), a distance of 5;
        // picks on the far sides give (-2,0) and (13,0), a distance of 15.
        const tgPoint k1 = OnCentreLine(c1, c2, q1), k2 = OnCentreLine(c2, c1, q2);
        m = Result(Measurement::ToCentre, Distance(k1.X, k1.Y, k2.X, k2.Y));
    }
    m.Centre = centres;
    return m;
}

tgPoint FootOf(const LineGeom& l, tgPoint q) {
    double a, b, c;
    LineEquation(l.X1, l.Y1, l.X2, l.Y2, a, b, c);
    // Stepping back by s lands on the line because a and b form a unit normal, which makes s the
    // signed distance.
    const double s = a * q.X + b * q.Y + c;
    return {q.X - s * a, q.Y - s * b};
}

// Parallel lines give their distance; crossing ones the counter-clockwise angle from the ray of the
// first through its picked side to the ray of the second through its picked side.
Measurement LineToLine(const LineGeom& l1, tgPoint q1, const LineGeom& l2, tgPoint q2) {
    tgPoint x;
    // Any point of the second line would do here, since parallel lines are equally far apart
    // everywhere.
    if (!CrossLineLine(l1.X1, l1.Y1, l1.X2, l1.Y2, l2.X1, l2.Y1, l2.X2, l2.Y2, x.X, x.Y))
        return PointToLine({l2.X1, l2.Y1}, l1);
    // A pick may lie slightly off its line. Taking the foot instead gives each ray exactly the
    // direction of its line.
    const tgPoint f1 = FootOf(l1, q1), f2 = FootOf(l2, q2);
    double a1 = QuadToAngle(QuadOfVector(x.X, x.Y, f1.X, f1.Y));
    const double a2 = QuadToAngle(QuadOfVector(x.X, x.Y, f2.X, f2.Y));
    // A full turn is taken off so that the difference counts counter-clockwise. With a1 at 300
    // degrees and a2 at 30, a1 becomes -60 and the result is 90; with the two the other way round
    // it is 270.
    if (a1 > a2) a1 -= FullTurn;
    return Result(Measurement::Angle, std::abs(RadToDeg(a2 - a1)));
}

Measurement MeasurePair(const MeasureInput& a, const MeasureInput& b) {
    const InputClass ca = ClassOf(a.Elem), cb = ClassOf(b.Elem);
    if (ca == PointClass && cb == PointClass) return PointToPoint(PointOf(a.Elem), PointOf(b.Elem));
    if (ca == LineClass && cb == LineClass)
        return LineToLine(a.Elem.Geometry<LineGeom>(), a.Picked, b.Elem.Geometry<LineGeom>(), b.Picked);
    if (ca == CircleClass && cb == CircleClass)
        return CircleToCircle(a.Elem.Geometry<ArcGeom>(), a.Picked, b.Elem.Geometry<ArcGeom>(), b.Picked);
    // The mixed pairs are symmetric: take them in the order point, line, circle.
    const bool swapped = ca > cb;
    // Whole inputs are exchanged, so each pick point stays with its element.
    const MeasureInput& first = swapped ? b : a;
    const MeasureInput& second = swapped ? a : b;
    if (ClassOf(first.Elem) == PointClass && ClassOf(second.Elem) == LineClass)
        return PointToLine(PointOf(first.Elem), second.Elem.Geometry<LineGeom>());
    if (ClassOf(first.Elem) == PointClass)
        return PointToCircle(PointOf(first.Elem), second.Elem.Geometry<ArcGeom>());
    return LineToCircle(first.Elem.Geometry<LineGeom>(), second.Elem.Geometry<ArcGeom>(), second.Picked);
}

QString Number(double x) {
    return QString::fromStdString(FixedText(x, 5));
}

} // namespace

Measurement Measure(const MeasureInput& a, const MeasureInput& b) {
    Measurement m = MeasurePair(a, b);
    // An angle is exempt because a tiny one is still a valid result. A refusal set earlier is
    // kept.
    if (m.Refusal == 0 && m.Shape != Measurement::Angle && m.Value < GeomTolerance) m.Refusal = 0x9014;
    return m;
}

QString MeasurementReport(const Measurement& m) {
    switch (m.Shape) {
    case Measurement::Points:
        return Program::LangText(0x9930) + Number(m.Value) + " X" + Number(m.DX) + " Y" + Number(m.DY) +
               ReportLineEnd;
    case Measurement::ToCentre:
        return Program::LangText(0x9930) + Number(m.Value) + Program::LangText(0x9931) + Number(m.Centre) +
               ReportLineEnd;
    case Measurement::Angle:
        return Program::LangText(0x9932) + Number(m.Value) + DegreeSign + ReportLineEnd;
    // A single distance has nothing to add and uses the plain text after the switch.
    case Measurement::Single:
        break;
    }
    return Program::LangText(0x9930) + Number(m.Value) + ReportLineEnd;
}
