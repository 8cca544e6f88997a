#pragma once

#include "cam/path/NcArcWords.h"
#include "cam/path/ToolClearance.h"
#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <vector>

// What keeps a control from running a compensated program, where its refusals tell the causes apart.
enum class RunFault {
    None,
    // A block written for an arc that a control refuses: the rounding of its words puts its end off the
    // circle through its start.
    RefusedBlock,
    // An arc the control starts off its circle, from where a corner it runs straight through left the
    // tool, and so runs further round than programmed, which it refuses at the next corner it measures.
    ArcRunsOn,
    // Anything else: an arc with no room for the tool inside it, a corner it cannot cut back to, a piece
    // cut back at a corner that it measures running a line backwards or an arc further round than
    // programmed, an entry whose written ends coincide.
    Other,
};

// The tool-centre path a control makes of programmed lines and arcs with cutter compensation on: every
// element moved a tool radius (less ToolHair) to the side the CAM tab's buttons choose (G41 left of the
// travel, G42 right), a convex corner rounded on an arc about it, a concave one cut back to where the two
// moved elements cross, a corner that turns less than the control notices run straight through, and an
// arc run from where the tool stands, its radius going evenly to the moved arc's: an arc the tool just
// fits from the direction the tool stands in round to that of the arc's end, a hair off its centre.
struct CompensatedRun {
    std::vector<tgContourElm> Path;
    // For each element of Path, the programmed element it belongs to (a corner's to the one after it).
    std::vector<int> From;
    // For each element of Path that is an arc, the tool's distance from its centre where the control
    // starts it, which goes evenly to the arc's radius by its end (0: on the arc's circle).
    std::vector<double> StartRadius;
    // Where the control cannot run the program, why; Path then ends there.
    RunFault Fault = RunFault::None;
};

// A corner that turns less than this a control takes for straight on (rs274's threshold, radians).
inline constexpr double UnnoticedTurn = 0.05;

// 1 where the compensation puts the tool left of the travel (G41), -1 where right (G42).
double CompensationSide();
// The unit direction square to the element at its start or end, towards the side the tool is put on.
tgPoint ToolwardAt(const tgContourElm& e, bool atStart);
// Whether the tool just fits inside the drawn arc, its radius the tool's within the rounding of the written
// numbers: the control's moved arc has (almost) no radius, and the tool stands at its centre while it
// passes.
bool ToolJustFitsInside(const tgContourElm& e);
// How far the path turns from `before` onto `after`, positive towards the tool, which then stands in the
// corner.
double TurnTowardsTool(const tgContourElm& before, const tgContourElm& after);

// The runs below are made of the programmed moves as a control reads them from the words the stage
// writes (AsWritten): the rounding of the written numbers turns short sides, and a control compensates
// the sides it reads. From holds indexes of the programmed moves.

// From the tool standing at `from`; the first programmed element is the straight move that switches
// compensation on, at whose end the tool stands a radius to the side of it.
CompensatedRun CompensatedRunFrom(const tgPoint& from, const std::vector<tgContourElm>& programmed);
// What a control makes of a compensated program: whether it runs it, and whether the tool keeps off the
// part doing so (but for the part's tolerance, see CompensatedMovesAreClear) or, where it does not run
// it, going down at the start point.
struct CompensatedVerdict {
    RunFault Fault = RunFault::None;
    bool Clear = true;
    bool Clean() const { return Fault == RunFault::None && Clear; }
};
// The judge of a compensated stage: the program from the tool standing at `from` along `programmed`, and
// then, compensation off, straight to `to`, as the control runs it from the words written, against the
// drawn elements. What the stage prepares for the control only proposes a program; this decides.
CompensatedVerdict JudgeCompensated(const tgPoint& from, const std::vector<tgContourElm>& programmed,
                                    const tgPoint& to, const DrawnIndex& drawn);
// A chain of elements from the tool standing a radius beside its start; a closed one all the way round,
// its last element joined to its first like every other pair.
CompensatedRun CompensatedChain(const std::vector<tgContourElm>& chain, bool closed);

// The chain made ready for a control: its arcs lost in the rounding of their words made corners (as
// ArcsMadeCorners does), its sides too short for the rounding merged (as MergeShortSides does), then the
// corners a control runs straight through moved out (as MoveOutCornersRunStraight does).
std::vector<tgContourElm> CompensatedCut(std::vector<tgContourElm> chain, bool closed);
// A form of a chain a compensated stage proposes, and the words its arcs are judged and written in
// (ArcsWrittenIn).
struct CompensatedForm {
    std::vector<tgContourElm> Chain;
    ArcWording Wording = ArcWording::Fitted;
};
// The chain with each run of arcs of one circle (their centres and radii the same but for GeomTolerance)
// joined into one arc, of at most a whole turn.
std::vector<tgContourElm> ArcsOfOneCircleJoined(const std::vector<tgContourElm>& chain);
// The forms of the chain a compensated stage proposes, in the order the judge tries them: made ready for
// the control (CompensatedCut), then as drawn where that differs, then, where it has arcs the tool just
// fits, with those drawn the part's tolerance wider through the same ends, which the rounding of their
// words cannot make smaller than the tool, then, where it has arcs too small for the rounding to carry the
// directions of their ends, made ready with those made the corners they are to the part's tolerance; and
// last each of those again with its arcs kept whole, then, where it has no arc the tool just fits whose
// nearest words a control reads no larger than the tool, in their nearest words, where that writes them in
// other words than the forms before or the chain is closed and has arcs (its start point splits one, whose
// pieces' words may differ where the whole arc's do not), and after those, where it differs, in the words
// that keep the tool to its side of each arc (ArcWording::ToolSide): forms only a chain none of the others
// is clean in needs.
std::vector<CompensatedForm> CompensatedForms(const std::vector<tgContourElm>& chain, bool closed);

// Whether the tool centre moving along a compensated run keeps a tool radius off every drawn element,
// but for the part's tolerance (PartTolerance): the points a control reads lie up to √2 half units off,
// the arcs it reads up to ArcBound, and its path turns through corners it does not notice a little
// nearer than the radius.
bool CompensatedMovesAreClear(const std::vector<tgContourElm>& moves, const DrawnIndex& drawn);
// Whether the tool going down at the start point as written keeps off the part as a compensated run
// does (CompensatedMovesAreClear).
bool GoesDownClear(const tgPoint& from, const DrawnIndex& drawn);
// What keeps a control from running the chain with compensation and the tool a radius off every drawn
// element doing so, but for the last digit of the program (RunFault::None where nothing does): where
// the path of the moved elements and their corners comes nearer, it leaves the offset of the chain by
// the tool radius and cuts into the part (RunFault::Other).
RunFault CompensatedChainFault(const std::vector<tgContourElm>& chain, bool closed, const DrawnIndex& drawn);
// The message that refuses a chain for the fault: `other` where it has none of its own.
int CompensationRefusal(RunFault fault, int other);
