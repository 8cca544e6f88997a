#include "app/NcEditorSearch.h"
#include "app/NumericEdit.h"
#include "app/ProgramFixture.h"
#include "app/StatusBar.h"
#include "app/config/Config.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/NcProgramCommands.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "nc/Ncview.h"
#include "platform/Codec.h"
#include "platform/FindReplaceDialog.h"
#include "print/Print.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"
#include "support/UnprivilegedUser.h"
#include "support/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

// The program run with the VIEW tab shown and an NC folder; the editor and its commands at hand.
struct NcEditorTest : testing::Test {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    QsciScintilla& editor = *MainForm->SynEdit;
    NcProgramCommands& commands = *MainForm->NcCommands;
    NcEditorSearch& search = *MainForm->NcSearch;
    fs::path ncFolder = folder.path / "NC";

    NcEditorTest() {
        fs::create_directories(ncFolder);
        MainForm->MainTab->setCurrentIndex(2);
        NcForm->Delay = 0;
    }
    // The editor's lines, without their line ends.
    QStringList Lines() const { return editor.text().split(QLatin1Char('\n')); }
    QString ProgramName() const { return commands.ProgramName(); }
};

TEST_F(NcEditorTest, RenumberingNumbersEveryBlockButEmptyAndPercentLinesInOneUndoStep) {
    editor.setText("%\n\nG00X0\n(TEXT)\n \n% \n%\nM30");
    ui.Queue(MsgResult::Cancel);
    commands.SeqnNoButtonClick();
    EXPECT_EQ(Lines()[2], "G00X0");
    EXPECT_EQ(ui.boxes.at(0).text, Program::LangText(0xB304));

    ui.Queue(MsgResult::Ok);
    commands.SeqnNoButtonClick();
    EXPECT_EQ(Lines(), (QStringList{"%", "", "N000G00X0", "N001(TEXT)", "N002 ", "N003% ", "%", "N004M30"}));
    // Twice gives two numbers; one undo takes back exactly one renumbering.
    ui.Queue(MsgResult::Ok);
    commands.SeqnNoButtonClick();
    EXPECT_EQ(Lines()[2], "N000N000G00X0");
    editor.undo();
    EXPECT_EQ(Lines()[2], "N000G00X0");
    editor.undo();
    EXPECT_EQ(Lines()[2], "G00X0");
}

TEST_F(NcEditorTest, RenumberingWidensPastThreeDigitsAndKeepsWindowsLineEnds) {
    QString text;
    for (int i = 0; i < 1001; ++i) text += "X1.\r\n";
    editor.setText(text);
    ui.Queue(MsgResult::Ok);
    commands.SeqnNoButtonClick();
    EXPECT_EQ(editor.text(999), "N999X1.\r\n");
    EXPECT_EQ(editor.text(1000), "N1000X1.\r\n");
    EXPECT_EQ(editor.text(1001), "");
}

TEST_F(NcEditorTest, FindGoesFromTheSelectionByDirectionCaseAndWholeWord) {
    editor.setText("G01X1.\ng01 X10.\nG01 X1.\n");
    struct Case {
        const char* find;
        bool down, matchCase, wholeWord;
        int line, index;             // where the caret starts
        std::vector<int> foundLines; // each further search's find, then a beep
    };
    for (const Case& c : {Case{"g01", true, false, false, 0, 0, {0, 1, 2}},
                          {"g01", true, true, false, 0, 0, {1}},
                          {"X1", true, false, true, 0, 0, {2}},
                          {"X1", true, false, false, 0, 2, {0, 1, 2}},
                          {"G01", false, false, false, 3, 0, {2, 1, 0}},
                          {"G01", false, true, false, 1, 2, {0}}}) {
        SCOPED_TRACE(c.find);
        TFindReplaceDialog& dialog = *search.FindDialog;
        dialog.FindEdit->setText(c.find);
        (c.down ? dialog.DownRadio : dialog.UpRadio)->setChecked(true);
        dialog.MatchCaseCheck->setChecked(c.matchCase);
        dialog.WholeWordCheck->setChecked(c.wholeWord);
        editor.setCursorPosition(c.line, c.index);
        ui.beeps = 0;
        for (int line : c.foundLines) {
            search.NcNextButtonClick();
            int fromLine = -1, fromIndex = -1, toLine = -1, toIndex = -1;
            editor.getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
            EXPECT_EQ(fromLine, line);
            EXPECT_EQ(editor.selectedText().compare(c.find, Qt::CaseInsensitive), 0);
        }
        EXPECT_EQ(ui.beeps, 0);
        search.NcNextButtonClick();
        EXPECT_EQ(ui.beeps, 1);
    }
}

TEST_F(NcEditorTest, ReplaceTakesTheFoundOccurrenceAndSelectsTheNext) {
    editor.setText("X1.Y1.\nX1.\nX2.\n");
    TFindReplaceDialog& dialog = *search.ReplaceDialog;
    dialog.FindEdit->setText("X1.");
    dialog.ReplaceEdit->setText("X5.");
    // With the caret on a text that is no occurrence nothing is inserted: the first one is selected.
    editor.setCursorPosition(2, 0);
    editor.setSelection(0, 3, 0, 6);
    dialog.ReplaceButton->click();
    EXPECT_EQ(editor.text(), "X1.Y1.\nX1.\nX2.\n");
    EXPECT_EQ(editor.selectedText(), "X1.");
    int line = -1, index = -1;
    editor.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(ui.beeps, 0);
    // The last one replaced, nothing further: a beep.
    dialog.ReplaceButton->click();
    EXPECT_EQ(editor.text(), "X1.Y1.\nX5.\nX2.\n");
    EXPECT_EQ(ui.beeps, 1);
    editor.setCursorPosition(0, 0);
    dialog.FindNextButton->click();
    dialog.ReplaceButton->click();
    EXPECT_EQ(editor.text(), "X5.Y1.\nX5.\nX2.\n");

    // An empty text to find only beeps.
    ui.beeps = 0;
    dialog.FindEdit->clear();
    search.ReplaceDialogReplace();
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(NcEditorTest, ReplaceAllIsOneUndoStepAndClosesTheDialog) {
    editor.setText("G01 X1.\ng01 X2.\nG01 X3.\nG01X4.\nG011\n");
    TFindReplaceDialog& dialog = *search.ReplaceDialog;
    search.NcReplaceButtonClick();
    dialog.FindEdit->setText("G01");
    dialog.ReplaceEdit->setText("G1");
    dialog.MatchCaseCheck->setChecked(true);
    dialog.WholeWordCheck->setChecked(true);
    editor.setCursorPosition(0, 0);
    dialog.ReplaceAllButton->click();
    EXPECT_EQ(editor.text(), "G1 X1.\ng01 X2.\nG1 X3.\nG01X4.\nG011\n");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ui.beeps, 0);
    editor.undo();
    EXPECT_EQ(editor.text(), "G01 X1.\ng01 X2.\nG01 X3.\nG01X4.\nG011\n");
}

TEST_F(NcEditorTest, NewAsksAboutEditsAndNamesTheProgramAfterTheExtension) {
    editor.setText("G00X1.");
    editor.setModified(false);
    commands.NcNewButtonClick();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(editor.text(), "");
    EXPECT_EQ(ProgramName(), QString::fromStdString((ncFolder / "noname.NC").string()));

    editor.setText("G00X2.");
    ui.Queue(MsgResult::No);
    commands.NcNewButtonClick();
    EXPECT_EQ(ui.boxes.at(0).text, Program::LangText(0x301));
    EXPECT_EQ(ui.boxes.at(0).buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(editor.text(), "G00X2.");

    ui.Queue(MsgResult::Yes);
    commands.NcNewButtonClick();
    EXPECT_EQ(editor.text(), "");
    EXPECT_FALSE(editor.isModified());
    EXPECT_FALSE(editor.isUndoAvailable());
}

TEST_F(NcEditorTest, OpenEditSaveAndReopenKeepTheShiftJisBytes) {
    // "(荒加工)" in Shift-JIS, Windows line ends, no line end at the very end.
    const std::string bytes = "%\r\nG90G00X10.Y5.Z0.(\x8d\x72\x89\xc1\x8d\x48)\r\nM30";
    const fs::path file = ncFolder / "part.NC";
    WriteAll(file, bytes);
    ui.Queue(std::optional<QString>(QString::fromStdString(file.string())));
    commands.NcOpenButtonClick();
    EXPECT_EQ(editor.text(1), QString::fromUtf8("G90G00X10.Y5.Z0.(荒加工)\r\n"));
    EXPECT_EQ(ProgramName(), QString::fromStdString(file.string()));
    EXPECT_EQ(MainForm->RzStatusBar->SimpleText(), ProgramName());
    EXPECT_FALSE(editor.isModified());
    // The program keeps its name while another tab is shown.
    MainForm->MainTab->setCurrentIndex(0);
    MainForm->MainTab->setCurrentIndex(2);
    EXPECT_EQ(ProgramName(), QString::fromStdString(file.string()));

    // A typed line takes the file's line end; Save writes it back and clears the modified flag.
    editor.setCursorPosition(0, 1);
    editor.SendScintilla(QsciScintilla::SCI_NEWLINE);
    editor.insertAt("G21", 1, 0);
    EXPECT_TRUE(editor.isModified());
    commands.NcSaveButtonClick();
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(ReadAll(file), "%\r\nG21\r\nG90G00X10.Y5.Z0.(\x8d\x72\x89\xc1\x8d\x48)\r\nM30");

    // Open asks before it lets edits go; No keeps them.
    editor.insertAt("X", 0, 0);
    ui.Queue(MsgResult::No);
    commands.NcOpenButtonClick();
    EXPECT_EQ(ui.boxes.at(0).text, Program::LangText(0x301));
    EXPECT_EQ(editor.text(0), "X%\r\n");
    ui.Queue(MsgResult::Yes);
    ui.Queue(std::optional<QString>(QString::fromStdString(file.string())));
    commands.NcOpenButtonClick();
    EXPECT_EQ(editor.text(1), "G21\r\n");
    EXPECT_FALSE(editor.isModified());

    // A file that cannot be read is reported and changes nothing.
    ui.Queue(std::optional<QString>(QString::fromStdString((ncFolder / "missing.NC").string())));
    commands.NcOpenButtonClick();
    EXPECT_EQ(ui.boxes.back().caption, QStringLiteral("オペレーションエラー"));
    EXPECT_EQ(editor.text(1), "G21\r\n");
    EXPECT_EQ(ProgramName(), QString::fromStdString(file.string()));
}

// A program with characters CP932 lacks is never written with "?" for them. Where the diameter marks
// ⌀, Ø and ø are all it lacks, Save asks whether to write them as φ: No writes nothing, Yes changes
// them in the editor (one undo brings them back) and writes the program. Any other such character is
// named and nothing is written.
TEST_F(NcEditorTest, SaveAsksBeforeDiameterMarksBecomePhiAndRefusesOtherCharactersCp932Lacks) {
    const fs::path file = ncFolder / "drill.NC";
    WriteAll(file, "old");
    NcForm->setWindowTitle(QString::fromStdString(file.string()));
    const QString marked = QStringLiteral("(⌀6 ドリル 深さ10)\nG81Z-10.R2.F100\n(Ø3 ø3)\n");
    editor.setText(marked);
    const QString question =
        Program::LangText(0x0052) + QStringLiteral("\n「⌀」「Ø」「ø」\n") + Program::LangText(0x0053);

    ui.Queue(MsgResult::No);
    commands.NcSaveButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, question);
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes[0].caption, " System Message");
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(editor.text(), marked);
    EXPECT_TRUE(editor.isModified());

    ui.boxes.clear();
    ui.Queue(MsgResult::Yes);
    commands.NcSaveButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, question);
    EXPECT_EQ(ReadAll(file), Codec::Utf8ToCp932("(φ6 ドリル 深さ10)\nG81Z-10.R2.F100\n(φ3 φ3)\n"));
    EXPECT_EQ(editor.text(), QStringLiteral("(φ6 ドリル 深さ10)\nG81Z-10.R2.F100\n(φ3 φ3)\n"));
    EXPECT_FALSE(editor.isModified());
    editor.undo();
    EXPECT_EQ(editor.text(), marked);

    // Besides the marks, a character with no φ for it: nothing is offered, and nothing written.
    const std::pair<const char*, const char*> refused[] = {{"(⌀6 𠮷田)\n", "「⌀」「𠮷」"},
                                                           {"(治具 ∅ 😀)\n", "「∅」「😀」"}};
    for (const auto& [typed, named] : refused) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        editor.setText(text);
        ui.boxes.clear();
        ui.Queue(std::optional<QString>(QString::fromStdString(file.string())));
        ui.Queue(MsgResult::Yes); // the file exists: overwrite
        commands.NcSaveAsButtonClick();
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, Program::LangText(0x0051) + u'\n' + QString::fromUtf8(named));
        EXPECT_EQ(ui.boxes[1].caption, "オペレーションエラー");
        EXPECT_EQ(editor.text(), text);
        EXPECT_EQ(ReadAll(file), Codec::Utf8ToCp932("(φ6 ドリル 深さ10)\nG81Z-10.R2.F100\n(φ3 φ3)\n"));
    }
}

TEST_F(NcEditorTest, SaveOfTheUnnamedProgramGoesToTheNcFolder) {
    EXPECT_EQ(ProgramName(), "noname.NC");
    editor.setText("G00X1.\n");
    commands.NcSaveButtonClick();
    EXPECT_EQ(ReadAll(ncFolder / "noname.NC"), "G00X1.\n");
    EXPECT_EQ(ProgramName(), QString::fromStdString((ncFolder / "noname.NC").string()));
    EXPECT_TRUE(ui.boxes.empty());

    // A file that cannot be written is reported; the editor keeps its name and its changes.
    editor.setText("G00X2.\n");
    fs::remove_all(ncFolder);
    fs::create_directories(ncFolder / "noname.NC" / "in-the-way");
    commands.NcSaveButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(editor.isModified());
}

// Save of the unnamed program makes the NC folder the settings name; where the file still cannot be
// written the message names it and the reason, and the editor keeps its text, name and changes.
TEST_F(NcEditorTest, SaveOfTheUnnamedProgramMakesItsFolderOrSaysWhyNot) {
    WriteAll(folder.path / "plain", "not a folder");
    fs::create_directories(folder.path / "locked");
    fs::permissions(folder.path / "locked", fs::perms(0555));
    // Searchable by the unprivileged user that stands in for root.
    fs::permissions(folder.path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    struct Case {
        const char* what;
        fs::path ncFolder;
        const char* reason; // none: saved
        bool byPermissions; // refused by the permission bits alone
    };
    const Case cases[] = {
        {"the default folder, missing", ncFolder, nullptr, false},
        {"a folder of the settings, missing with its parent", folder.path / "jobs" / "NC", nullptr, false},
        {"a folder under a file", folder.path / "plain" / "NC",
         "保存先の途中に、フォルダではなくファイルがあります。", false},
        {"a read-only folder", folder.path / "locked", "書き込む権限がありません。", true},
    };
    fs::remove_all(ncFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigDlg->NcFolder = c.ncFolder.string();
        NcForm->setWindowTitle("noname.NC");
        MainForm->RzStatusBar->SetSimpleText("noname.NC");
        editor.setText("G00X1.\nM30\n");
        ui.boxes.clear();
        const fs::path file = c.ncFolder / "noname.NC";
        {
            UnprivilegedUser user(c.byPermissions);
            if (c.byPermissions && !user.HeldBackByPermissions()) {
                std::printf("[  SKIPPED ] %s: root cannot be made to meet the read-only folder here\n",
                            c.what);
                continue;
            }
            commands.NcSaveButtonClick();
        }
        if (!c.reason) {
            EXPECT_EQ(ReadAll(file), "G00X1.\nM30\n");
            EXPECT_EQ(ProgramName(), QString::fromStdString(file.string()));
            EXPECT_EQ(MainForm->RzStatusBar->SimpleText(), ProgramName());
            EXPECT_FALSE(editor.isModified());
            EXPECT_TRUE(ui.boxes.empty());
            continue;
        }
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("保存に失敗しました！\n") +
                                        QString::fromStdString(file.string()) + "\n" +
                                        QString::fromUtf8(c.reason));
        EXPECT_EQ(editor.text(), "G00X1.\nM30\n");
        EXPECT_TRUE(editor.isModified());
        EXPECT_EQ(ProgramName(), "noname.NC");
        EXPECT_EQ(MainForm->RzStatusBar->SimpleText(), "noname.NC");
    }
}

// Ctrl+S as the keyboard delivers it: on the VIEW tab it saves the program, as the save button does;
// on the CAD and CAM tabs it saves the drawing.
TEST_F(NcEditorTest, CtrlSSavesTheProgramOnTheViewTabAndTheDrawingOnTheOthers) {
    QApplication::setActiveWindow(MainForm);
    const fs::path program = ncFolder / "part.NC", drawing = folder.path / "DRAW" / "part.lv1";
    WriteAll(program, "M30\n");
    ui.Queue(std::optional<QString>(QString::fromStdString(program.string())));
    commands.NcOpenButtonClick();
    DrawForm->Caption = drawing;
    DrawForm->Modified = true;

    editor.setFocus();
    QApplication::processEvents();
    TypeText(MainForm, "G00X1.");
    PressKey(MainForm, Qt::Key_Return);
    PressKey(MainForm, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(program), "G00X1.\nM30\n");
    EXPECT_FALSE(editor.isModified());
    EXPECT_FALSE(fs::exists(drawing));

    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        fs::remove(drawing);
        DrawForm->Modified = true;
        MainForm->MainTab->setCurrentIndex(tab);
        DrawForm->setFocus();
        QApplication::processEvents();
        MainForm->UpdateActions();
        PressKey(MainForm, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(fs::exists(drawing));
        EXPECT_FALSE(DrawForm->Modified);
    }
    EXPECT_EQ(ReadAll(program), "G00X1.\nM30\n");
}

TEST_F(NcEditorTest, SaveAsAsksBeforeOverwritingAndTakesTheName) {
    const fs::path existing = ncFolder / "old.NC";
    WriteAll(existing, "M30\n");
    editor.setText("G00X1.\n");
    ui.Queue(std::optional<QString>(QString::fromStdString((ncFolder / "old").string())));
    ui.Queue(MsgResult::No);
    commands.NcSaveAsButtonClick();
    EXPECT_EQ(ui.boxes.at(0).text,
              QString::fromStdString(existing.string()) + "\n" + Program::LangText(0x304));
    EXPECT_EQ(ReadAll(existing), "M30\n");
    EXPECT_EQ(ProgramName(), "noname.NC");

    ui.Queue(std::optional<QString>(QString::fromStdString(existing.string())));
    ui.Queue(MsgResult::Yes);
    commands.NcSaveAsButtonClick();
    EXPECT_EQ(ReadAll(existing), "G00X1.\n");
    EXPECT_EQ(ProgramName(), QString::fromStdString(existing.string()));
    EXPECT_FALSE(editor.isModified());
}

TEST_F(NcEditorTest, RunKeysWorkOnTheViewTabAndTheLabelsFollowTheRun) {
    editor.setText("G90G00X10.Y5.Z0.\nG01Z-2.5\nX50.\n");
    MainForm->MainTab->setCurrentIndex(0);
    MainForm->AcViewRun->trigger();
    EXPECT_EQ(MainForm->LabelX->text(), "X 0.0");

    MainForm->MainTab->setCurrentIndex(2);
    MainForm->LoButton->click();
    EXPECT_EQ(NcForm->Delay, 100);
    MainForm->HiButton->click();
    EXPECT_EQ(NcForm->Delay, 5);
    MainForm->NcRunButton->click();
    EXPECT_EQ(MainForm->LabelX->text(), "X50");
    EXPECT_EQ(MainForm->LabelY->text(), "Y5");
    EXPECT_EQ(MainForm->LabelZ->text(), "Z-2.5");
    EXPECT_FALSE(MainForm->NcRunButton->isChecked());
    EXPECT_EQ(MainForm->ProgressBar->value(), 0);
    EXPECT_EQ(MainForm->ProgressBar->maximum(), 3);

    // Single steps put the caret on the next block.
    MainForm->AcViewSingle->trigger();
    int line = -1, index = -1;
    editor.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(MainForm->LabelX->text(), "X10");
    MainForm->AcViewStop->trigger();
    editor.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(NcForm->CurLine, 0);
}

TEST_F(NcEditorTest, ClosingTheWindowEndsARun) {
    QString text = "G90G01X0.Y0.Z0.\n";
    for (int i = 1; i <= 200; ++i) text += QString("X%1.\n").arg(i);
    editor.setText(text);
    ui.Queue(MsgResult::Yes); // the program's edits may go
    QTimer::singleShot(0, MainForm, [] { MainForm->close(); });
    MainForm->AcViewRun->trigger();
    EXPECT_FALSE(NcForm->Running());
    EXPECT_EQ(NcForm->CurLine, 0);
    EXPECT_LT(NcForm->Interpreter.PosX, 10);
}

// Closing the window over a program with unsaved edits asks whether they may be lost, after the drawing's
// own question and only when that one was answered Yes; No keeps the window and the text.
TEST_F(NcEditorTest, ClosingOverAnEditedProgramAsksWhetherItsEditsMayGo) {
    ASSERT_NE(Program::LangText(0x0305), Program::LangText(0x0301));
    struct Case {
        bool drawingEdited, programEdited;
        std::vector<MsgResult> answers;
        std::vector<int> asked; // message ids, in order
        bool closes;
    };
    const Case cases[] = {
        {false, false, {}, {}, true},
        {false, true, {MsgResult::No}, {0x0305}, false},
        {false, true, {MsgResult::Yes}, {0x0305}, true},
        {true, true, {MsgResult::No}, {0x0301}, false},
        {true, true, {MsgResult::Yes, MsgResult::No}, {0x0301, 0x0305}, false},
        {true, true, {MsgResult::Yes, MsgResult::Yes}, {0x0301, 0x0305}, true},
        {true, false, {MsgResult::Yes}, {0x0301}, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        MainForm->show();
        editor.setText("G90G00X0.Y0.\nM30\n");
        editor.setModified(c.programEdited);
        DrawForm->Modified = c.drawingEdited;
        ui.boxes.clear();
        ui.beeps = 0;
        for (MsgResult answer : c.answers) ui.Queue(answer);
        EXPECT_EQ(MainForm->close(), c.closes);
        EXPECT_NE(MainForm->isVisible(), c.closes);
        ASSERT_EQ(ui.boxes.size(), c.asked.size());
        for (size_t i = 0; i < c.asked.size(); ++i) {
            EXPECT_EQ(ui.boxes[i].text, Program::LangText(c.asked[i]));
            EXPECT_EQ(ui.boxes[i].caption, " System Message");
            EXPECT_EQ(ui.boxes[i].buttons, MsgButtons::YesNo);
            EXPECT_EQ(ui.boxes[i].icon, MsgIcon::Question);
        }
        EXPECT_EQ(ui.beeps, static_cast<int>(c.asked.size()));
        EXPECT_EQ(editor.text(), "G90G00X0.Y0.\nM30\n");
    }
    DrawForm->Modified = false;
}

// Pages of a PDF file the printer wrote.
int PdfPages(const QString& pdf) {
    const std::string bytes = ReadAll(pdf.toStdString());
    const QString content = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return static_cast<int>(content.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// The text pdftotext reads from a PDF file; empty where poppler-utils is missing.
QString PdfText(const QString& pdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return {};
    QProcess reader;
    reader.start("pdftotext", {"-layout", pdf, "-"});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The print setup of a machine without a printer writes PDF files, and its file is the drawing's.
struct NcPrintTest : NcEditorTest {
    QString drawingPdf = QString::fromStdString((folder.path / "drawing.pdf").string());

    NcPrintTest() {
        editor.setText("G90G00X0.Y0.\nG01X12.345\nM30\n");
        WriteAll(drawingPdf.toStdString(), "%PDF-1.4 a drawing");
        PrintForm->Printer.setOutputFormat(QPrinter::PdfFormat);
        PrintForm->Printer.setOutputFileName(drawingPdf);
    }
    ~NcPrintTest() override { EXPECT_EQ(ReadAll(drawingPdf.toStdString()), "%PDF-1.4 a drawing"); }
    QString InFolder(const fs::path& name) const {
        return QString::fromStdString((folder.path / name).string());
    }
};

// The program goes into a PDF file of its own, which the user names: proposed beside the program with
// its name, never the drawing's file; a box says where it went.
TEST_F(NcPrintTest, AsksThenPrintsIntoAPdfFileTheUserNames) {
    ui.Queue(MsgResult::Cancel);
    commands.NcPrintButtonClick();
    EXPECT_EQ(ui.boxes.at(0).text, Program::LangText(0xC025));
    EXPECT_TRUE(ui.questions.empty());

    const std::pair<QString, QString> programs[] = {
        {"noname.NC", QString::fromStdString((ncFolder / "noname.pdf").string())},
        {InFolder("jobs/part.NC"), InFolder("jobs/part.pdf")},
    };
    for (const auto& [program, proposed] : programs) {
        SCOPED_TRACE(program.toStdString());
        NcForm->setWindowTitle(program);
        ui.boxes.clear();
        ui.proposedFiles.clear();
        const QString pdf = InFolder("program.pdf");
        ui.Queue(MsgResult::Ok);
        ui.Queue(std::optional<QString>(pdf));
        commands.NcPrintButtonClick();
        ASSERT_EQ(ui.proposedFiles.size(), 1u);
        EXPECT_EQ(ui.proposedFiles[0], proposed);
        EXPECT_EQ(PdfPages(pdf), 1);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, Program::LangText(0x075F) + "\n" + pdf);
        EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Information);
        const QString text = PdfText(pdf);
        if (!text.isEmpty()) {
            EXPECT_TRUE(text.contains("G90G00X0.Y0.")) << text.toStdString();
            EXPECT_TRUE(text.contains("G01X12.345")) << text.toStdString();
        }
        fs::remove(pdf.toStdString());
    }
}

// An existing file is replaced only when the user says so, as Save As asks.
TEST_F(NcPrintTest, PrintOntoAnExistingPdfFileAsksBeforeReplacingIt) {
    const QString pdf = InFolder("program.pdf");
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "yes" : "no");
        WriteAll(pdf.toStdString(), "%PDF-1.4 another program");
        ui.boxes.clear();
        ui.Queue(MsgResult::Ok);
        ui.Queue(std::optional<QString>(pdf));
        ui.Queue(answer);
        commands.NcPrintButtonClick();
        ASSERT_GE(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, pdf + "\n" + Program::LangText(0x304));
        EXPECT_EQ(ui.boxes[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(PdfPages(pdf), answer == MsgResult::Yes ? 1 : 0);
        EXPECT_EQ(ui.boxes.size(), answer == MsgResult::Yes ? 3u : 2u);
    }
}

// A print that cannot be made says so and why, and an existing file stays as it was.
TEST_F(NcPrintTest, APrintThatCannotBeWrittenSaysWhy) {
    WriteAll(folder.path / "plain", "not a folder");
    const QString pdf = InFolder("plain/program.pdf");
    ui.Queue(MsgResult::Ok);
    ui.Queue(std::optional<QString>(pdf));
    commands.NcPrintButtonClick();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, Program::LangText(0x075E) + "\n" + pdf +
                                    "\n保存先の途中に、フォルダではなくファイルがあります。");
    EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Error);
}

TEST(NcPrint, EveryPageOfTheProgramIsPrinted) {
    ScriptedUi ui;
    QTemporaryDir dir;
    QsciScintilla editor;
    for (auto [lines, pages] : {std::pair{3, 1}, {200, 3}}) {
        SCOPED_TRACE(lines);
        QString text;
        for (int i = 0; i < lines; ++i) text += QString("N%1G01X%1.\n").arg(i);
        editor.setText(text);
        const QString pdf = dir.filePath(QString("program%1.pdf").arg(lines));
        QsciPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(PrintNcProgram(editor, printer));
        const int printed = PdfPages(pdf);
        if (pages == 1)
            EXPECT_EQ(printed, 1);
        else
            EXPECT_GE(printed, pages);
    }
}

} // namespace
