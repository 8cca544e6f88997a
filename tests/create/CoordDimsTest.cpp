/*
 * Checks command 5120, which labels a point with its x and y offsets from a chosen origin. The
 * origin is given once and then holds, while a point and a text position alternate until Escape
 * asks for the origin again. The two texts are read back from the newest dimension entity.
 */
#include "create/DimFixture.h"

#include <string>

namespace {

class CoordDims : public dimtests::DimFixture {
protected:
    CoordDimGeom LastDim() const { return Last().Geometry<CoordDimGeom>(); }
    std::string XText() const { return form.GetText(Last().Text3); }
    std::string YText() const { return form.GetText(Last().Text2); }
    // A point to measure and the click that places its texts.
    void Measure(double x, double y) {
        // The measured point has to be a snap, because a free click is refused at this step; the
        // text position has to be a free click.
        Snap(x, y);
        Click(x + 20, y + 10);
    }
};

TEST_F(CoordDims, OffsetsFromTheOriginKeepTheirZerosAndLineUp) {
    Start(5120);
    EXPECT_EQ(LastPrompt(), 0x5121);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Pair(0, 0);
    EXPECT_EQ(LastPrompt(), 0x5122);
    Snap(112.5, -3);
    EXPECT_EQ(LastPrompt(), 0x5123);
    EXPECT_EQ(form.PickMask, pmEmptyClick);
    EXPECT_EQ(form.InputFlags, 0);
    Click(130, 20);

    ASSERT_EQ(form.EntityCount, 1);
    EXPECT_EQ(Last().Kind, ekCoordDim);
    EXPECT_EQ(Last().Color, 3);
    EXPECT_EQ(Last().Text1, -1);
    EXPECT_EQ(XText(), "X112.50");
    // The shorter number is padded on the left to the width of the longer, so 112.50 and -3.00
    // both take six characters.
    EXPECT_EQ(YText(), "Y -3.00");
    const CoordDimGeom g = LastDim();
    EXPECT_EQ(g.X, 112.5);
    EXPECT_EQ(g.Y, -3);
    EXPECT_EQ(g.TextX, 130);
    EXPECT_EQ(g.TextY, 20);
    EXPECT_EQ(g.Arrow, acOpen);
    EXPECT_EQ(g.Italic, 0);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_TRUE(ScreenIsClean());

    // The origin holds for the next point.
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(LastPrompt(), 0x5124);
    EXPECT_EQ(form.PickMask, 0x003F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Measure(-5, -12.25);
    EXPECT_EQ(XText(), "X -5.00");
    EXPECT_EQ(YText(), "Y-12.25");
    EXPECT_EQ(UndoGroups(), 2);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(CoordDims, TextsFollowTheRounding) {
    const int line = Line(10, 20, 50, 60);
    Start(5120);
    Pick(line, 12, 21); // the origin at the line's nearer end
    struct Case {
        int rounding;
        tgPoint p;
        const char *x, *y;
    } cases[] = {
        {0, {13.5, 19.6}, "X4", "Y0"},
        {3, {10.004, 19.9996}, "X0.004", "Y0.000"}, // rounded to zero without a sign
        {1, {-90, 20}, "X-100.0", "Y   0.0"},
    };
    // The origin is (10, 20). Offsets of 3.5 and -0.4 become 4 and 0 with no decimals, and -0.0004
    // becomes 0.000 with three. The command is not restarted between cases, so the rounding is
    // read anew for each dimension.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounding);
        command.Dimension.Rounding = c.rounding;
        Measure(c.p.X, c.p.Y);
        EXPECT_EQ(XText(), c.x);
        EXPECT_EQ(YText(), c.y);
    }
}

TEST_F(CoordDims, OnlyTheOriginMayBeAFreeClick) {
    Start(5120);
    Click(5, 5);
    EXPECT_EQ(Step(), 2);
    Click(7, 7);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 2);
    Pair(8, 9);
    Snap(1, 1); // the text point must be a free click
    EXPECT_EQ(Beeps(), 2);
    Click(30, 30);
    // Measured from the origin (5, 5), the typed point (8, 9) gives 3 and 4; the refused click at
    // (7, 7) left no trace.
    EXPECT_EQ(XText(), "X3.00");
    EXPECT_EQ(YText(), "Y4.00");

    Escape(); // the origin is asked for again
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x5121);
    Click(0, 0);
    Measure(8, 9);
    EXPECT_EQ(XText(), "X8.00");
}

} // namespace
