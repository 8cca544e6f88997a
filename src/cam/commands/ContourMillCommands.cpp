#include "cam/commands/ContourMillCommands.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/commands/CamCommandSteps.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/CompensatedPath.h"
#include "cam/path/ContourChain.h"
#include "cam/path/ContourMeasures.h"
#include "cam/path/ContourOffset.h"
#include "cam/path/ContourShape.h"
#include "cam/path/CrossingContours.h"
#include "cam/path/NcArcWords.h"
#include "cam/path/OneGoOffset.h"
#include "cam/path/ToolClearance.h"
#include "cam/path/WrittenPath.h"
#include "cam/program/CamStages.h"
#include "cam/program/ContourMillNc.h"
#include "cam/program/ContourPass.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/BusyCursor.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace {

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

// Whether the start point lies at least a fifth of the tool diameter from the path's start.
bool ApproachIsLongEnough(const tgPoint& c) {
    return Distance(MillStart.X, MillStart.Y, c.X, c.Y) >= 0.2 * ToolDiameter - ApproachSlack;
}

// The moves the compensated stage programs from P in at C: the way in, the cut, the exit arc. `entries`
// is the number of moves before the cut.
std::vector<tgContourElm> CompensatedProgram(const tgPoint& p, const tgPoint& c,
                                             const std::vector<tgContourElm>& cut, int& entries) {
    std::vector<tgContourElm> program;
    const Lead lead = LeadOf(p, c);
    if (CamPanel.MillLineInButton)
        program = {StraightMove(p, c)};
    else
        program = {StraightMove(p, lead.Q), LeadArc(lead, lead.Q, c)};
    entries = int(program.size());
    program.insert(program.end(), cut.begin(), cut.end());
    if (!CamPanel.MillLineInButton && !CamPanel.MillArcInButton)
        program.push_back(LeadArc(lead, c, lead.Exit));
    return program;
}

// The refusal of a start point (0 where it is safe): one from which the tool, going down or on its way
// in and out, would reach into the drawn part and its finishing allowance (message 0xB047); then one too
// near the path's start (0xB046); with compensation then one whose way in or out a control cannot run:
// a lead arc whose words, rounded, put its end off its circle (0xB141), an entry shorter than the
// tool radius or a lead arc it cannot take (0xB04A), a square way in or out onto a piece of a side
// shorter than the tool radius, which the control cuts back a radius along (0xB04D), or another straight
// way in or out it cannot take, as where the start point leaves a piece of a side too short for the
// concave corner beside it (0xB04C). A square way in onto a side shorter than the tool that reaches into
// the part from a start point clear of it does so where the control cuts it back beyond that side: the
// side is the cause (0xB04D).
int StartPointRefusal(const ContourKind& kind, const tgPoint& c, const std::vector<tgContourElm>& cut,
                      const DrawnIndex& drawn) {
    // From a start point too near the path's start no lead is written: where the tool goes down, and
    // without compensation on to the path's start, tells whether it would cut in.
    if (!ApproachIsLongEnough(c)) {
        const bool clear = kind.Compensated ? GoesDownClear(MillStart, drawn)
                                            : KeepsClear({StraightMove(MillStart, c)}, drawn, ToolOffset());
        return clear ? 0xB046 : 0xB047;
    }
    if (!kind.Compensated) return KeepsClear(LeadMoves(MillStart, c), drawn, ToolOffset()) ? 0 : 0xB047;
    int entries;
    const auto program = CompensatedProgram(MillStart, c, cut, entries);
    const CompensatedVerdict verdict = JudgeCompensated(MillStart, program, MillStart, drawn);
    const tgPoint entryEnd = CamPanel.MillLineInButton ? c : LeadOf(MillStart, c).Q;
    // The control cuts a square way in or out back a radius along the side the start point splits: where
    // that side is shorter than the tool, it cuts back beyond it.
    const double first = ElementLength(cut.front()), last = ElementLength(cut.back());
    const bool squareOntoShortSide = CamPanel.MillLineInButton && first + last < ToolDiameter;
    if (!verdict.Clear) return squareOntoShortSide && GoesDownClear(MillStart, drawn) ? 0xB04D : 0xB047;
    if (verdict.Fault == RunFault::RefusedBlock) return 0xB141;
    const bool runs = verdict.Fault == RunFault::None;
    if (!CompensatedEntryIsLongEnough(MillStart, entryEnd) || (!runs && !CamPanel.MillLineInButton))
        return 0xB04A;
    if (runs) return 0;
    // Where a piece of that side is shorter than the radius, no start point on it leaves it room.
    return squareOntoShortSide && std::min(first, last) < ToolDiameter / 2 ? 0xB04D : 0xB04C;
}

// Refuses a start point with the message of its refusal (0: none) and asks for a new one; true where
// there is none.
bool StartPointTaken(CommandEngine& form, int refusal) {
    if (refusal == 0) return true;
    ShowOpErrorMsg(refusal);
    AskStartPoint(form);
    return false;
}

// Refuses a start point with its message and asks for a new one; true where it is safe.
bool StartPointIsSafe(CommandEngine& form, const ContourKind& kind, const tgPoint& c,
                      const std::vector<tgContourElm>& cut, const DrawnIndex& drawn) {
    return StartPointTaken(form, StartPointRefusal(kind, c, cut, drawn));
}

// Whether the contour is a hole the tool just fits, arcs of one circle all round: the tool stands at the
// centre throughout, and from any start point in the hole the way in to its foot is shorter than the tool
// radius, or as long from the centre, which the control does not run either. No start point helps.
bool ToolStandsStill(const std::vector<tgContourElm>& contour) {
    const tgContourElm& first = contour.front();
    return std::all_of(contour.begin(), contour.end(), [&first](const tgContourElm& e) {
        return ToolJustFitsInside(e) && PointDistance({e.CX, e.CY}, {first.CX, first.CY}) <= WrittenSlack();
    });
}

// Refuses a compensated request from whose start point no program is clean. Where the control cannot cut
// the contour itself, in any of the forms proposed for it, or cannot enter a hole the tool just fits from
// anywhere, that is the cause (the next element asked): concave arcs smaller than the tool or as large all
// round, sides a concave corner hides, parts of the outline nearer to each other than the tool (message
// 0xB04B, or `neck` where a neck narrower than the tool parts the tool-centre path); an arc whose words,
// rounded, put its end off its circle (0xB141); an arc after a corner too slight for the control to
// notice, which it runs on past its end (0xB143). Else the start point's refusal (a new one asked).
void RefuseCompensation(CommandEngine& form, const std::vector<CompensatedForm>& forms,
                        const DrawnIndex& drawn, int startRefusal, int neck = 0xB04B) {
    if (ToolStandsStill(forms.front().Chain)) {
        ShowOpErrorMsg(0xB04B);
        AskElement(form);
        return;
    }
    RunFault fault;
    bool runs;
    {
        BusyCursor busy;
        fault = CompensatedChainFault(forms.front().Chain, true, drawn);
        runs = fault == RunFault::None ||
               std::any_of(forms.begin() + 1, forms.end(), [&](const CompensatedForm& contour) {
                   const ArcsWrittenIn writing(contour.Wording);
                   return CompensatedChainFault(contour.Chain, true, drawn) == RunFault::None;
               });
    }
    if (runs) return void(StartPointTaken(form, startRefusal));
    ShowOpErrorMsg(CompensationRefusal(fault, neck));
    AskElement(form);
}

// Refuses (message 0xB04F, a new start point asked) a compensation side that puts the tool on the other
// side of the contour than the start point, from which its way in would cut through the contour: the
// contour runs with the start point on its left where the CAM tab cuts its left side, and G41 puts the
// tool on the left.
bool CompensationSideFits(CommandEngine& form) {
    return CamPanel.G41Button == CutToLeft || StartPointTaken(form, 0xB04F);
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
    cut.A1 = SnappedAngleOf({g.CX, g.CY}, c), cut.A2 = cut.A1 + FullTurn;
    const DrawnIndex index({drawn});
    if (kind.Compensated && !CompensationSideFits(form)) return;
    const int refusal = StartPointRefusal(kind, c, {cut}, index);
    if (refusal == 0) return WriteStage(form, kind, c, true);
    if (kind.Compensated) return RefuseCompensation(form, {CompensatedForm{{cut}}}, index, refusal);
    StartPointTaken(form, refusal);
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

// The contour split at the start point, its two pieces of the split element (the last and the first)
// joined again: it starts at the split element's start.
std::vector<tgContourElm> Unsplit(const std::vector<tgContourElm>& cut) {
    std::vector<tgContourElm> whole(cut.begin(), cut.end() - 1);
    MoveElementEnd(whole.front(), ElementStart(cut.back()), true);
    return whole;
}

// The element cut at the point of it nearest to p: the piece before and the piece after.
std::pair<tgContourElm, tgContourElm> CutAt(const tgContourElm& e, tgPoint p) {
    if (e.Kind == ckLine) p = NearestOnSegment(ElementStart(e), ElementEnd(e), p);
    tgContourElm before = e, after = e;
    MoveElementEnd(before, p, false);
    MoveElementEnd(after, p, true);
    return {before, after};
}

// The closed contour begun with the element the point lies on: the nearest, and of two the point joins,
// the one it begins. Made ready for the control, the contour may hold the element the start point lies
// beside split in two, or merged with its neighbours.
std::vector<tgContourElm> BegunAt(const std::vector<tgContourElm>& whole, const tgPoint& c) {
    size_t at = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < whole.size(); ++k) {
        const bool atEnd =
            Distance(c.X, c.Y, ElementEnd(whole[k]).X, ElementEnd(whole[k]).Y) <= GeomTolerance;
        const double distance = ElementDistance(StraightMove(c, c), whole[k]) + (atEnd ? GeomTolerance : 0);
        if (distance < nearest) at = k, nearest = distance;
    }
    std::vector<tgContourElm> begun(whole.begin() + at, whole.end());
    begun.insert(begun.end(), whole.begin(), whole.begin() + at);
    return begun;
}

// Where the compensated path begins on the closed contour as the control is to run it: at the start
// point's foot c, or, where a piece of the element c lies on is too short for a control to read its
// direction from the written numbers and the program from the foot cannot be run, at that element's start
// or end. The chain as the stage writes it, and the refusal of the start point (0: none) for the first
// where it is refused everywhere.
std::vector<tgContourElm> CompensatedStart(const ContourKind& kind, const std::vector<tgContourElm>& contour,
                                           const tgPoint& c, const DrawnIndex& drawn, int& refusal) {
    const std::vector<tgContourElm> whole = BegunAt(contour, c);
    std::vector<std::vector<tgContourElm>> starts;
    const tgPoint first = ElementStart(whole.front());
    if (whole.size() < 2 || Distance(c.X, c.Y, first.X, first.Y) <= GeomTolerance) {
        starts = {whole};
    } else {
        const auto [before, after] = CutAt(whole.front(), c);
        std::vector<tgContourElm> atFoot = {after};
        atFoot.insert(atFoot.end(), whole.begin() + 1, whole.end());
        atFoot.push_back(before);
        starts = {atFoot};
        const double shortest = ShortestReadSide();
        if (ElementLength(before) < shortest) starts.push_back(whole);
        if (ElementLength(after) < shortest) {
            std::vector<tgContourElm> atEnd(whole.begin() + 1, whole.end());
            atEnd.push_back(whole.front());
            starts.push_back(atEnd);
        }
        // Where the drawing splits a circle into arcs beside the foot, the pieces there are too short for
        // the control to find their centre from the written numbers, which it moves the tool about: the
        // arcs of one circle are written as one.
        if (std::vector<tgContourElm> joined = ArcsOfOneCircleJoined(atFoot); joined.size() < atFoot.size())
            starts.push_back(std::move(joined));
    }
    for (size_t k = 0; k < starts.size(); ++k) {
        const std::vector<tgContourElm>& cut = starts[k];
        const int refused = StartPointRefusal(kind, ElementStart(cut.front()), cut, drawn);
        if (k == 0) refusal = refused;
        if (refused == 0) {
            refusal = 0;
            return cut;
        }
    }
    return starts.front();
}

void ContourClosed(CommandEngine& form, const ContourKind& kind) {
    if (kind.Compensated && !CompensationSideFits(form)) return;
    SetContourStart(form, MillStart.X, MillStart.Y);
    const std::vector<tgContourElm> drawn(form.Contour.begin(), form.Contour.begin() + form.ContourCount);
    // A neck narrower than the tool parts the path: the tool cannot go round the contour. Nor can it
    // where the contour crosses itself, which is then the cause. With compensation the control runs the
    // drawn outline, through a neck as wide as the tool too, touching both sides: the whole program
    // decides, and the neck is the cause where the control cannot cut the contour. Without, a hole the
    // tool does not fit in leaves no path at all.
    const Parallel parallel = ParallelOf(drawn, kind.Compensated ? ToolDiameter / 2 : ToolOffset(), true);
    const bool apart = parallel == Parallel::FallsApart;
    const bool crosses = apart && AnyElementsCross(drawn);
    // Inside a contour that encloses less than the tool's circle, a sliver above all, whatever its
    // offset does the tool has no room.
    const double offset = ToolOffset(), room = std::numbers::pi * offset * offset;
    const bool noRoom = !kind.Compensated && InsideChain(drawn, MillStart) &&
                        std::fabs(ContourMoments(drawn).Area) < room * (1 - 1e-9);
    if (!crosses && noRoom) {
        ShowOpErrorMsg(0xB17C);
        AskElement(form);
        return;
    }
    if (crosses || (!kind.Compensated && parallel != Parallel::Holds)) {
        ShowOpErrorMsg(crosses ? 0xB142 : apart ? 0xB04E : 0xB17C);
        AskElement(form);
        return;
    }
    if (!kind.Compensated && !OffsetContour(form, ToolOffset())) {
        form.SetViewCursor(0);
        form.CommandEvent(evStart);
        return;
    }
    if (!CutToLeft) ReverseContour(form);
    const DrawnIndex index(drawn);
    if (!kind.Compensated) {
        SetWorkingContour(form, EnteredWhereClear(WorkingContour(form), MillStart, [&](const tgPoint& c) {
                              return ApproachIsLongEnough(c) &&
                                     KeepsClear(LeadMoves(MillStart, c), index, ToolOffset());
                          }));
        tgPoint c;
        ContourStart(form, c.X, c.Y);
        if (StartPointIsSafe(form, kind, c, WorkingContour(form), index)) WriteStage(form, kind, c, false);
        return;
    }
    const std::vector<tgContourElm> split = WorkingContour(form);
    const tgPoint c = ElementStart(split.front());
    // The contour is made ready for the control once, whole, so that what is judged is what is written
    // wherever it is begun.
    const std::vector<tgContourElm> asDrawn = split.size() >= 3 ? Unsplit(split) : split;
    const std::vector<CompensatedForm> forms = CompensatedForms(asDrawn, true);
    int refusal = 0;
    for (size_t k = 0; k < forms.size(); ++k) {
        const ArcsWrittenIn writing(forms[k].Wording);
        int refused = 0;
        std::vector<tgContourElm> cut;
        {
            BusyCursor busy;
            cut = CompensatedStart(kind, forms[k].Chain, c, index, refused);
        }
        if (refused == 0) {
            SetWorkingContour(form, cut);
            return WriteStage(form, kind, ElementStart(cut.front()), false);
        }
        if (k == 0) refusal = refused;
    }
    RefuseCompensation(form, forms, index, refusal, apart ? 0xB04E : 0xB04B);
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
