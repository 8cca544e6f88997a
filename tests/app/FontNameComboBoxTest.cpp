/*
 * Checks how a font-name combo box fills itself from the master font list through two sets of
 * trait filters, two name lists that override them, and a value that picks the current entry.
 * Tests on the fixture run against a fixed list of eight faces, put in place before the box is
 * built, so their results do not depend on the fonts of the machine. The filter and icon tests
 * call plain functions with bit masks and need no box. The last test reads the real master list
 * and so needs installed fonts.
 */
#include "app/FontNameComboBox.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A charset is a number kept in its own bits of the attribute word, so it is shifted into place
// before it is or-ed with the trait flags.
constexpr uint32_t JapaneseCharset = FontAttr::ShiftJisCharset << FontAttr::CharsetShift;
constexpr uint32_t Symbol = FontAttr::SymbolCharset << FontAttr::CharsetShift;

// A machine's fonts: TrueType faces of every trait, a raster face, a vertical-writing face, a face
// known from the printer as well, and one known only from the printer.
std::vector<FontEntry> Fonts() {
    // The rows stand in name order, the same order the expected item lists below have.
    return {
        {"@Mono JP", FontAttr::TrueType | FontAttr::FixedPitch | JapaneseCharset},
        {"Fixed Raster", FontAttr::Raster | FontAttr::FixedPitch},
        {"Mono JP", FontAttr::TrueType | FontAttr::FixedPitch | JapaneseCharset},
        {"Printer Gothic", FontAttr::Device | FontAttr::OnPrinter | FontAttr::PrinterOnly | JapaneseCharset},
        {"Sans", FontAttr::TrueType | FontAttr::OnPrinter},
        {"Sans JP", FontAttr::TrueType | JapaneseCharset},
        {"Symbols", FontAttr::TrueType | Symbol},
        {"Typewriter", FontAttr::TrueType | FontAttr::FixedPitch},
    };
}

QStringList Items(const TFontNameComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

struct FontNameComboBoxTest : testing::Test {
    // The list is replaced here, before a test body builds its box. Passing nullopt in the
    // destructor ends the replacement, which the MasterFontList test relies on because it looks
    // for installed faces.
    FontNameComboBoxTest() { SetMasterFontListForTest(Fonts()); }
    ~FontNameComboBoxTest() override { SetMasterFontListForTest(std::nullopt); }
};

TEST_F(FontNameComboBoxTest, DefaultFiltersListAllButVerticalFaces) {
    TFontNameComboBox box;
    EXPECT_EQ(Items(box), (QStringList{"Fixed Raster", "Mono JP", "Printer Gothic", "Sans", "Sans JP",
                                       "Symbols", "Typewriter"}));
    EXPECT_EQ(box.ReadValue(), "Fixed Raster"); // the first one until a value is set
}

TEST_F(FontNameComboBoxTest, FixedPitchFontBoxesListOnlyFixedPitchFaces) {
    TFontNameComboBox box;
    // An exclusive filter names a trait that a face must have. Of the seven default names only
    // three are fixed pitch; "@Mono JP" is fixed pitch too but stays out, since the default
    // collected set leaves vertical faces aside.
    box.SetExclusiveFilters(FontFilter(fnfFixedPitch));
    EXPECT_EQ(Items(box), (QStringList{"Fixed Raster", "Mono JP", "Typewriter"}));

    // Raising a trait out of the collected set drops every face that has it.
    box.SetCollectFilters(DefaultCollectFilters & ~FontFilter(fnfJapanese));
    // Both filter sets apply together: Mono JP is fixed pitch, yet it goes because it is Japanese.
    EXPECT_EQ(Items(box), (QStringList{"Fixed Raster", "Typewriter"}));
    // Without a collected kind nothing of that kind is listed.
    box.SetCollectFilters(DefaultCollectFilters & ~FontFilter(fnfRaster));
    // The mask starts from the defaults again, so Mono JP is back and only the raster face is
    // missing.
    EXPECT_EQ(Items(box), (QStringList{"Mono JP", "Typewriter"}));
}

TEST(FontNameFilters, AtMostOneFontKindCanBeRequired) {
    const TFontNameFilters fixed = FontFilter(fnfFixedPitch);
    // The first argument is the set in force, the second the set asked for. When two kinds are new
    // at once, raster is kept and TrueType dropped; fixed pitch is not a kind and passes through.
    EXPECT_EQ(AdjustExclusiveFilters(0, fixed | FontFilter(fnfTrueType) | FontFilter(fnfRaster)),
              fixed | FontFilter(fnfRaster));
    // A kind already required stays when another is added: the new one wins.
    EXPECT_EQ(
        AdjustExclusiveFilters(FontFilter(fnfTrueType), FontFilter(fnfTrueType) | FontFilter(fnfDevice)),
        FontFilter(fnfDevice));
    // Adding a trait that is not a kind leaves the required kind alone.
    EXPECT_EQ(AdjustExclusiveFilters(FontFilter(fnfTrueType), FontFilter(fnfTrueType) | fixed),
              FontFilter(fnfTrueType) | fixed);
}

TEST_F(FontNameComboBoxTest, VisibleAndInvisibleNamesOverrideTheFiltersAndExcludeEachOther) {
    TFontNameComboBox box;
    box.SetExclusiveFilters(FontFilter(fnfFixedPitch));
    // Faces named here are listed even where the filters refuse them: Sans JP is not fixed pitch,
    // and "@Mono JP" is a vertical face.
    box.SetVisibleFontNames({"Sans JP", "@Mono JP"});
    EXPECT_EQ(Items(box), (QStringList{"@Mono JP", "Fixed Raster", "Mono JP", "Sans JP", "Typewriter"}));

    // Names are compared without regard to case, so "sans jp" takes Sans JP off the visible list.
    // Typewriter passes the filters and is hidden by its name alone.
    box.SetInvisibleFontNames({"sans jp", "Typewriter"});
    EXPECT_EQ(box.VisibleFontNames(), QStringList{"@Mono JP"});
    EXPECT_EQ(Items(box), (QStringList{"@Mono JP", "Fixed Raster", "Mono JP"}));

    // The exclusion works in this direction as well: Typewriter leaves the invisible list, while
    // "sans jp" stays there as it was spelled. The new visible list replaces the old one, so
    // "@Mono JP" is no longer listed.
    box.SetVisibleFontNames({"Typewriter"});
    EXPECT_EQ(box.InvisibleFontNames(), QStringList{"sans jp"});
    EXPECT_EQ(Items(box), (QStringList{"Fixed Raster", "Mono JP", "Typewriter"}));
}

TEST_F(FontNameComboBoxTest, ValueSelectsByNameOrFallsBackToTheFirstFont) {
    TFontNameComboBox box;
    QLabel follower;
    int changed = 0;
    QObject::connect(&box, &TFontNameComboBox::Changed, [&] { ++changed; });

    // The box starts on Fixed Raster, so this moves the selection once. The value read back has
    // the spelling of the list, not that of the caller.
    box.WriteValue("sans jp");
    EXPECT_EQ(box.ReadValue(), "Sans JP");
    EXPECT_EQ(changed, 1);
    box.WriteValue("Sans JP");
    EXPECT_EQ(changed, 1); // no move, no change

    box.SetChangeControl(&follower); // takes the control's font as its value
    box.WriteValue("Typewriter");
    EXPECT_EQ(follower.font().family(), "Typewriter");

    // An unknown name does not leave Typewriter selected; the box goes to its first entry.
    box.WriteValue("Not Installed");
    EXPECT_EQ(box.ReadValue(), "Fixed Raster");

    // A refill keeps the selection where the font is still listed.
    box.WriteValue("Mono JP");
    box.SetExclusiveFilters(FontFilter(fnfJapanese));
    EXPECT_EQ(box.ReadValue(), "Mono JP");
}

TEST(FontNameIcons, TheIconFollowsThePriorityAndTheCollectedFilters) {
    const uint32_t onBoth = FontAttr::TrueType | FontAttr::OnPrinter;
    const uint32_t deviceOnBoth = FontAttr::Device | FontAttr::OnPrinter;
    const TFontNameFilters all = DefaultCollectFilters;
    const TFontNameFilters noPrinter = all & ~FontFilter(fnfPrinter);
    // This face could carry either icon, and the priority decides between them.
    EXPECT_EQ(FontIconOf(onBoth, all, fipTrueType), FontIcon::TrueType);
    EXPECT_EQ(FontIconOf(onBoth, all, fipPrinter), FontIcon::Device);
    // Without the TrueType flag the priority has nothing to prefer, so the device icon is used.
    // The next line shows that this icon also needs the printer filter to be collected.
    EXPECT_EQ(FontIconOf(deviceOnBoth, all, fipTrueType), FontIcon::Device);
    EXPECT_EQ(FontIconOf(deviceOnBoth, noPrinter, fipTrueType), FontIcon::None);
    EXPECT_EQ(FontIconOf(FontAttr::Raster, all, fipTrueType), FontIcon::None);
}

TEST(MasterFontList, OffersTheWindowsJapaneseFacesAsFixedPitchWhereTheyAre) {
    const std::vector<FontEntry>& fonts = MasterFontList();
    auto find = [&](const QString& name) {
        return std::find_if(fonts.begin(), fonts.end(), [&](const FontEntry& f) { return f.name == name; });
    };
    // Ends the test when the face is missing, because the next check dereferences the iterator.
    ASSERT_NE(find("ＭＳ ゴシック"), fonts.end()) << "the Noto CJK fonts are installed with the program";
    EXPECT_TRUE(FontPassesFilters(*find("ＭＳ ゴシック"), DefaultCollectFilters, FontFilter(fnfFixedPitch)));
    EXPECT_FALSE(
        FontPassesFilters(*find("ＭＳ Ｐゴシック"), DefaultCollectFilters, FontFilter(fnfFixedPitch)));
    // Names that differ only in case compare as equal here, so their order among themselves does
    // not matter.
    EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const FontEntry& a, const FontEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_EQ(find("C059 [urw]"), fonts.end());
}

} // namespace
