#include "create/CurveCommands.h"

#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/ExplodeLines.h"
#include "display/BezierCurve.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

constexpr int ClosedCurveCode = 2140;
// A curve needs at least this many through-points.
constexpr int MinCurvePoints = 3;

// What the commands remember between their steps, for the program run.
int explodedCurve = -1;  // 2160
int lastSpanPieces = 10; // 2160: offered again

// The through-points of a curve entity; empty for a curve whose block or count is out of range.
std::span<const tgPoint> CurvePoints(const CommandEngine& form, int index) {
    const auto g = form.Entities[index].Geometry<CurveGeom>();
    if (g.Block < 0 || g.Block >= static_cast<int>(form.Curves.size()) || g.Count < 1 ||
        g.Count > CurveBlockPoints)
        return {};
    return std::span(form.Curves[g.Block].data(), g.Count);
}

// The progress text: the number of the point the curve input waits for.
void ShowNextPointNumber(CommandEngine& form) {
    form.ShowStatusText(Program::LangText(0x2131) + QString::number(form.CurveInputCount + 1) +
                        Program::LangText(0x2132));
}

// Adds p as the next through-point; one held already or a 101st point beeps. The band first moves to
// p, which a typed or picked point need not share with the cursor. The slot after the last point then
// carries p as the band's moving point, so that the band erases what it drew; the 100th point has no
// such slot. The third point starts the band, its moving point just off p.
void AddThroughPoint(CommandEngine& form, tgPoint p) {
    if (form.OnCollectedPoint(p.X, p.Y, -1)) return RefuseEvent();
    form.UpdatePreview(pfErase);
    form.InputX = p.X;
    form.InputY = p.Y;
    form.UpdatePreview(pfDraw);
    int& count = form.CurveInputCount;
    if (count >= CurveBlockPoints) return RefuseEvent();
    form.CurveInput[count++] = p;
    if (count < CurveBlockPoints) form.CurveInput[count] = p;
    if (count == MinCurvePoints) form.PreviewCurve(p.X + 0.1, p.Y + 0.1, pfStart | pfDraw);
    ShowNextPointNumber(form);
}

// A picked element gives its point.
void AddPickedPoint(CommandEngine& form) {
    if (!HasPickedPoint(form)) return RefuseEvent();
    tgPoint p;
    form.GetPickedEndPoint(p.X, p.Y);
    AddThroughPoint(form, p);
}

// Backspace takes the last point back: the band follows down to two points and goes with the second.
void DropLastPoint(CommandEngine& form) {
    int& count = form.CurveInputCount;
    if (count == 0) return RefuseEvent();
    if (count > 2) {
        form.UpdatePreview(pfErase);
        --count;
        form.UpdatePreview(pfDraw);
    } else {
        if (count == 2) form.EndPreview();
        --count;
    }
    ShowNextPointNumber(form);
}

// End: the curve through the points held, journalled, and the command starts again; with fewer than
// three points the message, and the input goes on.
void FinishCurve(CommandEngine& form) {
    if (form.CurveInputCount < MinCurvePoints) return ShowOpErrorMsg(0x2133);
    form.EndPreview();
    const CurrentAttributes& current = form.Attributes();
    JournalAdded(form, form.AddCurve(form.LineColor(), current.CurLineType, current.CurLineWidth,
                                     std::span(form.CurveInput.data(), form.CurveInputCount),
                                     form.CurveInputClosed, true));
    Restart(form);
}

// The held point nearest to (x, y); the first of equally near ones.
int NearestHeldPoint(const CommandEngine& form, double x, double y) {
    int nearest = 0;
    double best = Distance(form.CurveInput[0].X, form.CurveInput[0].Y, x, y);
    for (int i = 1; i < form.CurveInputCount; ++i) {
        const double d = Distance(form.CurveInput[i].X, form.CurveInput[i].Y, x, y);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// Point k of the curve moves to p as one undo group: the curve gets a block of its own, so that the
// journal's copy of the entity still names the block with the old points.
void MoveCurvePoint(CommandEngine& form, int curve, int k, tgPoint p) {
    if (form.PushUndo(uoChange, curve)) form.EndUndoGroup();
    auto g = form.Entities[curve].Geometry<CurveGeom>();
    tgP100 block = form.Curves[g.Block];
    block[k] = p;
    form.Curves.push_back(block);
    g.Block = static_cast<int32_t>(form.Curves.size() - 1);
    form.Entities[curve].SetGeometry(g);
}

} // namespace

void CurveCommand(CommandEngine& form, int event) {
    form.CurveInputClosed = form.Command().CommandCode == ClosedCurveCode;
    switch (Step(form)) {
    case 0:
        form.CurveInputCount = 0;
        ShowNextPointNumber(form);
        form.SetInputFlags(PointElements, ifSnap | ifPair, 0, 0);
        Step(form) = 1;
        break;
    case 1:
        switch (event) {
        case evInput:
        case evSnap:
        case evPoint:
            AddThroughPoint(form, {form.InputX, form.InputY});
            break;
        case evPick:
            AddPickedPoint(form);
            break;
        case evEnd:
            FinishCurve(form);
            break;
        case evBack:
            DropLastPoint(form);
            break;
        default:
            RefuseEvent();
        }
        break;
    }
}

void CurveEditCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        form.CurveInputCount = 0;
        AskFor(form, 0x2151, pmCurve, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int curve = PickedIndex(form, event, pmCurve);
        const std::span<const tgPoint> points =
            curve < 0 ? std::span<const tgPoint>() : CurvePoints(form, curve);
        if (points.empty()) return RefuseEvent();
        form.SelIndex = curve;
        form.DrawEntity(curve, pcScreen);
        std::copy(points.begin(), points.end(), form.CurveInput.begin());
        form.CurveInputCount = static_cast<int>(points.size());
        form.CurveInputClosed = form.Entities[curve].Geometry<CurveGeom>().Closed != 0;
        form.CurveEditIndex = NearestHeldPoint(form, form.InputX, form.InputY);
        form.PreviewCurveEdit(form.InputX, form.InputY, pfStart | pfDraw);
        AskFor(form, 0x2152, PointElements, ifSnap | ifPair);
        Step(form) = 2;
        break;
    }
    case 2: {
        const tgPoint p{form.InputX, form.InputY};
        // A point on another through-point of the curve would fold it onto itself.
        if ((event != evInput && event != evSnap && event != evPoint) ||
            form.OnCollectedPoint(p.X, p.Y, form.CurveEditIndex))
            return RefuseEvent();
        form.EndPreview();
        MoveCurvePoint(form, form.SelIndex, form.CurveEditIndex, p);
        form.DrawEntity(form.SelIndex, form.Entities[form.SelIndex].Color);
        Restart(form);
        break;
    }
    }
}

void CurveExplodeCommand(CommandEngine& form, int event) {
    if (PickThenValueSteps(form, event, 0x2160, pmCurve, pmCurve, explodedCurve, lastSpanPieces) ||
        !TakeTypedValue(event))
        return;
    const double v = std::fabs(form.InputValue);
    if (!(v >= 3 && v <= 20)) return ShowOpErrorMsg(0x2163);
    lastSpanPieces = static_cast<int>(v);
    ExplodeCurveToLines(form, explodedCurve, lastSpanPieces);
    Restart(form);
}

void ExplodeCurveToLines(CommandEngine& form, int curve, int piecesPerSpan) {
    const std::span<const tgPoint> points = CurvePoints(form, curve);
    if (points.empty()) return;
    const bool closed = form.Entities[curve].Geometry<CurveGeom>().Closed != 0;
    ReplaceByLines(form, curve, CurveChain(points, closed, piecesPerSpan), ExplodeOrder::LinesFirst);
}
