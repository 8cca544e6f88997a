#pragma once

#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <optional>

#include <string>
#include <vector>

// The one place where arc moves are put into words. A control reads an arc from rounded words: its end
// point as written, its centre from R or from I and J off the start as written (the last X and Y).
// Rounding moves that arc, and near a half turn an R arc a long way, so the words are chosen so that
// the arc read lies within ArcBound() of the arc meant at every point.

// An arc move's line after its G word: X, Y and R or I and J, or I and J alone for a full circle; or, in
// place of an arc the tool's centre runs along that a control would not run, X and Y of a straight move.
struct ArcBlock {
    bool Ccw = false; // G03, else G02
    std::string Words;
    bool Straight = false; // G01
};

// What a control may add by its own rounding of the centre it computes.
inline constexpr double ControlRounding = 0.0001;

// How far the arc a control reads from the words may lie from the arc meant: half a unit of the last
// decimal and 0.0004 mm (a control's own rounding of the centre it computes adds up to 0.0001), but
// never less than the √2 half units by which a rounded end point may lie off the arc.
double ArcBound();

// How arcs are put into words.
enum class ArcWording {
    // The words whose arc comes nearest the arc meant, halved where that helps (ArcBlocks).
    Fitted,
    // By I and J in one block wherever the arc a control reads from it keeps within ArcBound() of the arc
    // meant, though the rounding of its ends puts its end further off the circle through its start than
    // that bound (no further than a control takes): halved, such an arc ends on a piece along which a
    // control cutting back the concave corner after it may not find the next element.
    Whole,
    // In one block of the nearest words wherever a control takes it, as a machinist writes it by hand:
    // inside an arc a unit larger than the tool, the tool's path has a radius of about a unit, and the
    // centre a unit off that fitted words may put it at swings the tool round.
    Nearest,
    // In one block of the words, of the nearest and their neighbours, whose circle a control moves the
    // tool along under compensation (about the centre it reads, of the radius to the arc's end) keeps
    // furthest to the tool's side of the arc meant at its nearest: where the rounding of the ends leaves
    // no words within the bound on either side, those that shift the tool off the part and not into it.
    ToolSide,
};

// While one lives, arcs are written in its wording. A compensated chain proposed so
// (CompensatedForm::Wording) is judged and written with one living, so that the judge reads the words
// the stage writes.
class ArcsWrittenIn {
public:
    explicit ArcsWrittenIn(ArcWording words);
    ~ArcsWrittenIn();
    ArcsWrittenIn(const ArcsWrittenIn&) = delete;
    ArcsWrittenIn& operator=(const ArcsWrittenIn&) = delete;

private:
    ArcWording was_;
};

// The blocks of the arc about `centre` of radius r from angle `from` to angle `to` (radians; counter-
// clockwise when to > from, a full circle at a whole turn), written from the point last written at
// `start`. With R words (NcRoutCheck) an arc R cannot give within the bound is written as two arcs,
// each halved again while that helps; with I and J the nearest words come first, and only when they
// miss the bound a neighbouring pair. An arc whose written ends coincide is a full circle by I and J
// when it turns more than a half turn, and else no block at all. In the nearest wording (ArcWording),
// one block of the nearest words wherever a control takes it, whatever the bound.
std::vector<ArcBlock> ArcBlocks(const tgPoint& centre, double r, double from, double to,
                                const tgPoint& start);

// Whether the rounding of its words cannot carry the arc about `centre` of radius r from angle `from` to
// angle `to`: it is so short that its ends lie a unit or two apart, or of a radius the rounding may take
// below the least a control runs.
bool ArcWithinTheRounding(const tgPoint& centre, double r, double from, double to);
// Whether the arc is within the rounding (ArcWithinTheRounding) and a control would not run its blocks
// (ArcBlocks, from the point last written at `start`): to the written digits it is the corner or the line
// between its ends.
bool ArcLostInTheRounding(const tgPoint& centre, double r, double from, double to, const tgPoint& start);

// The blocks of an arc the tool's centre runs along, without cutter compensation: ArcBlocks, unless a
// control would not run one of them, as where the arc's radius or its chord lies within the rounding of
// the words (a fillet a hair wider than the tool gives one of a few units of the last digit). Then the
// arc is written as the straight move to its written end, none where that is where it starts: the tool
// stays within the arc's circle, on the side of it away from what the arc keeps it off.
std::vector<ArcBlock> ToolCentreArcBlocks(const tgPoint& centre, double r, double from, double to,
                                          const tgPoint& start);

// The arc a control reads from a block written after the point last written at `start`: from there to
// the block's end (`start` again for a full circle), about the centre it finds from R or from I and J,
// at the radius of its end as written, which it compensates (its radius from `start` goes evenly to that
// one), that radius to the last bits as the control computes it; and the end as written. None where a
// control refuses the block, as where its radius by I and J is too small for it or its R word 0.
struct ReadArc {
    tgContourElm Arc;
    tgPoint End;
};
std::optional<ReadArc> ReadArcBlock(const ArcBlock& block, const tgPoint& start);

// "G03" or "G02".
const char* ArcCode(bool ccw);
// The block's G word: "G01" for a straight one, else its arc's.
const char* ArcCode(const ArcBlock& block);
