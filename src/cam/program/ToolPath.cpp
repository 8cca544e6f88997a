/*
 * Stores the tool path of the CAM stages and draws it. AddPathSeg appends a segment to the last
 * stage and shows it at once, while DrawStagePath and DrawAllStages redraw what is stored; both
 * ways end in DrawSegment, which sets the pen and picks the drawing by the segment's kind.
 * MouseMillPreview stands apart: it stores no segment, draws its band in XOR mode and remembers
 * the band's ends between calls, so a start call has to come first.
 */
#include "cam/program/ToolPath.h"

#include "cam/CamPanel.h"
#include "cam/program/CamStages.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>

namespace {

// The arrowhead of a path: a triangle with its tip at (tx, ty) pointing along (ux, uy).
void DrawArrowHead(CommandEngine& form, double tx, double ty, double ux, double uy) {
    // With the tip at (10, 0), direction (1, 0), len 2 and half 0.5, the base corners fall at (8,
    // 0.5) and (8, -0.5).
    const double len = form.PgArrowLen * 0.5, half = form.PgArrowHalfWidth * 0.5;
    const double bx = tx - len * ux, by = ty - len * uy;
    const double c1x = bx - half * uy, c1y = by + half * ux;
    const double c2x = bx + half * uy, c2y = by - half * ux;
    form.DrawLine(tx, ty, c1x, c1y);
    form.DrawLine(tx, ty, c2x, c2y);
    form.DrawLine(c1x, c1y, c2x, c2y);
}

void DrawToolCircle(CommandEngine& form, double x, double y, double r) {
    form.DrawArc(x, y, r, 0, FullTurn);
}

// The tool circles of the detailed display: about one tool radius apart along the travel, never
// fewer than three, the first at its start and the last at its end.
int ToolCircleSteps(double length, double r) {
    // A length of 23 with radius 5 gives 4 steps, so 5 circles 5.75 apart; a length of 7 gives the
    // minimum of 2 steps. The cap keeps the cast within int. Callers return earlier when r is not
    // positive, so the division is by a positive radius.
    const double n = std::trunc(length / r);
    return n < 2 ? 2 : static_cast<int>(std::min(n, 1e6));
}

void DrawLineWithTool(CommandEngine& form, const tgClData& s) {
    DrawPathLine(form, s.X1, s.Y1, s.X2, s.Y2);
    const double r = s.P6;
    if (!(r > 0)) return;
    // Without the detailed display one circle at the end of the move stands for the tool.
    if (!CamPanel.FinePathButton) return DrawToolCircle(form, s.X2, s.Y2, r);
    double ux, uy;
    const double length = UnitVector(s.X1, s.Y1, s.X2, s.Y2, ux, uy);
    const int n = ToolCircleSteps(length, r);
    for (int i = 0; i <= n; ++i) {
        const double t = length * i / n;
        DrawToolCircle(form, s.X1 + ux * t, s.Y1 + uy * t, r);
    }
}

void DrawArcWithTool(CommandEngine& form, const tgClData& s, bool clockwise) {
    DrawPathArc(form, s.X1, s.Y1, s.X2, s.Y2, s.P5, clockwise);
    const double r = s.P6;
    if (!(r > 0)) return;
    auto circleAt = [&](double a) {
        DrawToolCircle(form, s.X1 + s.X2 * std::cos(a), s.Y1 + s.X2 * std::sin(a), r);
    };
    // The travel ends at A1 when the arc is run clockwise, at A2 otherwise; the circles start there.
    const double from = clockwise ? s.Y2 : s.P5, to = clockwise ? s.P5 : s.Y2;
    // The single circle marks the end of the travel here too, as on a line.
    if (!CamPanel.FinePathButton) return circleAt(from);
    // Radius times sweep is the arc length: radius 20 over half a turn is about 62.8, which with a
    // tool radius of 5 makes 12 steps.
    const double sweep = std::fabs(s.P5 - s.Y2);
    const int n = ToolCircleSteps(s.X2 * sweep, r);
    for (int i = 0; i <= n; ++i) circleAt(from + (to - from) * i / n);
}

void DrawSegment(CommandEngine& form, const tgClData& s, int pen) {
    form.SetPen(pen, s.Kind == clRapid || s.Kind == clDashedBand ? ltDash : ltSolid, lwThin);
    switch (s.Kind) {
    case clRapid:
    case clFeed:
        DrawPathLine(form, s.X1, s.Y1, s.X2, s.Y2);
        break;
    case clCwArc:
    case clCcwArc:
        DrawPathArc(form, s.X1, s.Y1, s.X2, s.Y2, s.P5, s.Kind == clCwArc);
        break;
    case clPlainLine:
        form.DrawLine(s.X1, s.Y1, s.X2, s.Y2);
        break;
    case clCirclePass:
    case clCircle30:
    case clToolCircle:
        DrawToolCircle(form, s.X1, s.Y1, s.X2);
        break;
    case clFeedWithTool:
        DrawLineWithTool(form, s);
        break;
    case clCwArcWithTool:
    case clCcwArcWithTool:
        DrawArcWithTool(form, s, s.Kind == clCwArcWithTool);
        break;
    case clDashedBand:
    case clSolidBand:
        DrawToolBand(form, s.X1, s.Y1, s.X2, s.Y2, s.P5);
        break;
    default:
        break; // kept, but without a drawing
    }
}

// The mouse mill's band between its calls.
tgPoint bandStart, bandEnd;

} // namespace

void AddPathSeg(CommandEngine& form, int kind, int pen, double x1, double y1, double x2, double y2, double p5,
                double p6) {
    // With no stage open the segment is dropped, neither stored nor drawn. Kind and pen are
    // narrowed to 16 bits below, so both must fit.
    if (CamStges.empty()) return;
    const tgClData s{static_cast<int16_t>(kind), static_cast<int16_t>(pen), x1, y1, x2, y2, p5, p6};
    CamStges.back().Path.push_back(s);
    DrawSegment(form, s, pen);
    form.ScreenUpdated();
}

bool DrawPathLine(CommandEngine& form, double x1, double y1, double x2, double y2) {
    double ux, uy;
    UnitVector(x1, y1, x2, y2, ux, uy);
    DrawArrowHead(form, x2, y2, ux, uy);
    return form.DrawLine(x1, y1, x2, y2);
}

void DrawPathArc(CommandEngine& form, double cx, double cy, double r, double a1, double a2,
                 bool arrowAtStart) {
    form.DrawArc(cx, cy, r, a1, a2);
    const double a = arrowAtStart ? a1 : a2;
    // The clockwise tangent at a1, the counter-clockwise one at a2.
    const double ux = arrowAtStart ? std::sin(a) : -std::sin(a);
    // At angle 0 the clockwise arrow points along (0, -1) and the counter-clockwise one along (0,
    // 1).
    const double uy = arrowAtStart ? -std::cos(a) : std::cos(a);
    DrawArrowHead(form, cx + r * std::cos(a), cy + r * std::sin(a), ux, uy);
}

void DrawToolBand(CommandEngine& form, double x1, double y1, double x2, double y2, double r) {
    // The side lines need a direction, which coinciding points do not have. It also means that the
    // zero-length band left by a start call draws nothing when it is erased.
    if (std::hypot(x2 - x1, y2 - y1) < 0.00005) return;
    double ux, uy;
    UnitVector(x1, y1, x2, y2, ux, uy);
    DrawPathLine(form, x1, y1, x2, y2);
    DrawToolCircle(form, x1, y1, r);
    DrawToolCircle(form, x2, y2, r);
    // The offset is square to the travel: along +X with r 5 it is (0, -5), and the second side
    // line takes the opposite sign.
    const double ox = r * uy, oy = -r * ux;
    form.DrawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
    form.DrawLine(x1 - ox, y1 - oy, x2 - ox, y2 - oy);
}

void DrawStagePath(CommandEngine& form, int stage, bool highlight) {
    if (stage < 0 || stage >= static_cast<int>(CamStges.size())) return;
    for (const tgClData& s : CamStges[stage].Path) DrawSegment(form, s, highlight ? int(pcHit) : s.Color);
}

void DrawAllStages(CommandEngine& form, int selected) {
    // Later rows paint over earlier ones, the highlighted stage included. A selected number that
    // matches no row highlights nothing.
    for (const tgStageRow& row : StageRows) DrawStagePath(form, row.Stage, row.Stage == selected);
    form.ScreenUpdated();
}

void MouseMillPreview(CommandEngine& form, double x, double y, uint8_t flags) {
    // In XOR mode drawing the same band twice removes it, so the erase must repeat the last draw
    // exactly; that includes the radius, which is read anew on each call.
    form.BeginXor();
    const double r = ToolDiameter * 0.5;
    if (flags & pfStart) {
        form.PreviewKind = pkMouseMill;
        bandStart = bandEnd = {x, y};
    }
    // The erase comes before the draw because it needs the old bandEnd, which the draw replaces.
    if (flags & pfErase) DrawToolBand(form, bandStart.X, bandStart.Y, bandEnd.X, bandEnd.Y, r);
    if (flags & pfDraw) {
        DrawToolBand(form, bandStart.X, bandStart.Y, x, y, r);
        bandEnd = {x, y};
    }
    form.EndXor();
}
