/*
 * Checks that Windows Japanese font names resolve to installed Noto families while other names
 * pass through unchanged.
 */
#include "core/FontNames.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ScreenFontFamily, WindowsJapaneseFacesResolveToAnInstalledFamily) {
    // The expected families come with that font package, so the test is skipped without it.
    if (!QFontDatabase::hasFamily("Noto Sans CJK JP")) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    EXPECT_EQ(ScreenFontFamily("ＭＳ ゴシック"), "Noto Sans Mono CJK JP");
    EXPECT_EQ(ScreenFontFamily("ＭＳ Ｐゴシック"), "Noto Sans CJK JP");
    EXPECT_EQ(ScreenFontFamily("ms gothic"), "Noto Sans Mono CJK JP");
    EXPECT_EQ(ScreenFontFamily("ＭＳ 明朝"), "Noto Serif CJK JP");
    EXPECT_TRUE(QFontInfo(QFont(ScreenFontFamily("ＭＳ Ｐゴシック"))).exactMatch());
}

TEST(ScreenFontFamily, KeepsInstalledAndUnknownFaces) {
    const QStringList families = QFontDatabase::families();
    // Guards the first() calls below, which need a non-empty list.
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(ScreenFontFamily(families.first()), families.first());
    EXPECT_EQ(ScreenFontFamily("No Such Face 123"), "No Such Face 123");
}

} // namespace
