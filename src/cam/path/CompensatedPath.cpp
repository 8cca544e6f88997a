#include "cam/path/CompensatedPath.h"

#include "cam/CamPanel.h"
#include "cam/StageInputs.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourShape.h"
#include "cam/path/NcArcWords.h"
#include "cam/path/NcWords.h"
#include "cam/path/SlightCorners.h"
#include "cam/path/ToolClearance.h"
#include "cam/path/WrittenPath.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

double CompensationSide() {
    return CamPanel.G41Button ? 1 : -1;
}

tgPoint ToolwardAt(const tgContourElm& e, bool atStart) {
    const tgPoint u = DirectionAt(e, atStart);
    return {-u.Y * CompensationSide(), u.X * CompensationSide()};
}

double TurnTowardsTool(const tgContourElm& before, const tgContourElm& after) {
    const tgPoint u = DirectionAt(before, false), v = DirectionAt(after, true);
    return CompensationSide() * std::atan2(u.X * v.Y - u.Y * v.X, u.X * v.X + u.Y * v.Y);
}

namespace {

// A point this far along a line, or this angle round an arc, from an element's end counts as its end.
constexpr double LineEndSlack = 1e-9, ArcEndSlack = 1e-9;
// Lines whose angle has a smaller sine are parallel: they do not meet.
constexpr double ParallelSine = 1e-12;
// The most arcs an arc the control starts off its circle is traced in.
constexpr int MostTracedPieces = 1000;

// The tool's radius, which the path must keep off the part.
double Radius() {
    return ToolDiameter / 2;
}

// The radius the control moves the programmed elements by: the tool's, a hair less (ToolHair).
double CompensatedRadius() {
    return Radius() - ToolHair;
}

// The point the compensated radius from p in the direction d.
tgPoint RadiusFrom(const tgPoint& p, const tgPoint& d) {
    return {p.X + CompensatedRadius() * d.X, p.Y + CompensatedRadius() * d.Y};
}

// Whether the tool runs along the outside of the element, an arc.
bool ToolOutside(const tgContourElm& e) {
    return e.Kind != ckLine && (e.Kind == ckCcwArc) != CamPanel.G41Button;
}

// The element moved the compensated radius to the compensation side; none for an arc smaller than the
// tool. An arc as large as the tool moves to the hair about its centre: the tool stands there while the
// arc passes and goes on from there, as it does down a slot as wide as the tool with a round end.
std::optional<tgContourElm> Moved(const tgContourElm& e) {
    tgContourElm moved = e;
    const double r = CompensatedRadius();
    if (e.Kind == ckLine) {
        const tgPoint d = ToolwardAt(e, true);
        moved.X1 += r * d.X, moved.Y1 += r * d.Y, moved.X2 += r * d.X, moved.Y2 += r * d.Y;
        return moved;
    }
    const bool inner = !ToolOutside(e);
    // The control refuses an arc it reads no larger than its tool ("Tool radius not less than arc radius
    // with comp"). Its tool may be the tool a hair smaller, so that it takes one it reads exactly as
    // large; one it reads smaller by the last bits of its arithmetic (ReadArcBlock) it refuses wherever
    // its tool is the tool.
    if (inner && e.R < Radius()) return std::nullopt;
    moved.R = e.R + (inner ? -r : r);
    return moved;
}

// Whether the tool stands this near the centre of an arc it runs that its direction from the centre is
// not known: the control's tool is the tool's a hair smaller (ToolHair), by how much its tool table and
// the last bits of its arithmetic decide, and within that hair of the centre any direction may come out.
bool NearCentre(double distance) {
    return distance <= 2 * ToolHair;
}

// Whether the control runs no more of the arc, which the tool does not stand at the centre of, than the
// hair by which its tool may differ from the tool moves its ends: where it cuts the arc back at both its
// corners to about one point (a slot exactly as wide as the tool, its round end wider than it, whose moved
// sides both cross the moved end there), or the tool reaches a full circle a hair short of where it starts.
// A tool a hair larger, or the last bits of the control's arithmetic far from the program's zero, put the
// arc's end behind its start: the control then runs a whole turn more, which it refuses where it measures
// the arc, and which the run, cut to the hair, does not hold against the part where it does not.
bool CutToAHair(const tgContourElm& arc) {
    return arc.Kind != ckLine && !NearCentre(arc.R) && (arc.A2 - arc.A1) * arc.R <= 4 * ToolHair;
}

// The angle round an arc, in its run direction, from its start to the point x (or back from its end);
// a point a hair before that end counts as the end itself.
double AngleAlong(const tgContourElm& arc, const tgPoint& x, bool fromStart) {
    const double a = AngleOf({arc.CX, arc.CY}, x);
    // A counter-clockwise arc runs from A1 to A2, a clockwise one from A2 to A1.
    const double along =
        fromStart == (arc.Kind == ckCcwArc) ? CcwAngleFrom(arc.A1, a) : CcwAngleFrom(a, arc.A2);
    return along > FullTurn - ArcEndSlack ? 0 : along;
}

// How much further round than programmed a control lets a compensated arc run (radians).
constexpr double ArcRunSlack = 0.0254;

// Whether a control, measuring a piece of the path against its programmed element, takes it: a line
// must run forward along `along`, the direction it measures the line by, an arc no further round
// than programmed, from the tool's direction where it starts (`startRadius` from the centre, 0 on the
// arc's circle) to that of its end. It measures a piece where it cuts back the corner at its end, rounds
// the corner onto a line, or switches compensation off; a line it cut back beyond its end at its start it
// runs backwards where it runs straight on. An arc it runs with the tool near its centre at either end
// (NearCentre) may come out any way round, and it may stop on it.
bool RunsAsProgrammed(const tgContourElm& piece, const tgContourElm& programmed, const tgPoint& along,
                      double startRadius) {
    if (piece.Kind == ckLine)
        return (piece.X2 - piece.X1) * along.X + (piece.Y2 - piece.Y1) * along.Y >= -LineEndSlack;
    if (NearCentre(piece.R) || (startRadius != 0 && NearCentre(startRadius))) return false;
    return piece.A2 - piece.A1 <= programmed.A2 - programmed.A1 + ArcRunSlack;
}

// Moves the element's start to the point x of it; an arc whose end x lies beyond is then run the long
// way round.
void CutStart(tgContourElm& e, const tgPoint& x) {
    if (e.Kind == ckLine) {
        e.X1 = x.X, e.Y1 = x.Y;
        return;
    }
    const double along = AngleAlong(e, x, true), turns = along > e.A2 - e.A1 ? FullTurn : 0;
    if (e.Kind == ckCcwArc)
        e.A1 += along, e.A2 += turns;
    else
        e.A2 -= along, e.A1 -= turns;
}

// Moves the element's end to the point x of it. An arc's end goes back to x, or on past its end where x
// lies there, so long as the arc then runs no further round from its start than `most`: a control cutting
// a corner back takes the crossing wherever it lies and measures only how far round the arc then runs.
// False where x lies further on.
bool CutEnd(tgContourElm& e, const tgPoint& x, double most) {
    if (e.Kind == ckLine) {
        e.X2 = x.X, e.Y2 = x.Y;
        return true;
    }
    const double span = e.A2 - e.A1, back = AngleAlong(e, x, false);
    const bool onPast = back > span + ArcEndSlack;
    const double round = onPast ? span + FullTurn - back : span - back;
    if (onPast && round > most) return false;
    (e.Kind == ckCcwArc ? e.A2 = e.A1 + round : e.A1 = e.A2 - round);
    return true;
}

// Whether a control runs straight on through a corner of that turn.
bool RunsStraightOn(double turn) {
    return turn > -UnnoticedTurn && turn <= UnnoticedTurn;
}

// Whether it cuts the corner of that turn from `before` onto `after` back to where the moved elements
// cross: one that turns towards the tool, and one that turns back on itself within what it notices of a
// half turn either way where the tool runs along the outside of the arc after it, or of the arc before a
// line, which it does not go round.
bool CutsBack(double turn, const tgContourElm& before, const tgContourElm& after) {
    if (turn > UnnoticedTurn && turn < HalfTurn - UnnoticedTurn) return true;
    if (std::fabs(turn) < HalfTurn - UnnoticedTurn) return false;
    return ToolOutside(after.Kind == ckLine ? before : after);
}

// Whether it measures the piece before that corner (see RunsAsProgrammed).
bool MeasuresPieceBefore(double turn, const tgContourElm& before, const tgContourElm& after) {
    return CutsBack(turn, before, after) || (!RunsStraightOn(turn) && after.Kind == ckLine);
}

// Appends an element of the path, of the programmed element `from`; an arc as the control starts it.
void Append(CompensatedRun& run, const tgContourElm& e, int from, double startRadius = 0) {
    run.Path.push_back(e);
    run.From.push_back(from);
    run.StartRadius.push_back(startRadius);
}

// Whether the control takes piece i of the path, measuring it against its programmed element (see
// RunsAsProgrammed); where not, the run's fault says so.
bool Measure(CompensatedRun& run, size_t i, const tgContourElm& programmed, const tgPoint& along) {
    if (RunsAsProgrammed(run.Path[i], programmed, along, run.StartRadius[i])) return true;
    // An arc the tool just fits runs on for where the tool stands, not for a corner run straight through.
    run.Fault = programmed.Kind != ckLine && !ToolJustFitsInside(programmed) && run.StartRadius[i] != 0
                    ? RunFault::ArcRunsOn
                    : RunFault::Other;
    return false;
}

// How the control starts `next`, an arc, with the tool at p: from p's direction round it (`next` cut to
// start there), its radius going evenly from p's distance to its own.
double StartArcAt(tgContourElm& next, const tgPoint& p) {
    CutStart(next, p);
    return std::hypot(p.X - next.CX, p.Y - next.CY);
}

// The moved line `line` as a control crosses it with the moved arc after it at a corner it cuts back: it
// takes the arc's start, the corner o, to lie on the circle of the arc's end radius (which the rounding of
// I and J may make another than the start's), and the line to pass through there.
tgContourElm CrossedLine(tgContourElm line, const tgContourElm& arc, const tgPoint& o) {
    const double from = std::hypot(o.X - arc.CX, o.Y - arc.CY);
    if (!(from > 0)) return line;
    const double k = (arc.R - from) / from, dx = (o.X - arc.CX) * k, dy = (o.Y - arc.CY) * k;
    line.X1 += dx, line.Y1 += dy, line.X2 += dx, line.Y2 += dy;
    return line;
}

// Joins the last piece of the run, `before` moved, to `next`, `after` moved, at their corner as a
// control does; false (with the run's fault) when it cannot. A line of the path runs forward along
// `along`; `entry`: it is the straight move that switches compensation on; `startOpen`: it is the first
// element of an open chain judged without its way in, which decides where the control starts it, as far on
// as its end: the control then takes an arc run on past its end by up to its own length. `startRadius`
// learns the radius the control starts `next` at where it is an arc.
bool Join(CompensatedRun& run, const tgContourElm& before, const tgContourElm& after, tgContourElm& next,
          int index, const tgPoint& along, bool entry, bool startOpen, double& startRadius) {
    // The corner as written: a read arc ends where its end is written.
    const tgPoint o = ElementEnd(before);
    const double turn = TurnTowardsTool(before, after);
    const bool cutsBack = CutsBack(turn, before, after);
    tgPoint at; // where the control puts the tool to go on along `next`
    bool ranOn = false;
    if (cutsBack) {
        // A control finds no crossing where the moved elements miss each other. It crosses the way in
        // with an arc as it does any line.
        const tgContourElm& last = run.Path.back();
        const bool lineOntoArc = last.Kind == ckLine && after.Kind != ckLine;
        const std::vector<tgPoint> crossings =
            CurveCrossings(lineOntoArc ? CrossedLine(last, after, o) : last, next, ParallelSine, 0);
        if (!crossings.empty()) at = crossings.front();
        for (const tgPoint& c : crossings)
            if (PointDistance(c, o) < PointDistance(at, o)) at = c;
        const double span = before.A2 - before.A1, was = last.A2 - last.A1;
        if (crossings.empty() || !CutEnd(run.Path.back(), at, (startOpen ? 2 * span : span) + ArcRunSlack)) {
            run.Fault = RunFault::Other;
            return false;
        }
        ranOn = last.A2 - last.A1 > was;
    }
    // The way in runs from where the tool stands, and the control measures it from there.
    if (entry) run.Path.back().X1 = before.X1, run.Path.back().Y1 = before.Y1;
    if (MeasuresPieceBefore(turn, before, after) && !(startOpen && ranOn) &&
        !Measure(run, run.Path.size() - 1, before, along))
        return false;
    if (!cutsBack) {
        const tgPoint a = ElementEnd(run.Path.back());
        if (RunsStraightOn(turn)) {
            // Straight on from where the tool stands: to the end of a line, round an arc.
            at = a;
        } else {
            // Round the outside of the corner, against the way the compensation side turns, to a radius
            // beside the start of `after`.
            at = RadiusFrom(o, ToolwardAt(after, true));
            Append(run, CornerArc(o, CompensatedRadius(), a, at, CompensationSide() < 0), index);
        }
    }
    if (next.Kind == ckLine)
        CutStart(next, at);
    else
        startRadius = StartArcAt(next, at);
    return true;
}

// Whether the element has a length: a move to where the tool stands leaves compensation as it is.
bool HasLength(const tgContourElm& e) {
    if (e.Kind == ckLine) return std::hypot(e.X2 - e.X1, e.Y2 - e.Y1) > LineEndSlack;
    return e.A2 - e.A1 > ArcEndSlack;
}

// The direction a control measures a line of the path by: the programmed one, but for the straight
// move that switches compensation on, which it measures by the side it puts the tool to.
tgPoint MeasuredAlong(const tgContourElm& programmed, bool entry) {
    return entry ? ToolwardAt(programmed, true) : DirectionAt(programmed, true);
}

// The run of the programmed elements, the first of which is written from `start`; with `entry`, the
// first is the straight move that switches compensation on.
CompensatedRun Compensate(const tgPoint& start, const std::vector<tgContourElm>& programmed, bool closed,
                          bool entry) {
    CompensatedRun run;
    const auto along = [&](int i) { return MeasuredAlong(programmed[i], entry && i == 0); };
    int previous = -1, first = -1;
    // Whether the control measures the first piece at its end.
    bool firstMeasured = false;
    for (int i = 0; i < int(programmed.size()); ++i) {
        if (!HasLength(programmed[i])) continue;
        std::optional<tgContourElm> moved = Moved(programmed[i]);
        if (!moved) {
            run.Fault = RunFault::Other;
            return run;
        }
        double startRadius = 0;
        if (previous >= 0) {
            if (previous == first)
                firstMeasured = MeasuresPieceBefore(TurnTowardsTool(programmed[first], programmed[i]),
                                                    programmed[first], programmed[i]);
            if (!Join(run, programmed[previous], programmed[i], *moved, i, along(previous),
                      entry && previous == 0, !entry && !closed && previous == first, startRadius))
                return run;
        } else if (moved->Kind != ckLine) {
            // The tool stands a radius beside the arc's start as written.
            const tgPoint written = i == 0 ? start : ElementEnd(programmed[i - 1]);
            startRadius = StartArcAt(*moved, RadiusFrom(written, ToolwardAt(programmed[i], true)));
        }
        Append(run, *moved, i, startRadius);
        if (first < 0) first = i;
        previous = i;
    }
    if (first < 0) return run;
    // Switching compensation off, the control measures the last piece.
    if (!closed) {
        Measure(run, run.Path.size() - 1, programmed[previous], along(previous));
        return run;
    }
    // The first piece takes the cut of the last corner, measured again at its end; a corner arc goes at
    // the end.
    tgContourElm head = run.Path.front();
    double headStart = 0;
    const bool joined = Join(run, programmed[previous], programmed[first], head, first, along(previous),
                             false, false, headStart);
    run.Path.front() = head;
    run.StartRadius.front() = headStart;
    if (joined && firstMeasured) Measure(run, 0, programmed[first], along(first));
    return run;
}

// Ends the run, as one the control cannot run, at its first arc cut to a hair (CutToAHair) from piece
// `from` on.
void EndAtArcCutToAHair(CompensatedRun& run, size_t from) {
    if (run.Fault != RunFault::None) return;
    for (size_t i = from; i < run.Path.size(); ++i)
        if (CutToAHair(run.Path[i])) {
            run.Path.resize(i), run.From.resize(i), run.StartRadius.resize(i);
            run.Fault = RunFault::Other;
            return;
        }
}

// Appends piece i of the run as the control runs it: an arc it starts off its circle in arcs of a radius
// each, along the way its radius goes, each within a thousandth of the part's tolerance of it.
void AppendTraced(std::vector<tgContourElm>& moves, const CompensatedRun& run, size_t i) {
    const tgContourElm& e = run.Path[i];
    const double from = run.StartRadius[i], step = PartTolerance() / 500;
    if (e.Kind == ckLine || from == 0 || std::fabs(from - e.R) <= step / 2) {
        moves.push_back(e);
        return;
    }
    const int pieces = std::min(MostTracedPieces, int(std::ceil(std::fabs(from - e.R) / step)));
    // The tool's direction from the centre, where it starts this near it, is one the control's own
    // rounding of the centre may turn by ControlRounding / from: a way round shorter than that turn may
    // be a whole turn longer, and the tool is taken that way.
    double span = e.A2 - e.A1;
    if (span < ControlRounding / from) span += FullTurn;
    for (int k = 0; k < pieces; ++k) {
        tgContourElm piece = e;
        const double t0 = double(k) / pieces, t1 = double(k + 1) / pieces;
        piece.R = from + (e.R - from) * (t0 + t1) / 2;
        // A clockwise arc runs from A2 down to A1.
        if (e.Kind == ckCcwArc)
            piece.A1 = e.A1 + span * t0, piece.A2 = e.A1 + span * t1;
        else
            piece.A1 = e.A2 - span * t1, piece.A2 = e.A2 - span * t0;
        moves.push_back(piece);
    }
}

// A run that cannot start.
CompensatedRun Refused(RunFault fault) {
    CompensatedRun run;
    run.Fault = fault;
    return run;
}

// Draws every arc of the chain the tool just fits the part's tolerance wider through the same ends, so
// that however the rounding of its words reads it the control takes it, the tool leaving no more than that
// tolerance in it; false where the chain has none to widen. Only arcs of up to a half turn, whose centre
// lies across the chord from their middle.
bool WidenArcsTheToolJustFits(std::vector<tgContourElm>& chain) {
    bool widened = false;
    for (tgContourElm& e : chain) {
        if (!ToolJustFitsInside(e) || e.A2 - e.A1 > HalfTurn + ArcEndSlack) continue;
        const tgPoint centre{e.CX, e.CY}, p1 = OnCircle(centre, e.R, e.A1), p2 = OnCircle(centre, e.R, e.A2);
        const tgPoint middle = OnCircle(centre, e.R, (e.A1 + e.A2) / 2),
                      mid{(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2};
        const double wider = e.R + PartTolerance(), half = std::hypot(p2.X - p1.X, p2.Y - p1.Y) / 2,
                     away = std::hypot(mid.X - middle.X, mid.Y - middle.Y);
        if (!(away > 0)) continue;
        const double across = std::sqrt(wider * wider - half * half);
        e.CX = mid.X + across * (mid.X - middle.X) / away, e.CY = mid.Y + across * (mid.Y - middle.Y) / away;
        e.R = wider;
        e.A1 = AngleOf({e.CX, e.CY}, p1);
        e.A2 = e.A1 + CcwAngleFrom(e.A1, AngleOf({e.CX, e.CY}, p2));
        widened = true;
    }
    return widened;
}

// The words of each arc of the chain, from its start, in the wording (ArcsWrittenIn).
std::vector<std::vector<std::string>> ArcWords(const std::vector<tgContourElm>& chain, ArcWording wording) {
    const ArcsWrittenIn writing(wording);
    std::vector<std::vector<std::string>> words;
    for (const tgContourElm& e : chain) {
        if (e.Kind == ckLine) continue;
        const bool cw = e.Kind == ckCwArc;
        std::vector<std::string>& written = words.emplace_back();
        for (const ArcBlock& b :
             ArcBlocks({e.CX, e.CY}, e.R, cw ? e.A2 : e.A1, cw ? e.A1 : e.A2, ElementStart(e)))
            written.push_back(b.Words);
    }
    return words;
}

// Whether the tool just fits inside the arc and a control reads its nearest words (ArcWording::Nearest)
// no larger than the tool, but for the hair by which its tool may be larger.
bool NearestWordsReadTheToolsRadius(const tgContourElm& e) {
    if (!ToolJustFitsInside(e)) return false;
    const ArcsWrittenIn writing(ArcWording::Nearest);
    const bool cw = e.Kind == ckCwArc;
    tgPoint at = WrittenPoint(ElementStart(e));
    for (const ArcBlock& b : ArcBlocks({e.CX, e.CY}, e.R, cw ? e.A2 : e.A1, cw ? e.A1 : e.A2, at)) {
        const std::optional<ReadArc> read = ReadArcBlock(b, at);
        if (!read || read->Arc.R <= Radius() + ToolHair) return true;
        at = read->End;
    }
    return false;
}

// Whether no control runs the arc, which the rounding of its words cannot carry (ArcWithinTheRounding):
// one whose words it would not run (ArcLostInTheRounding), or one with the tool inside it, smaller than
// the tool, which no control runs with compensation. To the written digits it is a corner, which the
// control cuts back or rounds with the tool off the arc.
bool NoControlRunsTheArc(const tgContourElm& e) {
    const bool cw = e.Kind == ckCwArc;
    const tgPoint centre{e.CX, e.CY};
    const double from = cw ? e.A2 : e.A1, to = cw ? e.A1 : e.A2;
    if (!ArcWithinTheRounding(centre, e.R, from, to)) return false;
    return (!ToolOutside(e) && e.R < Radius()) ||
           ArcLostInTheRounding(centre, e.R, from, to, ElementStart(e));
}

// Whether the arc is too small for the rounding of its words to carry the directions of its ends past what
// a control notices: its radius or its chord is shorter than a side must be (ShortestReadSide).
bool ArcTooSmallToRead(const tgContourElm& e) {
    return std::min(e.R, PointDistance(ElementStart(e), ElementEnd(e))) < ShortestReadSide();
}

} // namespace

bool ToolJustFitsInside(const tgContourElm& e) {
    return e.Kind != ckLine && (e.Kind == ckCcwArc) == CamPanel.G41Button &&
           std::fabs(e.R - Radius()) <= WrittenSlack();
}

CompensatedRun CompensatedRunFrom(const tgPoint& from, const std::vector<tgContourElm>& programmed) {
    std::vector<int> source;
    const tgPoint at = WrittenPoint(from);
    const std::optional<std::vector<tgContourElm>> read = AsWritten(from, programmed, source);
    if (!read) return Refused(RunFault::RefusedBlock);
    // An entry whose written ends coincide switches nothing on: the control cannot run the program.
    if (read->empty() || source.front() != 0) return Refused(RunFault::Other);
    CompensatedRun run = Compensate(at, *read, false, true);
    EndAtArcCutToAHair(run, 0);
    for (int& i : run.From) i = source[i];
    // The control reaches the entry's end a radius to the side from where the tool stands.
    if (!run.Path.empty() && run.From.front() == 0 && run.Path.front().Kind == ckLine)
        run.Path.front().X1 = at.X, run.Path.front().Y1 = at.Y;
    return run;
}

CompensatedVerdict JudgeCompensated(const tgPoint& from, const std::vector<tgContourElm>& programmed,
                                    const tgPoint& to, const DrawnIndex& drawn) {
    const CompensatedRun run = CompensatedRunFrom(from, programmed);
    // Where the control cannot run the program, the tool only goes down.
    const tgPoint at = WrittenPoint(from);
    std::vector<tgContourElm> moves = {StraightMove(at, at)};
    if (run.Fault == RunFault::None) {
        for (size_t i = 0; i < run.Path.size(); ++i) AppendTraced(moves, run, i);
        moves.push_back(StraightMove(ElementEnd(run.Path.back()), WrittenPoint(to)));
    }
    return {run.Fault, CompensatedMovesAreClear(moves, drawn)};
}

CompensatedRun CompensatedChain(const std::vector<tgContourElm>& chain, bool closed) {
    if (chain.empty()) return {};
    std::vector<int> source;
    const tgPoint start = ElementStart(chain.front());
    const std::optional<std::vector<tgContourElm>> read = AsWritten(start, chain, source);
    if (!read) return Refused(RunFault::RefusedBlock);
    CompensatedRun run = Compensate(WrittenPoint(start), *read, closed, false);
    // Where an open chain's first element starts, its way in decides.
    size_t first = 0;
    while (!closed && first < run.Path.size() && run.From[first] == run.From.front()) ++first;
    EndAtArcCutToAHair(run, first);
    for (int& i : run.From) i = source[i];
    return run;
}

std::vector<tgContourElm> CompensatedCut(std::vector<tgContourElm> chain, bool closed) {
    ArcsMadeCorners(chain, closed, NoControlRunsTheArc);
    MergeShortSides(chain);
    MoveOutCornersRunStraight(chain, closed);
    return chain;
}

std::vector<tgContourElm> ArcsOfOneCircleJoined(const std::vector<tgContourElm>& chain) {
    std::vector<tgContourElm> joined;
    for (const tgContourElm& e : chain) {
        if (!joined.empty()) {
            tgContourElm& last = joined.back();
            const double sweep = e.A2 - e.A1;
            const bool oneCircle = e.Kind != ckLine && e.Kind == last.Kind &&
                                   PointDistance({e.CX, e.CY}, {last.CX, last.CY}) <= GeomTolerance &&
                                   std::fabs(e.R - last.R) <= GeomTolerance;
            if (oneCircle && last.A2 - last.A1 + sweep <= FullTurn + ArcEndSlack) {
                // A clockwise arc runs from A2 down to A1.
                (e.Kind == ckCcwArc ? last.A2 : last.A1) += e.Kind == ckCcwArc ? sweep : -sweep;
                continue;
            }
        }
        joined.push_back(e);
    }
    return joined;
}

std::vector<CompensatedForm> CompensatedForms(const std::vector<tgContourElm>& chain, bool closed) {
    std::vector<CompensatedForm> forms = {{CompensatedCut(chain, closed)}};
    const auto same = [](const tgContourElm& a, const tgContourElm& b) {
        return a.Kind == b.Kind && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 &&
               a.CX == b.CX && a.CY == b.CY && a.R == b.R && a.A1 == b.A1 && a.A2 == b.A2;
    };
    const std::vector<tgContourElm>& cut = forms.front().Chain;
    if (!std::equal(chain.begin(), chain.end(), cut.begin(), cut.end(), same)) forms.push_back({chain});
    std::vector<tgContourElm> widened = chain;
    if (WidenArcsTheToolJustFits(widened)) forms.push_back({widened});
    // Where the rounding turns the ends of small arcs so that the control's path comes near the part
    // beside them, those arcs made the corners they are to the part's tolerance.
    std::vector<tgContourElm> cornered = forms.front().Chain;
    ArcsMadeCorners(cornered, closed, ArcTooSmallToRead);
    if (!std::equal(cornered.begin(), cornered.end(), forms.front().Chain.begin(), forms.front().Chain.end(),
                    same))
        forms.push_back({cornered});
    // An arc the tool just fits keeps the words its forms were made for where its nearest words read it no
    // larger than the tool, as its nearest R word the tool's radius does: a control runs that only where
    // its tool is not a hair larger.
    const bool justFits = std::any_of(chain.begin(), chain.end(), NearestWordsReadTheToolsRadius);
    std::vector<CompensatedForm> whole, nearest, toolSide;
    for (const CompensatedForm& form : forms) {
        const auto fitted = ArcWords(form.Chain, ArcWording::Fitted),
                   kept = ArcWords(form.Chain, ArcWording::Whole);
        if (kept != fitted) whole.push_back({form.Chain, ArcWording::Whole});
        if (justFits) continue;
        // A closed chain's start point splits one of its arcs after the forms are made, and the words of
        // the pieces may differ where those of the whole arc do not.
        const auto near = ArcWords(form.Chain, ArcWording::Nearest);
        const bool splitArc = closed && std::any_of(form.Chain.begin(), form.Chain.end(),
                                                    [](const tgContourElm& e) { return e.Kind != ckLine; });
        if ((near != fitted && near != kept) || splitArc)
            nearest.push_back({form.Chain, ArcWording::Nearest});
        // Where the written start lies half a unit off the circle, no words of an arc beside it keep
        // within the bound, and those fitted or nearest may shift the tool into the part.
        const auto side = ArcWords(form.Chain, ArcWording::ToolSide);
        if (side != fitted && side != kept && side != near)
            toolSide.push_back({form.Chain, ArcWording::ToolSide});
    }
    forms.insert(forms.end(), whole.begin(), whole.end());
    forms.insert(forms.end(), nearest.begin(), nearest.end());
    forms.insert(forms.end(), toolSide.begin(), toolSide.end());
    return forms;
}

bool GoesDownClear(const tgPoint& from, const DrawnIndex& drawn) {
    const tgPoint at = WrittenPoint(from);
    return CompensatedMovesAreClear({StraightMove(at, at)}, drawn);
}

bool CompensatedMovesAreClear(const std::vector<tgContourElm>& moves, const DrawnIndex& drawn) {
    // The run is worked out from the written numbers as the control works it out: the tolerance is the
    // part's whole, a unit of the last digit written at the least, as the program is judged by.
    return KeepsClear(moves, drawn, Radius() - PartTolerance());
}

int CompensationRefusal(RunFault fault, int other) {
    return fault == RunFault::RefusedBlock ? 0xB141 : fault == RunFault::ArcRunsOn ? 0xB143 : other;
}

RunFault CompensatedChainFault(const std::vector<tgContourElm>& chain, bool closed, const DrawnIndex& drawn) {
    const CompensatedRun run = CompensatedChain(chain, closed);
    if (run.Fault != RunFault::None) return run.Fault;
    // An open chain's way in decides where the control starts its first element: a way in that it cuts
    // back at a concave corner puts the start anywhere up to that element's end. Judged without it, the
    // tool held a radius beside the chain's start may reach a chain that curls back to it; where every
    // way in does, the start point is refused.
    size_t first = 0;
    while (!closed && first + 1 < run.Path.size() && run.From[first + 1] == run.From.front()) ++first;
    std::vector<tgContourElm> moves;
    if (!closed) moves.push_back(StraightMove(ElementEnd(run.Path[first]), ElementEnd(run.Path[first])));
    for (size_t i = closed ? 0 : first + 1; i < run.Path.size(); ++i) AppendTraced(moves, run, i);
    return CompensatedMovesAreClear(moves, drawn) ? RunFault::None : RunFault::Other;
}
