/*
 * Builds a working contour by chaining drawn lines and arcs end to end. PickContour sets element 0
 * and its direction from a point beside it, and lists the other lines and arcs of the same page
 * and layer as routes. ExtendContour then appends routes that meet the chain's end until the chain
 * closes, runs out of routes, fills up, or reaches a fork. At a fork it returns, and the next call
 * reads the click to choose a branch. The chain's ends, the routes and the branches are shared
 * globals, so PickContour must run before ExtendContour.
 */
#include "cam/path/ContourChain.h"

#include "cam/path/CamGeometry.h"
#include "cam/path/ChainJoint.h"
#include "cam/path/ContourShape.h"
#include "core/UserMessages.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"
#include "kernel/BoxTree.h"
#include "kernel/Pnt.h"
#include "platform/BusyCursor.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// Kind is 1 for a line and 2 for an arc, and turns negative once the route has been offered as a
// branch, so it is not offered again until GatherRoutes rebuilds the list. For an arc, X1, Y1 is
// the end at its start angle.
std::vector<tgRoute> Routes;
tgPoint ChainStart, ChainEnd;
double ChainTol = PathTolerance;
// Holds indexes into Routes, the first BranchCount of them valid; BranchDist runs parallel to it.
std::array<int32_t, MaxBranches> Branches{};
int32_t BranchCount = 0;
std::array<double, MaxBranches> BranchDist{};
tgRoute ChosenRoute;
bool CutToLeft = false;
double RepairTolerance = 0.1;

namespace {

constexpr int ContourRepairCode = 9050;
constexpr size_t RouteBlock = 1000;

double DistanceTo(const tgPoint& p, double x, double y) {
    return Distance(p.X, p.Y, x, y);
}

// Whether the chain's joints are closed as it grows: not while the contour repair chains, which closes
// them itself, in the drawing, and counts them.
bool ClosingJoints = true;
// The last element appended as it was drawn, before its joints were closed.
tgContourElm LastDrawn;

// Closes the joint before element i of the working contour, the last element joining element 0 when i
// is 0. An element before it that is left collapsed leaves the chain (never element 0, which was
// picked), and the joint in its place is closed in turn.
void CloseJointBefore(CommandEngine& form, int i) {
    for (;;) {
        const int before = (i == 0 ? form.ContourCount : i) - 1;
        // Only a chain of one element, asked to join its own end to its start, gets here with both
        // indexes equal: it has no joint between two elements.
        if (before == i) return;
        tgContourElm& e = form.Contour[before];
        // The test for element 0 comes before Collapsed, so LastDrawn is not read for the first
        // joint, when nothing has set it for this chain yet.
        if (!CloseJoint(e, form.Contour[i]) || before == 0 || !Collapsed(e, LastDrawn)) return;
        // With i = 3 and element 2 collapsed, element 3 moves into slot 2, i becomes 2, and the
        // next pass closes the joint between elements 1 and 2. When i is 0 the collapsed element
        // is the last one, so nothing moves and only the count drops.
        std::copy(form.Contour.begin() + before + 1, form.Contour.begin() + form.ContourCount,
                  form.Contour.begin() + before);
        --form.ContourCount;
        if (i > 0) --i;
        LastDrawn = form.Contour[before == 0 ? 0 : before - 1];
    }
}

// The boxes of the routes' ends, so that chaining meets only the routes near the chain's end.
BoxTree RouteEnds;

// Box i must stand for Routes[i], since the visit hands back box indexes that are used directly as
// route indexes.
void IndexRouteEnds() {
    std::vector<Box> ends;
    for (const tgRoute& r : Routes)
        ends.push_back(
            {std::min(r.X1, r.X2), std::min(r.Y1, r.Y2), std::max(r.X1, r.X2), std::max(r.Y1, r.Y2)});
    RouteEnds = BoxTree(std::move(ends));
}

void GatherRoutes(const CommandEngine& form, int picked) {
    const tgDrawBase& p = form.Entities[picked];
    Routes.clear();
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        // The picked entity is left out because it is already element 0; as a route it could be
        // chained a second time.
        if (i == picked || e.Deleted || e.Page != p.Page || e.Layer != p.Layer) continue;
        if (Routes.size() == Routes.capacity()) Routes.reserve(Routes.size() + RouteBlock);
        if (e.Kind == ekLine) {
            const auto g = e.Geometry<LineGeom>();
            Routes.push_back({1, i, g.X1, g.Y1, g.X2, g.Y2});
        } else if (e.Kind == ekArc) {
            const auto g = e.Geometry<ArcGeom>();
            const tgPoint a = OnCircle({g.CX, g.CY}, g.R, g.Start), b = OnCircle({g.CX, g.CY}, g.R, g.End);
            Routes.push_back({2, i, a.X, a.Y, b.X, b.Y});
        }
    }
    Routes.shrink_to_fit();
    IndexRouteEnds();
}

// Calls take(i) in order for the routes with an end within the chaining tolerance of the chain's end,
// until it returns false.
template <class Take> void RoutesAtChainEnd(const Take& take) {
    // Only the counts are compared, so this notices routes added or removed, not ends moved in
    // place.
    if (RouteEnds.Size() != static_cast<int>(Routes.size())) IndexRouteEnds();
    const Box near{ChainEnd.X - ChainTol, ChainEnd.Y - ChainTol, ChainEnd.X + ChainTol,
                   ChainEnd.Y + ChainTol};
    RouteEnds.Visit([&](const Box& b) { return BoxOvlMrg(near, b, 0); },
                    [&](int i) {
                        // The box spans both ends, so overlap alone is not enough: a line from
                        // (0,0) to (10,10) has a box covering a chain end at (5,5), though neither
                        // of its ends is near.
                        const tgRoute& r = Routes[i];
                        if (DistanceTo(ChainEnd, r.X1, r.Y1) < ChainTol ||
                            DistanceTo(ChainEnd, r.X2, r.Y2) < ChainTol)
                            return take(i);
                        return true;
                    });
}

void CopyArc(tgContourElm& c, const tgDrawBase& e) {
    const auto g = e.Geometry<ArcGeom>();
    c.CX = g.CX;
    c.CY = g.CY;
    c.R = g.R;
    c.A1 = g.Start;
    c.A2 = g.End;
}

// 9999, 20 or carries on (-1) by what AppendContourElm gave.
int ChainResult(CommandEngine& form, int appended) {
    if (appended == 1) return -1;
    // Closed or full, the chaining is over, and state 0 makes a further ExtendContour call return
    // 21 at once.
    form.ContourState = 0;
    return appended == 0 ? ContourElementLimit : 20;
}

// The candidate the click at the input point chose: the nearest, the earlier one on equal distances.
int ChooseBranch(CommandEngine& form) {
    int best = 0;
    for (int i = 0; i < BranchCount; ++i) {
        const tgRoute& r = Routes[Branches[i]];
        const tgDrawBase& e = form.Entities[r.EntityIndex];
        form.DrawEntity(r.EntityIndex, e.Color);
        // Candidates had their Kind negated when they were collected, so a line reads -1 here.
        if (-r.Kind == 1) {
            const auto g = e.Geometry<LineGeom>();
            BranchDist[i] = DistToSegment(g.X1, g.Y1, g.X2, g.Y2, form.InputX, form.InputY);
        } else {
            const auto g = e.Geometry<ArcGeom>();
            BranchDist[i] = DistToArc(g.CX, g.CY, g.R, g.Start, g.End, form.InputX, form.InputY);
        }
        if (BranchDist[i] < BranchDist[best]) best = i;
    }
    return Branches[best];
}

} // namespace

int PickContour(CommandEngine& form, int entity, double x, double y, bool setLeft) {
    const tgDrawBase& e = form.Entities[entity];
    if (e.Kind == ekCircle) return -1;
    BusyCursor busy;
    if (setLeft) CutToLeft = true;
    tgContourElm& c = form.Contour[0];
    c = {};
    c.EntityIndex = entity;
    if (e.Kind == ekLine) {
        const auto g = e.Geometry<LineGeom>();
        double a, b, k;
        LineEquation(g.X1, g.Y1, g.X2, g.Y2, a, b, k);
        c.Kind = ckLine;
        // The side the point lies on sets the direction of travel; a point exactly on the line
        // keeps the drawn direction.
        if (a * x + b * y + k >= 0) {
            c.X1 = g.X1, c.Y1 = g.Y1, c.X2 = g.X2, c.Y2 = g.Y2;
        } else {
            c.X1 = g.X2, c.Y1 = g.Y2, c.X2 = g.X1, c.Y2 = g.Y1;
        }
        ChainStart = {c.X1, c.Y1};
        ChainEnd = {c.X2, c.Y2};
    } else {
        CopyArc(c, e);
        const tgPoint a1 = OnCircle({c.CX, c.CY}, c.R, c.A1), a2 = OnCircle({c.CX, c.CY}, c.R, c.A2);
        // A point inside the circle lies left of the arc run counter-clockwise.
        const bool inside = c.R > Distance(c.CX, c.CY, x, y);
        c.Kind = inside ? ckCcwArc : ckCwArc;
        ChainStart = inside ? a1 : a2;
        ChainEnd = inside ? a2 : a1;
    }
    form.DrawEntity(entity, pcSeek);
    form.ContourCount = 1;
    try {
        GatherRoutes(form, entity);
    } catch (const std::bad_alloc&) {
        // The cursor is put back before the message is shown rather than when busy goes out of
        // scope.
        busy.Restore();
        ShowOpErrorMsg(0x0900);
        return 0;
    }
    return 1;
}

// Returns 20 when the chain closes, ContourElementLimit when it is full, 21 when no route goes on
// from its end, and 22 when several do. After 22 the state is 2, and the caller calls again with
// the click in InputX and InputY.
int ExtendContour(CommandEngine& form) {
    ClosingJoints = form.Command().CommandCode != ContourRepairCode;
    ChainTol = ClosingJoints ? PathTolerance : RepairTolerance;
    for (;;) {
        if (form.ContourState == 2) {
            ChosenRoute = Routes[ChooseBranch(form)];
            if (const int result = ChainResult(form, AppendContourElm(form)); result >= 0) return result;
            form.ContourState = 1;
        }
        if (form.ContourState != 1) return 21; // nothing is being chained
        BranchCount = 0;
        RoutesAtChainEnd([](int i) {
            tgRoute& r = Routes[i];
            if (r.Kind > 0) {
                Branches[BranchCount++] = static_cast<int32_t>(i);
                // Marking happens for each candidate, not just the chosen one, so branches passed
                // over at a fork do not come up again later in this chain.
                r.Kind = -r.Kind;
            }
            // Stopping at MaxBranches keeps the writes inside Branches; routes not reached stay
            // unmarked.
            return BranchCount < MaxBranches;
        });
        if (BranchCount == 0) {
            form.ScrollIntoView(ChainEnd.X, ChainEnd.Y);
            form.ContourState = 0;
            return 21;
        }
        if (BranchCount > 1) {
            form.ScrollIntoView(ChainEnd.X, ChainEnd.Y);
            for (int i = 0; i < BranchCount; ++i) form.DrawEntity(Routes[Branches[i]].EntityIndex, pcHit);
            form.ShowPrompt(0x0902);
            form.ContourState = 2;
            return 22;
        }
        ChosenRoute = Routes[Branches[0]];
        if (const int result = ChainResult(form, AppendContourElm(form)); result >= 0) return result;
    }
}

// Returns 1 to carry on, 2 when the chain has closed and 0 when it is full. ChosenRoute must be a
// copy taken after its Kind was negated, as the test for -2 expects.
int AppendContourElm(CommandEngine& form) {
    const tgRoute& r = ChosenRoute;
    const double d1 = DistanceTo(ChainEnd, r.X1, r.Y1), d2 = DistanceTo(ChainEnd, r.X2, r.Y2);
    if (d1 < ChainTol || d2 < ChainTol) {
        const tgDrawBase& e = form.Entities[r.EntityIndex];
        tgContourElm& c = form.Contour[form.ContourCount];
        c = {};
        c.EntityIndex = r.EntityIndex;
        // Arriving at the far end, the element is run backwards; an element shorter than the tolerance
        // keeps its own direction.
        const bool backwards = d1 >= ChainTol;
        if (r.Kind == -2) {
            CopyArc(c, e);
            c.Kind = backwards ? ckCwArc : ckCcwArc;
        } else {
            c.Kind = ckLine;
            if (backwards) {
                c.X1 = r.X2, c.Y1 = r.Y2, c.X2 = r.X1, c.Y2 = r.Y1;
            } else {
                c.X1 = r.X1, c.Y1 = r.Y1, c.X2 = r.X2, c.Y2 = r.Y2;
            }
        }
        // The end is taken from the route as drawn, so closing a joint does not shift where the
        // next route is looked for.
        ChainEnd = backwards ? tgPoint{r.X1, r.Y1} : tgPoint{r.X2, r.Y2};
        form.DrawEntity(r.EntityIndex, pcSeek);
        ++form.ContourCount;
        if (ClosingJoints) {
            // Copied first because closing the joint may alter the element or move it to another
            // slot. LastDrawn is updated only afterwards, since during the call it must still
            // describe the element before this one.
            const tgContourElm drawn = c;
            CloseJointBefore(form, form.ContourCount - 1);
            LastDrawn = drawn;
        }
    }
    // Tested before the limit, so an element that fills the last slot and also closes the chain
    // counts as closed.
    if (DistanceTo(ChainStart, ChainEnd.X, ChainEnd.Y) < ChainTol) {
        if (ClosingJoints) {
            CloseJointBefore(form, 0);
            // Closing the last joint can move the start of element 0, so the stored start is read
            // again.
            ChainStart = ElementStart(form.Contour[0]);
        }
        return 2;
    }
    if (form.ContourCount == ContourElementLimit) {
        ShowOpErrorMsg(0x0901);
        return 0;
    }
    return 1;
}

void DrawContour(CommandEngine& form) {
    for (int i = 0; i < form.ContourCount; ++i) form.DrawEntity(form.Contour[i].EntityIndex, pcSeek);
    for (int i = 0; i < BranchCount; ++i) form.DrawEntity(Routes[Branches[i]].EntityIndex, pcHit);
}

// Splits element 0 at the point: element 0 keeps the part after it, and a copy added at the end of
// the contour takes the part before it. Needs a free slot after the last element.
void SetContourStart(CommandEngine& form, double x, double y) {
    tgContourElm& first = form.Contour[0];
    tgContourElm& last = form.Contour[form.ContourCount];
    last = first;
    if (first.Kind == ckLine) {
        double a, b, c;
        LineEquation(first.X1, first.Y1, first.X2, first.Y2, a, b, c);
        const double s = a * x + b * y + c;
        // Gives the foot of the perpendicular, s being the signed distance from the line: for a
        // line along y = 0 and the point (3,4), the start becomes (3,0). The foot is not clamped
        // to the segment.
        first.X1 = last.X2 = x - a * s;
        first.Y1 = last.Y2 = y - b * s;
    } else {
        double t;
        if (Distance(first.CX, first.CY, x, y) >= CentreTolerance) {
            t = SnappedAngleOf({first.CX, first.CY}, {x, y});
            // Brings the angle into the arc's own range: for an arc from -1 to 1, an angle of 6
            // becomes about -0.28.
            if (t > first.A2) t -= FullTurn;
        } else {
            // The centre gives no direction, so the arc is split at its middle.
            t = first.A1 + std::abs(first.A2 - first.A1) / 2;
        }
        // A clockwise arc is run from A2 to A1, so its start is A2 and the angles to replace are
        // swapped.
        if (first.Kind == ckCwArc) {
            first.A2 = last.A1 = t;
        } else {
            first.A1 = last.A2 = t;
        }
    }
    ++form.ContourCount;
}

// Whether the point can be projected onto the entity itself: its foot falls within a line, or its
// direction from the centre within an arc. An arc's centre counts as beside it; for a circle, only
// points on the circumference do not.
bool IsBesideEntity(const CommandEngine& form, int entity, double x, double y) {
    const tgDrawBase& e = form.Entities[entity];
    if (e.Kind == ekLine) {
        const auto g = e.Geometry<LineGeom>();
        return FootInSegment(g.X1, g.Y1, g.X2, g.Y2, x, y);
    }
    const auto g = e.Geometry<ArcGeom>();
    const double d = Distance(g.CX, g.CY, x, y);
    if (e.Kind == ekCircle) return std::abs(d - g.R) > CentreTolerance;
    return d < CentreTolerance || InArcSpan(g.CX, g.CY, g.Start, g.End, x, y);
}

std::vector<tgContourElm> WorkingContour(const CommandEngine& form) {
    return {form.Contour.begin(), form.Contour.begin() + form.ContourCount};
}

// The elements must fit in the engine's array, as the copy does not check; slots beyond the new
// count keep their old contents.
void SetWorkingContour(CommandEngine& form, const std::vector<tgContourElm>& elements) {
    std::copy(elements.begin(), elements.end(), form.Contour.begin());
    form.ContourCount = static_cast<int>(elements.size());
}
