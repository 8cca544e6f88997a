/*
 * Checks the pictures on the main window's buttons and menu items: each must exist, hold enough
 * ink and differ from the others pixel by pixel. A second test asks the image source directly for
 * sharp, disabled and unknown pictures.
 */
#include "ProgramFixture.h"
#include "app/CommandButtons.h"
#include "app/glyphs/ButtonImages.h"
#include "support/MainWindowPictures.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace test_support;

using TestPictures::MainWindowPictures;
using TestPictures::Rendered;

// Each comparison adds 0 or 1. With opacity running from 0 to 255, pixels of 64 or less, such as
// faint smoothed edges, do not count.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 64;
    return inked;
}

TEST(ButtonPictures, EveryButtonAndMenuItemShowsAPictureOfItsOwn) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    const auto pictures = MainWindowPictures(*MainForm);

    std::set<QString> names;
    std::map<QByteArray, QString> seen;
    for (const auto& picture : pictures) {
        const std::string name = picture.name.toStdString();
        names.insert(picture.name);
        ASSERT_FALSE(picture.icon.isNull()) << name;
        const QImage image = Rendered(picture.icon);
        EXPECT_GE(InkedPixels(image), 15) << name;
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        // When the same pixels are already in the map, emplace adds nothing and returns the
        // earlier entry, whose name then goes into the message.
        const auto [first, fresh] = seen.emplace(pixels, picture.name);
        EXPECT_TRUE(fresh) << name << " looks like " << first->second.toStdString();
    }
    for (const CommandGroupSpec& group : CommandButtonGroups())
        for (const CommandButtonSpec& button : group.buttons)
            EXPECT_TRUE(names.count(button.name)) << button.name.toStdString();
    for (const char* name : {"DrawOpenButton", "NcOpenButton", "CommDlgButton", "HoleButton", "NcRunButton",
                             "TextSlantButton (down)", "ColorItemF", "ArrowItem7", "MenuItem5"})
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(ButtonPictures, PicturesAreDrawnAtTheScreensResolution) {
    const QIcon line = ButtonImages::Command(2000);
    // At a pixel ratio of 2 a 20 by 20 picture needs 40 by 40 real pixels, and 40 / 2 gives back
    // the size of 20.
    const QPixmap sharp = line.pixmap(QSize(20, 20), 2.0);
    EXPECT_EQ(sharp.size(), QSize(40, 40));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(20, 20));
    EXPECT_TRUE(Rendered(line, 1, QIcon::Disabled) != Rendered(line));

    EXPECT_TRUE(ButtonImages::Command(2110).isNull());
    EXPECT_TRUE(ButtonImages::Named("NoSuchButton").isNull());
}

} // namespace
