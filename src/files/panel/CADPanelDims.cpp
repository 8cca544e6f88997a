#include "document/Geometry.h"
#include "files/panel/CADPanel.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double EighthTurn = Pi / 4;

TDPoint operator+(TDPoint a, TDPoint b) {
    return {a.X + b.X, a.Y + b.Y};
}
TDPoint operator-(TDPoint a, TDPoint b) {
    return {a.X - b.X, a.Y - b.Y};
}
TDPoint operator*(double k, TDPoint a) {
    return {k * a.X, k * a.Y};
}
TDPoint Polar(double angle) {
    return {std::cos(angle), std::sin(angle)};
}
double Dist(TDPoint a, TDPoint b) {
    return Distance(a.X, a.Y, b.X, b.Y);
}
TDPoint Unit(TDPoint from, TDPoint to) {
    TDPoint u;
    UnitVector(from.X, from.Y, to.X, to.Y, u.X, u.Y);
    return u;
}
bool Coincide(TDPoint a, TDPoint b) {
    return Dist(a, b) < GeomTolerance;
}
double DirectionAngle(TDPoint from, TDPoint to) {
    return QuadToAngle(QuadOfVector(from.X, from.Y, to.X, to.Y));
}

// Arrow-head codes.
enum : uint8_t { DotHead = 4, FilledHead = 6, DotHead2 = 7, OpenHead = 9, SlashHead = 10, ClosedHead = 11 };

// Every dimension and note text is this many dimension-scale units high.
constexpr double DimTextHeight = 3.2;

} // namespace

// The head at the tip; u points along the line into the tip. The slash crosses the tip at slashAngle.
void TCADPanel::DrawHead(uint8_t Code, TDPoint tip, TDPoint u, double slashAngle) {
    const TDPoint base = tip - ArrowLen * u, across{-u.Y * ArrowHalf, u.X * ArrowHalf};
    const TDPoint c1 = base + across, c2 = base - across;
    switch (Code) {
    case FilledHead:
        canvas_->SetBrush(penColor_, false);
        DrawSolid(tip, c1, c2, c2);
        canvas_->SetBrush(0, true);
        break;
    case OpenHead:
    case ClosedHead:
        DrawLine(tip, c1);
        DrawLine(tip, c2);
        if (Code == ClosedHead) DrawLine(c1, c2);
        break;
    case DotHead:
    case DotHead2:
        DrawCircle(tip.X, tip.Y, 0.6 * DimScale);
        break;
    case SlashHead: {
        const TDPoint half = (ArrowLen / 2) * Polar(slashAngle);
        DrawLine(tip - half, tip + half);
        break;
    }
    default:
        break;
    }
}

void TCADPanel::DrawArrowLine(uint8_t Code, TDPoint A, TDPoint B) {
    const TDPoint u = Coincide(A, B) ? TDPoint{-1, 0} : Unit(A, B);
    // The slash takes the arc cosine of the x part alone: directions mirrored about the x axis share it.
    DrawHead(Code, B, u, std::acos(std::clamp(u.X, -1.0, 1.0)) + EighthTurn);
    DrawLine(A, B);
}

// The reading angle of text along A to B: never upside down.
double TCADPanel::TextAngle(TDPoint A, TDPoint B, bool& flipped) const {
    double a = DirectionAngle(A, B);
    flipped = a > Pi / 2 && a <= 3 * Pi / 2;
    if (flipped) a -= Pi;
    return a;
}

// The dimension line from F1 to F2 with the text point P on it: arrows inside when P lies between
// the ends, otherwise outside with the line run on to the text. Returns the text angle.
double TCADPanel::DrawDimLine(uint8_t Arrow1, uint8_t Arrow2, TDPoint F1, TDPoint F2, TDPoint P,
                              double TextLen) {
    if (Dist(P, F1) > Dist(P, F2)) {
        std::swap(F1, F2);
        std::swap(Arrow1, Arrow2);
    }
    bool flipped;
    const double a = TextAngle(F1, F2, flipped);
    const TDPoint u = Unit(F1, F2);
    const int side = FootSide(F1.X, F1.Y, F2.X, F2.Y, P.X, P.Y);
    const double text = flipped ? TextLen : 0;
    if (side == 0)
        DrawLine(F1, F2);
    else if (side < 0)
        DrawLine(F1 - (Dist(P, F1) + text) * u, F2 + ArrowOut * u);
    else
        DrawLine(F1 - ArrowOut * u, F2 + (Dist(P, F2) + text) * u);
    const TDPoint in = side == 0 ? u : -1.0 * u; // along the line from F1 towards F2, for inside heads
    DrawHead(Arrow1, F1, -1.0 * in, a + EighthTurn);
    DrawHead(Arrow2, F2, in, a + EighthTurn);
    return a;
}

// Dimension text starts at its point, lifted off the line it reads along.
void TCADPanel::DrawDimText(std::string_view Text, TDPoint P, double a) {
    const TDPoint start = P + TextLift * Polar(a + Pi / 2);
    DrawText(Text, start.X, start.Y, a, DimTextHeight * DimScale);
}

void TCADPanel::DrawDim8(const TDrawBase& e) {
    const TDPoint p1 = PointAt(e.P1), u = Polar(e.ExtAngle);
    TDPoint feet[2];
    const int32_t measured[2] = {e.P2, e.P3};
    for (int k = 0; k < 2; ++k) {
        const TDPoint p = PointAt(measured[k]);
        const double s = -((p.X - p1.X) * u.X + (p.Y - p1.Y) * u.Y);
        feet[k] = p + s * u;
        if (std::fabs(s) <= GeomTolerance) continue;
        if (s > 0)
            DrawLine(p + ExtGap * u, p + (s + ExtOver) * u);
        else
            DrawLine(p - ExtGap * u, p + (s - ExtOver) * u);
    }
    const double a = DrawDimLine(e.Arrow1, e.Arrow2, feet[0], feet[1], p1, TextLength(e.Text));
    DrawDimText(e.Text, p1, a);
}

void TCADPanel::DrawDim9(const TDrawBase& e) {
    const TDPoint p1 = PointAt(e.P1), c = PointAt(e.P2);
    const TDPoint u = Coincide(c, p1) ? TDPoint{1, 0} : Unit(c, p1);
    const double a =
        DrawDimLine(e.Arrow1, e.Arrow2, c + e.Radius * u, c - e.Radius * u, p1, TextLength(e.Text));
    DrawDimText(e.Text, p1, a);
}

void TCADPanel::DrawDim10(const TDrawBase& e) {
    TDPoint p1 = PointAt(e.P1);
    const TDPoint c = PointAt(e.P2);
    if (p1.X == c.X && p1.Y == c.Y) p1.X += 1;
    const TDPoint u = Unit(c, p1);
    const double length = Dist(c, p1);
    const TDPoint start = e.LeaderStart > 0 ? c + e.LeaderStart * u : c, onArc = c + e.Radius * u;
    bool flipped;
    const double a = TextAngle(start, onArc, flipped);
    if (e.Radius < length) { // the text outside the circle
        DrawLine(start, onArc);
        DrawArrowLine(e.Arrow, p1 + (flipped ? 0 : TextLength(e.Text)) * u, onArc);
    } else {
        DrawArrowLine(e.Arrow, start, onArc);
    }
    DrawDimText(e.Text, p1, a);
}

void TCADPanel::DrawDim11(const TDrawBase& e) {
    TDPoint p1 = PointAt(e.P1);
    const TDPoint c = PointAt(e.P2);
    if (p1.X == c.X && p1.Y == c.Y) p1.X += 1;
    const TDPoint u = Unit(p1, c), farSide = c + e.Radius * u;
    bool flipped;
    const double a = TextAngle(farSide, c, flipped);
    DrawArrowLine(e.Arrow, p1 - (flipped ? 0 : TextLength(e.Text)) * u, farSide);
    DrawDimText(e.Text, p1, a);
}

// The arc at the text point's distance from the vertex, the text upright on the radial line through
// its point: outside the arc in the upper half, inside it in the lower half.
void TCADPanel::DrawDim12(const TDrawBase& e) {
    TDPoint p1 = PointAt(e.P1);
    const TDPoint c = PointAt(e.P2);
    if (Dist(p1, c) < GeomTolerance) p1 = p1 + 0.1 * Polar(e.Angle1 + (e.Angle2 - e.Angle1) / 2);
    const double r = Dist(p1, c);
    const double theta = DirectionAngle(c, p1);
    const double h = static_cast<double>(e.Text.size()) * 0.8 * DimScale;
    TDPoint start;
    double angle;
    if (theta < Pi) {
        start = p1 + DimScale * Polar(theta) + h * Polar(theta + Pi / 2);
        angle = theta - Pi / 2;
    } else {
        start = p1 - 2 * DimScale * Polar(theta) + h * Polar(theta - Pi / 2);
        angle = theta + Pi / 2;
    }
    DrawAngleArc(e.Arrow1, e.Arrow2, c, e.Angle1, e.Angle2, p1, h);
    for (const auto& [legAngle, from] : {std::pair{e.Angle1, e.Dist1}, std::pair{e.Angle2, e.Dist2}}) {
        const double d = r - from;
        if (std::fabs(d) <= 0.2) continue;
        const TDPoint leg = Polar(legAngle);
        DrawLine(c + (d > 0 ? from + ExtGap : from - ExtGap) * leg,
                 c + (from >= r ? r - ExtOver : r + ExtOver) * leg);
    }
    DrawText(e.Text, start.X, start.Y, angle, DimTextHeight * DimScale);
}

// The arc from S to E through P's distance from C, arrows inside when P's direction lies within it,
// otherwise outside with the arc run on past the ends (to the text on P's side).
void TCADPanel::DrawAngleArc(uint8_t Arrow1, uint8_t Arrow2, TDPoint C, double S, double E, TDPoint P,
                             double h) {
    double r = Dist(P, C);
    if (r < 0.01) r = GeomTolerance;
    NormalizeArc(S, E);
    DrawArc(C.X, C.Y, r, S, E);
    TDPoint e1, e2;
    QuadPointOnCircle(C.X, C.Y, r, AngleToQuad(S), e1.X, e1.Y);
    QuadPointOnCircle(C.X, C.Y, r, AngleToQuad(E), e2.X, e2.Y);
    // Counter-clockwise tangent at the start, clockwise at the end: both point into the arc.
    const TDPoint t1{-std::sin(S), std::cos(S)}, t2{std::sin(E), -std::cos(E)};
    double sign = -1; // heads point out of the arc onto its ends
    if (!InArcSpan(C.X, C.Y, S, E, P.X, P.Y)) {
        sign = 1;
        const double alpha = std::atan(ArrowOut / r), beta = std::atan(h / r), thetaP = DirectionAngle(C, P);
        auto arc = [&](double from, double to) {
            NormalizeArc(from, to);
            DrawArc(C.X, C.Y, r, from, to);
        };
        if (Dist(P, e2) < Dist(P, e1)) {
            arc(S - alpha, S);
            arc(E, thetaP + beta);
        } else {
            arc(thetaP - beta, S);
            arc(E, E + alpha);
        }
    }
    DrawHead(Arrow1, e1, sign * t1, S - EighthTurn);
    DrawHead(Arrow2, e2, sign * t2, E - EighthTurn);
}

// The arrow runs square to the chamfered edge from the text point; the edge is extended to its foot
// when that lies beyond the edge.
void TCADPanel::DrawDim13(const TDrawBase& e) {
    TDPoint p1 = PointAt(e.P1);
    const TDPoint p2 = PointAt(e.P2), p3 = PointAt(e.P3), u = Unit(p2, p3), normal{-u.Y, u.X};
    TDPoint foot = p1;
    const TDPoint across = p1 + 100 * normal;
    CrossLineLine(p2.X, p2.Y, p3.X, p3.Y, p1.X, p1.Y, across.X, across.Y, foot.X, foot.Y);
    if (Dist(p1, foot) < GeomTolerance) p1 = p1 + 0.1 * normal;
    bool flipped;
    const double a = TextAngle(foot, p1, flipped);
    if (flipped)
        DrawArrowLine(e.Arrow, p1, foot);
    else
        DrawArrowLine(e.Arrow, p1 + TextLength(e.Text) * Unit(foot, p1), foot);
    const int side = FootSide(p2.X, p2.Y, p3.X, p3.Y, p1.X, p1.Y);
    if (side < 0) DrawLine(p2 - ExtGap * u, foot - ExtOver * u);
    if (side > 0) DrawLine(p3 + ExtGap * u, foot + ExtOver * u);
    DrawDimText(e.Text, p1, a);
}

// The text sits on a horizontal underline at the corner, on the side away from the arrow.
void TCADPanel::DrawLeaderNote(const TDrawBase& e) {
    const TDPoint corner = PointAt(e.P1), tip = PointAt(e.P2);
    DrawArrowLine(e.Arrow, corner, tip);
    if (e.Text.empty()) return;
    const double length = TextLength(e.Text);
    const TDPoint left = tip.X <= corner.X ? corner : corner - TDPoint{length, 0};
    DrawLine(left, left + TDPoint{length, 0});
    DrawText(e.Text, left.X, left.Y + TextLift, 0, DimTextHeight * DimScale);
}

// The text fills the circle's middle: 1.4 radii wide whatever its length.
void TCADPanel::DrawBalloon(const TDrawBase& e) {
    const TDPoint c = PointAt(e.P1), tip = PointAt(e.P2);
    DrawArrowLine(e.Arrow, c + e.Radius * Unit(c, tip), tip);
    if (!e.Text.empty()) {
        const double h = 2 * 1.4 * e.Radius / static_cast<double>(e.Text.size());
        DrawText(e.Text, c.X - 0.7 * e.Radius, c.Y - h / 2, 0, h);
    }
    DrawCircle(c.X, c.Y, e.Radius);
}
