#include "edit/EditFixture.h"

#include <algorithm>

namespace {

using namespace test_support;

using edit_test::EditFixture;

// A window command has caught two lines and waits for its answer when Ctrl+X cuts one of them.
class CutWhileAskedTest : public EditFixture {
protected:
    // Whether a live line lies at g.
    bool LiveLineAt(const LineGeom& g) const {
        const std::vector<LineGeom> lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&g](const LineGeom& l) {
            return l.X1 == g.X1 && l.Y1 == g.Y1 && l.X2 == g.X2 && l.Y2 == g.Y2;
        });
    }
    // The entity indexes the undo records of the newest group name.
    std::vector<int> NewestGroup() const {
        std::vector<int> indexes;
        for (const UndoRecord& r : UndoRecords())
            if (r.Group == UndoGroups() - 1) indexes.push_back(r.Index);
        return indexes;
    }
};

TEST_F(CutWhileAskedTest, TheAnswerLeavesWhatWasCutMeanwhileAlone) {
    const struct {
        const char* name;
        int code;
        int answer;   // evYes, evNo, or evInput: the displacement (5, 0) typed
        bool changes; // the answer makes an undo group
    } cases[] = {
        {"area delete, yes", 7080, evYes, true}, {"area delete, no", 7080, evNo, false},
        {"range copy, yes", 8180, evYes, true},  {"range copy, no", 8180, evNo, false},
        {"stretch", 8150, evInput, true},
    };
    const LineGeom cutLine{0, 5, 10, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.NewDrawing("/drawings/Part.lv1");
        form.Refresh(false);
        Line(0, 0, 10, 0);
        const int cut = Line(cutLine.X1, cutLine.Y1, cutLine.X2, cutLine.Y2);
        form.Entities[cut].Trap = 1; // the cut takes the selection without asking
        form.Refresh(false);
        Start(c.code);
        Click(-1, -1);
        Click(11, 6);
        ASSERT_EQ(Step(), 3);

        Interrupt(ccClipCut);
        Pair(0, 0);
        ASSERT_EQ(Deleted(), std::vector<int>{cut});
        ASSERT_EQ(Step(), 3);
        const int groupsBefore = UndoGroups();
        if (c.answer == evInput)
            Pair(5, 0);
        else
            form.CommandEvent(c.answer);

        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(UndoGroups(), groupsBefore + (c.changes ? 1 : 0));
        EXPECT_TRUE(form.Entities[cut].Deleted);
        ExpectLine(form.Entities[cut].Geometry<LineGeom>(), cutLine.X1, cutLine.Y1, cutLine.X2, cutLine.Y2);
        EXPECT_FALSE(LiveLineAt(cutLine));
        EXPECT_TRUE(ScreenIsClean());
        if (!c.changes) continue;
        const std::vector<int> recorded = NewestGroup();
        EXPECT_FALSE(recorded.empty());
        EXPECT_EQ(std::count(recorded.begin(), recorded.end(), cut), 0);
        // Undoing the answer does not undo the cut.
        form.Undo();
        EXPECT_TRUE(form.Entities[cut].Deleted);
        EXPECT_FALSE(LiveLineAt(cutLine));
    }
}

} // namespace
