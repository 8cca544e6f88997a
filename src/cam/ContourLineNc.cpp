/*
 * Writes the NC lines and the matching tool-path display for milling a contour in levels whose
 * offsets follow a profile. The levels are collected first: the working contour is then the
 * profile, and each crossing with a height goes into Holes, its X as the offset and its Y as the
 * Z. The two generators take the working contour as the plan and, for each level, offset a fresh
 * copy, plunge, cut the pass and return to the start point. Holes carries the levels between the
 * two steps, so it must stay unchanged from one to the other.
 */
#include "cam/ContourLineNc.h"

#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/ContourChain.h"
#include "cam/ContourOffset.h"
#include "cam/ContourPass.h"
#include "cam/ContourShape.h"
#include "cam/Holes.h"
#include "cam/MillingFrame.h"
#include "cam/NcWords.h"
#include "cam/ToolPath.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"
#include "platform/Codec.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr int PathPen = 12;
constexpr double OffsetTolerance = 0.00005;

std::string Point(const tgPoint& p) {
    return FormatNcX(p.X) + FormatNcY(p.Y);
}

void ToolCircle(CommandEngine& form, const tgPoint& at) {
    AddPathSeg(form, clToolCircle, PathPen, at.X, at.Y, ToolDiameter / 2, 0, 2 * std::numbers::pi, 0);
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
    // The second crossing is tried only when the circle has two and the first lies outside the
    // arc's span.
    if (n == 2 && InArcSpanTol(e.CX, e.CY, e.A1, e.A2, x2, y2)) return tgPoint{x2, y2};
    return std::nullopt;
}

// The plan contour kept while each level offsets its own copy.
class PlanContour {
public:
    // Copies only the elements in use, the first ContourCount of the array.
    explicit PlanContour(const CommandEngine& form)
        : elements_(form.Contour.begin(), form.Contour.begin() + form.ContourCount) {}
    // The working contour becomes the plan contour offset by `offset`; false when the offset failed.
    bool Offset(CommandEngine& form, double offset) const {
        // Starting again from the plan keeps the offsets from adding up: levels at 2 and 5 are
        // offset by 2 and 5, not by 2 and 7. The array is not resized, so it must still hold as
        // many elements as were copied.
        std::copy(elements_.begin(), elements_.end(), form.Contour.begin());
        form.ContourCount = static_cast<int>(elements_.size());
        // An offset within the tolerance counts as done and leaves the plan contour as it is.
        return std::fabs(offset) <= OffsetTolerance || OffsetContour(form, offset);
    }

private:
    std::vector<tgContourElm> elements_;
};

// Runs `level` for every level, each opened by its plunge, until an offset fails; the Z of the last
// level written goes into the stage's name. False when an offset failed.
bool CutLevels(CommandEngine& form, const std::function<void(bool first)>& level, double& lastZ) {
    const PlanContour plan(form);
    bool first = true;
    for (const tgHole& h : Holes) {
        if (!plan.Offset(form, h.X)) return false;
        // Set before the call, because the level callbacks read this same variable for their
        // plunge.
        lastZ = h.Y;
        level(first);
        first = false;
    }
    return true;
}

void EndStage(int nameId, double lastZ, const tgPoint& end) {
    EndMillingBlock();
    SetStage(Codec::FromQString(Program::LangText(nameId)) + ShortestText(lastZ), ToolPos.X, ToolPos.Y, end.X,
             end.Y);
}

// Gives `mode` its first value. The callers declare it without one, so the plunge must come before
// anything that reads it.
void Plunge(double z, MoveMode& mode) {
    AddNcLine("G01" + FormatNcZ(z) + FormatNcZF());
    mode = mmFeed;
}

} // namespace

// Gives the element's ends in its run direction. For other kinds the four outputs stay untouched,
// so the caller must set them beforehand.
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
    // Steps down from the top by the size of EditQ, whatever its sign, and clamps the last step to
    // the bottom: from 0 to -5 in steps of 2 the heights are 0, -2, -4 and -5.
    for (double y = maxY;; y = std::max(y - std::fabs(CamPanel.EditQ), minY)) {
        for (int i = 0; i < form.ContourCount; ++i) {
            // The first element in contour order that crosses this height supplies the level; a
            // height that nothing crosses adds none.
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
    double reference = minX;
    for (size_t i = 1; i < Holes.size(); ++i) {
        if (Holes[i].X < reference) {
            ShowOpErrorMsg(0xB115);
            return false;
        }
        form.DrawTargetMark(Holes[i].X, Holes[i].Y);
        // The next level is compared with this one, so after X 5 another 5 passes and a 4 ends
        // with the message.
        reference = Holes[i].X;
    }
    return true;
}

// Cuts the whole contour at every level from the one point (ax, ay). Each level ends back at that
// point, so the next plunge follows there without a retract. Returns false when an offset failed;
// levels written before that stay in the program.
bool MakeContourLineNc(CommandEngine& form, double ax, double ay) {
    const tgPoint a{ax, ay};
    AddStage();
    BeginMillingBlock(form, ax, ay);
    double lastZ = 0;
    const bool ok = CutLevels(
        form,
        [&](bool) {
            tgPoint s;
            ContourStart(form, s.X, s.Y);
            if (!CutToLeft) ReverseContour(form);
            const Lead lead = LeadOf(a, s);
            MoveMode mode;
            Plunge(lastZ, mode);
            if (CamPanel.MillLineInButton) {
                // No G word is needed here, as the G01 of the plunge is still in force.
                AddNcLine(Point(s) + FormatNcF());
                Segment(form, clFeed, a, s);
                ToolCircle(form, s);
            } else {
                AddNcLine("G01" + Point(lead.Q) + FormatNcF());
                Segment(form, clFeed, a, lead.Q);
                WriteLeadArc(form, lead, lead.Q, s, true, mode);
                ToolCircle(form, lead.Q);
            }
            const tgPoint end = WriteContourPass(form, mode, true);
            // Only with both buttons off does the tool leave by an arc. The straight exit starts
            // where the pass really ended, and `mode` carries the pass's last kind of move on to
            // the choice of the G word.
            if (CamPanel.MillLineInButton || CamPanel.MillArcInButton) {
                AddNcLine(MoveWord(mode, mmFeed, "G01") + Point(a));
                Segment(form, clFeed, end, a);
            } else {
                // The exit arc starts at s, not at `end`, so it relies on the pass closing where
                // it began.
                WriteLeadArc(form, lead, s, lead.Exit, true, mode);
                AddNcLine("G01" + Point(a) + FormatNcF());
                Segment(form, clFeed, lead.Exit, a);
                ToolCircle(form, lead.Exit);
            }
        },
        lastZ);
    // Runs after a failed offset too, so that the block opened above is closed either way.
    EndStage(0xB11B, lastZ, a);
    return ok;
}

// Cuts a stretch of contour from p1 to p2 at every level. Unlike the whole contour, it leaves the
// tool away from its start, so each level ends with a lift and a rapid move back to p1.
bool MakePartContourLineNc(CommandEngine& form, double p1x, double p1y, double p2x, double p2y,
                           bool reverse) {
    const tgPoint p1{p1x, p1y}, p2{p2x, p2y};
    AddStage();
    BeginMillingBlock(form, p1x, p1y);
    double lastZ = 0;
    const bool ok = CutLevels(
        form,
        [&](bool first) {
            if (reverse) ReverseContour(form);
            tgPoint s;
            // Read after the reversal, because reversing an open contour swaps its two ends.
            ContourStart(form, s.X, s.Y);
            MoveMode mode;
            Plunge(lastZ, mode);
            AddNcLine(Point(s) + FormatNcF());
            Segment(form, clFeed, p1, s);
            const tgPoint end = WriteContourPass(form, mode, true);
            AddNcLine(MoveWord(mode, mmFeed, "G01") + Point(p2));
            Segment(form, clFeed, end, p2);
            ToolCircle(form, p2);
            // The lift comes first, so that the return to p1 runs at the retract height and not
            // through the material. Its G00 stays in force for the next line.
            AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
            AddNcLine(Point(p1));
            // The way back is the same at every level, so it is drawn once.
            if (first) Segment(form, clRapid, p2, p1);
        },
        lastZ);
    EndStage(0xB12C, lastZ, p1);
    return ok;
}
