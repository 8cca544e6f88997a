/*
 * Starts the attribute-changing commands by their numeric codes and checks what each one changes,
 * refuses and journals. A test sets the current colour, line type or width, starts a command, and
 * then picks an entity or answers yes or no, which is what makes the command act. Results are read
 * from the entities, the number of undo groups, the beeps and the message boxes. Commands that
 * change a whole group of entities must do so as a single undo step.
 */
#include "core/Program.h"
#include "edit/EditFixture.h"

#include <cstddef>
#include <cstring>
#include <functional>

namespace {

using namespace test_support;

using edit_test::EditFixture;

using std::numbers::pi;

// Adds makers for the kinds these commands treat differently, each returning the new entity's
// index. The makers journal nothing, so UndoGroups counts the commands' own steps alone.
class AttributeCommandsTest : public EditFixture {
protected:
    int Dimension() {
        return form.AddLinearDim(4, 1, {20, 10}, {0, 0}, {40, 0}, pi / 2, 0, 9, 9, false, false, false, "40",
                                 "", "", true);
    }
    // Placed at (0, 50), which is also the point where the slant test picks it.
    int Note() { return form.AddNote(4, 0, 50, 0, 3.5, "NOTE", "", false, true); }
    int LeaderNote() { return form.AddLeaderNote(4, 1, {30, 30}, {10, 10}, "A", 9, false, true); }
    int Curve() {
        const tgPoint points[] = {{0, 0}, {10, 10}, {20, 0}};
        return form.AddCurve(1, 0, 1, points, false, true);
    }
    int Hatch() { return form.AddHatch(1, 0, 1, {{0, 0, 10, 0}}, true); }
    // The texts of the boxes captioned as the program's own messages.
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const auto& box : ui.boxes)
            if (box.caption == Program::MsgCaption) texts.push_back(box.text);
        return texts;
    }
    // The line-type change to lineType and the thick width picks the entity.
    void ChangeLineType(int index, int lineType) {
        // The thick width is the mark of success: a solid dimension changed to solid keeps its
        // line type, and only its width turning to 3 shows that the command accepted it.
        attributes.CurLineType = lineType;
        attributes.CurLineWidth = 3;
        Start(7100);
        Pick(index, 0, 0);
    }
};

TEST_F(AttributeCommandsTest, TheLineTypeChangeRefusesWhatAKindCannotShow) {
    struct Case {
        const char* what;
        // Called after ClearDrawing, so that each case has its own entity; an index made while the
        // table is built would not survive the clearing.
        std::function<int()> make;
        int lineType;
        bool changed;
        int message; // 0: none
        // Independent of the message: a note only beeps, a dimension refused a dashed line beeps
        // and shows a box, and a curve refused the construction type only shows the box.
        int beeps;
    } cases[] = {
        {"a note, even to solid", [&] { return Note(); }, 0, false, 0, 1},
        {"a dimension to dashed", [&] { return Dimension(); }, 1, false, 0x7102, 1},
        {"a dimension to solid", [&] { return Dimension(); }, 0, true, 0, 0},
        {"a leader note to dotted", [&] { return LeaderNote(); }, 2, false, 0x7103, 1},
        {"a curve to a construction line", [&] { return Curve(); }, 6, false, 0x7104, 0},
        {"a hatching to a construction line", [&] { return Hatch(); }, 6, false, 0x7104, 0},
        {"a curve to dashed", [&] { return Curve(); }, 1, true, 0, 0},
        {"a line to a construction line", [&] { return Line(0, 0, 10, 0); }, 6, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing();
        ui.boxes.clear();
        ui.beeps = 0;
        const int index = c.make();
        const int groups = UndoGroups();
        form.Modified = false;
        ChangeLineType(index, c.lineType);
        EXPECT_EQ(form.Entities[index].LineWidth == 3, c.changed); // no kind here starts thick
        EXPECT_EQ(form.Modified, c.changed);
        EXPECT_EQ(UndoGroups(), groups + (c.changed ? 1 : 0));
        // Accepted or refused, the pick leaves the command at the same step.
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_EQ(Messages(), c.message ? std::vector<QString>{Text(c.message)} : std::vector<QString>{});
        if (c.changed) {
            EXPECT_EQ(form.Entities[index].LineType, c.lineType);
        }
    }
}

TEST_F(AttributeCommandsTest, ColourChangesRefuseTheAutomaticColour) {
    const int line = Line(0, 0, 10, 0);
    for (const int code : {7110, 7140}) {
        attributes.CurColor = -1;
        Start(code);
        Pick(line, 5, 0);
        // Set without starting the command again: the colour is read at each pick, so the second
        // pick succeeds where the first was refused.
        attributes.CurColor = 5;
        Pick(line, 5, 0);
    }
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x7112), Text(0x7142)}));
    EXPECT_EQ(form.Entities[line].Color, 5);
    // One group for each code, although the second command finds the line already in colour 5 and
    // writes the same colour again.
    EXPECT_EQ(UndoGroups(), 2);
    form.Undo();
    form.Undo();
    EXPECT_EQ(form.Entities[line].Color, 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(AttributeCommandsTest, GroupChangesTakeTheMatchesOfTheCurrentLayerAsOneUndoStep) {
    // The elements below each differ from this line in some respect that matters for matching: out
    // of view, construction type, dashed, a dimension, or on another layer.
    const int solid = Line(0, 0, 10, 0);
    const int offScreen = Line(0, 10, 10, 10);
    form.Entities[offScreen].InView = 0;
    const int construction = form.AddLine(1, ltConstruction, 1, 0, 20, 10, 20, true);
    const int dashed = form.AddLine(1, 1, 1, 0, 30, 10, 30, true);
    const int dimension = Dimension(); // colour 4, solid
    const int other = form.AddLayer("");
    // Made current just long enough for the next line to land on it.
    form.CurLayer = other;
    const int elsewhere = Line(0, 40, 10, 40);
    form.CurLayer = 0;
    form.SetLayerVisible(0, false); // the current layer counts even while hidden
    attributes.CurColor = 5;
    attributes.CurLineType = 0;

    // The cases share one drawing, each undone before the next. The first passes over the
    // dimension although it is solid, while the second takes it. The third goes by colour 1, so it
    // takes the dashed line too, but neither the dimension of colour 4 nor the construction line,
    // whose colour does match.
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<int> changed;
    } cases[] = {
        {"colour by the current line type",
         [&] { Start(7120), form.CommandEvent(evYes); },
         {solid, offScreen}},
        {"line type by the picked line type",
         [&] {
             attributes.CurLineType = 2;
             Start(7130);
             Pick(solid, 5, 0);
         },
         {solid, offScreen, dimension}},
        {"colour by the picked colour",
         [&] { Start(7140), Pick(dashed, 5, 30); },
         {solid, offScreen, dashed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<tgDrawBase> before(form.Entities.begin(), form.Entities.begin() + form.EntityCount);
        const int groups = UndoGroups();
        c.run();
        std::vector<int> changed;
        // Compares only the bytes ahead of Trap, so differences from that field onward do not
        // count as a change. Indexes are gathered in rising order, as the expected lists have
        // them.
        for (int i = 0; i < form.EntityCount; ++i)
            if (std::memcmp(&before[i], &form.Entities[i], offsetof(tgDrawBase, Trap)) != 0)
                changed.push_back(i);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(UndoGroups(), groups + 1);
        form.Undo();
        for (int i : c.changed) EXPECT_EQ(form.Entities[i].Color, before[i].Color);
        for (int i : c.changed) EXPECT_EQ(form.Entities[i].LineType, before[i].LineType);
        attributes.CurLineType = 0;
    }
    EXPECT_EQ(form.Entities[construction].Color, 1);
    EXPECT_EQ(form.Entities[elsewhere].Color, 1);

    // Nothing matches: nothing is journalled. The current line type is the picked one; no element is
    // drawn in the construction line type; the answer is no.
    const int groups = UndoGroups();
    Start(7130);
    Pick(solid, 5, 0);
    // The drawing does hold a line of this type, and the command must still pass it over.
    attributes.CurLineType = ltConstruction;
    Start(7120);
    form.CommandEvent(evYes);
    attributes.CurLineType = 0;
    Start(7120);
    form.CommandEvent(evNo);
    EXPECT_EQ(UndoGroups(), groups);
    EXPECT_EQ(form.Entities[solid].Color, 1);
}

TEST_F(AttributeCommandsTest, ColourByLineTypeWithTheAutomaticColourTakesTheAutomaticLineColour) {
    const int line = Line(0, 0, 10, 0);
    // The value that 7110 and 7140 refuse is accepted by 7120, which writes the configured colour,
    // 6 here, into the line instead of -1.
    attributes.CurColor = -1;
    settings.AutoPenLine = 6;
    Start(7120);
    form.CommandEvent(evYes);
    EXPECT_EQ(form.Entities[line].Color, 6);
}

TEST_F(AttributeCommandsTest, TextSlantFlipsTheFlagOfDimensionsAndNotesOnly) {
    const int note = Note();
    const int dimension = Dimension();
    const int arrow = form.AddArrow(4, 1, {0, 0}, {20, 20}, 9, true);
    Start(7150);
    // Arrows are not in the mask, so the later pick on one finds nothing to flip and beeps.
    EXPECT_EQ(form.PickMask, pmCurLayer | pmDim | pmNote);
    Pick(note, 0, 50);
    EXPECT_EQ(form.Entities[note].Geometry<NoteGeom>().Italic, 1);
    Pick(dimension, 20, 10);
    EXPECT_EQ(form.Entities[dimension].Geometry<LinearDimGeom>().Italic, 1);
    // The same note again: its flag goes from 0 to 1 and back to 0, and each flip is an undo step
    // of its own, which makes three with the dimension.
    Pick(note, 0, 50);
    EXPECT_EQ(form.Entities[note].Geometry<NoteGeom>().Italic, 0);
    EXPECT_EQ(UndoGroups(), 3);
    const tgDrawBase arrowBefore = form.Entities[arrow];
    Pick(arrow, 10, 10);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(std::memcmp(&arrowBefore, &form.Entities[arrow], sizeof arrowBefore), 0);
    EXPECT_EQ(UndoGroups(), 3);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
