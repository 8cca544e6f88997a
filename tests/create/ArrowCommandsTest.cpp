/*
 * Checks the commands for arrow lines and leader notes, and the one that changes the arrow head of
 * an existing entity. The creating commands collect points step by step, refuse a point too near
 * the previous one and add the entity with the last input, taking head and slant from the
 * dimension settings. The head change works on several kinds of entity, each of which keeps its
 * arrow at a different place in the record, so that test compares raw bytes before and after.
 */
#include "create/CommandFixture.h"

#include "display/DrawBuf.h"

#include <cstring>
#include <string>

namespace {

using namespace test_support;

// The arrowed note commands with the arrow menu on item 5 (the filled circle) and the text colour of the
// settings.
class ArrowCommands : public CommandFixture {
protected:
    ArrowCommands() { command.Dimension.ArrowItem = 5; }

    const tgDrawBase& Last() const { return form.Entities[form.EntityCount - 1]; }
    ArrowGeom LastArrow() const { return Last().Geometry<ArrowGeom>(); }
    // The entity record's byte at offset, as the drawing file stores it.
    uint8_t RecordByte(int index, int offset) const {
        uint8_t bytes[sizeof(tgDrawBase)];
        std::memcpy(bytes, &form.Entities[index], sizeof bytes);
        return bytes[offset];
    }
};

void ExpectPoint(double x, double y, tgPoint expected) {
    EXPECT_NEAR(x, expected.X, 1e-12);
    EXPECT_NEAR(y, expected.Y, 1e-12);
}

TEST_F(ArrowCommands, ArrowLinesOfOneToThreeSegmentsHaveTheirHeadAtTheFirstPoint) {
    const struct {
        int code, hintId;
        std::vector<tgPoint> points;
        TEntityKind kind;
    } arrows[] = {
        {6020, 0x6020, {{0, 0}, {40, 0}}, ekArrow},
        {6030, 0x6030, {{0, 0}, {20, 20}, {40, 20}}, ekArrow2},
        {6040, 0x6040, {{0, 0}, {20, 20}, {40, 20}, {40, 60}}, ekArrow3},
    };
    for (const auto& a : arrows) {
        Start(a.code);
        for (size_t i = 0; i < a.points.size(); ++i) {
            // Prompts are numbered on from the hint, so 0x6020 asks for its points with 0x6021 and
            // 0x6022.
            EXPECT_EQ(LastPrompt(), a.hintId + 1 + int(i));
            EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
            Click(a.points[i].X, a.points[i].Y);
        }
        const tgDrawBase& e = Last();
        EXPECT_EQ(e.Kind, a.kind);
        EXPECT_EQ(e.Color, form.TextColor());
        EXPECT_EQ(e.LineWidth, 2);
        const ArrowGeom g = LastArrow();
        EXPECT_EQ(g.Arrow, acFilledCircle);
        ExpectPoint(g.TipX, g.TipY, a.points.front());
        // The last click is the tail, whatever the number of segments; the points between are the
        // knees in the order they were clicked.
        ExpectPoint(g.TailX, g.TailY, a.points.back());
        if (a.points.size() > 2) ExpectPoint(g.Knee1X, g.Knee1Y, a.points[1]);
        if (a.points.size() > 3) ExpectPoint(g.Knee2X, g.Knee2Y, a.points[2]);
        EXPECT_EQ(Step(), 1);
    }
    EXPECT_EQ(UndoGroups(), 3);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(ArrowCommands, EachSegmentIsAtLeastATenthLong) {
    Start(6020);
    Click(0, 0);
    Click(0.09, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(form.EntityCount, 0);
    // Exactly 0.1 is accepted, so the limit itself is allowed, and the refused click before it did
    // not lose the first point.
    Click(0, 0.1);
    EXPECT_EQ(form.EntityCount, 1);

    Start(6040);
    Click(0, 0);
    Click(30, 0);
    Click(30, 0.05); // from the previous point, not the first
    EXPECT_EQ(Beeps(), 2);
    Click(30, 20);
    // The same point again has length 0 and is refused, while the step keeps waiting for the last
    // point.
    Click(30, 20);
    EXPECT_EQ(Beeps(), 3);
    Click(0, 0); // back at the first point is allowed
    EXPECT_EQ(Last().Kind, ekArrow3);
}

TEST_F(ArrowCommands, ALeaderNoteTakesItsTextPointOnlyFromAClickOrATypedPair) {
    const int line = Line(0, -50, 40, -50);
    Start(6010);
    EXPECT_EQ(LastPrompt(), 0x6011);
    // The pick at (3, -49) yields the line's end (0, -50) as the tip, as checked below.
    Pick(line, 3, -49); // the line's nearer end
    EXPECT_EQ(LastPrompt(), 0x6012);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    EXPECT_EQ(form.InputFlags, ifPair);
    Snap(20, 20);
    EXPECT_EQ(Beeps(), 1);
    Pair(20, 30);
    EXPECT_EQ(LastPrompt(), 0x6013);
    EXPECT_EQ(form.inputMode, 1);
    // Emptied so that the list read next holds just the message for the empty text.
    ui.boxes.clear();
    Typed("");
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6014)}));
    // Set after the points were taken and still effective, so the slant is read when the note is
    // made, not when the command starts.
    command.Dimension.Slanted = true;
    Typed("R5");

    const tgDrawBase& e = Last();
    EXPECT_EQ(e.Kind, ekLeaderNote);
    EXPECT_EQ(form.GetText(e.Text1), "R5");
    const auto g = e.Geometry<LeaderNoteGeom>();
    ExpectPoint(g.TipX, g.TipY, {0, -50});
    ExpectPoint(g.TextX, g.TextY, {20, 30});
    EXPECT_EQ(g.Arrow, acFilledCircle);
    EXPECT_EQ(g.Italic, 1);
    // The line drawn first is entity 0, so the note is entity 1.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 1}}));
    EXPECT_TRUE(ScreenIsClean());
}

// The arrow byte of each arrowed kind, where the drawing file keeps it.
TEST_F(ArrowCommands, TheArrowHeadChangeWritesTheArrowByteOfEachKind) {
    const int leader = form.AddLeaderNote(2, 1, {0, 0}, {-20, -20}, "L", acOpen, false, true);
    const int arrow = form.AddArrow(2, 1, {40, 0}, {60, 0}, acOpen, true);
    const int arrow2 = form.AddArrow2(2, 1, {40, 20}, {60, 20}, {50, 30}, acOpen, true);
    const int arrow3 = form.AddArrow3(2, 1, {40, 40}, {60, 40}, {50, 50}, {45, 50}, acOpen, true);
    const int balloon = form.AddBalloon(2, 1, {-50, 50}, {-30, 30}, 5, "7", acOpen, true, true);
    const int note = form.AddNote(2, 0, 60, 0, 3.2, "N", {}, false, true);
    // Mark notes come only from drawing files.
    const int mark = form.NewEntity();
    // Filled in by hand, with -1 marking the two texts the note does not have.
    form.Entities[mark].Kind = ekMarkNote;
    form.Entities[mark].Color = 2;
    form.Entities[mark].Text1 = form.AddText("M");
    form.Entities[mark].Text2 = form.Entities[mark].Text3 = -1;
    form.Entities[mark].SetGeometry(MarkNoteGeom{-60, -40, -80, -60, -70, -40, 0, acOpen, 0, {}});
    form.Refresh(false);
    const struct {
        int index;
        int offset;
    } kinds[] = {{leader, 64}, {arrow, 96}, {arrow2, 96}, {arrow3, 96}, {mark, 81}, {balloon, 72}};
    // Each entity starts with an open arrow, so the byte has to change for the check to pass.
    for (const auto& k : kinds) {
        Start(6120);
        EXPECT_EQ(LastPrompt(), 0x6121);
        EXPECT_EQ(form.PickMask, pmNote | pmCurLayer);
        // Taken before the pick, because the command changes the record in place.
        const tgDrawBase before = form.Entities[k.index];
        Pick(k.index, 0, 0);
        EXPECT_EQ(RecordByte(k.index, k.offset), acFilledCircle) << int(before.Kind);
        // Nothing else of the record changes.
        tgDrawBase expected = before;
        reinterpret_cast<uint8_t*>(&expected)[k.offset] = acFilledCircle;
        // InView is taken over from the result, which leaves it out of the comparison.
        expected.InView = form.Entities[k.index].InView;
        EXPECT_EQ(std::memcmp(&expected, &form.Entities[k.index], sizeof expected), 0) << int(before.Kind);
        EXPECT_EQ(Step(), 1);
    }
    EXPECT_EQ(form.GetText(form.Entities[balloon].Text1), "7");
    EXPECT_EQ(form.Entities[balloon].Geometry<BalloonGeom>().Italic, 1);
    EXPECT_TRUE(ScreenIsClean());

    // Undo takes back the latest change, which is the balloon's because it stands last in the
    // table.
    form.Undo();
    EXPECT_EQ(RecordByte(balloon, 72), acOpen);

    // The command is still running after the Undo, so it needs no new start. A plain note has no
    // arrow and is refused with a message.
    Pick(note, 0, 60);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6122)}));
    EXPECT_EQ(Step(), 1);
}

} // namespace
