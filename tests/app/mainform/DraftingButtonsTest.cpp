#include "app/ComponentTag.h"
#include "app/ProgramFixture.h"
#include "app/config/Config.h"
#include "core/Program.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

// A click on the named button makes its command current, at the step that waits for the first input.
void ExpectClickStartsCommand(TMainForm& f, const char* name) {
    QToolButton* button = f.FindButton(name);
    ASSERT_TRUE(button);
    button->click();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(f.CommandCode, Tag(button));
    EXPECT_EQ(f.CommandStep, 1);
}

// Every point, circle, arc, dimension, note and symbol button starts its command in the running program,
// which asks for its first input.
TEST(DraftingButtons, ThePointCircleArcDimensionNoteAndSymbolButtonsStartTheirCommands) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    const std::pair<const char*, int> firstPrompts[] = {
        {"Point00Button", 0x1001},   {"Point10Button", 0x1011},   {"Point20Button", 0x1021},
        {"Point30Button", 0x1031},   {"Point40Button", 0x1041},   {"Point60Button", 0x1061},
        {"Circle00Button", 0x3001},  {"Circle10Button", 0x3011},  {"Circle20Button", 0x3021},
        {"Circle30Button", 0x3031},  {"Circle40Button", 0x3041},  {"Circle50Button", 0x3051},
        {"Circle60Button", 0x3061},  {"Circle70Button", 0x3071},  {"Circle80Button", 0x3081},
        {"Circle90Button", 0x3091},  {"Circle100Button", 0x3101}, {"Circle110Button", 0x3201},
        {"Circle120Button", 0x3301}, {"Dim20Button", 0x5021},     {"Dim100Button", 0x5101},
        {"Dim110Button", 0x5111},    {"Dim120Button", 0x5121},    {"Dim150Button", 0x5151},
        {"Dim160Button", 0x5161},    {"Dim170Button", 0x5171},    {"Dim180Button", 0x5181},
        {"Dim190Button", 0x5191},    {"Text10Button", 0x6011},    {"Text20Button", 0x6021},
        {"Text30Button", 0x6031},    {"Text40Button", 0x6041},    {"Text50Button", 0x6051},
        {"Text60Button", 0x6061},    {"Text70Button", 0x6071},    {"Text80Button", 0x6081},
        {"Text90Button", 0x6091},    {"Text100Button", 0x6101},   {"Text120Button", 0x6121},
        {"Text130Button", 0x6131},   {"Text150Button", 0x6151},   {"Sym00Button", 0x4001},
        {"Sym10Button", 0x4011},     {"Sym20Button", 0x4021},     {"Sym30Button", 0x4031},
        {"Sym40Button", 0x4041},     {"Sym50Button", 0x4051},     {"Sym60Button", 0x4061},
        {"Sym70Button", 0x4071},     {"Sym80Button", 0x4081},
    };
    for (const auto& [name, prompt] : firstPrompts) {
        SCOPED_TRACE(name);
        ExpectClickStartsCommand(f, name);
        EXPECT_EQ(DrawForm->PromptHint, QString::asprintf("$%.04x", prompt));
    }
    // The highlight asks its question in words of its own.
    f.FindButton("Point50Button")->click();
    EXPECT_EQ(f.CommandCode, 1050);
    EXPECT_EQ(f.CommandStep, 1);
    EXPECT_EQ(DrawForm->PromptText, QStringLiteral(u"点強調表示しますか ｙ/ｎ"));
    // The note asks for its position at once while the settings do not ask for its angle.
    f.FindButton("Text00Button")->click();
    EXPECT_EQ(f.CommandCode, 6000);
    EXPECT_EQ(DrawForm->PromptHint, "$6003");
    EXPECT_EQ(ui.beeps, 0);
}

// The curve buttons start their commands: the open and the closed curve count the points they take,
// the edit and the explode ask for a curve.
TEST(DraftingButtons, TheCurveButtonsStartTheirCommands) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    const QString firstPoint = Program::LangText(0x2131) + "1" + Program::LangText(0x2132);
    const std::pair<const char*, QString> firstPrompts[] = {
        {"Line120Button", firstPoint},
        {"Line130Button", firstPoint},
        {"Line140Button", Program::LangText(0x2151)},
        {"Line150Button", Program::LangText(0x2161)},
    };
    for (const auto& [name, prompt] : firstPrompts) {
        SCOPED_TRACE(name);
        ExpectClickStartsCommand(f, name);
        EXPECT_EQ(DrawForm->PromptText, prompt);
    }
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

// The browse button beside the input box opens the symbol folder in a symbol command's file step and
// hands the chosen file to the command; anywhere else it beeps.
TEST(DraftingButtons, TheBrowseButtonChoosesTheSymbolFileOfAFileStep) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    const std::filesystem::path symbols = ConfigDlg->SymbolFolder;
    std::filesystem::create_directories(symbols);
    std::ofstream(symbols / "Bolt.lvs", std::ios::binary).write("LORVEX SYM1", 12);

    f.FindButton("Point00Button")->click();
    f.CommDlgButton->click();
    f.FindButton("Sym10Button")->click(); // a pick step
    f.CommDlgButton->click();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_TRUE(ui.questions.empty());

    f.FindButton("Sym00Button")->click();
    ui.Queue(std::optional<QString>()); // cancelled: nothing happens
    f.CommDlgButton->click();
    EXPECT_EQ(f.CommandStep, 1);
    ui.Queue(std::optional<QString>(QString::fromStdString((symbols / "Bolt.lvs").string())));
    f.CommDlgButton->click();
    EXPECT_EQ(f.CommandStep, 3);
    EXPECT_EQ(DrawForm->PromptHint, "$4005");
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.beeps, 2);
    // The dialog previews symbols in the symbol folder.
    ASSERT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_EQ(ui.fileDialogs[1].className, "TCADOpenDialog");
    EXPECT_EQ(std::filesystem::path(ui.fileDialogs[1].folder.toStdString()), symbols);
    EXPECT_EQ(ui.fileDialogs[1].defaultSuffix, "lvs");
}

} // namespace
