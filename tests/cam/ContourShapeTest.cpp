/*
 * Loads small contours into the form with SetContour and checks three things: where the contour
 * starts, what reversal does to it, and whether a point counts as inside. Both tests work on the
 * one contour held in the form, so each SetContour call replaces what the previous check left
 * there. Expected values come from plain geometry on unit-sized shapes.
 */
#include "cam/path/ContourShape.h"
#include "cam/CamFixture.h"

#include <cmath>

namespace cam_test {
namespace {

using namespace test_support;

class ContourShapeTest : public CamFixture {};

TEST_F(ContourShapeTest, ReversingTwiceRestoresTheContourAndItsStart) {
    SetContour({ArcElm(ckCcwArc, 0, 0, 1, 0, M_PI / 2), LineElm(0, 1, 0, 0)});
    // The mark is set on slot 0, which holds the arc. After reversal slot 0 holds the line, yet
    // the 7 is still read there.
    form.Contour[0].Mark = 7;
    double x = 0, y = 0;
    ContourStart(form, x, y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);

    ReverseContour(form);
    EXPECT_EQ(form.Contour[0].Kind, ckLine);
    EXPECT_EQ(form.Contour[1].Kind, ckCwArc);
    EXPECT_EQ(form.Contour[0].Mark, 7); // marks stay with their slots
    EXPECT_TRUE(Continuous(Contour()));

    // With a lone arc only its direction and start can change: the start moves from angle 0, (1,
    // 0), to angle pi/2, (0, 1).
    SetContour({ArcElm(ckCcwArc, 0, 0, 1, 0, M_PI / 2)});
    ReverseContour(form);
    ContourStart(form, x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    ReverseContour(form);
    EXPECT_EQ(form.Contour[0].Kind, ckCcwArc);
}

TEST_F(ContourShapeTest, InsideTest) {
    const std::vector<tgContourElm> square = {LineElm(0, 0, 1, 0), LineElm(1, 0, 1, 1), LineElm(1, 1, 0, 1),
                                              LineElm(0, 1, 0, 0)};
    // A diamond whose vertices lie straight above and below its centre.
    const std::vector<tgContourElm> diamond = {LineElm(0, -1, 1, 0), LineElm(1, 0, 0, 1),
                                               LineElm(0, 1, -1, 0), LineElm(-1, 0, 0, -1)};
    // A tall rectangle, 5000 high.
    const std::vector<tgContourElm> tall = {LineElm(0, 0, 1, 0), LineElm(1, 0, 1, 5000),
                                            LineElm(1, 5000, 0, 5000), LineElm(0, 5000, 0, 0)};
    // A disc of two half circles, and a half disc closed by its diameter.
    const std::vector<tgContourElm> disc = {ArcElm(ckCcwArc, 0, 0, 1, 0, M_PI),
                                            ArcElm(ckCcwArc, 0, 0, 1, M_PI, 2 * M_PI)};
    const std::vector<tgContourElm> half = {LineElm(-1, 0, 1, 0), ArcElm(ckCcwArc, 0, 0, 1, 0, M_PI)};
    struct Case {
        const std::vector<tgContourElm>* contour;
        double x, y;
        int inside;
    } cases[] = {
        {&square, 0.5, 0.5, 1}, {&square, 0.5, -0.5, 0}, {&square, 0.5, 2, 0},   {&square, 1, -0.5, 0},
        {&diamond, 0, -0.5, 1}, {&diamond, 0, -2, 0},    {&diamond, 0, 0.5, 1},  {&tall, 0.5, 1, 1},
        {&disc, 0, 0, 1},       {&disc, 0.5, -0.5, 1},   {&disc, 1, -2, 0},      {&disc, 0, -2, 0},
        {&half, 0, 0.5, 1},     {&half, 0, -0.5, 0},     {&half, 0.99, 0.05, 1},
    };
    // Several points share their x with a vertex, a vertical side or an arc's extreme, where
    // counting crossings straight up or down could count twice or miss. The point (0.99, 0.05) is
    // inside the half disc because the arc reaches about 0.141 at that x.
    for (const Case& c : cases) {
        SetContour(*c.contour);
        EXPECT_EQ(InContour(form, c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
}

} // namespace
} // namespace cam_test
