#include "ViewFixture.h"

#include "display/ScreenPixel.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

constexpr double Deg = std::numbers::pi / 180;

struct Box {
    double minX, minY, maxX, maxY;
};

class FitTest : public ViewTest {
protected:
    FitTest() {
        tgPage& page = view.Pages[0];
        page.PaperSize = 4;
        page.PaperDirection = 0;
        page.DrawScale = 1;
        page.FrameX = page.FrameY = 0;
    }

    // The view shows the box at 98 % of the view in its limiting direction, with its centre two pixels
    // above the view centre.
    void ExpectFitted(const Box& b) {
        const double w = b.maxX - b.minX, h = b.maxY - b.minY;
        const double cw = (view.ClipRight - view.ClipLeft) * 0.28, ch = view.ClipBottom * 0.28;
        EXPECT_NEAR(view.ViewScale, 0.98 * std::min(cw / w, ch / h), 1e-12 * view.ViewScale);
        double sx, sy;
        view.WorldToScreenExact((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, sx, sy);
        EXPECT_NEAR(sx, view.ViewCenterX, 1.0);
        EXPECT_NEAR(sy, view.ViewCenterY - 2, 1.0);
    }
};

TEST_F(FitTest, AnEmptyPageFramesItsPaper) {
    struct Paper {
        int code;
        double width, height;
    };
    const Paper papers[] = {
        {0, 1191.5, 843.5}, {1, 843.5, 596.5}, {2, 596.5, 422.5}, {3, 422.5, 299.5}, {4, 299.5, 212.5}};
    for (const Paper& p : papers) {
        for (double scale : {1.0, 2.0, 0.5}) {
            for (int direction : {0, 1}) {
                tgPage& page = view.Pages[0];
                page.PaperSize = static_cast<uint8_t>(p.code);
                page.DrawScale = scale;
                page.PaperDirection = static_cast<uint8_t>(direction);
                page.FrameX = -40;
                page.FrameY = 25;
                const double w = (direction ? p.height : p.width) / scale;
                const double h = (direction ? p.width : p.height) / scale;
                SCOPED_TRACE(testing::Message()
                             << "A" << p.code << " scale " << scale << " dir " << direction);
                view.FitToDrawing();
                ExpectFitted({-40, 25, -40 + w, 25 + h});
            }
        }
    }
    EXPECT_EQ(view.scaleShown, 30);
    EXPECT_EQ(view.directRefreshes, 0);
}

TEST_F(FitTest, A4LandscapeAtScaleOneIsLimitedByItsWidth) {
    view.FitToDrawing();
    // 299.5 x 212.5 in 800 x 601 pixels of 0.28 mm: the width limits.
    EXPECT_DOUBLE_EQ(view.ViewScale, 800 * 0.28 / 299.5 * 0.98);
    double left, top, right, bottom;
    view.WorldToScreen(0, 212.5, left, top);
    view.WorldToScreen(299.5, 0, right, bottom);
    EXPECT_NEAR(right - left, 0.98 * 800, 1.0);
    EXPECT_NEAR((left + right) / 2, 401, 1.0);
    EXPECT_NEAR((top + bottom) / 2, 299, 1.0);
}

TEST_F(FitTest, VisibleEntitiesOfTheCurrentPageGrowTheBox) {
    view.AddLine(0, 0, 1, -100, 50, 20, 60, false);
    view.AddCircle(0, 0, 1, 350, 100, 30, false); // reaches x 380
    view.AddPoint(0, 150, 260, false);            // above the paper
    view.FitToDrawing();
    ExpectFitted({-100, 0, 380, 260});
}

TEST_F(FitTest, ArcsAddOnlyTheExtremesTheirSweepPasses) {
    // Centre far right of the paper, so that the arc alone decides the right part of the box.
    view.AddArc(0, 0, 1, 500, 100, 50, 80 * Deg, 100 * Deg, false);
    view.FitToDrawing();
    ExpectFitted({0, 0, 500 + 50 * std::cos(80 * Deg), 212.5});

    view.NewDrawing("/drawings/B.lv1");
    view.Pages[0].PaperSize = 4;
    view.Pages[0].PaperDirection = 0;
    view.AddArc(0, 0, 1, 500, 100, 150, 10 * Deg, 350 * Deg, false); // top, left and bottom, not right
    view.FitToDrawing();
    ExpectFitted({0, -50, 500 + 150 * std::cos(10 * Deg), 250});
}

TEST_F(FitTest, EllipsesCountTheirFullFirstAxisEachWay) {
    view.AddEllipse(0, 0, 1, 400, 100, 0.3, 60, 20, 0, 2 * std::numbers::pi, false);
    view.FitToDrawing();
    ExpectFitted({0, 0, 460, 212.5});
}

TEST_F(FitTest, CurvesAndHatchesCountEveryPoint) {
    const tgPoint points[] = {{10, 10}, {320, -30}, {50, 100}};
    view.AddCurve(0, 0, 1, points, false, false);
    view.AddHatch(0, 0, 1, {{0, 0, -60, 5}, {1, 1, 2, 240}}, false);
    view.FitToDrawing();
    ExpectFitted({-60, -30, 320, 240});
}

TEST_F(FitTest, AnnotationsCountByTheirReferencePointOnly) {
    // A dimension whose text lies far away and whose measured points lie further still.
    view.AddLinearDim(0, 1, {350, 100}, {-500, -500}, {900, 900}, std::numbers::pi / 2, 0, 0, 0, false, false,
                      false, "100", "", "", false);
    view.AddNote(0, 100, 300, 0, 50, "ABCDEFGHIJKLMNOP", "", false, false);
    view.FitToDrawing();
    ExpectFitted({0, 0, 350, 300});
}

TEST_F(FitTest, HiddenDeletedAndOtherPageEntitiesAreLeftOut) {
    view.AddLayer("Hidden");
    view.CurLayer = 1;
    view.AddPoint(0, 1000, 1000, false);
    view.SetLayerVisible(1, false);
    view.CurLayer = 0;
    const int deleted = view.AddPoint(0, -1000, 0, false);
    view.Entities[deleted].Deleted = 1;
    view.AddPage("Other");
    view.CurPage = 1;
    view.AddPoint(0, 0, -1000, false);
    view.CurPage = 0;
    view.FitToDrawing();
    ExpectFitted({0, 0, 299.5, 212.5});
}

// Boxes no factor can show: wider than a double holds, of no size, or inside out.
TEST_F(FitTest, ABoxWithoutAUsableFactorKeepsTheView) {
    view.ViewScale = 2;
    view.ViewOffsetX = 5;
    view.AddLine(0, 0, 1, -1e308, 0, 1e308, 0, false); // 2e308 wide
    view.FitToDrawing();
    EXPECT_EQ(view.ViewScale, 2);
    EXPECT_EQ(view.ViewOffsetX, 5);
    view.Entities[0].Deleted = 1;

    // The paper inside out, so small that the factor overflows, or of no size.
    for (double drawScale : {-1.0, 1e308, double(INFINITY)}) {
        view.Pages[0].DrawScale = drawScale;
        view.FitToDrawing();
        EXPECT_EQ(view.ViewScale, 2) << drawScale;
    }
}

TEST_F(FitTest, AViewWithoutAreaKeepsItsView) {
    view.FormResize(0, 0);
    view.ViewScale = 2;
    view.FitToDrawing();
    EXPECT_EQ(view.ViewScale, 2);
    EXPECT_TRUE(std::isfinite(view.ViewScale));
}

} // namespace
