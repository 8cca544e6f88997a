/*
 * Checks the command that deletes repeated elements, from its yes/no question to the flags it
 * leaves on the entities. The tests draw, let DeleteDuplicates start the command and answer yes,
 * and compare the indexes of the entities flagged as deleted. Deleted entities keep their place in
 * the list, so indexes noted while drawing stay valid afterwards and undo can bring the elements
 * back.
 */
#include "edit/AnalysisFixture.h"

#include <cmath>
#include <functional>

namespace edit_test {
namespace {

using namespace test_support;

class DuplicateDeleteTest : public AnalysisFixture {
protected:
    // The command asked and answered yes; the entity indexes deleted.
    std::vector<int> DeleteDuplicates() {
        // Each call starts the command afresh. The result lists every entity flagged as deleted,
        // including those flagged before the call, so callers must allow for these.
        Start(9060);
        EXPECT_EQ(form.InputFlags, ifYesNo);
        form.CommandEvent(evYes);
        std::vector<int> deleted;
        for (int i = 0; i < form.EntityCount; ++i)
            if (form.Entities[i].Deleted) deleted.push_back(i);
        return deleted;
    }
    int ConstructionLine(double x1, double y1, double x2, double y2) {
        return form.AddLine(1, 6, 1, x1, y1, x2, y2, true);
    }
};

TEST_F(DuplicateDeleteTest, RepeatsAndElementsLyingWithinAnotherOfTheirKindGo) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<int> deleted;
    };
    const double r = 5;
    // Points 0.00004 apart count as one, but radii must match to the last bit. The arcs around
    // angle 0 both stay although 315 to 360 degrees lies on the arc from -45 to 45: an arc within
    // another is not recognised across a full turn.
    const Case cases[] = {
        {"identical lines: the later", [this] { Line(0, 0, 10, 0), Line(0, 0, 10, 0); }, {1}},
        {"a line lying on a longer one", [this] { Line(2, 0, 5, 0), Line(0, 0, 10, 0); }, {0}},
        {"lines overlapping in part", [this] { Line(0, 0, 10, 0), Line(5, 0, 15, 0); }, {}},
        {"a line and its reverse", [this] { Line(0, 0, 10, 0), Line(10, 0, 0, 0); }, {1}},
        {"points 0.00004 apart", [this] { Point(1, 1), Point(1.00004, 1); }, {1}},
        {"circles whose radii differ in the last digit",
         [this, r] { Circle(0, 0, r), Circle(0, 0, std::nextafter(r, 6.0)); },
         {}},
        {"an arc within a longer arc",
         [this] { Arc(0, 0, 5, 0, M_PI / 2), Arc(0, 0, 5, M_PI / 4, M_PI / 3); },
         {1}},
        {"arcs on either side of angle 0",
         [this] { Arc(0, 0, 5, -M_PI / 4, M_PI / 4), Arc(0, 0, 5, 1.75 * M_PI, 2 * M_PI); },
         {}},
        {"a construction line on a line, and a line on a construction line",
         [this] {
             // Each short line lies on a long one of the other sort, once drawn after it and once
             // with the sorts exchanged, so neither sort removes the other.
             Line(0, 0, 10, 0), ConstructionLine(2, 0, 5, 0), ConstructionLine(0, 1, 10, 1), Line(2, 1, 5, 1);
         },
         {}},
        {"elements of different kinds", [this] { Line(0, 0, 10, 0), Point(5, 0), Circle(5, 0, 1); }, {}},
    };
    for (const Case& c : cases) {
        ClearDrawing();
        // Indexes in a case count from its first element, so they are shifted by the entities
        // already in the list. Deletions below that index belong to earlier cases and are filtered
        // out.
        const int first = form.EntityCount;
        c.draw();
        std::vector<int> expected;
        for (int i : c.deleted) expected.push_back(first + i);
        std::vector<int> deleted = DeleteDuplicates();
        std::erase_if(deleted, [first](int i) { return i < first; });
        EXPECT_EQ(deleted, expected) << c.name;
    }
}

TEST_F(DuplicateDeleteTest, TheDeletionIsOneUndoStepAndIsReportedWithItsCount) {
    Line(0, 0, 10, 0), Line(0, 0, 10, 0), Line(1, 0, 2, 0), Circle(3, 3, 1);
    // Entity 1 repeats entity 0, and entity 2 lies within it from x = 1 to 2. Both go in one
    // group, so a single undo restores them.
    EXPECT_EQ(DeleteDuplicates(), (std::vector<int>{1, 2}));
    EXPECT_EQ(LastReport(), Text(0x9062) + "2" + Text(0x9063));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(Step(), 1); // asks again
    form.Undo();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(form.Entities[i].Deleted) << i;
}

TEST_F(DuplicateDeleteTest, OnlyTheCurrentLayerOfTheCurrentPageTakesPart) {
    form.AddSymbol(0, 0, 0, 1, "A.lvs", true), form.AddSymbol(0, 0, 0, 1, "a.lvs", true);
    form.AddSymbol(5, 0, 0, 1, "B.lvs", true), form.AddSymbol(5, 0, 0, 1, "B.lvs", true);
    Line(0, 0, 10, 0), Line(0, 0, 10, 0), Line(0, 0, 10, 0);
    // Of the four equal lines, 4 is on another layer, 5 on another page and 7 already deleted,
    // which leaves 6 without a partner. Index 7 is in the result only because of the flag set
    // here.
    form.Entities[4].Layer = 1;
    form.Entities[5].Page = 1;
    Line(0, 0, 10, 0);
    form.Entities[7].Deleted = 1;
    EXPECT_EQ(DeleteDuplicates(), (std::vector<int>{3, 7})); // the symbols' names differ in case
}

TEST_F(DuplicateDeleteTest, WithoutDuplicatesNothingChangesAndNoAnswerAsksAgain) {
    Line(0, 0, 10, 0), Line(0, 1, 10, 1);
    EXPECT_TRUE(DeleteDuplicates().empty());
    EXPECT_EQ(LastReport(), Text(0x9064));
    EXPECT_EQ(form.UndoCount, 0);
    EXPECT_FALSE(form.Modified);

    // This repeats entity 0, so a deletion would show if the answer no were taken for yes.
    Line(0, 0, 10, 0);
    form.CommandEvent(evNo);
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(form.Entities[2].Deleted);
    form.CommandEvent(evPoint);
    EXPECT_EQ(Beeps(), 1);
}

} // namespace
} // namespace edit_test
