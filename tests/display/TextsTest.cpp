/*
 * Checks how a view draws its texts, note texts and labels, in two ways. The tests on TextTest
 * have a recording canvas write down the drawing calls and compare them as strings, while those on
 * TextPixelTest paint into an image and look at its pixels. In both, a world position, angle and
 * height pass through the view's zoom and offset and become a font, a text colour, a brush and
 * TextOut calls, or a plain box. Recorded calls pile up until Take hands them out and empties the
 * record, so a Take before the tested text drops the calls of the set-up.
 */
#include "CanvasFixture.h"

#include "platform/Codec.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// The view takes text as CP932 bytes, in which a kanji counts as two and a Latin letter as one, so
// literals with Japanese characters have to be converted first.
std::string Sjis(const char* utf8) {
    return Codec::Utf8ToCp932(utf8);
}

// The positions of the recorded TextOut calls.
std::vector<QPoint> TextPositions(const Calls& calls) {
    std::vector<QPoint> points;
    for (const std::string& call : calls) {
        int x, y;
        // Other calls fail at the literal word and give no conversions, so they drop out. The
        // points keep the order in which the pieces were drawn.
        if (std::sscanf(call.c_str(), "TextOut %d %d", &x, &y) == 2) points.emplace_back(x, y);
    }
    return points;
}

class TextTest : public RecordingViewTest {
protected:
    TextTest() { view.SetPen(1, ltSolid, 1); }

    // The SetFont call's pixel height, or 0 when the text was drawn as its box.
    int FontHeight(const Calls& calls) {
        for (const std::string& call : calls) {
            if (call.rfind("SetFont ", 0) != 0) continue;
            // The face name holds spaces itself, so the numbers are found from the back: in
            // "SetFont Noto Sans Mono CJK JP 40 2700" the last space precedes the escapement and
            // the one before it precedes 40, where stoi stops at the next space.
            const size_t end = call.rfind(' ');
            return std::stoi(call.substr(call.rfind(' ', end - 1) + 1));
        }
        return 0;
    }
};

// The pixel height is height * DimScale * ViewScale / 0.28, rounded: 3.5 at scale 0.3 gives 3.75,
// which becomes 4 and is still a font, while 3.125 falls below the limit. At the upper end 2.8 at
// scale 100 gives exactly 1000, and 2.81 gives about 1003.6, so the box takes over.
TEST_F(TextTest, FontsAreUsedFromFourToAThousandPixels) {
    struct Case {
        double viewScale, dimScale, height;
        int pixels; // 0: the outline box
    };
    const Case cases[] = {{1, 1, 3.5, 13},     // 12.5 px
                          {0.3, 1, 3.5, 4},    // 3.75 px
                          {0.25, 1, 3.5, 0},   // 3.125 px
                          {0.25, 2, 3.5, 6},   // the dimension scale enlarges texts
                          {100, 1, 2.8, 1000}, // 1000 px
                          {100, 1, 2.81, 0}};
    for (const Case& c : cases) {
        view.ViewScale = c.viewScale;
        view.Pages[0].DimScale = c.dimScale;
        Take();
        EXPECT_TRUE(view.DrawBufText(0, 0, 0, c.height, "AB", false));
        const Calls calls = Take();
        EXPECT_EQ(FontHeight(calls), c.pixels) << c.viewScale << " " << c.height;
        EXPECT_EQ(Count(calls, "TextOut"), c.pixels ? 1 : 0) << c.viewScale << " " << c.height;
        // The box's sides wholly outside the view are left out.
        EXPECT_EQ(Count(calls, "LineTo") > 0, c.pixels == 0) << c.viewScale << " " << c.height;
    }
}

TEST_F(TextTest, TheFontRecordCarriesFaceHeightAndEscapement) {
    view.ViewScale = 0.28; // 1 pixel per unit
    Take();
    // Escapement is in tenths of a degree and kept positive, so -90 degrees is recorded as 2700.
    // The position is 100.5 + 20 = 120.5 across and 100.5 + 30 = 130.5 down, each with a half
    // added before truncation: 121 and 131.
    view.DrawBufText(20, -30, -pi / 2, 40, "AB", false);
    EXPECT_EQ(Take(), (Calls{"SetFont Noto Sans Mono CJK JP 40 2700", "SetTextColor 0000ff",
                             "SetBrush hollow", "TextOut 121 131 AB"}));
    view.DrawBufText(20, -30, pi / 6, 40, "AB", false);
    EXPECT_EQ(Take()[0], "SetFont Noto Sans Mono CJK JP 40 300");
}

TEST_F(TextTest, NotesUseTheirOwnFontOrTheSettingsFont) {
    Take();
    // The note's font name goes in as CP932, and the canvas receives the face that stands in for
    // it. SetFont is the first call recorded for a text, hence index 0.
    view.DrawNoteText(0, 0, 0, 20, "AB", Sjis("ＭＳ 明朝"), false);
    EXPECT_EQ(Take()[0], "SetFont Noto Serif CJK JP 20 0");
    view.DrawNoteText(0, 0, 0, 20, "AB", "", false);
    EXPECT_EQ(Take()[0], "SetFont Noto Sans Mono CJK JP 20 0");
}

TEST_F(TextTest, SixBytesAreOnePieceAndSevenAreLaidOutPerCharacter) {
    view.ViewScale = 1; // 1.79 pixels of advance per byte and unit of height
    Take();
    view.DrawBufText(0, 0, 0, 10, "ABCDEF", false);
    EXPECT_EQ(Count(Take(), "TextOut"), 1);
    // The limit goes by bytes, not by characters, so these four bytes stay one piece.
    view.DrawBufText(0, 0, 0, 10, Sjis("国国"), false); // four bytes, two characters
    EXPECT_EQ(Count(Take(), "TextOut"), 1);

    // A B 国 C D 本: singles advance 17.9 pixels, double-byte characters 35.8, from x 100.5.
    view.DrawBufText(0, 0, 0, 10, Sjis("AB国CD本"), false);
    const Calls calls = Take();
    ASSERT_EQ(Count(calls, "TextOut"), 6);
    std::vector<int> xs;
    for (const QPoint& p : TextPositions(calls)) xs.push_back(p.x());
    const double d = 17.9;
    std::vector<int> expected;
    double x = 100.5;
    // The expected position is summed unrounded and rounded only for the comparison, because
    // adding up rounded advances would drift. The sum gives 101, 118, 136, 172, 190 and 208, with
    // the wider steps after the two-byte characters.
    for (double advance : {d, d, 2 * d, d, d, 2 * d}) {
        expected.push_back(int(x + 0.5));
        x += advance;
    }
    EXPECT_EQ(xs, expected);
    // The recorder shows the piece as UTF-8 although it was passed in as CP932.
    EXPECT_EQ(calls.back(), "TextOut " + std::to_string(expected.back()) + " 101 本");
}

TEST_F(TextTest, LaidOutTextsFollowTheirAngle) {
    view.ViewScale = 1;
    // An offset is the wanted pixel of the origin minus the view centre.
    view.ViewOffsetX = 300 - view.ViewCenterX; // origin at (300, 300)
    view.ViewOffsetY = 300 - view.ViewCenterY;
    Take();
    view.DrawBufText(0, 0, pi / 2, 10, "ABCDEFG", false);
    const std::vector<QPoint> points = TextPositions(Take());
    ASSERT_EQ(points.size(), 7u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x(), 301);
        // At 90 degrees the text climbs the screen, so x stays put and y falls by one advance per
        // byte: 301, 283 (from 283.1), 265 and so on.
        EXPECT_EQ(points[i].y(), int(300.5 - i * 17.9 + 0.5)) << i; // rounded once more
    }
}

TEST_F(TextTest, ErasingPaintsTheCellInTheBackgroundColour) {
    view.SetPen(pcScreen, ltSolid, 1);
    Take();
    view.DrawBufText(0, 0, 0, 20, "AB", false);
    // The brush follows SetFont and SetTextColor, so it is the third call. With the pcScreen pen
    // it is filled, so that the cell covers what was there; with other pens it is hollow.
    EXPECT_EQ(Take()[2], "SetBrush fae6e6");
    view.SetPen(pcHit, ltSolid, 1);
    Take();
    view.DrawBufText(0, 0, 0, 20, "AB", false);
    EXPECT_EQ(Take()[2], "SetBrush hollow");
}

TEST_F(TextTest, NotXorTextsAreAlwaysTheirOutlineBox) {
    canvas.SetPenMode(PenMode::NotXor);
    view.SetPen(pcXor, ltSolid, 2);
    Take();
    // Four bytes at half the height each make the box 40 wide. Its four sides are recorded as
    // separate MoveTo and LineTo pairs, with a pen of width 1 although SetPen asked for 2.
    EXPECT_TRUE(view.DrawBufText(0, 0, 0, 20, "ABCD", false)); // 20 x 40 pixels from (100.5, 100.5)
    EXPECT_EQ(Take(), (Calls{"SetPen b469ff 1 Solid", "MoveTo 100 100", "LineTo 100 80", "MoveTo 100 80",
                             "LineTo 140 80", "MoveTo 140 80", "LineTo 140 100", "MoveTo 140 100",
                             "LineTo 100 100"}));
}

TEST_F(TextTest, TextsWhollyBeyondOneEdgeOrEmptyDrawNothing) {
    Take();
    EXPECT_FALSE(view.DrawBufText(0, 0, 0, 20, "", false));
    // The result tells whether anything was drawn: a cell that lies entirely past one edge gives
    // false and leaves no calls behind.
    EXPECT_FALSE(view.DrawBufText(-200, 0, 0, 20, "ABCD", false)); // x -99.5 .. -59.5
    EXPECT_FALSE(view.DrawBufText(0, 130, 0, 20, "ABCD", false));  // above the view
    EXPECT_TRUE(Take().empty());
    // This cell runs from x -19.5 to 20.5, so it must be drawn although its base point is outside.
    EXPECT_TRUE(view.DrawBufText(-120, 0, 0, 20, "ABCD", false)); // straddles the left edge
    EXPECT_EQ(Count(Take(), "TextOut"), 1);
}

TEST_F(TextTest, LabelsKeepTheirPixelSizeAndSitBesideThePoint) {
    view.ViewScale = 5;
    Take();
    view.DrawLabel(10, -10, 12, pcHit, "12");
    // Zoom moves the point but not the size: 50 / 0.28 is about 178.6, which puts the point at
    // pixel 279 both ways. The label is then shifted 3 pixels right and 3 up, to 282 and 276, and
    // its height stays 12.
    const int x = int(100.5 + 10 * 5 / 0.28), y = int(100.5 + 10 * 5 / 0.28);
    EXPECT_EQ(Take(), (Calls{"SetFont Noto Sans Mono CJK JP 12 0", "SetTextColor 00d7ff", "SetBrush hollow",
                             "TextOut " + std::to_string(x + 3) + " " + std::to_string(y - 3) + " 12"}));
    view.DrawLabel(-30, 0, 12, pcHit, "13"); // left of the view
    EXPECT_TRUE(Take().empty());
}

// Pixel tests: one world unit is one pixel, the text's base point lies at (200, 300).
class TextPixelTest : public PixelViewTest {
protected:
    TextPixelTest() {
        // Must come before the drawing, since the cell limits in these tests are counted from this
        // origin.
        OnePixelPerUnit(200, 300);
        view.SetPen(3, ltSolid, 1);
    }
};

TEST_F(TextPixelTest, FullWidthCharactersFillTheirCellHeight) {
    ASSERT_TRUE(view.DrawBufText(0, 0, 0, 100, Sjis("国国"), false)); // cell 100 x 200 from (201, 301)
    const std::vector<QPoint> inked = Inked();
    ASSERT_FALSE(inked.empty());
    // The start values lie outside the expected cell on the opposite side, so the first inked
    // pixel replaces them all.
    int top = 1000, bottom = 0, left = 1000, right = 0;
    for (const QPoint& p : inked) {
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
        left = std::min(left, p.x()), right = std::max(right, p.x());
        EXPECT_EQ(Painted().pixel(p), qRgb(0, 0, 255)) << "no antialiasing";
    }
    EXPECT_GE(top, 201);
    EXPECT_LE(bottom, 301);
    EXPECT_GE(left, 201);
    EXPECT_LE(right, 401);
    EXPECT_GE(bottom - top, 80); // the ink of a full-width character is most of the cell
    EXPECT_GE(right - left, 160);
}

TEST_F(TextPixelTest, TurnedTextsStayInTheirTurnedCell) {
    for (double degrees : {90.0, 30.0, -45.0}) {
        // A fresh canvas is needed for each angle, or ink of the previous one would count. The old
        // canvas is released before its image is refilled, and the view must be given the new
        // pointer because the one it holds is no longer valid.
        canvas.reset();
        image.fill(Qt::white);
        canvas = std::make_unique<ImageCanvas>(image);
        view.DrawCanvas = canvas.get();
        const double a = degrees * pi / 180;
        ASSERT_TRUE(view.DrawBufText(0, 0, a, 60, Sjis("国A"), false)); // cell 60 x 90
        const std::vector<QPoint> inked = Inked();
        ASSERT_GT(inked.size(), 50u) << degrees;
        double farthest = 0;
        for (const QPoint& p : inked) {
            // Into the cell's frame: along the base line and up from it.
            const double dx = p.x() + 0.5 - 201, dy = 301 - (p.y() + 0.5);
            // Turns the offset from the base point back by the text's angle. At 90 degrees along
            // is dy and up is -dx, so pixel (181, 241) comes out 59.5 along and 19.5 up, inside
            // the 90 by 60 cell. The limits below allow 2 pixels of rounding.
            const double along = dx * std::cos(a) + dy * std::sin(a),
                         up = -dx * std::sin(a) + dy * std::cos(a);
            EXPECT_GE(along, -2) << degrees;
            EXPECT_LE(along, 92) << degrees;
            EXPECT_GE(up, -2) << degrees;
            EXPECT_LE(up, 62) << degrees;
            farthest = std::max(farthest, along);
        }
        // The second character starts 60 along, so ink past 70 shows that it was placed after the
        // first and not on top of it.
        EXPECT_GE(farthest, 70) << degrees; // the text runs along the turned base line
    }
}

TEST_F(TextPixelTest, OutlineBoxesFrameTheCell) {
    canvas->SetPenMode(PenMode::NotXor);
    ASSERT_TRUE(view.DrawBufText(0, 0, 0, 100, "AB", false)); // 100 x 100 from (200, 300)
    const QImage& painted = Painted();
    for (int x = 200; x < 300; ++x) {
        EXPECT_NE(painted.pixel(x, 300), qRgb(255, 255, 255)) << x;
        EXPECT_NE(painted.pixel(x, 200), qRgb(255, 255, 255)) << x;
    }
    for (int y = 201; y < 300; ++y) EXPECT_NE(painted.pixel(300, y), qRgb(255, 255, 255)) << y;
    // One point inside the box and one just right of it, to show that neither is filled.
    EXPECT_EQ(painted.pixel(250, 250), qRgb(255, 255, 255));
    EXPECT_EQ(painted.pixel(301, 250), qRgb(255, 255, 255));
}

TEST_F(TextPixelTest, ErasingWipesTheWholeCell) {
    image.fill(Qt::red);
    view.SetPen(pcScreen, ltSolid, 1);
    ASSERT_TRUE(view.DrawBufText(0, 0, 0, 40, "AB", false)); // cell 40 x 40 from (201, 301)
    const QImage& painted = Painted();
    const QRgb screen = ImageCanvas::ToQColor(settings.ScreenColor).rgb();
    // The cell spans x 201 to 241 and y 261 to 301. The samples stay about 2 pixels clear of its
    // edges, where rounding could matter, and the two checks after the loop lie just right of it
    // and just above it.
    for (int y = 263; y < 299; y += 5)
        for (int x = 203; x < 239; x += 5) EXPECT_EQ(painted.pixel(x, y), screen) << x << "," << y;
    EXPECT_EQ(painted.pixel(245, 290), qRgb(255, 0, 0));
    EXPECT_EQ(painted.pixel(220, 255), qRgb(255, 0, 0));
}

TEST_F(TextPixelTest, OtherPensLeaveTheBackgroundAlone) {
    image.fill(Qt::red);
    // Dashes leave the corners of the cell free of ink, so the two sampled corners show the
    // background itself.
    ASSERT_TRUE(view.DrawBufText(0, 0, 0, 40, "--", false));
    const QImage& painted = Painted();
    EXPECT_EQ(painted.pixel(203, 297), qRgb(255, 0, 0));
    EXPECT_EQ(painted.pixel(235, 265), qRgb(255, 0, 0));
}

} // namespace
