/*
 * Compares the results of the dialog filter and CP932 file name helpers with strings written out
 * by hand; no test here reads or writes a file. The names with bytes such as \x83 and \x82 are
 * there because a CP932 character may take two bytes, and the second can equal a backslash.
 */
#include "files/FileDialogFilter.h"
#include "files/drawing/Cp932Names.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFilter, TurnsPairedFiltersIntoDialogFiltersOfBothCases) {
    EXPECT_EQ(DialogFilter(QStringLiteral("Lorvex図面 (*.lv1)|*.lv1")),
              QStringLiteral("Lorvex図面 (*.lv1 *.LV1)"));
    // Patterns parted by ';' come back parted by blanks, and the filters themselves are joined by
    // ";;", the separator Qt expects.
    EXPECT_EQ(DialogFilter(QStringLiteral("図面 (*.lv1;*.qx7)|*.lv1;*.qx7|DXF|*.dxf")),
              QStringLiteral("図面 (*.lv1 *.LV1 *.qx7 *.QX7);;DXF (*.dxf *.DXF)"));
    // A pattern without letters has no second case, so it appears once.
    EXPECT_EQ(DialogFilter(QStringLiteral("All|*")), QStringLiteral("All (*)"));
    EXPECT_EQ(DialogFilter(QString()), QString());
}

TEST(FileNames, ExtensionsAreFoundAndChangedPastDoubleByteCharacters) {
    struct Case {
        std::string name, ext, changed;
    };
    const Case cases[] = {
        {"bolt.zs7", ".LVS", "bolt.LVS"},
        {"bolt", ".LVS", "bolt.LVS"},
        {"dir.v2\\bolt", ".LVS", "dir.v2\\bolt.LVS"},
        {"a.b.c", ".lvw", "a.b.lvw"},
        {"\x83\x5c.zs7", ".LVS", "\x83\x5c.LVS"}, // the trail byte 0x5c is no separator
        {"x.\x83\x5c", ".LVS", "x.LVS"},
        {"\x83.zs7", ".LVS", "\x83.LVS"}, // '.' is no trail byte: the lead byte stands alone
    };
    for (const Case& c : cases) EXPECT_EQ(ChangeFileExtCp932(c.name, c.ext), c.changed) << c.name;

    EXPECT_EQ(UpperExtension("/a/plan.Lv1"), ".LV1");
    // The dot belongs to the folder, so the name has no extension.
    EXPECT_EQ(UpperExtension("/a.d/plan"), "");
    EXPECT_EQ(WithDefaultExtension("/a/plan", ".lv1"), "/a/plan.lv1");
    EXPECT_EQ(WithDefaultExtension("/a/plan.x", ".lv1"), "/a/plan.x");
    EXPECT_TRUE(ContainsNoCase("frame.WK4", ".wk4"));
    EXPECT_FALSE(ContainsNoCase("frame.wk", ".wk4"));
}

TEST(FileNames, CutsNeverSplitACharacter) {
    // Three bytes would end on the lead byte 0x82, so the cut falls back to two.
    EXPECT_EQ(CutCp932("ab\x82\xa0", 3), "ab");
    EXPECT_EQ(CutCp932("ab\x82\xa0", 4), "ab\x82\xa0");
    EXPECT_EQ(CutCp932("abc", 10), "abc");
    EXPECT_EQ(CutCp932("a\x82", 5), "a\x82");   // a lone lead byte at the end stays
    EXPECT_EQ(CutCp932("a\x82 b", 2), "a\x82"); // as does one before a byte that cannot follow it
}

} // namespace
