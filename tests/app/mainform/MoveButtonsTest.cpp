#include "app/ComponentTag.h"
#include "app/ProgramFixture.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

// The move, rotate, mirror and scale buttons start their commands, and the copy switch turns their
// moving into copying through the command state; the parallel move takes what is typed into the box.
TEST(MoveButtons, StartTheirCommandsAndTheCopySwitchMakesThemCopy) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    TDrawForm& d = *DrawForm;
    const std::pair<const char*, int> firstPrompts[] = {
        {"Move70Button", 0x8071},  {"Move80Button", 0x8081},  {"Move90Button", 0x8091},
        {"Move100Button", 0x8101}, {"Move110Button", 0x8111},
    };
    for (const auto& [name, prompt] : firstPrompts) {
        SCOPED_TRACE(name);
        QToolButton* button = f.FindButton(name);
        ASSERT_TRUE(button);
        button->click();
        EXPECT_EQ(f.CommandCode, Tag(button));
        EXPECT_EQ(f.CommandStep, 1);
        EXPECT_EQ(d.PromptHint, QString::asprintf("$%.04x", prompt));
    }

    const int line = d.AddLine(1, 0, 1, 0, 0, 10, 0, true);
    d.Entities[line].Trap = 1;
    f.CopySwitchButton->click();
    EXPECT_TRUE(d.Command().CopySwitchDown);
    // The displacement and the count typed into the input box, Enter going where the keyboard focus is.
    QApplication::setActiveWindow(&f);
    f.FindButton("Move70Button")->click();
    for (const char* typed : {"0,5", "1"}) {
        f.InputComboBox->setFocus();
        f.InputComboBox->setEditText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        EXPECT_EQ(f.InputComboBox->currentText(), QString()) << typed;
    }
    ASSERT_EQ(d.EntityCount, 2);
    EXPECT_FALSE(d.Entities[line].Trap);
    EXPECT_TRUE(d.Entities[1].Trap);
    f.CopySwitchButton->click();
    EXPECT_FALSE(d.Command().CopySwitchDown);
    EXPECT_EQ(ui.beeps, 0);
}

} // namespace
