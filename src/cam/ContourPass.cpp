/*
 * Holds the pieces from which a contour stage is put together: the lead circle, the arc along it,
 * and the run through form.Contour. The writing functions share one MoveMode owned by the caller,
 * so it must be passed on in the order the blocks are written, or a needed G word may be left out.
 */
#include "cam/ContourPass.h"

#include "cam/CamStages.h"
#include "cam/ContourChain.h"
#include "cam/ContourShape.h"
#include "cam/NcWords.h"
#include "cam/ToolPath.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int PathPen = 12;

double AngleAbout(const tgPoint& k, const tgPoint& p) {
    return QuadToAngle(QuadOfVector(k.X, k.Y, p.X, p.Y));
}

} // namespace

// With P (0, 0), C (0, 20) and CutToLeft clear, K is (0, 5), Rho 15, Q about (-7.5, 17.99) and
// Exit about (7.5, 17.99), so the tool turns clockwise from Q over C to Exit.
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

void WriteLeadArc(CommandEngine& form, const Lead& lead, const tgPoint& from, const tgPoint& to, bool store,
                  MoveMode& mode) {
    const bool ccw = CutToLeft;
    // For a clockwise arc the ends are swapped: from 120 degrees to 90, a1 is 90 and a2 is 120.
    double a1 = AngleAbout(lead.K, ccw ? from : to), a2 = AngleAbout(lead.K, ccw ? to : from);
    if (a1 > a2) a1 -= 2 * std::numbers::pi;
    NormalizeArc(a1, a2);
    AddNcLine((ccw ? "G03" : "G02") + FormatNcX(to.X) + FormatNcY(to.Y) +
              FormatNcArcCentre(lead.K.X, lead.K.Y, lead.Rho, a1, a2, from.X, from.Y));
    if (store) AddPathSeg(form, ccw ? clCcwArc : clCwArc, PathPen, lead.K.X, lead.K.Y, lead.Rho, a1, a2, 0);
    mode = ccw ? mmCounterClockwise : mmClockwise;
}

// Updates the mode as well as returning the word, so call it once for each move written.
std::string MoveWord(MoveMode& current, MoveMode mode, const char* word) {
    const bool same = current == mode;
    current = mode;
    return same ? std::string() : word;
}

// Cuts the elements in their stored order and returns where the tool ends, or a default point when
// the contour is empty. firstSuffix goes on the first element's block alone; store decides only
// whether the path is drawn.
tgPoint WriteContourPass(CommandEngine& form, MoveMode& mode, bool store, const std::string& firstSuffix) {
    const double r = ToolDiameter / 2;
    tgPoint at = form.ContourCount > 0 ? ElementStart(form.Contour[0]) : tgPoint{};
    for (int i = 0; i < form.ContourCount; ++i) {
        const tgContourElm& e = form.Contour[i];
        const std::string suffix = i == 0 ? firstSuffix : std::string();
        if (e.Kind == ckLine) {
            AddNcLine(MoveWord(mode, mmFeed, "G01") + FormatNcX(e.X2) + FormatNcY(e.Y2) + suffix);
            if (store) AddPathSeg(form, clFeedWithTool, PathPen, e.X1, e.Y1, e.X2, e.Y2, 0, r);
            at = {e.X2, e.Y2};
        } else if (e.Kind == ckCwArc || e.Kind == ckCcwArc) {
            const bool cw = e.Kind == ckCwArc;
            const tgPoint end = ElementEnd(e);
            AddNcLine(MoveWord(mode, cw ? mmClockwise : mmCounterClockwise, cw ? "G02" : "G03") +
                      FormatNcX(end.X) + FormatNcY(end.Y) +
                      FormatNcArcCentre(e.CX, e.CY, e.R, e.A1, e.A2, at.X, at.Y) + suffix);
            if (store)
                AddPathSeg(form, cw ? clCwArcWithTool : clCcwArcWithTool, PathPen, e.CX, e.CY, e.R, e.A1,
                           e.A2, r);
            at = end;
        }
        if (store) AddPathSeg(form, clToolCircle, PathPen, at.X, at.Y, r, 0, 2 * std::numbers::pi, 0);
    }
    return at;
}
