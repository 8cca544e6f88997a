/*
 * Checks what the line drawing commands share: the list of candidates, the clearing up on Escape,
 * the start from a command code and the refusal of a line that is too short. Mouse and key events
 * go in through the fixture, and the tests look at the step, the prompt, the preview, the marks
 * and the undo groups. A small command step defined here brings the screen into the state that
 * Escape has to undo.
 */
#include "create/DraftingFrame.h"
#include "create/CommandFixture.h"
#include "display/PenCodes.h"
#include "engine/CommandTable.h"
#include "support/ScopedCommandStep.h"

#include <string>
#include <vector>

namespace {

TEST(CandidateList, KeepsEightAndPutsTheNearestFirstTheEarlierOnATie) {
    CandidateList<int> list;
    // Nine are offered; the last one, 8, finds the list full and is dropped.
    for (int i = 0; i < 9; ++i) list.Add(i);
    ASSERT_EQ(list.Count(), 8);
    // Distances 3, 1, 2, 1, 3, 1, 2, 0 for the candidates 0 to 7.
    const std::vector<double> dist = {3, 1, 2, 1, 3, 1, 2, 0};
    // Nearest also reorders the list itself: by distance, with equal distances in the order they
    // were added.
    EXPECT_EQ(list.Nearest([&](int c) { return dist[c]; }), 7);
    std::vector<int> order;
    for (int i = 0; i < list.Count(); ++i) order.push_back(list[i]);
    EXPECT_EQ(order, (std::vector<int>{7, 1, 3, 5, 2, 6, 0, 4}));
}

using DraftingFrame = CommandFixture;

// A command that holds the picked line off the screen, with a band from its
// first end and a candidate mark across it, until Escape.
void HoldingStep(CommandEngine& form, int event) {
    // Step 0 is the start of the command: it asks for a line and returns without looking at the
    // event.
    if (Step(form) == 0) {
        AskFor(form, 0x2120, pmLine, 0);
        Step(form) = 1;
        return;
    }
    if (event != evPick) {
        RefuseEvent();
        return;
    }
    const auto l = form.Entities[form.PickIndex].Geometry<LineGeom>();
    form.SelIndex = form.PickIndex;
    form.DrawEntity(form.SelIndex, pcScreen);
    form.PreviewLine(l.X1, l.Y1, pfStart | pfDraw);
    form.ClearXorMarks();
    // For the line used below, which ends at (40, 20), the mark stands at x = 10 from y = -20 to
    // 30 and so crosses the line.
    form.AddXorMark(1, l.X2 - 30, l.Y2 - 40, l.X2 - 30, l.Y2 + 10, 0);
    OfferCandidates(form, 0x2120);
    Step(form) = 2;
}

TEST_F(DraftingFrame, EscapeTakesBandAndMarksOffBeforeTheHeldElementComesBack) {
    // HoldingStep answers to code 2120 while this object lives. It must not outlast the test,
    // since the next one expects that command's own first prompt, 0x2121.
    ScopedCommandStep step(2120, HoldingStep);
    const int line = Line(-30, -10, 40, 20);
    Start(2120);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1);
    Pick(line, 0, 0);
    // Two moves, so that the band is drawn and then has to be redrawn elsewhere; anything left
    // behind would show in the final screen check.
    Move(50, 50);
    Move(-60, 40);
    ASSERT_EQ(MarkCount(), 1);
    ASSERT_EQ(Preview(), pkLine);
    Escape();
    EXPECT_EQ(form.SelIndex, -1);
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_EQ(LastPrompt(), 0x2120);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(DraftingFrame, EveryLineCommandStartsFromItsToolButtonWithItsFirstPrompt) {
    const int codes[] = {2000, 2010, 2020, 2030, 2040, 2050, 2060, 2070, 2080, 2090, 2100, 2120};
    for (int code : codes) {
        SCOPED_TRACE(code);
        ASSERT_NE(FindCommandStep(code), nullptr);
        Start(code);
        EXPECT_EQ(Step(), 1);
        // The hint id is the code's decimal digits read as hexadecimal; the first
        // prompt follows it.
        EXPECT_EQ(LastPrompt(), std::stoi(std::to_string(code), nullptr, 16) + 1);
    }
    EXPECT_EQ(FindCommandStep(2110), nullptr);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(DraftingFrame, ARefusedLineMakesNoUndoGroupButTheCommandGoesOn) {
    Start(2020);
    Click(0, 0);
    // A length of 0.0005 is too short for a line, so nothing is stored, yet the point still
    // becomes the start of the next line.
    Click(0.0005, 0);
    EXPECT_EQ(form.EntityCount, 0);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_FALSE(form.Modified);
    // The chain continues from the point given.
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.BaseX, 0.0005);
    Click(10, 0);
    ASSERT_EQ(Lines().size(), 1u);
    ExpectLine(Lines()[0], 0.0005, 0, 10, 0);
}

} // namespace
