/*
 * Provides the path geometry and NC lines that contour stages share: the ways in and out, the arcs
 * and the pass along the working contour. LeadOf fixes the lead geometry and LeadArc turns it into
 * an arc, which serves both the written program and the moves returned for clearance checks. The
 * MoveMode passed by reference carries the modal G word from call to call, so the writing
 * functions must be called in the order the tool moves.
 */
#include "cam/program/ContourPass.h"

#include "cam/CamPanel.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourChain.h"
#include "cam/path/ContourShape.h"
#include "cam/path/NcWords.h"
#include "cam/path/ToolClearance.h"
#include "cam/program/CamStages.h"
#include "cam/program/ToolPath.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int PathPen = 12;

// The point of the element nearest to p.
tgPoint NearestOn(const tgContourElm& e, const tgPoint& p) {
    if (e.Kind == ckLine) return NearestOnSegment({e.X1, e.Y1}, {e.X2, e.Y2}, p);
    const double d = Distance(e.CX, e.CY, p.X, p.Y);
    // The point is projected from the centre onto the arc: with centre (0,0), radius 10 and p
    // (3,4), d is 5 and the result (6,8). At the centre itself there is no direction to project
    // along, so an end is taken instead.
    if (d > 0 && InArcSpan(e.CX, e.CY, e.A1, e.A2, p.X, p.Y))
        return {e.CX + e.R * (p.X - e.CX) / d, e.CY + e.R * (p.Y - e.CY) / d};
    const tgPoint s = ElementStart(e), t = ElementEnd(e);
    return Distance(s.X, s.Y, p.X, p.Y) <= Distance(t.X, t.Y, p.X, p.Y) ? s : t;
}

// The element from x on (`rest`) or up to x, x lying inside it.
tgContourElm PartOf(tgContourElm e, const tgPoint& x, bool rest) {
    if (e.Kind == ckLine) {
        (rest ? e.X1 : e.X2) = x.X;
        (rest ? e.Y1 : e.Y2) = x.Y;
        return e;
    }
    // Whole turns bring the angle into the arc's own range before it replaces a limit: for an arc
    // from 0.9 to 1.2 turns, a point at 0.1 becomes 1.1.
    double a = SnappedAngleOf({e.CX, e.CY}, x);
    while (a < e.A1) a += FullTurn;
    while (a > e.A2) a -= FullTurn;
    // A clockwise arc runs from A2 to A1.
    ((e.Kind == ckCcwArc) == rest ? e.A1 : e.A2) = a;
    return e;
}

// The closed path opened at its point nearest to p.
std::vector<tgContourElm> OpenedNearest(const std::vector<tgContourElm>& path, const tgPoint& p) {
    size_t nearest = 0;
    tgPoint at{};
    double least = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < path.size(); ++i) {
        const tgPoint q = NearestOn(path[i], p);
        // The strict comparison keeps the first of equally near elements, so a corner shared by
        // two neighbours counts for the one met first.
        if (const double d = Distance(q.X, q.Y, p.X, p.Y); d < least) least = d, nearest = i, at = q;
    }
    const tgContourElm& e = path[nearest];
    const tgPoint s = ElementStart(e), t = ElementEnd(e);
    const bool atStart = SamePoint(at, s), atEnd = SamePoint(at, t);
    std::vector<tgContourElm> opened;
    // The run order is kept while the start moves. With elements 0 to 3 and the point inside
    // element 2, the result is the rest of 2, then 3, 0, 1 and the first part of 2. At the start
    // of 2 it is 2, 3, 0, 1, and at its end 3, 0, 1, 2, so no zero-length piece arises.
    if (!atEnd) opened.push_back(atStart ? e : PartOf(e, at, true));
    for (size_t k = 1; k < path.size(); ++k) opened.push_back(path[(nearest + k) % path.size()]);
    if (!atStart) opened.push_back(atEnd ? e : PartOf(e, at, false));
    return opened;
}

} // namespace

std::vector<tgContourElm> EnteredWhereClear(const std::vector<tgContourElm>& path, const tgPoint& p,
                                            const std::function<bool(const tgPoint& start)>& wayInIsClear) {
    // The given start is kept whenever it is clear. Otherwise a single other start is tried, and
    // if that fails too the path comes back unchanged, so a caller must still check the way in of
    // the result.
    if (path.empty() || wayInIsClear(ElementStart(path.front()))) return path;
    const tgPoint s = ElementStart(path.front()), t = ElementEnd(path.back());
    // Only a closed path can be opened elsewhere; an open chain has to start at its own end.
    if (!SamePoint(s, t)) return path;
    std::vector<tgContourElm> opened = OpenedNearest(path, p);
    return wayInIsClear(ElementStart(opened.front())) ? opened : path;
}

// K lies a quarter of the way from P to C, so a radius of three quarters of the length puts C on
// the circle. Q and Exit lie on it 30 degrees to either side of C. For P (0,0), C (8,0) and
// CutToLeft, K is (2,0), Rho 6, Q about (7.196,-3) and Exit about (7.196,3).
Lead LeadOf(const tgPoint& p, const tgPoint& c) {
    double ux, uy;
    const double length = UnitVector(p.X, p.Y, c.X, c.Y, ux, uy);
    Lead lead;
    lead.K = {p.X + length / 4 * ux, p.Y + length / 4 * uy};
    lead.Rho = 0.75 * length;
    const double along = std::sqrt(3.0) / 2 * lead.Rho, across = lead.Rho / 2;
    const tgPoint m{lead.K.X + along * ux, lead.K.Y + along * uy};
    const double nx = CutToLeft ? uy : -uy, ny = CutToLeft ? -ux : ux;
    lead.Q = {m.X + across * nx, m.Y + across * ny};
    lead.Exit = {m.X - across * nx, m.Y - across * ny};
    return lead;
}

tgContourElm LeadArc(const Lead& lead, const tgPoint& from, const tgPoint& to) {
    tgContourElm arc;
    arc.Kind = CutToLeft ? ckCcwArc : ckCwArc;
    arc.CX = lead.K.X, arc.CY = lead.K.Y, arc.R = lead.Rho;
    // Angles are stored counter-clockwise from A1 to A2, so a clockwise arc swaps its ends.
    arc.A1 = SnappedAngleOf(lead.K, CutToLeft ? from : to),
    arc.A2 = SnappedAngleOf(lead.K, CutToLeft ? to : from);
    // An arc across the zero direction would otherwise have its limits reversed: 11/12 of a turn
    // to 0 becomes -1/12 to 0.
    if (arc.A1 > arc.A2) arc.A1 -= FullTurn;
    NormalizeArc(arc.A1, arc.A2);
    return arc;
}

void WriteLeadArc(CommandEngine& form, WrittenFor writing, const Lead& lead, const tgPoint& from,
                  const tgPoint& to, bool store, MoveMode& mode) {
    const tgContourElm arc = LeadArc(lead, from, to);
    const bool ccw = arc.Kind == ckCcwArc;
    std::string none;
    // The first block names its G code even if that mode is already in force.
    AddArcLines(
        mode,
        PathArcBlocks(writing, {arc.CX, arc.CY}, arc.R, ccw ? arc.A1 : arc.A2, ccw ? arc.A2 : arc.A1, from),
        none, true);
    if (store) AddPathSeg(form, ccw ? clCcwArc : clCwArc, PathPen, arc.CX, arc.CY, arc.R, arc.A1, arc.A2, 0);
}

// These moves must match what the stages write for each lead button, since clearance is judged on
// them; a change to an entry or exit there has to be made here as well.
std::vector<tgContourElm> LeadMoves(const tgPoint& p, const tgPoint& c) {
    if (CamPanel.MillLineInButton) return {StraightMove(p, c), StraightMove(c, p)};
    const Lead lead = LeadOf(p, c);
    std::vector<tgContourElm> moves = {StraightMove(p, lead.Q), LeadArc(lead, lead.Q, c)};
    if (CamPanel.MillArcInButton) {
        moves.push_back(StraightMove(c, p));
    } else {
        moves.push_back(LeadArc(lead, c, lead.Exit));
        moves.push_back(StraightMove(lead.Exit, p));
    }
    return moves;
}

// The mode is updated even when no word is returned. Starting from feed, a line, two
// counter-clockwise arcs and a line give nothing, the arc's word, nothing and G01.
std::string MoveWord(MoveMode& current, MoveMode mode, const char* word) {
    const bool same = current == mode;
    current = mode;
    return same ? std::string() : word;
}

std::vector<ArcBlock> PathArcBlocks(WrittenFor writing, const tgPoint& centre, double r, double from,
                                    double to, const tgPoint& start) {
    return writing == WrittenFor::ToolCentre ? ToolCentreArcBlocks(centre, r, from, to, start)
                                             : ArcBlocks(centre, r, from, to, start);
}

void AddArcLines(MoveMode& mode, const std::vector<ArcBlock>& blocks, std::string& suffix, bool named) {
    for (size_t n = 0; n < blocks.size(); ++n) {
        const ArcBlock& b = blocks[n];
        const MoveMode blockMode = b.Straight ? mmFeed : b.Ccw ? mmCounterClockwise : mmClockwise;
        const std::string word = MoveWord(mode, blockMode, ArcCode(b));
        // MoveWord has already run for this block, so the mode stays right even where `named`
        // overrides its result. The exchange empties the suffix, which therefore ends up on one
        // line only.
        AddNcLine((named && n == 0 ? ArcCode(b) : word) + b.Words + std::exchange(suffix, {}));
    }
}

tgPoint WriteContourPass(CommandEngine& form, WrittenFor writing, MoveMode& mode, bool store,
                         const std::string& firstSuffix) {
    const double r = ToolDiameter / 2;
    // An empty contour writes nothing and returns the default point.
    tgPoint at = form.ContourCount > 0 ? ElementStart(form.Contour[0]) : tgPoint{};
    std::string suffix = firstSuffix;
    for (int i = 0; i < form.ContourCount; ++i) {
        const tgContourElm& e = form.Contour[i];
        if (e.Kind == ckLine) {
            // Only the end point is written, so the tool must already stand at the element's
            // start. The suffix goes on the first line written, whether that comes from a line or
            // an arc.
            AddNcLine(MoveWord(mode, mmFeed, "G01") + FormatNcX(e.X2) + FormatNcY(e.Y2) +
                      std::exchange(suffix, {}));
            if (store) AddPathSeg(form, clFeedWithTool, PathPen, e.X1, e.Y1, e.X2, e.Y2, 0, r);
            at = {e.X2, e.Y2};
        } else if (e.Kind == ckCwArc || e.Kind == ckCcwArc) {
            const bool cw = e.Kind == ckCwArc;
            const tgPoint end = ElementEnd(e);
            // A clockwise element runs from A2 down to A1, and `at` is the point the tool has
            // reached so far.
            AddArcLines(mode,
                        PathArcBlocks(writing, {e.CX, e.CY}, e.R, cw ? e.A2 : e.A1, cw ? e.A1 : e.A2, at),
                        suffix);
            if (store)
                AddPathSeg(form, cw ? clCwArcWithTool : clCcwArcWithTool, PathPen, e.CX, e.CY, e.R, e.A1,
                           e.A2, r);
            at = end;
        }
        if (store) AddPathSeg(form, clToolCircle, PathPen, at.X, at.Y, r, 0, FullTurn, 0);
    }
    return at;
}
