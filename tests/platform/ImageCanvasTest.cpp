/*
 * Draws lines, figures and texts into small images and checks the pixels that result. Some tests
 * compare single pixels with fixed colours, others compare two whole images that were drawn in
 * different ways and must be equal. Where a canvas stands in an inner block, it is destroyed
 * before the image is read. Colours given to the canvas hold red in the lowest byte, while qRgb
 * takes red first, so 0x0000FF is checked as qRgb(255, 0, 0).
 */
#include "platform/ImageCanvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh image with x from 0 to 63 and y from 0 to 47. The fill is needed because
// QImage leaves new pixels uninitialised.
QImage WhiteImage() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ImageCanvas, LineToLeavesTheEndPixelUnset) {
    struct Case {
        QPoint from, to;
    };
    // Rightwards, downwards, diagonal, and a slanted line that runs left and up, so the rule is
    // tied to the drawing direction and not to the larger coordinate.
    for (Case c :
         {Case{{5, 5}, {30, 5}}, Case{{5, 5}, {5, 30}}, Case{{5, 5}, {25, 25}}, Case{{40, 30}, {10, 20}}}) {
        QImage image = WhiteImage();
        {
            ImageCanvas canvas(image);
            canvas.SetPen(0x000000, 1, PenStyle::Solid);
            canvas.MoveTo(c.from.x(), c.from.y());
            canvas.LineTo(c.to.x(), c.to.y());
        }
        EXPECT_EQ(image.pixel(c.from), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(c.to), qRgb(255, 255, 255)) << c.to.x() << "," << c.to.y();
    }
}

TEST(ImageCanvas, OnePixelPatternsStartAtTheFirstPixelInEitherDirection) {
    struct Case {
        PenStyle style;
        const char* row; // the first 12 pixels of the line: '#' painted
    };
    // The patterns repeat after 3, 6, 9 and 12 pixels. DashDot is four on, two off, one on, two
    // off, so its last three marks here already belong to the second round.
    for (Case c : {Case{PenStyle::Dot, "#..#..#..#.."},
                   {PenStyle::Dash, "####..####.."},
                   {PenStyle::DashDot, "####..#..###"},
                   {PenStyle::DashDotDot, "####..#..#.."}}) {
        for (bool leftwards : {false, true}) {
            QImage image = WhiteImage();
            // Rightwards the line covers x 5 to 16, leftwards 40 down to 29, so both stay inside
            // the image.
            const int start = leftwards ? 40 : 5, step = leftwards ? -1 : 1;
            {
                ImageCanvas canvas(image);
                canvas.SetPen(0x000000, 1, c.style);
                canvas.MoveTo(start, 7);
                canvas.LineTo(start + 12 * step, 7);
            }
            std::string row;
            // Read in the direction of drawing: leftwards, i = 3 is x 37. The same string must
            // come out both ways.
            for (int i = 0; i < 12; ++i) row += image.pixel(start + i * step, 7) == qRgb(0, 0, 0) ? '#' : '.';
            EXPECT_EQ(row, c.row) << leftwards;
            // Pixel 12 would fall on a painted part of all four patterns (for DashDot, 12 - 9 = 3,
            // the end of a dash), so white here shows that the end is left out and not merely a
            // gap.
            EXPECT_EQ(image.pixel(start + 12 * step, 7), qRgb(255, 255, 255));
        }
    }
}

TEST(ImageCanvas, LinesDrawsEachLineAsMoveToAndLineTo) {
    // The second line starts where the first ends and the third stands apart, so both a shared
    // corner and a jump are covered.
    const std::vector<QLine> lines = {{2, 2, 30, 9}, {30, 9, 5, 40}, {50, 3, 50, 30}};
    for (PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
        for (int width : {1, 3}) {
            QImage batched = WhiteImage(), single = WhiteImage();
            {
                ImageCanvas canvas(batched);
                canvas.SetPen(0xFF0000, width, style);
                canvas.Lines(lines);
                // The batch must leave the pen at the end of its last line, as the single calls
                // do, or a following LineTo would start elsewhere.
                EXPECT_EQ(canvas.PenPosition(), QPoint(50, 30));
                ImageCanvas one(single);
                one.SetPen(0xFF0000, width, style);
                for (const QLine& line : lines) {
                    one.MoveTo(line.x1(), line.y1());
                    one.LineTo(line.x2(), line.y2());
                }
            }
            EXPECT_EQ(batched, single) << width;
        }
    }
}

// Boxes as wide as the screen positions go (+-2^30 pixels): their sizes no longer fit an int.
TEST(ImageCanvas, FiguresSpanningThePixelRangeFillTheImage) {
    // The width is 2^30 - (-2^30) = 2^31, one more than the largest 32-bit int.
    const int far = 1 << 30;
    for (int figure = 0; figure < 3; ++figure) {
        QImage image = WhiteImage();
        {
            ImageCanvas canvas(image);
            canvas.SetPen(0x000000, 3, PenStyle::Solid);
            canvas.SetBrush(0x0000FF, false);
            if (figure == 0)
                canvas.Rectangle(-far, -far, far, far);
            else if (figure == 1)
                canvas.Ellipse(-far, -far, far, far);
            else
                canvas.Polygon({{-far, -far}, {far, -far}, {far, far}, {-far, far}});
            // Corners more than the range of int apart (the sanitizers watch the arithmetic).
            canvas.Arc(-far, -far, far, far, far, -far, -far, far);
        }
        // The outlines lie about 2^30 pixels away, so the whole image is inside each figure and
        // must show only the red brush. The arc drawn last has no fill to show and must not
        // disturb it.
        for (QPoint p : {QPoint(0, 0), QPoint(63, 47), QPoint(30, 20)})
            EXPECT_EQ(image.pixel(p), qRgb(255, 0, 0)) << figure << " at " << p.x() << "," << p.y();
    }
}

TEST(ImageCanvas, FigureDrawnTwiceInNotXorLeavesTheImageUnchanged) {
    QImage image = WhiteImage();
    {
        ImageCanvas canvas(image);
        // Something is drawn first, so that the pixels to be restored are not all white.
        canvas.SetPen(0x0000FF, 1, PenStyle::Solid);
        canvas.MoveTo(0, 0);
        canvas.LineTo(63, 47);
        canvas.Ellipse(10, 10, 40, 30);
    }
    // A deep copy, so nothing the next canvas writes can reach it.
    const QImage before = image.copy();
    {
        ImageCanvas canvas(image);
        canvas.SetPenMode(PenMode::NotXor);
        canvas.SetPen(0x00FF00, 1, PenStyle::Solid);
        // NotXor turns a pixel d under pen p into not (d xor p), and doing it again gives d back.
        // Where figures of one pass cross, a pixel changes several times, but the second pass
        // repeats the same changes and the order does not matter.
        for (int pass = 0; pass < 2; ++pass) {
            canvas.MoveTo(2, 40);
            canvas.LineTo(60, 3);
            canvas.LineTo(50, 45);
            canvas.LineTo(2, 40);
            canvas.Rectangle(5, 5, 30, 20);
            canvas.Arc(20, 10, 50, 40, 50, 25, 20, 25);
            canvas.MoveTo(-1000000, 10); // far longer than the image
            canvas.LineTo(1000000, 12);
        }
    }
    EXPECT_EQ(image, before);
}

TEST(ImageCanvas, NotXorShowsOnWhiteInThePenColour) {
    QImage image = WhiteImage();
    {
        ImageCanvas canvas(image);
        canvas.SetPenMode(PenMode::NotXor);
        canvas.SetPen(0x0000FF, 1, PenStyle::Solid); // red
        canvas.MoveTo(1, 1);
        canvas.LineTo(10, 1);
    }
    // On white, not (white xor pen) is the pen colour itself, so red stays red.
    EXPECT_EQ(image.pixel(3, 1), qRgb(255, 0, 0));
}

TEST(ImageCanvas, UsesTheColourByteOrderOfTheSettings) {
    // The lowest byte 0x56 is red, 0x34 green and 0x12 blue.
    EXPECT_EQ(ImageCanvas::ToQColor(0x00123456), QColor(0x56, 0x34, 0x12));
}

} // namespace

// Upright texts are drawn from images kept per text, font and colour. They must give exactly the pixels
// of the text drawn directly, which is what a text over a filled cell of the background's colour shows.
TEST(ImageCanvas, KeptTextImagesGiveThePixelsOfTheTextDrawnDirectly) {
    struct Case {
        const char* face;
        int pixelHeight;
        bool italic;
        Color color;
        QString text;
    };
    const Case cases[] = {
        {"Noto Sans CJK JP", 14, false, 0x0000FF, QStringLiteral("M6 tap 12")},
        {"Noto Sans CJK JP", 9, true, 0x00A000, QStringLiteral("R5")},
        {"Noto Sans CJK JP", 23, false, 0x000000, QStringLiteral("寸法ｱｲ")},
        {"DejaVu Sans", 5, false, 0xFF0000, QStringLiteral("Ø10.5")},
    };
    for (const Case& c : cases) {
        FontSpec font;
        font.face = c.face;
        font.pixelHeight = c.pixelHeight;
        font.italic = c.italic;
        // Draws the same texts with a clear or a filled cell. The fill is white on a white ground,
        // so it may change how the text is drawn but not a single pixel of the result.
        auto draw = [&](bool fillCell) {
            QImage image(240, 120, QImage::Format_RGB32);
            image.fill(Qt::white);
            ImageCanvas canvas(image);
            canvas.SetFont(font);
            canvas.SetTextColor(c.color);
            canvas.SetBrush(0xFFFFFF, !fillCell);
            // Twice, so that the second comes from the kept image, and once in another colour; apart, since
            // a filled cell would cover a neighbour.
            canvas.TextOut(10, 30, c.text);
            canvas.TextOut(121, 30, c.text);
            // The text and font stay the same, so an image kept for the case's colour must not be
            // used again here.
            canvas.SetTextColor(0x808080);
            canvas.TextOut(10, 90, c.text);
            // Cut by the image's left, right and bottom edges.
            canvas.TextOut(-4, 60, c.text);
            canvas.TextOut(200, 60, c.text);
            canvas.TextOut(121, 125, c.text);
            return image;
        };
        EXPECT_EQ(draw(false), draw(true)) << c.face << " " << c.pixelHeight << " " << c.text.toStdString();
    }
}

// Small figures are copied from pixels kept per shape, pen and brush. An image the canvas cannot write
// directly is always painted by Qt, so both must show the same pixels wherever the figure is placed.
TEST(ImageCanvas, KeptFiguresGiveThePixelsOfTheFigurePaintedDirectly) {
    auto draw = [](QImage::Format format) {
        QImage image(120, 90, format);
        image.fill(Qt::white);
        ImageCanvas canvas(image);
        // Two places are well inside; the others lie at the left, right and bottom edges of the
        // 120 by 90 image, so figures are cut or fall outside. From x 118, the filled rectangle
        // starts at 122 and must leave no trace.
        const QPoint places[] = {{10, 10}, {47, 23}, {-1, 40}, {118, 60}, {60, 88}};
        for (const QPoint& p : places) {
            const int x = p.x(), y = p.y();
            for (int width : {1, 2, 3}) { // point marks
                canvas.SetPen(0x0000FF, width, PenStyle::Solid);
                canvas.Arc(x - 2, y - 2, x + 2, y + 2, x, y, x, y);
            }
            canvas.SetPen(0x008000, 1, PenStyle::Solid);
            canvas.SetBrush(0xC0C0C0, false);
            canvas.Rectangle(x + 4, y - 1, x + 7, y + 2);
            canvas.Polygon({{x + 10, y}, {x + 18, y - 3}, {x + 18, y + 3}});
            // The second argument true turns filling off, so the next figures are outlines only.
            canvas.SetBrush(0xFFFFFF, true);
            canvas.Rectangle(x + 20, y - 4, x + 29, y + 5);
            // Along a dashed outline the pattern runs round slanted sides, so a copy with a
            // shifted pattern would differ.
            canvas.SetPen(0xFF0000, 1, PenStyle::Dash);
            canvas.Polygon({{x, y + 6}, {x + 14, y + 9}, {x + 3, y + 16}, {x - 2, y + 10}});
            canvas.SetPen(0x000000, 2, PenStyle::Solid);
            canvas.Arc(x + 30, y, x + 40, y + 10, x + 40, y + 5, x + 30, y + 5);
        }
        // QImage counts images of different formats as unequal, so both results are brought to one
        // format first.
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const QImage a = draw(QImage::Format_RGB32), b = draw(QImage::Format_RGB888);
    // Lists each differing pixel with both values, since the comparison below does not say where
    // two images part.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                printf("DIFF %d %d %08x %08x\n", x, y, a.pixel(x, y), b.pixel(x, y));
    EXPECT_EQ(a, b);
}
