#include "cam/ContourChain.h"
#include "cam/CamFixture.h"
#include "display/PenCodes.h"

#include <cmath>

namespace cam_test {
namespace {

using namespace test_support;

class ContourChainTest : public CamFixture {
protected:
    // Picks the entity at (x, y) and chains as the first click does.
    int Chain(int entity, double x, double y) {
        EXPECT_EQ(PickContour(form, entity, x, y, false), 1);
        form.ContourState = 1;
        return ExtendContour(form);
    }
    std::vector<int> ChainEntities() const {
        std::vector<int> indexes;
        for (const tgContourElm& e : Contour()) indexes.push_back(e.EntityIndex);
        return indexes;
    }
    std::vector<int> Offered() const { return {Branches.begin(), Branches.begin() + BranchCount}; }
    // The largest distance from an element's end to the next one's start, round to the first.
    double WidestJoint() const {
        const std::vector<tgContourElm> c = Contour();
        double widest = 0;
        for (size_t i = 0; i < c.size(); ++i)
            widest = std::max(widest, PointApart(ElementEnd(c[i]), ElementStart(c[(i + 1) % c.size()])));
        return widest;
    }
    static double PointApart(const tgPoint& a, const tgPoint& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }
};

TEST_F(ContourChainTest, RectangleRunsWithThePointOnItsLeftAndCloses) {
    const int bottom = Line(0, 0, 10, 0), right = Line(10, 0, 10, 5), top = Line(10, 5, 0, 5),
              left = Line(0, 5, 0, 0);
    EXPECT_EQ(Chain(bottom, 5, 2), 20);
    EXPECT_EQ(ChainEntities(), (std::vector<int>{bottom, right, top, left}));
    EXPECT_EQ(form.ContourState, 0);
    EXPECT_TRUE(Continuous(Contour()));
    EXPECT_EQ(form.Contour[0].X1, 0);

    // From outside the rectangle runs clockwise.
    EXPECT_EQ(Chain(bottom, 5, -2), 20);
    EXPECT_EQ(ChainEntities(), (std::vector<int>{bottom, left, top, right}));
    EXPECT_EQ(form.Contour[0].X1, 10);
    EXPECT_TRUE(Continuous(Contour()));
}

TEST_F(ContourChainTest, EndsJoinOnlyWithinTheGapTolerance) {
    struct Case {
        double gap;
        int result, count;
    } cases[] = {{0.0004, 21, 2}, {0.0005, 21, 1}, {0.0, 21, 2}};
    for (const Case& c : cases) {
        form.NewDrawing("/drawings/Gap.lv1");
        const int first = Line(0, 0, 10, 0);
        Line(10 + c.gap, 0, 20, 0);
        EXPECT_EQ(Chain(first, 5, 1), c.result) << c.gap;
        EXPECT_EQ(form.ContourCount, c.count) << c.gap;
    }
}

TEST_F(ContourChainTest, TheContourRepairTakesItsOwnTolerance) {
    const int first = Line(0, 0, 10, 0);
    Line(10.05, 0, 20, 0);
    command.CommandCode = 9050;
    RepairTolerance = 0.1;
    EXPECT_EQ(Chain(first, 5, 1), 21);
    EXPECT_EQ(form.ContourCount, 2);
    command.CommandCode = 0;
}

TEST_F(ContourChainTest, ABranchIsOfferedAndTheClickChoosesTheNearerCandidate) {
    const int stem = Line(0, 0, 10, 0), up = Line(10, 0, 10, 10), down = Line(10, 0, 10, -10);
    const int back = Line(10, 10, 0, 0); // closes the chain through the upper branch
    EXPECT_EQ(Chain(stem, 5, 1), 22);
    EXPECT_EQ(form.ContourState, 2);
    EXPECT_EQ(LastPrompt(), 0x0902);
    EXPECT_EQ(Offered(), (std::vector<int>{up - 1, down - 1})); // into Routes, which lacks the stem
    EXPECT_TRUE(ShownInPen(10, 5, pcHit));
    EXPECT_TRUE(ShownInPen(10, -5, pcHit));
    EXPECT_TRUE(ShownInPen(5, 0, pcSeek));

    form.InputX = 9;
    form.InputY = 6;
    EXPECT_EQ(ExtendContour(form), 20);
    EXPECT_EQ(ChainEntities(), (std::vector<int>{stem, up, back}));
    // The branch passed by is never offered again, and shows in its own colour.
    EXPECT_LT(Routes[down - 1].Kind, 0);
    EXPECT_TRUE(ShownInPen(10, -5, form.Entities[down].Color));
}

TEST_F(ContourChainTest, OnEqualDistancesTheFirstCandidateWins) {
    const int stem = Line(0, 0, 10, 0), up = Line(10, 0, 10, 10);
    Line(10, 0, 10, -10);
    EXPECT_EQ(Chain(stem, 5, 1), 22);
    form.InputX = 12;
    form.InputY = 0;
    EXPECT_EQ(ExtendContour(form), 21);
    EXPECT_EQ(ChainEntities(), (std::vector<int>{stem, up}));
}

TEST_F(ContourChainTest, NineLinesFromTheFreeEndOfferTheFirstEight) {
    const int stem = Line(-10, 0, 0, 0);
    for (int i = 0; i < 9; ++i) Line(0, 0, 10 * std::cos(i * 0.3), 10 * std::sin(i * 0.3) + 1);
    EXPECT_EQ(Chain(stem, -5, 1), 22);
    EXPECT_EQ(BranchCount, 8);
    EXPECT_EQ(Offered(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GT(Routes[8].Kind, 0);
}

TEST_F(ContourChainTest, OnlyLinesAndArcsOfThePickedPageAndLayerJoin) {
    const int first = Line(0, 0, 10, 0);
    form.CurLayer = 1;
    Line(10, 0, 20, 0); // another layer
    form.CurLayer = 0;
    const int deleted = Line(10, 0, 20, 1);
    form.Entities[deleted].Deleted = 1;
    Circle(10, 5, 5);
    Ellipse(15, 0, 10, 4);
    EXPECT_EQ(Chain(first, 5, 1), 21);
    EXPECT_EQ(form.ContourCount, 1);
    EXPECT_TRUE(Routes.empty());
}

TEST_F(ContourChainTest, ArcsRunByTheSideOfThePointAndByTheEndTheChainArrivesAt) {
    const int arc = Arc(0, 0, 5, 0, M_PI / 2);
    EXPECT_EQ(Chain(arc, 1, 1), 21);
    EXPECT_EQ(form.Contour[0].Kind, ckCcwArc);
    EXPECT_EQ(Chain(arc, 5, 5), 21);
    EXPECT_EQ(form.Contour[0].Kind, ckCwArc);

    // A line arriving at the arc's end angle runs the arc clockwise.
    form.NewDrawing("/drawings/Arc.lv1");
    const int line = Line(-10, 5, 0, 5);
    Arc(0, 0, 5, 0, M_PI / 2);
    EXPECT_EQ(Chain(line, -5, 6), 21);
    ASSERT_EQ(form.ContourCount, 2);
    EXPECT_EQ(form.Contour[1].Kind, ckCwArc);
    EXPECT_TRUE(Continuous(Contour()));
    EXPECT_NEAR(ChainEnd.X, 5, 1e-9);
}

TEST_F(ContourChainTest, TheChainStopsAtTheElementLimitButClosesThere) {
    // Polygons of n sides on a circle: 9999 sides close at the limit, 10000 sides stop at it.
    for (const int sides : {ContourElementLimit, ContourElementLimit + 1}) {
        form.NewDrawing("/drawings/Limit.lv1");
        ui.boxes.clear();
        const double step = 2 * M_PI / sides;
        for (int i = 0; i < sides; ++i)
            form.AddLine(1, 0, 1, 100 * std::cos(i * step), 100 * std::sin(i * step),
                         100 * std::cos((i + 1) * step), 100 * std::sin((i + 1) * step), false);
        const int result = Chain(0, 0, 0);
        EXPECT_EQ(form.ContourCount, ContourElementLimit) << sides;
        if (sides == ContourElementLimit) {
            EXPECT_EQ(result, 20);
            EXPECT_TRUE(Errors().empty());
        } else {
            EXPECT_EQ(result, 9999);
            EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x0901)}));
        }
        EXPECT_EQ(form.ContourState, 0);
    }
}

TEST_F(ContourChainTest, TheStartPointSplitsElementZero) {
    const int bottom = Line(0, 0, 10, 0);
    Line(10, 0, 10, 5), Line(10, 5, 0, 5), Line(0, 5, 0, 0);
    ASSERT_EQ(Chain(bottom, 5, 2), 20);
    SetContourStart(form, 4, 1);
    ASSERT_EQ(form.ContourCount, 5);
    ExpectLine({form.Contour[0].X1, form.Contour[0].Y1, form.Contour[0].X2, form.Contour[0].Y2}, 4, 0, 10, 0);
    ExpectLine({form.Contour[4].X1, form.Contour[4].Y1, form.Contour[4].X2, form.Contour[4].Y2}, 0, 0, 4, 0);
    EXPECT_TRUE(Continuous(Contour()));
}

TEST_F(ContourChainTest, BesideAnEntity) {
    const int line = Line(0, 0, 10, 0), circle = Circle(0, 0, 5), arc = Arc(0, 0, 5, 0, M_PI / 2);
    EXPECT_TRUE(IsBesideEntity(form, line, 5, 3));
    EXPECT_FALSE(IsBesideEntity(form, line, 12, 3));
    EXPECT_FALSE(IsBesideEntity(form, circle, 5, 0));
    EXPECT_TRUE(IsBesideEntity(form, circle, 6, 0));
    EXPECT_TRUE(IsBesideEntity(form, arc, 3, 3));
    EXPECT_FALSE(IsBesideEntity(form, arc, -3, 3));
}

// A rounded rectangle whose right side lies a hair outside its fillets' ends: the chain closes every
// joint, the closing one too, and the contour starts where its first element does.
TEST_F(ContourChainTest, AChainedContourHasItsJointsClosed) {
    const double pi = std::acos(-1.0), gap = 1e-5;
    const int bottom = Line(5, 0, 15, 0);
    Arc(15, 5, 5, 1.5 * pi, 2 * pi);
    Line(20 + gap, 5, 20 + gap, 25);
    Arc(15, 25, 5, 0, pi / 2);
    Line(15, 30, 5, 30);
    Arc(5, 25, 5, pi / 2, pi);
    Line(0, 25, 0, 5 + gap);
    Arc(5, 5, 5, pi, 1.5 * pi);
    EXPECT_EQ(Chain(bottom, 10, 1), 20);
    ASSERT_EQ(form.ContourCount, 8);
    EXPECT_LT(WidestJoint(), 1e-12);
    for (const tgContourElm& e : Contour()) {
        if (e.Kind == ckCcwArc || e.Kind == ckCwArc) {
            EXPECT_EQ(e.R, 5);
        }
    }
}

// An arc shorter than the gaps at its ends, closed past its length, leaves the chain. Only an arc beside
// another arc moves: a line gives way to an arc, and a drawn line is longer than two gaps.
TEST_F(ContourChainTest, AnElementTheClosingRunsBackwardsLeavesTheChain) {
    const double pi = std::acos(-1.0);
    const int bottom = Line(-10, 0, -0.0003, 0);
    // 0.0002 long, about (0, 1) from x -0.0001 to 0.0001.
    Arc(0, 1, 1, -pi / 2 - 1e-4, -pi / 2 + 1e-4);
    // From S, a hair to its right; its circle, of radius 5, crosses the short arc's at X, 0.00015 left of
    // the short arc's middle, before the short arc begins.
    const tgPoint s{0.0003, 0.0001}, x{-0.00015, 1 - std::sqrt(1 - 0.00015 * 0.00015)};
    const double chord = PointApart(s, x), h = std::sqrt(25 - chord * chord / 4);
    const tgPoint c{(s.X + x.X) / 2 - h * (s.Y - x.Y) / chord, (s.Y + x.Y) / 2 + h * (s.X - x.X) / chord};
    const double a = std::atan2(s.Y - c.Y, s.X - c.X);
    Arc(c.X, c.Y, 5, a, a + 1);
    const tgPoint end{c.X + 5 * std::cos(a + 1), c.Y + 5 * std::sin(a + 1)};
    Line(end.X, end.Y, -10, 0);
    EXPECT_EQ(Chain(bottom, -5, 0.1), 20);
    ASSERT_EQ(form.ContourCount, 3);
    EXPECT_EQ(form.Contour[1].R, 5);
    EXPECT_LT(PointApart(ElementStart(form.Contour[1]), x), 1e-9);
    EXPECT_LT(WidestJoint(), 1e-12);
}

// The contour repair closes joints itself, in the drawing, and counts them: its chain keeps them open.
TEST_F(ContourChainTest, TheContourRepairChainsTheJointsAsDrawn) {
    const int first = Line(0, 0, 10, 0);
    Line(10, 0.05, 10, 10);
    Line(10, 10, 0, 10);
    Line(0, 10, 0, 0);
    command.CommandCode = 9050;
    RepairTolerance = 0.1;
    EXPECT_EQ(Chain(first, 5, 1), 20);
    EXPECT_NEAR(WidestJoint(), 0.05, 1e-12);
    command.CommandCode = 0;
}

} // namespace
} // namespace cam_test
