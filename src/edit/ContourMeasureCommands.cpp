#include "cam/path/ContourMeasures.h"
#include "cam/path/ContourShape.h"
#include "core/Helpers.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/AnalysisCommands.h"
#include "edit/AnalysisText.h"
#include "edit/ContourPick.h"

#include <cmath>

namespace {

tgPoint centroidPick; // 9040: where the first element was picked, inside or outside the contour

std::span<const tgContourElm> Chain(const CommandEngine& form) {
    return {form.Contour.data(), static_cast<size_t>(form.ContourCount)};
}

QString Grouped(double x, int decimals) {
    return QString::fromStdString(GroupedText(x, decimals));
}

// The steps the three share: the pick that starts a chain, which grows at once, and its outcome.
// measure runs on the chain's result (closed or open) and restarts the command itself.
template <class Measure> void ContourSteps(CommandEngine& form, int event, int promptId, Measure measure) {
    switch (Step(form)) {
    case 0:
        AskFor(form, promptId, pmLine | pmArc, 0);
        Step(form) = 1;
        return;
    case 1:
        if (PickedIndex(form, event, pmLine | pmArc) < 0) return RefuseEvent();
        centroidPick = {form.InputX, form.InputY};
        ChainFromPick(form, 2);
        return;
    case 2:
        if (event == evContourClosed || event == evContourOpen) {
            measure(event == evContourClosed);
            Restart(form);
        } else if (event == evContourLimit) {
            Restart(form);
        }
        return;
    default:
        return;
    }
}

void ReportPerimeter(CommandEngine& form) {
    ShowInformation(Program::LangText(0x9940) + Grouped(ContourLength(Chain(form)), 5) + "mm" +
                    ReportLineEnd);
}

void ReportArea(CommandEngine& form) {
    const double a = std::abs(ContourMoments(Chain(form)).Area);
    const QString indent = QStringLiteral("\u3000\u3000\u3000");
    ShowReport(Program::LangText(0x9950) + Grouped(a, 2) + " mm2" + ReportLineEnd + indent +
               Grouped(a * 0.01, 2) + " cm2" + ReportLineEnd + indent + Grouped(a * 0.000001, 2) + " m2" +
               ReportLineEnd);
}

// The chain is turned to run counter-clockwise, judged by where it was picked (the pick lies on the
// left of the first element); a contour without area, or one the pick misjudged, is refused.
void ReportCentroid(CommandEngine& form) {
    if (!InContour(form, centroidPick.X, centroidPick.Y)) ReverseContour(form);
    const AreaMoments m = ContourMoments(Chain(form));
    if (2 * m.Area < GeomTolerance) return ShowOpErrorMsg(0x9044);
    const double x = m.MomentX / m.Area, y = m.MomentY / m.Area;
    if (form.PushUndo(uoAdd, form.AddPoint(1, x, y, true))) form.EndUndoGroup();
    ShowReport(Program::LangText(0x9960) + QString::fromStdString(FixedText(x, 5)) + "," +
               QString::fromStdString(FixedText(y, 5)) + ReportLineEnd);
}

} // namespace

void PerimeterCommand(CommandEngine& form, int event) {
    ContourSteps(form, event, 0x9021, [&](bool) { ReportPerimeter(form); });
}

void AreaCommand(CommandEngine& form, int event) {
    ContourSteps(form, event, 0x9031, [&](bool closed) {
        if (closed)
            ReportArea(form);
        else
            ShowOpErrorMsg(0x9032);
    });
}

void CentroidCommand(CommandEngine& form, int event) {
    ContourSteps(form, event, 0x9041, [&](bool closed) {
        if (closed)
            ReportCentroid(form);
        else
            ShowOpErrorMsg(0x9042);
    });
}
