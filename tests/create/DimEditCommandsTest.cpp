/*
 * Exercises the commands that alter finished dimensions: 5150 moves a text, 5160 aligns texts to a
 * reference, 5170 centres the texts of the current layer and 5180 toggles an extension line.
 * Dimensions are added directly to the engine, changed through fixture events and read back from
 * their geometry records. The kind of dimension decides the outcome: linear and angle dimensions
 * follow different geometry, and radius dimensions are refused or left as they are by some
 * commands.
 */
#include "create/DimFixture.h"

#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// Dimensions made directly, then changed by the editing commands.
class DimEditCommands : public dimtests::DimFixture {
protected:
    // A horizontal dimension from (x1, y) to (x2, y), its text at t.
    int Horizontal(double x1, double x2, double y, tgPoint t, const std::string& text = "40") {
        return form.AddLinearDim(4, 1, t, {x1, y}, {x2, y}, pi / 2, 0, acOpen, acOpen, false, false, false,
                                 text, {}, {}, true);
    }
    // An angle dimension about c from start to end (radians), its text at t.
    int Angle(tgPoint c, double start, double end, tgPoint t) {
        return form.AddAngleDim(4, 1, t, c, start, end, 0, 0, acOpen, acOpen, false, false, false, "90", {},
                                {}, true);
    }
    // A radius dimension of the circle about (-150, -150).
    int Radius(tgPoint t) {
        return form.AddRadiusDim(4, 1, t, {-150, -150}, 10, 0, acOpen, true, false, "R10", {}, {}, true);
    }
    LinearDimGeom LinearOf(int index) const { return form.Entities[index].Geometry<LinearDimGeom>(); }
    AngleDimGeom AngleOf(int index) const { return form.Entities[index].Geometry<AngleDimGeom>(); }
    tgPoint TextAt(int index) const {
        // Reading any dimension as a PointGeom relies on its record beginning with the x and y of
        // the text point.
        const auto g = form.Entities[index].Geometry<PointGeom>();
        return {g.X, g.Y};
    }
    // Half the width of a text of `bytes` bytes.
    double HalfWidth(int bytes) const {
        // A byte is half the scaled text height wide, so half the text takes a quarter of that
        // height per byte. For the two bytes of "40" the result is half the scaled height.
        return bytes * 0.25 * form.Pages[form.CurPage].DimScale * form.TextHeight;
    }
};

TEST_F(DimEditCommands, MovingPutsTheTextAtTheClickOrCentresItWhereTheSwitchSays) {
    // Each case moves a dimension of its own, at its own height; clicks are given above it.
    struct Case {
        // The dimension spans x = 0 to 40, so its centre is 20. The text point is the text's left
        // end, which is why a centred text starts half its width before 20 wherever the click
        // lies.
        const char* what;
        bool centred, ctrl;
        tgPoint click;
        double expectedX; // the text's height is the click's
    } cases[] = {
        {"free", false, false, {70, 25}, 70},
        {"centred, clicked left of the line", true, false, {-30, 25}, 20 - HalfWidth(2)},
        {"centred, clicked in the middle", true, false, {20, 25}, 20 - HalfWidth(2)},
        {"centred, clicked right of it", true, false, {90, 25}, 20 - HalfWidth(2)},
        {"Ctrl held centres as well", false, true, {5, -15}, 20 - HalfWidth(2)},
    };
    // Steps of 110 keep the five dimensions apart and inside the view, which reaches about 300
    // units up and down: -240, -130, -20, 90 and 200.
    double height = -240;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int dim = Horizontal(0, 40, height, {3, height + 10});
        command.Dimension.Centred = c.centred;
        Start(5150);
        EXPECT_EQ(LastPrompt(), 0x5151);
        EXPECT_EQ(form.PickMask, pmDim | pmCurLayer);
        Pick(dim, 3, height + 10);
        EXPECT_EQ(LastPrompt(), 0x5152);
        EXPECT_EQ(form.SelIndex, dim);
        EXPECT_EQ(form.PickIndex, -1);
        EXPECT_EQ(Preview(), pkDimMove);
        EXPECT_EQ(form.PickMask, pmEmptyClick);
        Move(50, height + 20);
        // Ctrl goes down only after the pointer has moved, so its state at the click is what
        // counts.
        Ctrl(c.ctrl);
        Click(c.click.X, height + c.click.Y);
        // Released again so that the key does not centre the next case.
        Ctrl(false);
        EXPECT_NEAR(TextAt(dim).X, c.expectedX, 1e-9);
        EXPECT_NEAR(TextAt(dim).Y, height + c.click.Y, 1e-9);
        EXPECT_EQ(UndoRecords().back(), (UndoRecord{UndoGroups() - 1, uoChange, dim}));
        // The change record keeps an image of the entity from before the move, with the text still
        // at x = 3; undo depends on it.
        EXPECT_EQ(form.UndoList[form.UndoCount - 1].Image.Geometry<LinearDimGeom>().TextX, 3); // as it was
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(Preview(), pkNone);
        EXPECT_TRUE(ScreenIsClean());
        height += 110;
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(DimEditCommands, MovingCentresOnlyLinearAndAngleDimensions) {
    command.Dimension.Centred = true;
    const int angle = Angle({0, 0}, 0, pi / 2, {20, 0});
    const int radius = Radius({-120, -120});
    Start(5150);
    Pick(angle, 20, 0);
    Click(0, 30); // on the arc's end: the text goes to its middle at radius 30
    // The click sets only the radius, its distance of 30 from the vertex. The angle becomes the
    // middle of 0 and 90 degrees, which puts the text at about (21.2, 21.2), without the half
    // width a linear text is shifted by.
    EXPECT_NEAR(TextAt(angle).X, 30 * std::cos(pi / 4), 1e-9);
    EXPECT_NEAR(TextAt(angle).Y, 30 * std::sin(pi / 4), 1e-9);
    Pick(radius, -120, -120);
    Click(-170, -140);
    // A radius dimension ignores the switch and takes the click as it is.
    EXPECT_EQ(TextAt(radius).X, -170);
    EXPECT_EQ(TextAt(radius).Y, -140);

    // Only a dimension starts the move, only a click ends it.
    const int line = Line(100, -50, 110, -50);
    Pick(line, 105, -50);
    EXPECT_EQ(Step(), 1);
    Pick(radius, -170, -140);
    Snap(1, 1);
    EXPECT_EQ(Step(), 2);
    // One beep is for picking a plain line at the first step, the other for the snap where a free
    // click is due.
    EXPECT_EQ(Beeps(), 2);
    Escape();
    EXPECT_EQ(TextAt(radius).X, -170);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(DimEditCommands, TheExtensionLineOfTheNearerSideIsToggled) {
    // Linear clicks are compared along the dimension, where 20 is the middle of 0 to 40. Angle
    // clicks are compared by direction: (19, 3) lies at about 9 degrees, near the start of the
    // arc, and (2, 21) at about 85, near its end. A zero byte becomes 1, and a byte that is not
    // zero becomes 0.
    struct Case {
        const char* what;
        bool angular;
        tgPoint click;
        uint8_t hidden1Before, hidden2Before;
        uint8_t hidden1, hidden2;
    } cases[] = {
        {"near the first end", false, {2, 12}, 0, 0, 1, 0},
        {"near the second end", false, {39, 8}, 0, 0, 0, 1},
        {"exactly halfway: the second", false, {20, 30}, 0, 0, 0, 1},
        {"a hidden line shows again", false, {2, 12}, 1, 0, 0, 0},
        {"any other value shows it as well", false, {2, 12}, 7, 0, 0, 0},
        {"angle: near the start of the arc", true, {19, 3}, 0, 0, 1, 0},
        {"angle: near its end", true, {2, 21}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int dim = c.angular ? Angle({0, 0}, 0, pi / 2, {20 * std::cos(pi / 4), 20 * std::sin(pi / 4)})
                                  : Horizontal(0, 40, 0, {20, 10});
        tgDrawBase& e = form.Entities[dim];
        // Linear: bytes 91, 92; angle: 98, 99 of the record.
        uint8_t* hidden =
            e.Geom + (c.angular ? offsetof(AngleDimGeom, HideExt1) : offsetof(LinearDimGeom, HideExt1));
        // The flags are written straight into the entity's record, and the same pointer reads them
        // after the pick. That works because the command changes the entity in place and no entity
        // is added in between.
        hidden[0] = c.hidden1Before;
        hidden[1] = c.hidden2Before;
        Start(5180);
        EXPECT_EQ(LastPrompt(), 0x5181);
        Pick(dim, c.click.X, c.click.Y);
        EXPECT_EQ(hidden[0], c.hidden1);
        EXPECT_EQ(hidden[1], c.hidden2);
        EXPECT_EQ(UndoRecords().back(), (UndoRecord{UndoGroups() - 1, uoChange, dim}));
        EXPECT_EQ(Step(), 1);
    }

    const int radius = Radius({30, 30});
    // The command is back at its first step after the last case, so this pick needs no new start.
    // A radius dimension is answered with an error box, and no step is taken.
    Pick(radius, 30, 30);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x5182)});
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Beeps(), 1); // the error box's
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(DimEditCommands, AligningPutsTheTextsOnTheReferenceLineOrArc) {
    const int reference = Horizontal(0, 40, 0, {20, 30});
    const int target = Horizontal(50, 90, 0, {70, 12});
    const int slanted = form.AddLinearDim(4, 1, {0, 60}, {100, 0}, {110, 10}, pi / 4, 0, acOpen, acOpen,
                                          false, false, false, "14", {}, {}, true);
    Start(5160);
    EXPECT_EQ(LastPrompt(), 0x5161);
    Pick(reference, 20, 30);
    EXPECT_EQ(LastPrompt(), 0x5163);
    Pick(target, 70, 12);
    EXPECT_EQ(TextAt(target).X, 70);
    // The reference line passes through the reference's own text at y = 30, so the target keeps x
    // = 70 and only its height changes.
    EXPECT_EQ(TextAt(target).Y, 30);
    EXPECT_EQ(Step(), 2); // more targets may follow
    // A target of another direction keeps it, its text going onto the reference line all the same.
    Pick(slanted, 0, 60);
    EXPECT_NEAR(TextAt(slanted).X, 0, 1e-9);
    // The text drops from (0, 60) to its foot on the horizontal reference line, not along the
    // slanted dimension's own direction.
    EXPECT_NEAR(TextAt(slanted).Y, 30, 1e-9);
    EXPECT_EQ(LinearOf(slanted).Direction, pi / 4);
    // Every aligned target closes an undo group of its own, so they can be undone one by one.
    EXPECT_EQ(UndoGroups(), 2);

    const int angle = Angle({0, 0}, 0, pi / 2, {10, 10});
    Pick(angle, 10, 10);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0x5164)});
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(UndoGroups(), 2);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(DimEditCommands, AngleDimensionsAlignOnlyAboutTheSameVertex) {
    const int reference = Angle({0, 0}, 0, pi / 2, {0, 20});
    // The limit applies to the distance between the vertices: (0.005, 0.008) is 0.0094 away and
    // (0.0061, 0.008) is 0.0101 away. Taken axis by axis, both would pass.
    const int sameVertex = Angle({0.005, 0.008}, pi, 3 * pi / 2, {-5, -5});   // within 0.01
    const int otherVertex = Angle({0.0061, 0.008}, pi, 3 * pi / 2, {-5, -5}); // just beyond
    const int linear = Horizontal(0, 40, 0, {20, 30});
    const int radius = Radius({30, 30});
    Start(5160);
    Pick(radius, 30, 30);
    EXPECT_EQ(Step(), 1);
    Pick(reference, 0, 20);
    Pick(otherVertex, -5, -5);
    Pick(linear, 20, 30);
    Pick(sameVertex, -5, -5);
    // The reference's radius, measured from the reference's centre towards the old text point.
    EXPECT_NEAR(TextAt(sameVertex).X, -20 * std::cos(pi / 4), 1e-9);
    // The old text at (-5, -5) lies at 225 degrees from the reference's centre, and the reference
    // text is 20 away from it, which gives about (-14.1, -14.1).
    EXPECT_NEAR(TextAt(sameVertex).Y, -20 * std::sin(pi / 4), 1e-9);
    EXPECT_EQ(TextAt(otherVertex).X, -5);
    // In order: a radius dimension as reference, an angle dimension about another vertex, and a
    // linear target for an angle reference. The reference survives the last two, so the valid pick
    // after them still works.
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x5162), Text(0x5166), Text(0x5165)}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Beeps(), 3);
}

TEST_F(DimEditCommands, CentringAllMovesTheTextsInsideTheirLinesOfTheCurrentLayerAsOneStep) {
    const int inside = Horizontal(0, 40, 0, {5, 10});
    const int outside = Horizontal(0, 40, 20, {45, 30});
    const int arc = Angle({0, 0}, 0, pi / 2, {20, 2});
    const int beyondArc = Angle({0, 0}, 0, pi / 2, {-20, -2});
    const int radius = Radius({3, 3});
    const int deleted = Horizontal(0, 40, 40, {5, 50});
    form.Entities[deleted].Deleted = 1;
    form.AddLayer("");
    // A new dimension goes onto the layer current at that moment. Layer 0 must be current again
    // before the command runs, as that is the layer it works on.
    form.CurLayer = 1;
    const int otherLayer = Horizontal(0, 40, 60, {5, 70});
    form.CurLayer = 0;

    Start(5170);
    EXPECT_EQ(LastPrompt(), 0x5171);
    EXPECT_EQ(form.InputFlags, ifYesNo);
    // Answering no changes nothing and returns to the question, so yes can follow without a new
    // start.
    form.CommandEvent(evNo);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_EQ(Step(), 1);
    form.CommandEvent(evYes);

    EXPECT_NEAR(TextAt(inside).X, 20 - HalfWidth(2), 1e-9);
    // The text slides along its arc from about 6 degrees to 45 and keeps its distance of about
    // 20.1 from the vertex. The text of beyondArc lies at about 186 degrees, outside the arc, and
    // stays.
    const double r = std::hypot(20, 2); // the arc's radius stays
    EXPECT_NEAR(TextAt(arc).X, r * std::cos(pi / 4), 1e-9);
    EXPECT_NEAR(TextAt(arc).Y, r * std::sin(pi / 4), 1e-9);
    const std::pair<int, tgPoint> unchanged[] = {{outside, {45, 30}},
                                                 {beyondArc, {-20, -2}},
                                                 {radius, {3, 3}},
                                                 {deleted, {5, 50}},
                                                 {otherLayer, {5, 70}}};
    for (const auto& [index, at] : unchanged) {
        EXPECT_EQ(TextAt(index).X, at.X) << index;
        EXPECT_EQ(TextAt(index).Y, at.Y) << index;
    }
    // Both changes share group 0, and the five dimensions that stay have no record; a single undo
    // therefore restores both texts.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupChange, inside}, {0, uoGroupChange, arc}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);

    form.Undo();
    EXPECT_EQ(TextAt(inside).X, 5);
    EXPECT_EQ(TextAt(arc).X, 20);
}

} // namespace
