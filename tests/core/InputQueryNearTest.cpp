/*
 * Checks a text prompt's answer and its placement, with a scripted user interface supplying the
 * replies in the order they are queued. An answered prompt overwrites the caller's string with
 * CP932 bytes, while a cancelled one, queued as an empty optional, returns false and leaves the
 * string alone.
 */
#include "core/InputQueryNear.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(InputQueryNear, OkGivesTheAnswerAndCancelKeepsTheValue) {
    ScriptedUi ui;
    std::string value = "Layer1";
    ui.Queue(std::optional<QString>(QString::fromUtf8("図面")));
    EXPECT_TRUE(InputQueryNear("Caption", "Name", value));
    EXPECT_EQ(value, "\x90\x7D\x96\xCA"); // CP932 of the answer
    EXPECT_EQ(ui.questions, std::vector<QString>{"Caption"});

    ui.Queue(std::optional<QString>());
    EXPECT_FALSE(InputQueryNear("Caption", "Name", value));
    EXPECT_EQ(value, "\x90\x7D\x96\xCA");
}

TEST(InputQueryNear, AnswerIsCutTo255BytesOnACharacterBoundary) {
    ScriptedUi ui;
    std::string value;
    ui.Queue(std::optional<QString>(QString(300, 'x')));
    ASSERT_TRUE(InputQueryNear("c", "p", value));
    EXPECT_EQ(value.size(), 255u);

    // Two x's and 126 two-byte characters make 254 bytes; a 127th would need 256, so the cut stops
    // one byte below the limit instead of splitting it.
    ui.Queue(std::optional<QString>("xx" + QString(200, QChar(0x56F3)))); // "図", two bytes each
    ASSERT_TRUE(InputQueryNear("c", "p", value));
    EXPECT_EQ(value.size(), 254u);
}

TEST(InputQueryNear, OpensAtTheCursorButInsideTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const QSize size(200, 100);
    EXPECT_EQ(PromptPosition({300, 200}, size, screen), QPoint(300, 200));
    // At the right edge its right edge comes 10 pixels inside the screen; likewise at the bottom.
    EXPECT_EQ(PromptPosition({1023, 200}, size, screen), QPoint(814, 200));
    // 768 - 100 - 10 = 658. The inset applies to a prompt that would stick out, so the next one,
    // ending exactly at 1024 and 768, is not moved.
    EXPECT_EQ(PromptPosition({300, 767}, size, screen), QPoint(300, 658));
    EXPECT_EQ(PromptPosition({824, 668}, size, screen), QPoint(824, 668)); // exactly fits
    // A second screen to the right.
    EXPECT_EQ(PromptPosition({2000, 10}, size, QRect(1024, 0, 1024, 768)), QPoint(1838, 10));

    const QSize prompt = PromptSize(QFontMetrics(QApplication::font()));
    EXPECT_GT(prompt.width(), 0);
    EXPECT_GT(prompt.height(), 0);
}

} // namespace
