/*
 * Checks how a grey picture is split into dark and white pixels before tracing, and how images are
 * read and turned grey. The threshold tests cover the automatic value and its use when 0 is
 * passed; the Binarize tests call the separate steps on tiny pictures whose pixels can be counted
 * by hand. In the results 0 is black, 255 is white and 223 marks the painted inside of a dark
 * area. The last two tests read through real paths in a temporary folder.
 */
#include "trace/Binarize.h"
#include "trace/TraceFixture.h"
#include "trace/TracePicture.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace trace_test {
namespace {

using namespace test_support;

// The positions of the pixels with the grey value.
std::vector<std::pair<int, int>> PixelsOf(const GreyPicture& picture, uint8_t grey) {
    std::vector<std::pair<int, int>> found;
    // Scans row by row and left to right, so the positions come out ordered by y, then x. The
    // ElementsAre lists below depend on that order.
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (picture.PixelGrey(x, y) == grey) found.emplace_back(x, y);
    return found;
}

TEST(AutoThreshold, IsAThirdOfTheMeanGreyValueKeptClearOfAllBlack) {
    GreyPicture half = Picture(10, 10, {{0, 0, 10, 5}});
    EXPECT_EQ(AutoThreshold(half), 42); // a third of the mean 127.5, truncated
    EXPECT_EQ(AutoThreshold(Picture(10, 10)), 85);

    // Threshold 0 takes the automatic one; all white gives 85, so nothing turns black...
    EXPECT_TRUE(PixelsOf(BinarizedPicture(Picture(8, 8), 0, TraceMode::Lines), 0).empty());
    // ...and all black gives 2, so every pixel stays dark and the inside is painted.
    const GreyPicture black = BinarizedPicture(Picture(8, 8, {{0, 0, 8, 8}}), 0, TraceMode::Lines);
    EXPECT_EQ(PixelsOf(black, 0).size() + PixelsOf(black, 223).size(), 64u);
    // Half dark: black and white stay apart.
    EXPECT_EQ(PixelsOf(BinarizedPicture(half, 0, TraceMode::Lines), 255).size(), 50u);
}

TEST(AutoThreshold, KeepsPaperGrainWhiteAndOnlyTheDarkStroke) {
    // Paper grain alternating 240 and 250, and one row of grey 80 across it.
    GreyPicture paper(100, 100);
    for (int y = 0; y < paper.Height; ++y)
        for (int x = 0; x < paper.Width; ++x) paper.SetPixelGrey(x, y, (x + y) % 2 ? 250 : 240);
    // The mean becomes (99 * 245 + 80) / 100 = 243.35 and a third of it 81.1, so the threshold is
    // 81 and the stroke's 80 lies just below it.
    for (int x = 0; x < paper.Width; ++x) paper.SetPixelGrey(x, 50, 80);
    EXPECT_EQ(AutoThreshold(paper), 81);
    const GreyPicture lines = BinarizedPicture(paper, 0, TraceMode::Lines);
    const std::vector<std::pair<int, int>> black = PixelsOf(lines, 0);
    ASSERT_EQ(black.size(), 100u);
    for (const auto& [x, y] : black) EXPECT_EQ(y, 50);
}

TEST(Binarize, LineModeTakesEveryPixelDarkerThanTheThreshold) {
    // The comparison is strict: at threshold 255 the grey 254 turns black, while 255 itself stays
    // white.
    GreyPicture grey(3, 1);
    grey.Grey = {0, 254, 255};
    BinarizeLines(255, grey);
    EXPECT_THAT(grey.Grey, testing::ElementsAre(0, 0, 255));
}

TEST(Binarize, ContourModeWidensDarkAreasRightAndDownWithoutWrapping) {
    GreyPicture dot = Picture(6, 6, {{2, 3, 1, 1}});
    BinarizeContours(128, dot);
    // The widened dot is 2 by 2 pixels, all of them outline, so painting the inside must change
    // nothing.
    PaintInterior(dot);
    EXPECT_THAT(PixelsOf(dot, 0),
                testing::ElementsAre(std::pair{2, 3}, std::pair{3, 3}, std::pair{2, 4}, std::pair{3, 4}));

    GreyPicture corner = Picture(6, 6, {{0, 0, 1, 1}});
    BinarizeContours(128, corner);
    EXPECT_THAT(PixelsOf(corner, 0),
                testing::ElementsAre(std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}));
}

TEST(Binarize, PaintInteriorLeavesTheOutlineBlack) {
    GreyPicture square = Picture(20, 20, {{5, 5, 10, 10}});
    // A square of 10 by 10 has 4 * 10 - 4 = 36 outline pixels, which leaves 8 * 8 = 64 for the
    // inside.
    PaintInterior(square);
    EXPECT_EQ(PixelsOf(square, 0).size(), 36u);
    EXPECT_EQ(PixelsOf(square, 223).size(), 64u);
}

TEST(TracePicture, GreyIsTheMeanOfTheColourBytesOverWhite) {
    QImage image(3, 1, QImage::Format_ARGB32);
    // The mean is truncated, not rounded: 181 / 3 = 60.33 gives 60, and 764 / 3 = 254.67 gives
    // 254.
    image.setPixelColor(0, 0, QColor(30, 60, 91));
    image.setPixelColor(1, 0, QColor(0, 0, 0, 0)); // transparent: white
    image.setPixelColor(2, 0, QColor(255, 255, 254));
    EXPECT_THAT(GreyOf(image).Grey, testing::ElementsAre(60, 255, 254));
}

TEST(TracePicture, OnlyARegularFileIsRead) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0); // opening it would wait for a writer
    const std::pair<QString, QString> cases[] = {
        {pipe, QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。")},
        {dir.filePath(QStringLiteral("missing.png")), QStringLiteral("ファイルがありません。")},
        {dir.path(), QStringLiteral("ファイルではなく、フォルダです。")},
    };
    for (const auto& [path, why] : cases) {
        QString error;
        EXPECT_TRUE(ReadTracePicture(path, error).isNull()) << path.toStdString();
        // The message is compared word for word, so a change of wording has to be made here as
        // well.
        EXPECT_EQ(error, why);
    }
}

TEST(TracePicture, ReadsAnA4ScanAt600Dpi) {
    // 4961 x 7016 pixels decode to 133 MiB, beyond the image readers' usual limit.
    QImage scan(4961, 7016, QImage::Format_RGB32);
    // A page of 210 x 297 mm at 600 dots per inch measures 4960.6 x 7015.7 pixels, rounded up
    // here.
    scan.fill(Qt::white);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a4.jpg"));
    ASSERT_TRUE(scan.save(path, "JPG", 10));
    QString error;
    const QImage read = ReadTracePicture(path, error);
    EXPECT_EQ(read.size(), scan.size()) << error.toStdString();
}

} // namespace
} // namespace trace_test
