/*
 * Writes milling stages that follow a contour or a list of points at one depth after another. Each
 * generator opens the stage at its entry point, lets StepDownLevels plunge and call back for the
 * cut, then closes the stage and sets ToolPos to the path's end. Where the path ends away from its
 * start, a second callback lifts the tool and brings it back before the next plunge. The motion
 * mode starts afresh on each level, because the plunge has just written G01.
 */
#include "cam/program/OpenPathNc.h"

#include "cam/CamPanel.h"
#include "cam/path/ContourShape.h"
#include "cam/path/Holes.h"
#include "cam/path/NcWords.h"
#include "cam/program/CamStages.h"
#include "cam/program/ContourPass.h"
#include "cam/program/MillingFrame.h"
#include "cam/program/ToolPath.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>

namespace {

constexpr int PathPen = 12;

std::string Point(const tgPoint& p) {
    return FormatNcX(p.X) + FormatNcY(p.Y);
}

void ToolCircle(CommandEngine& form, const tgPoint& at) {
    AddPathSeg(form, clToolCircle, PathPen, at.X, at.Y, ToolDiameter / 2, 0, FullTurn, 0);
}

void Segment(CommandEngine& form, int kind, int pen, const tgPoint& a, const tgPoint& b) {
    AddPathSeg(form, kind, pen, a.X, a.Y, b.X, b.Y, 0, 0);
}

// Between two levels: up to the retract height, back to `start` and down to the approach height;
// after the first level the return shows from `end`.
std::function<void()> ReturnBetweenLevels(CommandEngine& form, const tgPoint& start, const tgPoint& end) {
    // `shown` lives in the returned function object, so the return is stored once however many
    // levels follow. The start point carries no G word because the retract before it has put G00
    // in force.
    return [&form, start, end, shown = false]() mutable {
        AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
        AddNcLine(Point(start));
        if (!shown) Segment(form, clRapid, PathPen, end, start);
        shown = true;
        AddNcLine(FormatNcZMove(CamPanel.EditR));
    };
}

// What the compensated open contour writes and draws differently from the plain one.
struct Compensation {
    std::string on, dWord, off;
    int entryPen, exitPen;
};

void WriteOpenContour(CommandEngine& form, const tgPoint& s, const tgPoint& e, const Compensation& comp) {
    // Uses ToolPos as the previous stage left it; BeginMillingBlock then moves it to s.
    Segment(form, clRapid, PathPen, ToolPos, s);
    BeginMillingBlock(form, s.X, s.Y);
    const tgPoint c0 = ElementStart(form.Contour[0]);
    const WrittenFor writing = comp.on.empty() ? WrittenFor::ToolCentre : WrittenFor::Compensation;
    StepDownLevels(
        [&](double, bool first) {
            MoveMode mode = mmFeed;
            // The plunge left G01 in force, so this move is a feed without naming it, with or
            // without the compensation word in front.
            AddNcLine(comp.on + Point(c0) + comp.dWord + FormatNcF());
            if (first) {
                Segment(form, clFeed, comp.entryPen, s, c0);
                ToolCircle(form, c0);
            }
            const tgPoint end = WriteContourPass(form, writing, mode, first);
            // G01 is spelled out because the contour may have ended on an arc, with G02 or G03 in
            // force.
            AddNcLine(comp.off + "G01" + Point(e));
            if (first) {
                ToolCircle(form, e);
                Segment(form, clFeed, comp.exitPen, end, e);
            }
        },
        ReturnBetweenLevels(form, s, e));
    EndMillingBlock();
    ToolPos = e;
}

} // namespace

void MakeOpenContourNc(CommandEngine& form, double sx, double sy, double ex, double ey) {
    WriteOpenContour(form, {sx, sy}, {ex, ey}, {"", "", "", PathPen, PathPen});
}

void MakeCompOpenContourNc(CommandEngine& form, double sx, double sy, double ex, double ey) {
    constexpr int EntryPen = 1, ExitPen = 11;
    // G41 offsets the tool to the left of its travel, G42 to the right. A non-empty first word
    // also makes WriteOpenContour write the contour for compensation instead of the tool centre's
    // path.
    WriteOpenContour(form, {sx, sy}, {ex, ey},
                     {CamPanel.G41Button ? "G41" : "G42", FormatNcDWord(), "G40", EntryPen, ExitPen});
}

void MakeLineCutNc(CommandEngine& form, int isClosed) {
    const tgPoint c0 = ElementStart(form.Contour[0]), cn = ElementEnd(form.Contour[form.ContourCount - 1]);
    BeginMillingBlock(form, c0.X, c0.Y);
    // StepDownLevels calls `between` without testing it, so a closed chain passes a function that
    // does nothing; an empty std::function would throw at the second level.
    const std::function<void()> between = isClosed ? [] {} : ReturnBetweenLevels(form, c0, cn);
    StepDownLevels(
        [&](double, bool first) {
            MoveMode mode = mmFeed;
            WriteContourPass(form, WrittenFor::ToolCentre, mode, first, FormatNcF());
        },
        between);
    EndMillingBlock();
    ToolPos = cn;
}

void MakeMouseMillNc(CommandEngine& form) {
    const tgPoint p0{Holes.front().X, Holes.front().Y}, last{Holes.back().X, Holes.back().Y};
    BeginMillingBlock(form, p0.X, p0.Y);
    StepDownLevels(
        [&](double, bool) {
            MoveMode mode = mmFeed;
            // The plunge is made at point 0, so the moves begin with point 1; a list of one point
            // gives plunges only.
            for (size_t i = 1; i < Holes.size(); ++i) {
                const tgHole& from = Holes[i - 1];
                const tgHole& to = Holes[i];
                const std::string suffix = i == 1 ? FormatNcF() : std::string();
                const bool rapid = to.Flag != 0;
                // For moves flagged 0, 1, 1, 0 the words are none, G00, none, G01, as the level
                // starts in feed mode.
                const std::string word =
                    rapid ? MoveWord(mode, mmRapid, "G00") : MoveWord(mode, mmFeed, "G01");
                AddNcLine(word + Point({to.X, to.Y}) + suffix);
                AddPathSeg(form, rapid ? clDashedBand : clSolidBand, PathPen, from.X, from.Y, to.X, to.Y,
                           ToolDiameter / 2, 0);
            }
        },
        ReturnBetweenLevels(form, p0, last));
    EndMillingBlock();
    ToolPos = last;
}
