#include "cam/path/CamGeometry.h"
#include "cam/path/ContourChain.h"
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
    // Draws the closed figure, chains it from its first element with `inside` on its left, and expects
    // every element kept, every joint closed and no point of an element moved further than `gap`.
    void ExpectClosedWithin(const std::vector<tgContourElm>& drawn, double gap, const tgPoint& inside);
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

// A line shorter than the gaps at its ends, closed onto the arcs beside it so that it runs backwards,
// leaves the chain; the arcs then meet where their circles cross, both on their course.
TEST_F(ContourChainTest, AnElementTheClosingRunsBackwardsLeavesTheChain) {
    const double pi = std::acos(-1.0);
    const int bottom = Line(-2.5004, 5 * std::cos(pi / 6) - 5, 2.5, 5 * std::cos(pi / 6) - 5);
    Arc(0, -5, 5, pi / 3, pi / 2);
    // 0.0002 long, drawn towards the arc at (-0.0004, 0) as the chain comes from there.
    Line(-0.0001, 0, -0.0003, 0);
    Arc(-0.0004, -5, 5, pi / 2, 2 * pi / 3);
    EXPECT_EQ(Chain(bottom, 0, -1), 20);
    ASSERT_EQ(form.ContourCount, 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(form.Contour[i].R, 5);
        EXPECT_EQ(form.Contour[i].CY, -5);
    }
    const tgPoint x{-0.0002, std::sqrt(25 - 0.0002 * 0.0002) - 5};
    EXPECT_LT(PointApart(ElementEnd(form.Contour[1]), x), 1e-9);
    EXPECT_LT(WidestJoint(), 1e-12);
}

// How far p lies from the element: from a line's segment, or an arc's span.
double OffDrawn(const tgContourElm& e, const tgPoint& p) {
    if (e.Kind == ckLine) {
        const double dx = e.X2 - e.X1, dy = e.Y2 - e.Y1;
        const double t = std::clamp(((p.X - e.X1) * dx + (p.Y - e.Y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(p.X - e.X1 - t * dx, p.Y - e.Y1 - t * dy);
    }
    const double a = std::atan2(p.Y - e.CY, p.X - e.CX);
    if (std::fmod(std::fmod(a - e.A1, 2 * M_PI) + 2 * M_PI, 2 * M_PI) <= e.A2 - e.A1)
        return std::fabs(std::hypot(p.X - e.CX, p.Y - e.CY) - e.R);
    const tgPoint s = OnCircle({e.CX, e.CY}, e.R, e.A1), t = OnCircle({e.CX, e.CY}, e.R, e.A2);
    return std::min(std::hypot(p.X - s.X, p.Y - s.Y), std::hypot(p.X - t.X, p.Y - t.Y));
}

// The farthest a point of either element lies from the other: how far the closing moved the drawn one.
double MovedFrom(const tgContourElm& drawn, const tgContourElm& now) {
    double farthest = 0;
    for (const auto& [from, to] : {std::pair{drawn, now}, std::pair{now, drawn}}) {
        constexpr int n = 4000;
        for (int i = 0; i <= n; ++i) {
            const double f = double(i) / n;
            const tgPoint p =
                from.Kind == ckLine
                    ? tgPoint{from.X1 + f * (from.X2 - from.X1), from.Y1 + f * (from.Y2 - from.Y1)}
                    : OnCircle({from.CX, from.CY}, from.R, from.A1 + f * (from.A2 - from.A1));
            farthest = std::max(farthest, OffDrawn(to, p));
        }
    }
    return farthest;
}

// The arc from a to b, counter-clockwise about a centre on the left of the chord a-b (clockwise: on its
// right) sweeping `sweep`; a line for no sweep.
tgContourElm Across(const tgPoint& a, const tgPoint& b, double sweep) {
    if (sweep == 0) return LineElm(a.X, a.Y, b.X, b.Y);
    const double chord = std::hypot(b.X - a.X, b.Y - a.Y), r = chord / 2 / std::sin(std::fabs(sweep) / 2);
    const double h = r * std::cos(sweep / 2) * (sweep > 0 ? 1 : -1);
    const tgPoint c{(a.X + b.X) / 2 - h * (b.Y - a.Y) / chord, (a.Y + b.Y) / 2 + h * (b.X - a.X) / chord};
    const double from = std::atan2((sweep > 0 ? a : b).Y - c.Y, (sweep > 0 ? a : b).X - c.X);
    return ArcElm(sweep > 0 ? ckCcwArc : ckCwArc, c.X, c.Y, r, from, from + std::fabs(sweep));
}

void ContourChainTest::ExpectClosedWithin(const std::vector<tgContourElm>& drawn, double gap,
                                          const tgPoint& inside) {
    for (int i = 0; i < form.EntityCount; ++i) form.Entities[i].Deleted = 1;
    std::vector<int> entities;
    for (const tgContourElm& e : drawn)
        entities.push_back(e.Kind == ckLine ? Line(e.X1, e.Y1, e.X2, e.Y2)
                                            : Arc(e.CX, e.CY, e.R, e.A1, e.A2));
    ASSERT_EQ(Chain(entities.front(), inside.X, inside.Y), 20);
    ASSERT_EQ(form.ContourCount, int(drawn.size()));
    // Arcs of hundreds of millimetres put their ends by their angles a few rounding units apart.
    EXPECT_LT(WidestJoint(), 1e-9);
    for (const tgContourElm& now : Contour()) {
        const size_t k = std::find(entities.begin(), entities.end(), now.EntityIndex) - entities.begin();
        ASSERT_LT(k, drawn.size());
        EXPECT_LE(MovedFrom(drawn[k], now), gap * 1.001 + 1e-9) << "element " << k;
    }
}

// Closed figures of two elements with one joint opened by up to the chaining tolerance, and a triangle:
// the chain closes the joint moving no point of either element further than the joint's gap.
TEST_F(ContourChainTest, ClosingAJointMovesNoPointFurtherThanItsGap) {
    const double pi = std::acos(-1.0), deg = pi / 180;
    int figures = 0;
    for (double sweep : {0.5, 1.0, 30.0, 90.0, 179.0, 180.0, 181.0, 270.0, 358.0, 359.0}) {
        // The long arc, counter-clockwise round the origin with its gap at the bottom, or at the top for
        // a short one, and the element across its chord: a line, an arc bulging away from the first, or a
        // shallow one bulging towards it.
        const double a0 = (-90 + (360 - sweep) / 2) * deg, a1 = a0 + sweep * deg;
        const tgPoint start = OnCircle({0, 0}, 10, a0), end = OnCircle({0, 0}, 10, a1);
        for (double across : {0.0, 2.0, 60.0, 180.0, -1.0}) {
            for (double gap : {1e-6, 1e-5, 1e-4, 4.9e-4}) {
                for (double direction : {0.0, 100.0, 225.0}) {
                    for (bool atEnd : {false, true}) {
                        SCOPED_TRACE(testing::Message() << "arc of " << sweep << " deg, across it " << across
                                                        << " deg, gap " << gap << " towards " << direction
                                                        << " deg, at its " << (atEnd ? "end" : "start"));
                        const tgPoint shift{gap * std::cos(direction * deg), gap * std::sin(direction * deg)};
                        const tgPoint from = atEnd ? end : tgPoint{end.X + shift.X, end.Y + shift.Y};
                        const tgPoint to = atEnd ? tgPoint{start.X + shift.X, start.Y + shift.Y} : start;
                        const std::vector<tgContourElm> drawn = {ArcElm(ckCcwArc, 0, 0, 10, a0, a1),
                                                                 Across(from, to, across * deg)};
                        ExpectClosedWithin(drawn, gap, {0, -3});
                        ++figures;
                    }
                }
            }
        }
    }
    for (double gap : {1e-6, 1e-4, 4.9e-4}) {
        SCOPED_TRACE(testing::Message() << "triangle, gap " << gap);
        ExpectClosedWithin({LineElm(0, 0, 10, 0), LineElm(10, 0, 5, 8), LineElm(5, 8 + gap, 0, 0)}, gap,
                           {5, 1});
    }
    EXPECT_EQ(figures, 1200);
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
