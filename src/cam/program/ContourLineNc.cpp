#include "cam/program/ContourLineNc.h"

#include "cam/CamPanel.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourChain.h"
#include "cam/path/ContourOffset.h"
#include "cam/path/ContourShape.h"
#include "cam/path/CrossingContours.h"
#include "cam/path/Holes.h"
#include "cam/path/NcWords.h"
#include "cam/path/OneGoOffset.h"
#include "cam/path/ToolClearance.h"
#include "cam/program/CamStages.h"
#include "cam/program/ContourPass.h"
#include "cam/program/MillingFrame.h"
#include "cam/program/ToolPath.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"
#include "platform/Codec.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int PathPen = 12;
constexpr double OffsetTolerance = 0.00005;
// How much further than its level the offset's rounding may put a path.
constexpr double DepthSlack = 1e-6;
// How far a level's X may lie inside the outermost level above and still be the same wall. A wall drawn
// in pieces gives its levels' X through different lines, each a few units of the last digit off, and a
// split point lies on the wall only to its last digits: far less than this. A level this far in cuts
// into the wall above no deeper than the offsets' own coincidence tolerance.
constexpr double InwardsSlack = OffsetTolerance;

std::string Point(const tgPoint& p) {
    return FormatNcX(p.X) + FormatNcY(p.Y);
}

void ToolCircle(CommandEngine& form, const tgPoint& at) {
    AddPathSeg(form, clToolCircle, PathPen, at.X, at.Y, ToolDiameter / 2, 0, FullTurn, 0);
}

void Segment(CommandEngine& form, int kind, const tgPoint& a, const tgPoint& b) {
    AddPathSeg(form, kind, PathPen, a.X, a.Y, b.X, b.Y, 0, 0);
}

// Where the element first meets the horizontal line at height y, if it does.
std::optional<tgPoint> CrossingAt(const tgContourElm& e, double y) {
    double x1, y1, x2, y2;
    if (e.Kind == ckLine) {
        if (CrossLineLine(e.X1, e.Y1, e.X2, e.Y2, 0, y, 100, y, x1, y1) != 1) return std::nullopt;
        if (!FootInSegmentTol(e.X1, e.Y1, e.X2, e.Y2, x1, y1)) return std::nullopt;
        return tgPoint{x1, y1};
    }
    if (e.Kind != ckCwArc && e.Kind != ckCcwArc) return std::nullopt;
    const int n = CrossLineCircle(0, y, 100, y, e.CX, e.CY, e.R, x1, y1, x2, y2);
    if (n >= 1 && InArcSpanTol(e.CX, e.CY, e.A1, e.A2, x1, y1)) return tgPoint{x1, y1};
    if (n == 2 && InArcSpanTol(e.CX, e.CY, e.A1, e.A2, x2, y2)) return tgPoint{x2, y2};
    return std::nullopt;
}

using Elements = std::vector<tgContourElm>;

// The distance the level's path keeps from the plan contour: a level within the offset's tolerance of
// the plan runs on the plan itself.
double LevelOffset(const tgHole& level) {
    return std::fabs(level.X) > OffsetTolerance ? level.X : 0;
}

// Whether the offset to the far side of the plan contour (a level left of the zero line) gave a path
// that goes no further than the level: there the offset shrinks arcs with no check, leaves a joint open
// where neighbours cannot meet, and puts no arc round a corner it turns away from but extends the
// neighbours to meet beyond it. Each element runs at the level's distance from the plan, and further
// only where it was so extended, the more the nearer its end: its ends tell.
bool IsPathWithin(const Elements& contour, const Elements& plan, bool closed, double offset) {
    for (size_t i = 0; i < contour.size(); ++i) {
        const tgContourElm& e = contour[i];
        if ((e.Kind == ckCwArc || e.Kind == ckCcwArc) && e.R <= 0) return false;
        const tgPoint start = ElementStart(e), end = ElementEnd(e);
        if (SignedDistance(plan, closed, start) < offset - DepthSlack ||
            SignedDistance(plan, closed, end) < offset - DepthSlack)
            return false;
        if (i == 0) continue;
        const tgPoint before = ElementEnd(contour[i - 1]);
        if (Distance(before.X, before.Y, start.X, start.Y) > PathTolerance) return false;
    }
    return true;
}

// The plan contour offset by each level's X, top level first; none when a level's offset failed
// (reported), for a program without the deeper levels would leave them uncut, gave no path (message
// 0xB11D), or falls apart (0xB11E for a closed plan, 0xB12E for an open one). The working contour is
// left as the plan contour.
std::optional<std::vector<Elements>> LevelContours(CommandEngine& form, const Elements& plan, bool closed) {
    std::optional<std::vector<Elements>> levels(std::in_place);
    for (const tgHole& h : Holes) {
        SetWorkingContour(form, plan);
        const double offset = LevelOffset(h);
        // Left of the zero line a level can lie beyond an arc's centre or a corner's reach, with no path.
        if (offset < 0 && OffsetChainInOneGo(plan, offset).empty()) {
            ShowOpErrorMsg(0xB11D);
            levels.reset();
            break;
        }
        // A neck or a hook narrower than the level's offset parts its path, as does a plan contour that
        // crosses itself, which is then the cause; a plan the level's offset leaves no room in has no path
        // at all.
        const Parallel parallel = offset != 0 ? ParallelOf(plan, offset, closed) : Parallel::Holds;
        if (parallel != Parallel::Holds) {
            ShowOpErrorMsg(parallel == Parallel::None ? 0xB17D
                           : AnyElementsCross(plan)   ? 0xB142
                           : closed                   ? 0xB11E
                                                      : 0xB12E);
            levels.reset();
            break;
        }
        if (offset != 0 && !OffsetContour(form, offset)) {
            levels.reset();
            break;
        }
        if (offset < 0 && !IsPathWithin(WorkingContour(form), plan, closed, offset)) {
            ShowOpErrorMsg(0xB11D);
            levels.reset();
            break;
        }
        levels->push_back(WorkingContour(form));
    }
    SetWorkingContour(form, plan);
    return levels;
}

// Whether the tool can go down at each level where `moves` (given the level's contour) say, and
// make them, without reaching into the wall the level leaves: the tool centre keeps on the side of
// the plan contour the levels are offset to, as far from it as the level's own path. Else the message
// `refusal` is shown; for an open plan, 0xB12E where the level's path stops short of the plan's ends,
// which is then the cause.
bool LevelsLeaveTheWall(const DrawnIndex& plan, bool closed, const std::vector<Elements>& levels,
                        const std::function<Elements(const Elements&)>& moves, int refusal) {
    for (size_t i = 0; i < levels.size(); ++i) {
        const double offset = LevelOffset(Holes[i]);
        if (!KeepsClearOnLeft(moves(levels[i]), plan, closed, offset)) {
            const bool stopsShort =
                !closed && offset != 0 && !ReachesChainEnds(levels[i], plan.Drawn(), offset);
            ShowOpErrorMsg(stopsShort ? 0xB12E : refusal);
            return false;
        }
    }
    return true;
}

// Runs `level` on every level's contour in turn, each opened by its plunge; the Z of the last level
// written goes into the stage's name, as the program writes it: a profile drawn to -2.9999999996 gives
// its level Z-3.0.
void CutLevels(CommandEngine& form, const std::vector<Elements>& levels,
               const std::function<void(bool first)>& level, double& lastZ) {
    for (size_t i = 0; i < levels.size(); ++i) {
        SetWorkingContour(form, levels[i]);
        lastZ = Holes[i].Y;
        level(i == 0);
    }
}

void EndStage(int nameId, double lastZ, const tgPoint& end) {
    EndMillingBlock();
    SetStage(Codec::FromQString(Program::LangText(nameId)) + FormatNcNumber(lastZ), ToolPos.X, ToolPos.Y,
             end.X, end.Y);
}

void Plunge(double z, MoveMode& mode) {
    AddNcLine("G01" + FormatNcZ(z) + FormatNcZF());
    mode = mmFeed;
}

} // namespace

void ContourElmEnds(const CommandEngine& form, int i, double& sx, double& sy, double& ex, double& ey) {
    const tgContourElm& e = form.Contour[i];
    if (e.Kind != ckLine && e.Kind != ckCwArc && e.Kind != ckCcwArc) return;
    const tgPoint s = ElementStart(e), t = ElementEnd(e);
    sx = s.X, sy = s.Y, ex = t.X, ey = t.Y;
}

bool CollectProfileLevels(CommandEngine& form) {
    double minX = 9999999, minY = 9999999, maxY = -9999999;
    for (int i = 0; i < form.ContourCount; ++i) {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        ContourElmEnds(form, i, sx, sy, ex, ey);
        minX = std::min({minX, sx, ex});
        minY = std::min({minY, sy, ey});
        maxY = std::max({maxY, sy, ey});
    }
    Holes.clear();
    for (double y = maxY;; y = std::max(y - std::fabs(CamPanel.EditQ), minY)) {
        for (int i = 0; i < form.ContourCount; ++i) {
            if (const auto p = CrossingAt(form.Contour[i], y)) {
                tgHole level;
                level.X = p->X, level.Y = p->Y;
                Holes.push_back(level);
                break;
            }
        }
        if (y <= minY) break;
    }
    if (Holes.empty()) {
        ShowOpErrorMsg(0xB115);
        return false;
    }
    form.DrawTargetMark(Holes[0].X, Holes[0].Y);
    // Measured from the outermost level, so that steps each within the slack cannot add up to a turn.
    double outermost = minX;
    for (size_t i = 1; i < Holes.size(); ++i) {
        if (Holes[i].X < outermost - InwardsSlack) {
            ShowOpErrorMsg(0xB115);
            return false;
        }
        form.DrawTargetMark(Holes[i].X, Holes[i].Y);
        outermost = std::max(outermost, Holes[i].X);
    }
    return true;
}

bool MakeContourLineNc(CommandEngine& form, double ax, double ay) {
    const tgPoint a{ax, ay};
    const Elements plan = WorkingContour(form);
    auto offsets = LevelContours(form, plan, true);
    if (!offsets) return false;
    std::vector<Elements>& levels = *offsets;
    const DrawnIndex index(plan);
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i] = EnteredWhereClear(levels[i], a, [&](const tgPoint& s) {
            return Distance(ax, ay, s.X, s.Y) >= 0.2 * ToolDiameter &&
                   KeepsClearOnLeft(LeadMoves(a, s), index, true, LevelOffset(Holes[i]));
        });
    }
    if (!LevelsLeaveTheWall(
            index, true, levels,
            [&](const Elements& contour) { return LeadMoves(a, ElementStart(contour.front())); }, 0xB11C))
        return false;
    for (const Elements& contour : levels) {
        const tgPoint s = ElementStart(contour.front());
        if (Distance(ax, ay, s.X, s.Y) < 0.2 * ToolDiameter) {
            ShowOpErrorMsg(0xB11A);
            return false;
        }
    }
    AddStage();
    BeginMillingBlock(form, ax, ay);
    double lastZ = 0;
    CutLevels(
        form, levels,
        [&](bool) {
            tgPoint s;
            ContourStart(form, s.X, s.Y);
            if (!CutToLeft) ReverseContour(form);
            const Lead lead = LeadOf(a, s);
            MoveMode mode;
            Plunge(lastZ, mode);
            if (CamPanel.MillLineInButton) {
                AddNcLine(Point(s) + FormatNcF());
                Segment(form, clFeed, a, s);
                ToolCircle(form, s);
            } else {
                AddNcLine("G01" + Point(lead.Q) + FormatNcF());
                Segment(form, clFeed, a, lead.Q);
                WriteLeadArc(form, WrittenFor::ToolCentre, lead, lead.Q, s, true, mode);
                ToolCircle(form, lead.Q);
            }
            const tgPoint end = WriteContourPass(form, WrittenFor::ToolCentre, mode, true);
            if (CamPanel.MillLineInButton || CamPanel.MillArcInButton) {
                AddNcLine(MoveWord(mode, mmFeed, "G01") + Point(a));
                Segment(form, clFeed, end, a);
            } else {
                WriteLeadArc(form, WrittenFor::ToolCentre, lead, s, lead.Exit, true, mode);
                AddNcLine("G01" + Point(a) + FormatNcF());
                Segment(form, clFeed, lead.Exit, a);
                ToolCircle(form, lead.Exit);
            }
        },
        lastZ);
    EndStage(0xB11B, lastZ, a);
    return true;
}

bool MakePartContourLineNc(CommandEngine& form, double p1x, double p1y, double p2x, double p2y,
                           bool reverse) {
    const tgPoint p1{p1x, p1y}, p2{p2x, p2y};
    const Elements plan = WorkingContour(form);
    auto offsets = LevelContours(form, plan, false);
    if (!offsets) return false;
    std::vector<Elements>& levels = *offsets;
    for (Elements& contour : levels) {
        if (!reverse) continue;
        SetWorkingContour(form, contour);
        ReverseContour(form);
        contour = WorkingContour(form);
    }
    SetWorkingContour(form, plan);
    const auto moves = [&](const Elements& contour) {
        return Elements{StraightMove(p1, ElementStart(contour.front())),
                        StraightMove(ElementEnd(contour.back()), p2)};
    };
    if (!LevelsLeaveTheWall(DrawnIndex(plan), false, levels, moves, 0xB12D)) return false;
    AddStage();
    BeginMillingBlock(form, p1x, p1y);
    double lastZ = 0;
    CutLevels(
        form, levels,
        [&](bool first) {
            tgPoint s;
            ContourStart(form, s.X, s.Y);
            MoveMode mode;
            Plunge(lastZ, mode);
            AddNcLine(Point(s) + FormatNcF());
            Segment(form, clFeed, p1, s);
            const tgPoint end = WriteContourPass(form, WrittenFor::ToolCentre, mode, true);
            AddNcLine(MoveWord(mode, mmFeed, "G01") + Point(p2));
            Segment(form, clFeed, end, p2);
            ToolCircle(form, p2);
            AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
            AddNcLine(Point(p1));
            if (first) Segment(form, clRapid, p2, p1);
        },
        lastZ);
    EndStage(0xB12C, lastZ, p1);
    return true;
}
