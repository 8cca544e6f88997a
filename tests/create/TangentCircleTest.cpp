/*
 * Runs command 3010, which makes a circle of a given radius touching two elements, from the first
 * pick to the finished entity. Two elements are picked or snapped, then a radius is typed. Several
 * candidates are shown as marks until a free click chooses one, while a single candidate is
 * created at once and none brings a message. In each of these endings the command is back at its
 * first step.
 */
#include "create/CircleFrame.h"
#include "create/CommandFixture.h"

#include "document/Geometry.h"

#include <cmath>

namespace {

using namespace test_support;

class TangentCircle : public CommandFixture {
protected:
    // The live circles of the drawing from index `from` on.
    std::vector<ArcGeom> Circles(int from) const {
        // Starting at `from` lets a test leave out the circles it drew itself as input.
        std::vector<ArcGeom> circles;
        for (int i = from; i < form.EntityCount; ++i)
            if (!form.Entities[i].Deleted && form.Entities[i].Kind == ekCircle)
                circles.push_back(form.Entities[i].Geometry<ArcGeom>());
        return circles;
    }
    // The tangent circle's steps up to the radius: each element picked (its index) or, for -1, snapped
    // at the point given.
    void Touch(int element, tgPoint p) {
        if (element < 0)
            Snap(p.X, p.Y);
        else
            Pick(element, p.X, p.Y);
    }
};

TEST_F(TangentCircle, TwoCrossingLinesOfferFourCirclesAndTheClickChoosesTheAngle) {
    const int l1 = Line(-50, 0, 50, 0), l2 = Line(0, -50, 0, 50);
    // The radius used last is offered for repeating, hence the caption 7 below.
    SharedRadius = 7;
    Start(3010);
    EXPECT_EQ(LastPrompt(), 0x3011);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, 0);
    // A free click names no element, so it only beeps and the step stays.
    Click(5, 5);
    EXPECT_EQ(Beeps(), 1);
    Pick(l1, 20, 0);
    EXPECT_EQ(LastPrompt(), 0x3012);
    Pick(l2, 0, 20);
    EXPECT_EQ(LastPrompt(), 0x3013);
    EXPECT_EQ(form.PickMask, 0);
    EXPECT_EQ(form.InputFlags, ifValue);
    EXPECT_TRUE(form.repeatShown);
    EXPECT_EQ(form.repeatCaption, "7");
    // A refused radius leaves both the step and the shared radius as they were.
    Value(0.005); // too small for a circle
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(SharedRadius, 7);
    Value(-3); // the sign is dropped
    EXPECT_FALSE(form.repeatShown);
    EXPECT_EQ(SharedRadius, 3);
    EXPECT_EQ(MarkCount(), 4);
    EXPECT_EQ(LastPrompt(), 0x3015);
    EXPECT_EQ(form.InputFlags, ifFree);
    EXPECT_EQ(Step(), 4);
    // Only a free click may choose among the candidates, so a snapped point beeps and the four
    // marks stay.
    Snap(-4, 4);
    EXPECT_EQ(Beeps(), 3);
    // The candidates are centred at (±3, ±3), and the click is nearest to the one at (-3, 3).
    Click(-4, 4); // the upper left angle
    const std::vector<ArcGeom> made = Circles(2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0].CX, -3, 1e-9);
    EXPECT_NEAR(made[0].CY, 3, 1e-9);
    EXPECT_EQ(made[0].R, 3);
    // The two lines hold indexes 0 and 1, so the new circle is entity 2, in one undo group.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 2}}));
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TangentCircle, ASingleCandidateIsCreatedAtOnce) {
    const int left = Circle(0, 0, 1), right = Arc(4, 0, 1, 2, 3); // an arc counts as its full circle
    Start(3010);
    Pick(left, 1, 0);
    Pick(right, 3, 0);
    // The unit circles are 4 apart, so radius 1 fits only midway between them, with its centre 2
    // from both.
    Value(1);
    EXPECT_EQ(MarkCount(), 0);
    const std::vector<ArcGeom> made = Circles(2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0].CX, 2, 1e-9);
    EXPECT_NEAR(made[0].CY, 0, 1e-9);
    EXPECT_EQ(made[0].R, 1);
    EXPECT_EQ(made[0].End, FullTurn);
    EXPECT_EQ(form.Entities[2].Color, 3);
    EXPECT_EQ(form.Entities[2].LineWidth, 2);
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
}

TEST_F(TangentCircle, ASnappedPointInsideAPickedCircleGivesCirclesThroughItInsideTheCircle) {
    const int circle = Circle(10, 5, 4);
    Start(3010);
    Snap(12, 5);
    Pick(circle, 14, 5);
    Value(2);
    // The centres are (11, 5 ± √3), 2 away from both the point and the circle's centre.
    ASSERT_EQ(MarkCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const tgXorMark& m = form.XorMarks[i];
        EXPECT_EQ(m.Kind, 2);
        EXPECT_NEAR(Distance(m.P[0], m.P[1], 12, 5), 2, 1e-9);
        EXPECT_NEAR(Distance(m.P[0], m.P[1], 10, 5), 2, 1e-9); // touching from inside: 4 - 2
    }
}

TEST_F(TangentCircle, ElementsThatNoCircleOfTheRadiusTouchesGiveTheMessage) {
    const int point = Point(10, 0), farPoint = Point(0, 30);
    const int ellipse = Ellipse(0, 0, 10, 4);
    const int parallel1 = Line(-50, -20, 50, -20), parallel2 = Line(-50, -30, 50, -30);
    const int centred = Circle(40, 40, 5);
    struct Case {
        const char* what;
        int first, second;
        tgPoint snapped; // for an element of -1
        // The centre case reports two messages, the particular one first and then the general one.
        std::vector<int> messages;
    } cases[] = {
        {"two points 2R apart", point, -1, {20, 0}, {0x3014}},
        {"a point farther than 2R from a line", farPoint, parallel1, {}, {0x3014}},
        {"two parallel lines", parallel1, parallel2, {}, {0x3014}},
        {"an ellipse", ellipse, point, {}, {0x3014}},
        {"a point at the centre of the circle", -1, centred, {40, 40}, {0x3016, 0x3014}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, since the errors are compared as a whole list.
        ui.boxes.clear();
        const int before = form.EntityCount;
        Start(3010);
        Touch(c.first, c.snapped);
        Touch(c.second, c.snapped);
        // Radius 5 makes 2R = 10, exactly the gap between the two points and between the two
        // parallels. The far point is 50 from its line.
        Value(5);
        std::vector<QString> texts;
        for (int id : c.messages) texts.push_back(Text(id));
        EXPECT_EQ(Errors(), texts);
        EXPECT_EQ(form.EntityCount, before);
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(LastPrompt(), 0x3011);
    }
}

TEST_F(TangentCircle, ThePointAndLineSolversServeEitherOrderOfPicks) {
    const int line = Line(0, 0, 100, 0), point = Point(30, 10);
    for (const auto& [first, second] : {std::pair{line, point}, {point, line}}) {
        // Read anew in each round, because the first round has already added a circle.
        const int before = form.EntityCount;
        Start(3010);
        Pick(first, 0, 0);
        // The elements are told apart by index, so the pick position need not lie on them.
        Pick(second, 0, 0);
        Value(5); // touching: one centre, 5 above the line through the point
        ASSERT_EQ(form.EntityCount, before + 1);
        const auto c = form.Entities[before].Geometry<ArcGeom>();
        EXPECT_NEAR(c.CX, 30, 1e-9);
        EXPECT_NEAR(c.CY, 5, 1e-9);
    }
}

} // namespace
