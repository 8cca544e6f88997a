#include "cam/ContourMillCommands.h"

#include "cam/CamCommandSteps.h"
#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/ContourChain.h"
#include "cam/ContourMillNc.h"
#include "cam/ContourOffset.h"
#include "cam/ContourPass.h"
#include "cam/ContourShape.h"
#include "cam/MachOrigin.h"
#include "cam/NcWords.h"
#include "cam/ToolClearance.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <optional>
#include <vector>

namespace {

constexpr double CentreTolerance = 0.00005;
// A start point exactly a fifth of the tool diameter from the path is taken, whatever the rounding.
constexpr double ApproachSlack = 1e-9;

// The picked element and the start point, kept from one step to the next.
int MillEntity = -1;
tgPoint MillStart;

// What sets the two commands apart: the name of their stages, and whether the path is the contour
// offset by the tool radius or the drawn contour, left to the machine's compensation.
struct ContourKind {
    int NameId;
    bool Compensated;
    void (*Generate)(CommandEngine& form, double px, double py, double cx, double cy, bool circle);
};

void AskElement(CommandEngine& form) {
    form.ShowPrompt(0xB042);
    form.SetInputFlags(pmLine | pmCircle | pmArc, 0, 0, 0);
    form.Command().CommandStep = 3;
}

void AskStartPoint(CommandEngine& form) {
    form.ShowPrompt(0xB043);
    form.SetInputFlags(pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse, ifSnap | ifPair, 0, 0);
    form.Command().CommandStep = 4;
}

// The offset of the tool centre from the drawn path.
double ToolOffset() {
    return CamPanel.EditFA + ToolDiameter / 2;
}

// Refuses (message 0xB046, a new start point asked) a start point too near the path's start.
bool ApproachIsLongEnough(CommandEngine& form, const tgPoint& c) {
    if (Distance(MillStart.X, MillStart.Y, c.X, c.Y) >= 0.2 * ToolDiameter - ApproachSlack) return true;
    ShowOpErrorMsg(0xB046);
    AskStartPoint(form);
    return false;
}

// Where a control running the compensated cut has the tool centre at depth on the way in and out: in
// from P to where compensation reaches the path, the lead arcs a tool radius to the side, out from
// the compensated end of the cut or of the exit arc. `first` and `last` are the cut's first and last
// elements, meeting at C. `reached` tells whether compensation can reach the path on the way in at
// all; when it cannot, the way in is taken straight to the path.
std::vector<tgContourElm> CompensatedLeadMoves(const tgPoint& p, const tgPoint& c, const tgContourElm& first,
                                               const tgContourElm& last, bool& reached) {
    const tgPoint onPath = CompensatedPoint(c, DirectionAt(first, true)),
                  offPath = CompensatedPoint(c, DirectionAt(last, false));
    if (CamPanel.MillLineInButton) {
        const auto at = CompensationReached(p, c, first);
        reached = at.has_value();
        return {StraightMove(p, at.value_or(onPath)), StraightMove(at.value_or(onPath), onPath),
                StraightMove(offPath, p)};
    }
    const Lead lead = LeadOf(p, c);
    const tgContourElm entry = LeadArc(lead, lead.Q, c);
    const auto at = CompensationReached(p, lead.Q, entry);
    const tgContourElm entryArc =
        CompensatedArcFrom(entry, at.value_or(CompensatedPoint(lead.Q, DirectionAt(entry, true))));
    reached = at.has_value() && entryArc.R > 0;
    if (!(entryArc.R > 0)) return {StraightMove(p, onPath), StraightMove(offPath, p)};
    std::vector<tgContourElm> moves = {StraightMove(p, ElementStart(entryArc)), entryArc};
    if (CamPanel.MillArcInButton) {
        moves.push_back(StraightMove(offPath, p));
        return moves;
    }
    const tgContourElm exitArc = CompensatedArcFrom(LeadArc(lead, c, lead.Exit), offPath);
    moves.push_back(exitArc);
    moves.push_back(StraightMove(ElementEnd(exitArc), p));
    return moves;
}

// Refuses (message 0xB047, a new start point asked) a start point from which the tool, going down
// or on its way in and out, would reach into the drawn part (and its finishing allowance); with
// compensation also (0xB04A) one whose compensated entry a control cannot make: not longer than the
// tool radius, or unable to reach the path without cutting into the lead or the contour.
bool StartPointIsSafe(CommandEngine& form, const ContourKind& kind, const tgPoint& c,
                      const tgContourElm& first, const tgContourElm& last,
                      const std::vector<tgContourElm>& drawn) {
    int refusal = 0;
    if (!kind.Compensated) {
        if (!KeepsClear(LeadMoves(MillStart, c), drawn, ToolOffset())) refusal = 0xB047;
    } else {
        bool reached;
        const auto moves = CompensatedLeadMoves(MillStart, c, first, last, reached);
        const tgPoint entryEnd = CamPanel.MillLineInButton ? c : LeadOf(MillStart, c).Q;
        if (!KeepsClear(moves, drawn, ToolDiameter / 2))
            refusal = 0xB047;
        else if (!reached || !CompensatedEntryIsLongEnough(MillStart, entryEnd))
            refusal = 0xB04A;
    }
    if (refusal == 0) return true;
    ShowOpErrorMsg(refusal);
    AskStartPoint(form);
    return false;
}

// Writes the stage from the start point in at c, lists it and asks for the next element.
void WriteStage(CommandEngine& form, const ContourKind& kind, const tgPoint& c, bool circle) {
    {
        BusyCursor busy;
        AddStage();
        kind.Generate(form, MillStart.X, MillStart.Y, c.X, c.Y, circle);
    }
    SetStage(StageListName(kind.NameId), ToolPos.X, ToolPos.Y, MillStart.X, MillStart.Y);
    AskElement(form);
}

void MillCircleAtOnce(CommandEngine& form, const ContourKind& kind) {
    const auto g = form.Entities[MillEntity].Geometry<ArcGeom>();
    const double fromCentre = Distance(g.CX, g.CY, MillStart.X, MillStart.Y);
    double r = g.R;
    if (!kind.Compensated) r = fromCentre >= g.R ? g.R + ToolOffset() : g.R - ToolOffset();
    if (!(r > 0)) {
        ShowOpErrorMsg(0xB048);
        AskStartPoint(form);
        return;
    }
    MillCircle = {g.CX, g.CY, r};
    tgPoint c{g.CX, g.CY + r};
    if (fromCentre >= CentreTolerance) {
        c.X = g.CX + r * (MillStart.X - g.CX) / fromCentre;
        c.Y = g.CY + r * (MillStart.Y - g.CY) / fromCentre;
    }
    tgContourElm drawn;
    drawn.Kind = ckCircle;
    drawn.CX = g.CX, drawn.CY = g.CY, drawn.R = g.R;
    // The circle as the cut runs it, from C round to C.
    tgContourElm cut = drawn;
    cut.Kind = (fromCentre < r) == CutToLeft ? ckCcwArc : ckCwArc;
    cut.A1 = QuadToAngle(QuadOfVector(g.CX, g.CY, c.X, c.Y)), cut.A2 = cut.A1 + FullTurn;
    if (ApproachIsLongEnough(form, c) && StartPointIsSafe(form, kind, c, cut, cut, {drawn}))
        WriteStage(form, kind, c, true);
}

void StartPointGiven(CommandEngine& form, const ContourKind& kind) {
    if (!IsBesideEntity(form, MillEntity, MillStart.X, MillStart.Y)) {
        ShowOpErrorMsg(0xB044);
        AskStartPoint(form);
        return;
    }
    if (form.Entities[MillEntity].Kind == ekCircle) return MillCircleAtOnce(form, kind);
    if (PickContour(form, MillEntity, MillStart.X, MillStart.Y, false) != 1) return;
    GrowChain(form, 5);
}

void ContourClosed(CommandEngine& form, const ContourKind& kind) {
    SetContourStart(form, MillStart.X, MillStart.Y);
    const std::vector<tgContourElm> drawn(form.Contour.begin(), form.Contour.begin() + form.ContourCount);
    if (!kind.Compensated && !OffsetContour(form, ToolOffset())) {
        form.SetViewCursor(0);
        form.CommandEvent(evStart);
        return;
    }
    if (!CutToLeft) ReverseContour(form);
    tgPoint c;
    ContourStart(form, c.X, c.Y);
    if (ApproachIsLongEnough(form, c) &&
        StartPointIsSafe(form, kind, c, form.Contour[0], form.Contour[form.ContourCount - 1], drawn))
        WriteStage(form, kind, c, false);
}

void ContourMillSteps(CommandEngine& form, int event, const ContourKind& kind) {
    int& step = form.Command().CommandStep;
    switch (step) {
    case 0:
        return AskParameters(form, 0xB041);
    case 1:
        if (event != evParams) return Ui().Beep();
        ToolPos = MachOrigin;
        AskElement(form);
        return;
    case 3:
        if (event != evPick) return Ui().Beep();
        MillEntity = form.PickIndex;
        ToolDiameter = CamPanel.EditDiameter;
        CutToLeft = CamPanel.ToLeftButton;
        StartZ = CamPanel.EditBZ;
        EndZ = CamPanel.EditEZ;
        AskStartPoint(form);
        return;
    case 4:
        if (!InputPointOf(form, event, MillStart)) return Ui().Beep();
        return StartPointGiven(form, kind);
    case 5:
        if (event == evContourClosed) {
            ContourClosed(form, kind);
        } else if (event == evContourOpen) {
            ShowOpErrorMsg(0xB045);
            AskElement(form);
        } else if (event == evContourLimit) {
            form.CommandEvent(evStart);
        }
        return;
    default:
        form.CommandEvent(evStart);
    }
}

} // namespace

void ContourMillCommand(CommandEngine& form, int event) {
    ContourMillSteps(form, event, {0xB040, false, MakeContourNc});
}

void CompContourMillCommand(CommandEngine& form, int event) {
    ContourMillSteps(form, event, {0xB140, true, MakeCompContourNc});
}
