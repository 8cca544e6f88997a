#pragma once

// A compensated program written the plain way, as a machinist would by hand: down at the start point, the
// way in with G41 or G42 that the CAM tab's lead asks for (straight onto the outline at the start point's
// foot, or along the lead arc to it), the outline as drawn with its words rounded to the decimals, and out
// with G40 (along the exit arc where asked) to the start point; an open chain is entered straight at its
// start and left straight for its end point. Where rs274 runs it and the swept tool keeps off the part, the
// control cuts the outline cleanly, and a compensated refusal of the same request has no cause.
#include "cam/OutlineMaterial.h"
#include "support/Rs274.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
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

// Whether p lies left of the element's run direction where it comes nearest.
inline bool LiesLeft(const tgContourElm& e, const tgPoint& p) {
    const tgPoint foot = FootOn(e, p), along = DirectionAt(e, foot);
    return along.X * (p.Y - foot.Y) - along.Y * (p.X - foot.X) > 0;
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

// A compensated request, as the CAM tab and the clicks give it.
struct Request {
    Outline outline; // the closed outline, or the open chain in its run direction
    bool closed = true;
    size_t element = 0; // of a closed outline, the one the start point lies beside
    tgPoint start, end; // the start point; the end point of an open chain
    bool g41 = true;    // the tool left of its way, else right
    Lead lead = Straight;
    int decimals = 3;
    bool rArcs = false; // arcs with R, else with I and J
    tgPoint origin;     // the machining origin, from which X and Y are written
    double diameter = 6;
};

// The lead circle of the way from P in to C, as the CAM tab's leads draw it: about K = P + L/4 u, of the
// radius 3L/4, where L is the length P-C and u its direction, so that it meets the outline square to P-C
// at C; the way in begins 30 degrees before C on the side the tool turns away from, the exit ends 30
// degrees after it.
struct LeadCircle {
    tgPoint centre, in, out;
    double radius = 0;
};

inline LeadCircle LeadCircleOf(const tgPoint& p, const tgPoint& c, bool toLeft) {
    const double length = PointDistance(p, c);
    const tgPoint u{(c.X - p.X) / length, (c.Y - p.Y) / length};
    LeadCircle lead;
    lead.radius = 0.75 * length;
    lead.centre = {p.X + length / 4 * u.X, p.Y + length / 4 * u.Y};
    const double along = std::sqrt(3.0) / 2 * lead.radius, across = lead.radius / 2;
    const tgPoint m{lead.centre.X + along * u.X, lead.centre.Y + along * u.Y};
    const tgPoint n = toLeft ? tgPoint{u.Y, -u.X} : tgPoint{-u.Y, u.X};
    lead.in = {m.X + across * n.X, m.Y + across * n.Y};
    lead.out = {m.X - across * n.X, m.Y - across * n.Y};
    return lead;
}

// The arc of the lead circle from one of its points to another, turning left where `toLeft`.
inline tgContourElm LeadArc(const LeadCircle& lead, const tgPoint& from, const tgPoint& to, bool toLeft) {
    const tgPoint& a = toLeft ? from : to;
    const tgPoint& b = toLeft ? to : from;
    const double a1 = AngleOf(lead.centre, a);
    return ArcElm(toLeft ? ckCcwArc : ckCwArc, lead.centre.X, lead.centre.Y, lead.radius, a1,
                  a1 + CcwAngleFrom(a1, AngleOf(lead.centre, b)));
}

// The moves of the plain program at depth, as meant before their words are rounded: the way in with
// compensation on (its first move the straight one that switches it on), the outline or the chain, and a
// closed outline's exit arc where asked; then, compensation off, the way to the start point or the end
// point.
inline std::vector<tgContourElm> Moves(const Request& q) {
    std::vector<tgContourElm> moves;
    if (!q.closed) {
        moves.push_back(StraightMove(q.start, ElementStart(q.outline.front())));
        moves.insert(moves.end(), q.outline.begin(), q.outline.end());
        return moves;
    }
    const tgPoint foot = FootOn(q.outline[q.element], q.start);
    Outline way = BegunAt(q.outline, q.element, foot);
    // The outline runs with the start point on the side the tool is put on.
    if (LiesLeft(q.outline[q.element], q.start) != q.g41) way = Reversed(way);
    const LeadCircle lead = LeadCircleOf(q.start, foot, q.g41);
    if (q.lead == Straight) {
        moves.push_back(StraightMove(q.start, foot));
    } else {
        moves.push_back(StraightMove(q.start, lead.in));
        moves.push_back(LeadArc(lead, lead.in, foot, q.g41));
    }
    moves.insert(moves.end(), way.begin(), way.end());
    if (q.lead == ArcInOut) moves.push_back(LeadArc(lead, foot, lead.out, q.g41));
    return moves;
}

// Where the plain program leaves the part for: the start point, or an open chain's end point.
inline tgPoint LeftFor(const Request& q) {
    return q.closed ? q.start : q.end;
}

// The plain program of the request: its moves (Moves) with their words rounded to the decimals, arcs by
// R or by I and J as the request writes them, a move the rounding closes up left out; cut at Z-1.
inline std::vector<std::string> Program(const Request& q) {
    // A number as the request writes it: fixed to the decimals, a value halfway between two last digits
    // (as the double holds it) to the even one.
    const auto fixed = [&](double v) {
        char text[400];
        return std::string(
            text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, q.decimals).ptr);
    };
    const auto round = [&](double v) {
        const std::string text = fixed(v);
        double read = 0;
        std::from_chars(text.data(), text.data() + text.size(), read);
        return read + 0.0;
    };
    const auto word = [&](char letter, double v) { return letter + fixed(round(v)); };
    // X and Y from the machining origin; `at` follows the point last written, in drawing coordinates.
    tgPoint at;
    const auto point = [&](const tgPoint& p) {
        at = {q.origin.X + round(p.X - q.origin.X), q.origin.Y + round(p.Y - q.origin.Y)};
        return word('X', p.X - q.origin.X) + word('Y', p.Y - q.origin.Y);
    };
    std::vector<std::string> lines = {"G21G90G17", "G00Z5.", "G00" + point(q.start), "G01Z-1.F100"};
    const std::vector<tgContourElm> moves = Moves(q);
    lines.push_back((q.g41 ? "G41" : "G42") + point(ElementEnd(moves.front())) + "D01");
    for (size_t i = 1; i < moves.size(); ++i) {
        const tgContourElm& e = moves[i];
        const tgPoint end = ElementEnd(e), from = at;
        if (q.origin.X + round(end.X - q.origin.X) == from.X &&
            q.origin.Y + round(end.Y - q.origin.Y) == from.Y)
            continue;
        if (e.Kind == ckLine) {
            lines.push_back("G01" + point(end));
            continue;
        }
        std::string line = (e.Kind == ckCwArc ? "G02" : "G03") + point(end);
        if (q.rArcs)
            line += word('R', e.A2 - e.A1 > Pi ? -e.R : e.R);
        else
            line += word('I', e.CX - from.X) + word('J', e.CY - from.Y);
        lines.push_back(line);
    }
    lines.push_back("G40G01" + point(LeftFor(q)));
    lines.push_back("G00Z5.");
    lines.push_back("M30");
    return lines;
}

// Whether the tool of rs274's calls of the numbered program, swept a unit of the last digit short of its
// edge, keeps off the material beside the closed outline (on the other side of it from the start point)
// or off the chain; `said` learns why not.
inline bool SweptKeepsOff(const Request& q, const QString& calls, const std::vector<std::string>& numbered,
                          std::string* said) {
    std::vector<ToolMove> moves = ToolMoves(calls, numbered);
    for (ToolMove& m : moves) {
        for (double& x : m.x) x += q.origin.X;
        for (double& y : m.y) y += q.origin.Y;
    }
    const ClipperLib::Path path = PathOf(q.outline);
    const bool startInside = q.closed && ClipperLib::PointInPolygon(Int(q.start.X, q.start.Y), path) != 0;
    const ClipperLib::Paths part =
        q.closed ? Material(q.outline, startInside ? Outside : Inside, 0) : ClipperLib::Paths{};
    for (double z : Levels(moves)) {
        if (!q.closed) {
            if (!ToolReachesAt(moves, z, q.diameter / 2, path)) continue;
            if (said) *said = "the tool reaches the chain";
            return false;
        }
        const std::optional<FarthestPoint> deepest = ToolIntoAt(moves, z, q.diameter / 2, part);
        if (!deepest) continue;
        if (said)
            *said = "the tool reaches " + std::to_string(deepest->distance + ReachAsWritten()) +
                    " mm into the part";
        return false;
    }
    return true;
}

// The numbers of the moves of rs274's calls, in order.
inline std::vector<double> MoveNumbers(const QString& calls) {
    static const QRegularExpression move(R"((STRAIGHT_FEED|ARC_FEED|STRAIGHT_TRAVERSE)\(([^)]*)\))");
    std::vector<double> numbers;
    for (auto it = move.globalMatch(calls); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        numbers.push_back(m.captured(1).size()); // the kind of move, by the length of its name
        for (const QString& v : m.captured(2).split(',')) numbers.push_back(v.toDouble());
    }
    return numbers;
}

// Whether two runs of a program move the tool alike: the same moves, their numbers as rs274 prints them
// (to 0.0001) a unit or two apart at most, as a tool a hair smaller or larger moves them.
inline bool MovesAlike(const QString& a, const QString& b) {
    const std::vector<double> x = MoveNumbers(a), y = MoveNumbers(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](double u, double v) { return std::fabs(u - v) <= 0.00025; });
}

// How much a control's tool radius may differ from the tool's, as its tool table gives it (mm): a table
// in inches gives rs274 one some 6e-14 of itself smaller; one typed or measured may be off by more.
inline constexpr double ToolRadiusHair = 1e-6;

// Whether the program runs in rs274 with the request's tool, its radius changed by each of `changes` in
// turn, and the tool keeps off the part (SweptKeepsOff) each time: a run that moves the tool alike the
// first (MovesAlike) keeps off it as that one does. `said` learns why not.
inline bool ProgramRunsCleanWith(const Request& q, const std::vector<std::string>& program,
                                 std::initializer_list<double> changes, std::string* said = nullptr) {
    const std::vector<std::string> numbered = Numbered(program);
    QString first;
    for (double change : changes) {
        QString failure;
        const QString calls =
            test_support::RunRs274Remembered(numbered, false, failure, q.diameter + 2 * change);
        std::string why = failure.toStdString();
        if (failure.isEmpty() && !first.isEmpty() && MovesAlike(calls, first)) continue;
        if (failure.isEmpty() && SweptKeepsOff(q, calls, numbered, &why)) {
            if (first.isEmpty()) first = calls;
            continue;
        }
        if (said)
            *said = (change == 0 ? std::string()
                                 : "with the tool's radius " + std::to_string(change) + " mm changed: ") +
                    why;
        return false;
    }
    return true;
}

// Whether the program runs in rs274 with the request's tool and keeps off the part.
inline bool ProgramRunsClean(const Request& q, const std::vector<std::string>& program,
                             std::string* said = nullptr) {
    return ProgramRunsCleanWith(q, program, {0.0}, said);
}

// Whether the program runs clean whatever the last bits of the tool's radius: with the request's tool,
// and with its radius a hair (ToolRadiusHair) smaller and larger. One whose running turns within that, as
// where the control stands the tool within the hair of an arc's centre and the last bits of its arithmetic
// decide which way the tool is turned from it, or reads an arc exactly as large as the tool, is not one a
// control runs cleanly.
inline bool ProgramRunsRobustly(const Request& q, const std::vector<std::string>& program,
                                std::string* said = nullptr) {
    return ProgramRunsCleanWith(q, program, {0.0, -ToolRadiusHair, ToolRadiusHair}, said);
}

// Whether the plain program runs in rs274 and keeps off the part, whatever the last bits of the tool's
// radius (see ProgramRunsRobustly).
inline bool RunsClean(const Request& q, std::string* said = nullptr) {
    return ProgramRunsRobustly(q, Program(q), said);
}

} // namespace cam_test::plain
