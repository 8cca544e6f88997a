#include "app/ComponentTag.h"
#include "app/NumericEdit.h"
#include "app/ProgramFixture.h"
#include "cam/CamPanel.h"
#include "cam/program/CamStages.h"
#include "core/TypedNumber.h"
#include "engine/CommandCodes.h"
#include "engine/CommandTable.h"
#include "engine/DrawForm.h"
#include "nc/Insertnc.h"
#include "support/Rs274.h"
#include "support/ScopedCommandStep.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <Qsci/qsciscintilla.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

// The main window on its CAM tab, each test with the stage list empty.
class CamTabTest : public testing::Test {
protected:
    CamTabTest() {
        MainForm->MainTab->setCurrentIndex(1);
        MainForm->Header->setPlainText("%");
        MainForm->Footer->setPlainText("M30\n%");
    }
    // The insert dialog's OK with this code block.
    void InsertCode(const QString& code) {
        ui.Queue(ScriptedUi::DialogScript([code](QDialog&) {
            InsertNcForm->CodeEdit->setText(code);
            return int(QDialog::Accepted);
        }));
        MainForm->InsCodeButtonClick();
    }
    QStringList GridColumn(int column) const {
        QStringList cells;
        for (int r = 0; r < MainForm->MillGrid->rowCount(); ++r) {
            QTableWidgetItem* item = MainForm->MillGrid->item(r, column);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }

    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
};

TEST_F(CamTabTest, InsertedStagesGoIntoTheEditorInTheListsOrder) {
    InsertCode("(ONE)\nT1M06\n");
    InsertCode("(TWO)\nT2M06\nG04P1000");
    InsertCode("(THREE)\n\nM00");
    EXPECT_EQ(GridColumn(0), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(GridColumn(1), (QStringList{"(ONE)", "(TWO)", "(THREE)"}));

    // The first row goes; the stages keep their numbers.
    MainForm->MillGrid->setCurrentCell(0, 0);
    ui.Queue(MsgResult::Yes);
    MainForm->ProcDelButtonClick();
    EXPECT_EQ(ui.boxes.back().text, Program::LangText(0xB302) + "0" + Program::LangText(0xB303));
    EXPECT_EQ(GridColumn(0), (QStringList{"1", "2"}));
    // The last row dragged onto the first.
    MainForm->MillDragRow = 1;
    MainForm->MillGridDragDrop(0);
    EXPECT_EQ(GridColumn(0), (QStringList{"2", "1"}));
    MainForm->MillDragRow = 0;
    MainForm->MillGridDragDrop(0); // onto itself
    EXPECT_EQ(ui.beeps, 1);

    ui.Queue(MsgResult::Ok);
    MainForm->MillStopButtonClick();
    EXPECT_EQ(MainForm->SynEdit->text(), "%\n\n(THREE)\n\nM00\n(TWO)\nT2M06\nG04P1000\nM30\n%");
    EXPECT_EQ(MainForm->MainTab->currentIndex(), 2);
    EXPECT_EQ(GridColumn(0), QStringList{""});
    EXPECT_TRUE(CamStges.empty());
}

TEST_F(CamTabTest, EndingWithoutAStageOnlySaysSo) {
    MainForm->SynEdit->setText("G00X1.0");
    MainForm->MillStopButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0xB300));
    EXPECT_EQ(MainForm->SynEdit->text(), "G00X1.0");
    MainForm->ProcDelButtonClick();
    EXPECT_EQ(ui.beeps, 1);

    // A stage listed, then its row deleted: nothing to end again.
    InsertCode("");
    EXPECT_EQ(GridColumn(1), QStringList{""});
    ASSERT_EQ(CamStges.size(), 1u);
    EXPECT_TRUE(CamStges[0].NcLines.empty());
    ui.Queue(MsgResult::Yes);
    MainForm->ProcDelButtonClick();
    MainForm->MillStopButtonClick();
    EXPECT_EQ(ui.boxes.back().text, Program::LangText(0xB300));
    // Cancel in the insert dialog lists nothing.
    ui.Queue(ScriptedUi::DialogScript([](QDialog&) { return int(QDialog::Rejected); }));
    MainForm->InsCodeButtonClick();
    EXPECT_EQ(CamStges.size(), 1u);
}

// Code blocks go into the program as CP932: one with a character it lacks (the diameter mark of other
// scripts) is refused, naming it, before it would be written as "?".
TEST_F(CamTabTest, ACodeBlockWithACharacterTheProgramCannotHoldIsRefusedNamingIt) {
    TMainForm& f = *MainForm;
    const QString refusal = Program::LangText(0x0054) + "\n「⌀」";
    f.EditDiameter->setText("6"), f.EditS->setText("1000"), f.EditF->setText("300");
    f.EditZF->setText("100"), f.EditAZF->setText("0"), f.EditIZ->setText("50"), f.EditBZ->setText("0");
    f.EditEZ->setText("-3"), f.EditQ->setText("1");
    f.CommandCode = 0xB040;
    f.NclParmPanel->setEnabled(true);
    f.ToolHeader->setPlainText("M01\n(⌀6 エンドミル)");
    f.SetCamButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, refusal);
    EXPECT_TRUE(f.NclParmPanel->isEnabled());

    // The insert dialog stays open with the code as typed.
    ui.boxes.clear();
    InsertNcForm->CodeEdit->setText("(⌀6)\nM00");
    InsertNcForm->Button2Click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, refusal);
    EXPECT_NE(InsertNcForm->result(), QDialog::Accepted);
    EXPECT_EQ(InsertNcForm->CodeEdit->text(), "(⌀6)\nM00");

    // The program's head: ending the machining writes nothing into the editor.
    InsertCode("M00");
    ui.boxes.clear();
    f.Header->setPlainText("%\n(⌀6)");
    f.SynEdit->setText("G00X1.0");
    f.MillStopButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, refusal);
    EXPECT_EQ(f.SynEdit->text(), "G00X1.0");
    // The window's close would ask about them.
    f.ToolHeader->setPlainText("M01");
    f.Header->setPlainText("%");
}

TEST_F(CamTabTest, TheParametersAreCheckedBeforeTheCommandHearsOfThem) {
    struct Case {
        int command;
        QLineEdit* edit;
        QString text;
        int message; // 0 passes
    };
    TMainForm& f = *MainForm;
    const Case cases[] = {
        {0xB040, f.EditDiameter, "300", 0},
        {0xB040, f.EditDiameter, "300.01", 0xBF00},
        {0xB040, f.EditDiameter, "0", 0xBF00},
        {0xB040, f.EditS, "0", 0xBF01},
        {0xB040, f.EditF, "fast", 0xBF02},
        {0xB010, f.EditF, "fast", 0},
        {0xB040, f.EditZF, "-1", 0xBF03},
        {0xB010, f.EditR, "2", 0xBF04},
        {0xB040, f.EditR, "2", 0},
        {0xB040, f.EditIZ, "-1", 0xBF05},
        {0xB040, f.EditEZ, "1", 0xBF06},
        {0xB040, f.EditQ, "0", 0xBF07},
        {0xB080, f.EditXY, "6", 0xBF08},
        {0xB040, f.EditXY, "6", 0},
        {0xB090, f.EditFA, "6", 0xBF09},
        {0xB040, f.EditAZF, "quick", 0xBF0A},
        {0xB040, f.EditAZF, "-5", 0xBF0A},
        {0xB100, f.PocketTolEdit, "tight", 0xBF0B},
        {0xB040, f.PocketTolEdit, "tight", 0},
        {0xB080, f.HelicalFacEdit, "x", 0xBF0C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + " " + c.text.toStdString());
        // Values that pass every check, then the one of the case.
        f.EditDiameter->setText("6"), f.EditS->setText("1000"), f.EditF->setText("300");
        f.EditZF->setText("100"), f.EditAZF->setText("0"), f.EditR->setText("5"), f.EditIZ->setText("50");
        f.EditBZ->setText("0"), f.EditEZ->setText("3"), f.EditQ->setText("1"), f.EditXY->setText("3");
        f.EditFA->setText("0"), f.PocketTolEdit->setText("0.00005"), f.HelicalFacEdit->setText("1");
        if (c.command != 0xB010) f.EditEZ->setText("-3");
        c.edit->setText(c.text);
        f.CommandCode = c.command;
        f.NclParmPanel->setEnabled(true);
        ui.boxes.clear();
        f.SetCamButtonClick();
        if (c.message == 0) {
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_FALSE(f.NclParmPanel->isEnabled());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, Program::LangText(c.message));
            EXPECT_TRUE(f.NclParmPanel->isEnabled());
        }
    }
}

// An island pocket started near its island: the helix asked for is made smaller, or left out for a
// straight plunge, and the status line says so before the next prompt; a helix as asked says nothing.
// Each program runs through rs274, and where its feed moves end at depth the tool stays clear of the
// island and inside the outer circle.
TEST_F(CamTabTest, APocketHelixMadeSmallerOrLeftOutIsSaidBeforeTheNextPrompt) {
    REQUIRE_RS274();
    TMainForm& f = *MainForm;
    TDrawForm& d = *DrawForm;
    const int outer = d.AddCircle(1, 0, 1, 0, 0, 30, true);
    const int island = d.AddCircle(1, 0, 1, 10, 0, 5, true);
    const double toolRadius = 2;
    struct Case {
        const char* name;
        tgPoint start;
        int note; // 0: none
    };
    const Case cases[] = {
        {"room for the whole helix", {-15, 0}, 0},
        {"room for a smaller one", {10, 12}, 0xB08B},
        {"no room", {10, 7.5}, 0xB08C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.IslandButton->click();
        f.EditDiameter->setText("4"), f.EditBZ->setText("0"), f.EditEZ->setText("-3");
        f.EditQ->setText("1.5"), f.EditXY->setText("1.5"), f.EditFA->setText("0");
        f.HelicalFacEdit->setText("5");
        f.HelicalModeCheck->setChecked(true);
        f.SetCamButtonClick();
        d.PickIndex = outer, d.InputX = 30, d.InputY = 0;
        d.CommandEvent(evPick);
        d.CommandEvent(evYes);
        d.PickIndex = island, d.InputX = 15, d.InputY = 0;
        d.CommandEvent(evPick);
        d.CommandEvent(evNo);
        d.InputX = c.start.X, d.InputY = c.start.Y;
        d.CommandEvent(evInput);
        ASSERT_FALSE(CamStges.empty());

        const QString prompt = Program::LangText(0xB102);
        EXPECT_EQ(f.MessageStat->text() == prompt, c.note == 0);
        EXPECT_EQ(f.MessageStat->text(), c.note ? Program::LangText(c.note) + prompt : prompt);
        EXPECT_EQ(f.MessageStat->toolTip(), "$b102");

        QString failure;
        std::vector<std::string> program = {"%", "G00Z50.0"};
        program.insert(program.end(), CamStges.back().NcLines.begin(), CamStges.back().NcLines.end());
        program.insert(program.end(), {"M30", "%"});
        const std::vector<FeedEnd> ends = FeedEnds(RunRs274(program, false, failure, 2 * toolRadius));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_FALSE(ends.empty());
        for (const FeedEnd& e : ends) {
            if (e.Z >= 0) continue;
            EXPECT_GE(std::hypot(e.X - 10, e.Y), 5 + toolRadius - 0.001) << e.X << ", " << e.Y;
            EXPECT_LE(std::hypot(e.X, e.Y), 30 - toolRadius + 0.001) << e.X << ", " << e.Y;
        }
    }
}

TEST_F(CamTabTest, AMachiningKindSwitchesOnTheEditsItUses) {
    TMainForm& f = *MainForm;
    SetCommandStep(0xB080, [](CommandEngine&, int) {});
    SetCommandStep(0xB110, [](CommandEngine&, int) {});
    f.PockButtonClick(f.PockButton);
    EXPECT_TRUE(f.NclParmPanel->isEnabled());
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{f.EditF, f.EditBZ, f.EditXY, f.EditFA, f.EditEZ})
        EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(f.CommandCode, 0xB080);
    f.MountButtonClick(f.MountButton);
    EXPECT_TRUE(f.EditXY->isEnabled());
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{f.EditBZ, f.EditFA, f.EditEZ})
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    // Disabling the panel keeps which edits are on for the next time.
    f.NclParmPanel->setEnabled(false);
    f.NclParmPanel->setEnabled(true);
    EXPECT_TRUE(f.EditXY->isEnabled());
    EXPECT_FALSE(f.EditBZ->isEnabled());
    SetCommandStep(0xB080, nullptr);
    SetCommandStep(0xB110, nullptr);
    // A kind that is not part of the program yet only beeps.
    ScopedCommandStep noHoles(0xB010, nullptr);
    f.HoleButtonClick(f.HoleButton);
    EXPECT_EQ(ui.beeps, 1);
}

// What an input method commits into an edit, as one piece.
void Commit(QLineEdit* edit, const QString& text) {
    edit->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// Values of a pocket that pass every check of the panel, all of its edits on.
void PassingPocket(TMainForm& f) {
    f.EditDiameter->setText("6"), f.EditS->setText("1000"), f.EditF->setText("300");
    f.EditZF->setText("100"), f.EditAZF->setText("0"), f.EditR->setText("5"), f.EditIZ->setText("50");
    f.EditBZ->setText("0"), f.EditEZ->setText("-3"), f.EditQ->setText("1"), f.EditXY->setText("3");
    f.EditFA->setText("0"), f.EditD->setText("1"), f.PocketTolEdit->setText("0.00005");
    f.HelicalFacEdit->setText("1");
    for (QLineEdit* e : f.NclParmPanel->findChildren<QLineEdit*>()) e->setEnabled(true);
    f.CommandCode = 0xB080;
    f.NclParmPanel->setEnabled(true);
}

// Each number edit of the panel takes the full-width forms and the minus marks an input method commits
// and hands their numbers to the machining; an edit left empty, or with a word that never arrived, is
// refused by the check before a stage with its caption, never taken as 0.
TEST_F(CamTabTest, ThePanelReadsNumbersTypedInFullWidthAndRefusesAnEmptyEdit) {
    TMainForm& f = *MainForm;
    SetCommandStep(0xB080, [](CommandEngine&, int) {});
    struct Number {
        TNumericEdit* edit;
        QLabel* caption;
        double CamPanelValues::*value;
        const char* typed;
        double expected;
    };
    const Number numbers[] = {
        {f.EditDiameter, f.DiameterLabel, &CamPanelValues::EditDiameter, "８．５", 8.5},
        {f.EditS, f.RotateLabel, &CamPanelValues::EditS, "１２００", 1200},
        {f.EditIZ, f.ZshelterLabel, &CamPanelValues::EditIZ, "５０", 50},
        {f.EditR, f.ApproachLabel, &CamPanelValues::EditR, "＋５", 5},
        {f.EditBZ, f.StartZLabel, &CamPanelValues::EditBZ, "ー．５", -0.5},
        {f.EditEZ, f.EndZLabel, &CamPanelValues::EditEZ, "－３", -3},
        {f.EditEZ, f.EndZLabel, &CamPanelValues::EditEZ, "ー３", -3},
        {f.EditEZ, f.EndZLabel, &CamPanelValues::EditEZ, "−３", -3},
        {f.EditEZ, f.EndZLabel, &CamPanelValues::EditEZ, "‐３", -3},
        {f.EditEZ, f.EndZLabel, &CamPanelValues::EditEZ, "ｰ３", -3},
        {f.EditQ, f.StepLabel, &CamPanelValues::EditQ, "１．５", 1.5},
        {f.EditFA, f.FinishingAllowanceLabel, &CamPanelValues::EditFA, "０．２", 0.2},
        {f.EditXY, f.IncisionLabel, &CamPanelValues::EditXY, "２．", 2},
        {f.EditD, nullptr, &CamPanelValues::EditD, "７", 7},
    };
    // The panel's OK with what was typed into the one edit, all the others passing.
    auto okWith = [&](QLineEdit* edit, const char* typed) {
        PassingPocket(f);
        Commit(edit, QString::fromUtf8(typed));
        ui.boxes.clear();
        f.SetCamButtonClick();
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.edit->objectName().toStdString() + " " + n.typed);
        okWith(n.edit, n.typed);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(CamPanel.*n.value, n.expected);
        EXPECT_EQ(n.edit->text(), TypedNumberChars(QString::fromUtf8(n.typed))); // shown as read

        const QString caption = n.caption ? n.caption->text() : QStringLiteral("D");
        for (const char* refused : {"", "ａｂｃ", "ー"}) {
            SCOPED_TRACE(refused);
            okWith(n.edit, refused);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text,
                      Program::LangText(0xBF10) + "\n" + caption + "「" + n.edit->text() + "」");
            EXPECT_TRUE(f.NclParmPanel->isEnabled());
        }
    }
    // An edit the kind does not use is not asked for.
    PassingPocket(f);
    f.EditFA->clear();
    f.EditFA->setEnabled(false);
    f.CommandCode = 0xB040;
    ui.boxes.clear();
    f.SetCamButtonClick();
    EXPECT_TRUE(ui.boxes.empty());

    // The feeds are written after "F" as typed, and in ASCII.
    struct Feed {
        QLineEdit* edit;
        std::string CamPanelValues::*text;
        const char* typed;
        const char* written;
    };
    for (const Feed& feed : {Feed{f.EditF, &CamPanelValues::EditF, "３００", "300"},
                             Feed{f.EditZF, &CamPanelValues::EditZF, "１００．５", "100.5"},
                             Feed{f.EditAZF, &CamPanelValues::EditAZF, "５０", "50"}}) {
        SCOPED_TRACE(feed.typed);
        okWith(feed.edit, feed.typed);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(CamPanel.*feed.text, feed.written);
        EXPECT_EQ(feed.edit->text(), feed.written);
    }
    SetCommandStep(0xB080, nullptr);
}

TEST_F(CamTabTest, AToolRowFillsTheParameters) {
    TMainForm& f = *MainForm;
    const QStringList row = {"1", "End mill", "6", "1200", " ", "100", "300", "1", "3"};
    for (int c = 0; c < row.size(); ++c) f.ToolsGrid->item(1, c)->setText(row[c]);
    f.EditD->SetValue(4);
    f.MillTab->setCurrentIndex(1);
    f.ToolsGridMouseDown(1, 0);
    EXPECT_EQ(f.EditDiameter->Number(), 6);
    EXPECT_EQ(f.EditS->Number(), 1200);
    EXPECT_EQ(f.EditD->Number(), 4);
    EXPECT_EQ(f.EditZF->text(), "100");
    EXPECT_EQ(f.EditF->text(), "300");
    EXPECT_EQ(f.EditQ->Number(), 1);
    EXPECT_EQ(f.EditXY->Number(), 3);
    EXPECT_EQ(f.MillTab->currentIndex(), 0);
    EXPECT_EQ(CamPanel.EditDiameter, 6); // the machining layer reads them at once

    f.MillTab->setCurrentIndex(1);
    f.ToolsGridMouseDown(2, 0); // an empty row
    f.ToolsGridMouseDown(0, 3); // the heading
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(f.EditDiameter->Number(), 6);
    EXPECT_EQ(f.MillTab->currentIndex(), 1);
}

// A row is copied whole or not at all: a cell that is no number (an empty one, as a new row has, or a
// word) is named with its row, column and text, and the panel keeps every value of the tool before.
// Numbers typed in full width read as numbers, and the full-width blank is the one blank.
TEST_F(CamTabTest, AToolRowIsCopiedWholeOrNotAtAll) {
    TMainForm& f = *MainForm;
    auto setRow = [&f](int r, const QStringList& cells) {
        for (int c = 1; c <= cells.size(); ++c) f.ToolsGrid->item(r, c)->setText(cells[c - 1]);
    };
    setRow(1, {"End mill", "6", "1200", "1", "100", "400", "1", "3"});
    f.ToolsGridMouseDown(1, 0);

    struct Case {
        QStringList cells;
        const char* named; // the cell told, empty when the row is copied
    };
    const Case refused[] = {
        {{"Small", "2", "3000", "1", "80", "", "0.5", "1"}, "F「」"},
        {{"Small", "", "3000", "1", "80", "250", "0.5", "1"}, "DM「」"},
        {{"Small", "2", "3000", "1", "80", "250", "0.5", "fine"}, "W「fine」"},
        {{"Small", "２ミリ", "3000", "1", "80", "250", "0.5", "1"}, "DM「２ミリ」"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.named);
        setRow(4, c.cells);
        f.MillTab->setCurrentIndex(1);
        ui.boxes.clear();
        f.ToolsGridMouseDown(4, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(0xBF11) + "\n4" + Program::LangText(0xBF12) + " " +
                                        QString::fromUtf8(c.named));
        EXPECT_EQ(f.MillTab->currentIndex(), 1);
        EXPECT_EQ(f.EditDiameter->text(), "6");
        EXPECT_EQ(f.EditS->text(), "1200");
        EXPECT_EQ(f.EditF->text(), "400");
        EXPECT_EQ(f.EditQ->text(), "1");
        EXPECT_EQ(f.EditXY->text(), "3");
    }

    // Typed in full width: kept in the table, and copied, as ASCII numbers; the full-width blank leaves D.
    ui.boxes.clear();
    setRow(5, {"小径", "２", "３０００", "　", "８０", "２５０", "０．５", "１"});
    EXPECT_EQ(f.ToolsGrid->item(5, 2)->text(), "2");
    EXPECT_EQ(f.ToolsGrid->item(5, 4)->text(), " ");
    EXPECT_EQ(f.ToolsGrid->item(5, 6)->text(), "250");
    EXPECT_EQ(f.ToolsGrid->item(5, 1)->text(), "小径");
    f.ToolsGridMouseDown(5, 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(f.EditDiameter->Number(), 2);
    EXPECT_EQ(f.EditS->Number(), 3000);
    EXPECT_EQ(f.EditD->Number(), 1);
    EXPECT_EQ(f.EditZF->text(), "80");
    EXPECT_EQ(f.EditF->text(), "250");
    EXPECT_EQ(CamPanel.EditF, "250");
    EXPECT_EQ(f.EditQ->Number(), 0.5);
    EXPECT_EQ(f.EditXY->Number(), 1);
    EXPECT_EQ(f.MillTab->currentIndex(), 0);
}

// A cell is emptied with Delete, with BackSpace and Return, and with F2, Ctrl+A, BackSpace and Return,
// F2 being the table's while it has the keyboard, not the window's box zoom.
TEST_F(CamTabTest, AToolCellCanBeEmptied) {
    TMainForm& f = *MainForm;
    QTableWidget* tools = f.ToolsGrid;
    f.MillTab->setCurrentIndex(1);
    f.activateWindow();
    QApplication::processEvents();
    using Keys = std::vector<std::pair<int, Qt::KeyboardModifiers>>;
    const std::pair<const char*, Keys> ways[] = {
        {"Delete", {{Qt::Key_Delete, Qt::NoModifier}}},
        {"BackSpace Return", {{Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}},
        {"F2 Ctrl+A BackSpace Return",
         {{Qt::Key_F2, Qt::NoModifier},
          {Qt::Key_A, Qt::ControlModifier},
          {Qt::Key_Backspace, Qt::NoModifier},
          {Qt::Key_Return, Qt::NoModifier}}},
    };
    for (const auto& [name, keys] : ways) {
        SCOPED_TRACE(name);
        tools->item(3, 6)->setText("300");
        tools->setFocus();
        tools->setCurrentCell(3, 6);
        for (const auto& [key, modifiers] : keys) {
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : tools;
            QTest::keyClick(focused, Qt::Key(key), modifiers);
            QApplication::processEvents(); // the editor hands its text over once the key is handled
        }
        EXPECT_EQ(tools->item(3, 6)->text(), "");
        EXPECT_NE(f.CommandCode, ccBoxZoom);
    }
}

// At the window's first size the tool table shows every column and every text of a tool row whole,
// so that it never scrolls sideways under a row being typed; back on the MILL page the panel is as
// wide as the user set it.
TEST_F(CamTabTest, TheToolTableShowsItsColumnsAndTextsWhole) {
    TMainForm& f = *MainForm;
    f.resize(1024, 768);
    QApplication::processEvents();
    QTableWidget* tools = f.ToolsGrid;
    const QStringList row = {"1", "6mmエンドミル", "6", "1200", "1", "100", "300", "1", "3"};
    for (int c = 0; c < row.size(); ++c) tools->item(1, c)->setText(row[c]);
    f.MillTab->setCurrentIndex(1);
    QApplication::processEvents();
    const QRect shown = tools->viewport()->rect();
    for (int c = 0; c < row.size(); ++c) {
        const QRect cell = tools->visualRect(tools->model()->index(1, c));
        EXPECT_TRUE(shown.contains(cell)) << c;
        EXPECT_GT(cell.width(), tools->fontMetrics().horizontalAdvance(row[c])) << c;
    }
    tools->setCurrentCell(1, 8);
    EXPECT_EQ(tools->horizontalScrollBar()->value(), 0);
    // A longer name typed widens its column and the panel with it.
    tools->item(2, 1)->setText(QStringLiteral("10mmボールエンドミル"));
    QApplication::processEvents();
    EXPECT_EQ(tools->horizontalScrollBar()->maximum(), 0);

    f.MillTab->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(f.CAMSplitter->sizes().value(0), 242);
    EXPECT_EQ(f.ToolPanelWidth(), 242);
}

// A tool name the settings file cannot hold (⌀ and Ø have no CP932 code) is refused as it is entered,
// naming the characters: the cell keeps its name, and its editor opens again with the name as typed.
// The name changed to one the file holds is taken.
TEST_F(CamTabTest, AToolNameTheSettingsFileCannotHoldIsRefusedAsItIsEntered) {
    TMainForm& f = *MainForm;
    QTableWidget* tools = f.ToolsGrid;
    f.MillTab->setCurrentIndex(1);
    tools->item(3, 1)->setText("6mm");
    const QModelIndex cell = tools->model()->index(3, 1);
    auto enter = [&](const QString& name) {
        auto* editor = qobject_cast<QLineEdit*>(tools->indexWidget(cell));
        if (!editor) return false;
        editor->setText(name);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        return true;
    };
    const std::pair<const char*, const char*> refused[] = {{"⌀6 エンドミル", "「⌀」"},
                                                           {"Ø3 ドリル Ø", "「Ø」"}};
    for (const auto& [name, named] : refused) {
        SCOPED_TRACE(name);
        ui.boxes.clear();
        tools->setCurrentIndex(cell);
        tools->edit(cell);
        ASSERT_TRUE(enter(QString::fromUtf8(name)));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0050) + u'\n' + QString::fromUtf8(named));
        EXPECT_EQ(tools->item(3, 1)->text(), "6mm");
        auto* again = qobject_cast<QLineEdit*>(tools->indexWidget(cell));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->text(), QString::fromUtf8(name));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(again, &escape); // the editor goes without its text
        QApplication::processEvents();
        EXPECT_EQ(tools->item(3, 1)->text(), "6mm");
    }
    ui.boxes.clear();
    tools->setCurrentIndex(cell);
    tools->edit(cell);
    ASSERT_TRUE(enter(QStringLiteral("φ6 エンドミル")));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(tools->item(3, 1)->text(), "φ6 エンドミル");
}

// A tool name longer than its column may grow is shown whole in a tooltip over its cell; a name the
// cell shows whole has none.
TEST_F(CamTabTest, ALongToolNameIsShownWholeWhereItsCellCutsIt) {
    TMainForm& f = *MainForm;
    f.resize(1024, 768);
    QTableWidget* tools = f.ToolsGrid;
    const QString longName = QStringLiteral("超硬スクエアエンドミル刃長二十四ミリ首下三十ミリ全長七十ミリ");
    ASSERT_EQ(longName.size(), 30);
    tools->item(1, 1)->setText(longName);
    tools->item(2, 1)->setText(QStringLiteral("6mmエンドミル"));
    f.MillTab->setCurrentIndex(1);
    QApplication::processEvents();
    // The tooltip a pause over the cell brings up; none where the view passed the pause on.
    auto tipOver = [&](int row) {
        const QRect rect = tools->visualRect(tools->model()->index(row, 1));
        QHelpEvent help(QEvent::ToolTip, rect.center(), tools->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(tools->viewport(), &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    ASSERT_LT(tools->visualRect(tools->model()->index(1, 1)).width(),
              tools->fontMetrics().horizontalAdvance(longName));
    EXPECT_EQ(tipOver(1), longName);
    EXPECT_EQ(tipOver(2), QString());
    QToolTip::hideText();
}

TEST_F(CamTabTest, TheCoolantAndCycleMenusSetTheirButtons) {
    TMainForm& f = *MainForm;
    f.OilM08ItemClick(f.OilPopupMenu->actions()[0]);
    EXPECT_EQ(f.OilButton->text(), "Non");
    EXPECT_EQ(CamPanel.OilTag, 0);
    f.G73Click(f.CyclePopupMenu->actions()[3]);
    EXPECT_EQ(f.CyclelButton->text(), "G83");
    EXPECT_EQ(Tag(f.CyclelButton), 83);
    EXPECT_EQ(CamPanel.CycleTag, 83);
}

TEST_F(CamTabTest, TheOptionButtonsReachTheMachiningLayerAsTheyChange) {
    TMainForm& f = *MainForm;
    EXPECT_TRUE(CamPanel.MillLineInButton && CamPanel.ToLeftButton && CamPanel.G41Button);
    f.MillArcInOutButton->click();
    f.ToRightButton->click();
    f.G42Button->click();
    f.EditD->SetValue(7);
    f.EditFA->SetValue(0.5);
    EXPECT_FALSE(CamPanel.MillLineInButton || CamPanel.MillArcInButton);
    EXPECT_FALSE(CamPanel.ToLeftButton);
    EXPECT_FALSE(CamPanel.G41Button);
    EXPECT_EQ(CamPanel.EditD, 7);
    EXPECT_EQ(CamPanel.EditFA, 0.5);
    f.MillArcInButton->click();
    EXPECT_TRUE(CamPanel.MillArcInButton);
}

} // namespace
