#pragma once

// A compensated program of a closed outline written the plain way, as a machinist would by hand: down at
// the start point, a straight way in with G41 or G42 onto the outline at the start point's foot, the
// outline as drawn with its words rounded to the decimals, and out with G40 to the start point. Where
// rs274 runs it and the swept tool keeps off the part, the control cuts the outline cleanly, and a
// compensated refusal of the same request has no cause.
#include "cam/CamFixture.h"
#include "cam/CamGeometry.h"
#include "cam/ContourShape.h"
#include "cam/MachiningChecks.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace cam_test::plain {

// The nearest point to p on the element.
inline tgPoint FootOn(const tgContourElm& e, const tgPoint& p) {
    if (e.Kind == ckLine) return NearestOnSegment({e.X1, e.Y1}, {e.X2, e.Y2}, p);
    const tgPoint c{e.CX, e.CY};
    const double a = AngleOf(c, p);
    // Beyond an arc's span: its nearer end.
    if (e.Kind != ckCircle && CcwAngleFrom(e.A1, a) > CcwAngleFrom(e.A1, e.A2)) {
        const tgPoint s = OnCircle(c, e.R, e.A1), f = OnCircle(c, e.R, e.A2);
        return PointDistance(p, s) < PointDistance(p, f) ? s : f;
    }
    return OnCircle(c, e.R, a);
}

// The run direction of the element at the point on it.
inline tgPoint DirectionAt(const tgContourElm& e, const tgPoint& p) {
    return e.Kind == ckLine ? ::DirectionAt(e, true) : ArcDirection(e, AngleOf({e.CX, e.CY}, p));
}

// The closed outline begun at the point x on its element k: a circle as two half turns from x.
inline Outline BegunAt(const Outline& outline, size_t k, const tgPoint& x) {
    const tgContourElm& e = outline[k];
    if (e.Kind == ckCircle) {
        const double a = AngleOf({e.CX, e.CY}, x);
        return {ArcElm(ckCcwArc, e.CX, e.CY, e.R, a, a + Pi),
                ArcElm(ckCcwArc, e.CX, e.CY, e.R, a + Pi, a + 2 * Pi)};
    }
    tgContourElm before = e, after = e;
    MoveElementEnd(before, x, false);
    MoveElementEnd(after, x, true);
    Outline begun{after};
    for (size_t i = 1; i < outline.size(); ++i) begun.push_back(outline[(k + i) % outline.size()]);
    begun.push_back(before);
    return begun;
}

// The program of the closed outline from the start point beside its element k, the tool left of its way
// (G41) or right (G42), its words with the decimals; cut at Z-1.
inline std::vector<std::string> Program(const Outline& outline, size_t k, const tgPoint& start, bool g41,
                                        int decimals) {
    const double unit = std::pow(10.0, -decimals);
    const auto round = [&](double v) { return std::round(v / unit) * unit; };
    const auto word = [&](char letter, double v) {
        std::ostringstream out;
        out << letter << std::fixed << std::setprecision(decimals) << round(v) + 0.0;
        return out.str();
    };
    const tgPoint foot = FootOn(outline[k], start);
    const tgPoint along = DirectionAt(outline[k], foot);
    // The start point lies left of the way the outline runs where the cross product is positive.
    const bool startLeft = along.X * (start.Y - foot.Y) - along.Y * (start.X - foot.X) > 0;
    Outline way = BegunAt(outline, k, foot);
    if (startLeft != g41) way = Reversed(way);
    std::vector<std::string> lines = {"G21G90G17", "G00Z5.", "G00" + word('X', start.X) + word('Y', start.Y),
                                      "G01Z-1.F100"};
    lines.push_back(std::string(g41 ? "G41" : "G42") + word('X', foot.X) + word('Y', foot.Y) + "D01");
    double x = round(foot.X), y = round(foot.Y);
    for (const tgContourElm& e : way) {
        const tgPoint end = ElementEnd(e);
        // A piece the rounding closes up is no move.
        if (round(end.X) == x && round(end.Y) == y) continue;
        if (e.Kind == ckLine)
            lines.push_back("G01" + word('X', end.X) + word('Y', end.Y));
        else
            lines.push_back((e.Kind == ckCwArc ? "G02" : "G03") + word('X', end.X) + word('Y', end.Y) +
                            word('I', e.CX - x) + word('J', e.CY - y));
        x = round(end.X), y = round(end.Y);
    }
    lines.push_back("G40G01" + word('X', start.X) + word('Y', start.Y));
    lines.push_back("G00Z5.");
    lines.push_back("M30");
    return lines;
}

// Whether the plain program runs in rs274 and the tool of the diameter, swept a unit of the last digit
// short of its edge, keeps off the material on the side of the outline; `said` learns why not.
inline bool RunsClean(const Outline& outline, size_t k, const tgPoint& start, bool g41, int decimals,
                      double diameter, Side material, std::string* said = nullptr) {
    QString failure;
    const QString calls =
        test_support::RunRs274(Program(outline, k, start, g41, decimals), false, failure, diameter);
    if (!failure.isEmpty()) {
        if (said) *said = failure.toStdString();
        return false;
    }
    const std::vector<ToolMove> moves = ToolMoves(calls);
    const ClipperLib::Paths part = Material(outline, material, 0);
    for (double z : Levels(moves)) {
        const ClipperLib::Paths into =
            Clip(SweptAt(moves, z, diameter / 2), part, ClipperLib::ctIntersection);
        if (AreaOf(into) == 0) continue;
        if (said)
            *said = "the tool reaches " +
                    std::to_string(FarthestFrom(into, part).distance + ReachAsWritten()) +
                    " mm into the part";
        return false;
    }
    return true;
}

} // namespace cam_test::plain
