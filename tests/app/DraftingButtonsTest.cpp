#include "ProgramFixture.h"
#include "app/ComponentTag.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Every point, circle, arc and dimension button starts its command in the running program, which asks
// for its first input.
TEST(DraftingButtons, ThePointCircleArcAndDimensionButtonsStartTheirCommands) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    const std::pair<const char*, int> firstPrompts[] = {
        {"Point00Button", 0x1001},   {"Point10Button", 0x1011},   {"Point20Button", 0x1021},
        {"Point30Button", 0x1031},   {"Point40Button", 0x1041},   {"Point60Button", 0x1061},
        {"Circle00Button", 0x3001},  {"Circle10Button", 0x3011},  {"Circle20Button", 0x3021},
        {"Circle30Button", 0x3031},  {"Circle40Button", 0x3041},  {"Circle50Button", 0x3051},
        {"Circle90Button", 0x3091},  {"Circle100Button", 0x3101}, {"Circle110Button", 0x3201},
        {"Circle120Button", 0x3301}, {"Dim20Button", 0x5021},     {"Dim100Button", 0x5101},
        {"Dim110Button", 0x5111},    {"Dim120Button", 0x5121},
    };
    for (const auto& [name, prompt] : firstPrompts) {
        SCOPED_TRACE(name);
        QToolButton* button = f.FindButton(name);
        ASSERT_TRUE(button);
        button->click();
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(f.CommandCode, Tag(button));
        EXPECT_EQ(f.CommandStep, 1);
        EXPECT_EQ(DrawForm->PromptHint, QString::asprintf("$%.04x", prompt));
    }
    // The highlight asks its question in words of its own.
    f.FindButton("Point50Button")->click();
    EXPECT_EQ(f.CommandCode, 1050);
    EXPECT_EQ(f.CommandStep, 1);
    EXPECT_EQ(DrawForm->PromptText, QStringLiteral(u"点強調表示しますか ｙ/ｎ"));
    EXPECT_EQ(ui.beeps, 0);
}

// The relative point waits for its offset in the typed-input box, and takes it as typed even while the
// local origin moves typed points.
TEST(DraftingButtons, TheRelativePointTakesItsOffsetInTheInputBoxAsTyped) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    TDrawForm& d = *DrawForm;
    QApplication::setActiveWindow(&f);
    d.LocalOriginOn = true;
    d.LocalOriginX = 100, d.LocalOriginY = 50;
    f.FindButton("Point10Button")->click();
    d.InputX = 5, d.InputY = 5;
    d.CommandEvent(evSnap);
    QApplication::processEvents();
    EXPECT_TRUE(f.InputComboBox->hasFocus());

    f.InputComboBox->setEditText("10,0");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.InputComboBox->lineEdit(), &press);
    ASSERT_EQ(d.EntityCount, 1);
    const auto p = d.Entities[0].Geometry<PointGeom>();
    EXPECT_EQ(p.X, 15);
    EXPECT_EQ(p.Y, 5);
    EXPECT_EQ(ui.beeps, 0);
}

} // namespace
