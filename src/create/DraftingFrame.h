#pragma once

#include "display/PenCodes.h"
#include "document/EntityRecord.h"
#include "engine/CommandEngine.h"

#include <array>
#include <utility>

// What every drafting command's step function shares: reading the step's input, creating and
// journalling new geometry, candidate solutions chosen by a click, and the restart. A step function
// beeps on an event its step does not take and changes nothing then.

// Two points of a line a command creates must lie at least this far apart; a nearer second point
// beeps and the step stays.
inline constexpr double MinLineLength = 0.0001;

// Pick masks of the steps: every element that has a point, and the elements a tangent can touch or
// start from (no lines).
inline constexpr int PointElements = pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse;
inline constexpr int TangentElements = pmPoint | pmCircle | pmArc | pmSymbol | pmEllipse;

// The step counter of the current command.
inline int& Step(CommandEngine& form) {
    return form.Command().CommandStep;
}

// The system beep of a refused event or an unusable input.
void RefuseEvent();

// The prompt of a step and the input it accepts (the base point only with ifBase).
void AskFor(CommandEngine& form, int promptId, int pickMask, int flags, tgPoint base = {});

// Starts the command again from its first step: the work is done, or given up.
void Restart(CommandEngine& form);

// A value step: true for a typed number (in InputValue); false, after a beep, for any other event.
bool TakeTypedValue(int event);

// The kind of the picked entity, or -1 when nothing is picked.
int PickedKind(const CommandEngine& form);
// Whether PickIndex names an element that has a point to give: a kind up to the ellipse.
bool HasPickedPoint(const CommandEngine& form);
// A point step: a typed pair, a snapped or a free point gives the input point; a picked element gives
// its point (a line's nearer end, an arc's nearer end, the point, centre or insertion point of the
// others; Shift: a line's midpoint, an arc's centre). False, after a beep, for any other event.
bool TakePoint(CommandEngine& form, int event, tgPoint& p);
// A point step whose point must lie at least minDistance from `from`: a nearer one beeps as well.
bool TakePointApart(CommandEngine& form, int event, tgPoint from, double minDistance, tgPoint& p);
// A point step whose point will lie on a line of the direction RubberAngle: only a snapped or free point
// or a picked element, whose circle or arc gives the point where that direction touches it.
bool TakeDirectionPoint(CommandEngine& form, int event, tgPoint& p);

// The index of the element an evPick gave when its kind is one of the pick-mask bits of kinds; -1 for
// any other event or element.
int PickedIndex(const CommandEngine& form, int event, int kinds);

// The first two steps of a command that changes a picked element by a typed value, with the prompts
// counted from the hint id: step 0 asks for the element (pickMask), step 1 takes a picked element of
// one of kinds into picked (any other event beeps) and asks for the value, offering `offered` on the
// repeat button. True when the event was one of these steps'; false in the command's later steps.
bool PickThenValueSteps(CommandEngine& form, int event, int hintId, int pickMask, int kinds, int& picked,
                        double offered);

// The direction of a line from its first to its second end, in [0, 2 pi).
double LineDirection(const LineGeom& line);
// The reference point of an element: the first two doubles of its geometry.
tgPoint ReferencePoint(const tgDrawBase& e);

// A line from a to b in the current colour, line type and width, drawn at once; -1 when the document
// refuses it (shorter than 0.001).
int AddCommandLine(CommandEngine& form, tgPoint a, tgPoint b);
// The line as one undo group; nothing is journalled for a refused line (-1).
void JournalAdded(CommandEngine& form, int index);

// Changes an entity in place as one undo group: it is recorded as it was, erased, changed and drawn
// again in its colour.
template <class Change> void ChangeEntity(CommandEngine& form, int index, Change change) {
    if (form.PushUndo(uoChange, index)) form.EndUndoGroup();
    form.DrawEntity(index, pcScreen);
    change(form.Entities[index]);
    form.DrawEntity(index, form.Entities[index].Color);
}

// Entities created, deleted or changed together (op uoGroupAdd, uoGroupDelete, uoGroupChange): each
// recorded as part of one undo group, a change or deletion before it happens, and the group closed
// when at least one of them was recorded.
class GroupJournal {
public:
    explicit GroupJournal(CommandEngine& form, TUndoOp op = uoGroupAdd) : form_(form), op_(op) {}
    void Add(int index);
    void Close();
    bool Recorded() const { return recorded_; }

private:
    CommandEngine& form_;
    TUndoOp op_;
    bool recorded_ = false;
};

// The solutions of a command that found several, at most 8, each with its distance to the click that
// chooses among them.
template <class Geom> class CandidateList {
public:
    static constexpr int Max = 8;
    struct Entry {
        Geom Shape;
        double Dist = 0;
    };

    // A ninth candidate is dropped.
    void Add(const Geom& shape) {
        if (count_ < Max) items_[count_++] = {shape, 0};
    }
    void Clear() { count_ = 0; }
    int Count() const { return count_; }
    const Geom& operator[](int i) const { return items_[i].Shape; }

    // Measures every candidate with distanceOf and puts the nearest first; of equal distances the one
    // found earlier stays ahead.
    template <class Measure> const Geom& Nearest(Measure distanceOf) {
        for (int i = 0; i < count_; ++i) items_[i].Dist = distanceOf(items_[i].Shape);
        for (int pass = count_ - 1; pass > 0; --pass)
            for (int i = 0; i < pass; ++i)
                if (items_[i].Dist > items_[i + 1].Dist) std::swap(items_[i], items_[i + 1]);
        return items_[0].Shape;
    }

private:
    std::array<Entry, Max> items_{};
    int count_ = 0;
};

// Shows the candidate marks the command added after ClearXorMarks and waits for the click that chooses
// one: prompt, no picking, free points only.
void OfferCandidates(CommandEngine& form, int promptId);
// Takes the candidate marks off the screen and forgets them.
void WithdrawCandidates(CommandEngine& form);
