/*
 * Runs the main window in a program folder of its own and checks what start-up, the tabs, the
 * actions, handed-over files and closing do to the widgets and to the settings file. Each test
 * sets up the scripted UI, the folder and the run in that order, because the run reads the folder
 * as it starts and puts its questions to the script. Settings meant for start-up are therefore
 * written before the run is made, and answers are queued before the click or close that asks for
 * them. The forms are reached through global pointers such as MainForm and DrawForm. What the
 * program saved is read back from the folder once the window has closed or the run has ended.
 */
#include "app/mainform/MainForm.h"
#include "app/About.h"
#include "app/FontNameComboBox.h"
#include "app/FormList.h"
#include "app/FormPnl.h"
#include "app/NumericEdit.h"
#include "app/ProgramFixture.h"
#include "app/StatusBar.h"
#include "app/TabControl.h"
#include "app/config/Config.h"
#include "app/mainform/MainFormLanguage.h"
#include "app/mainform/StartUp.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "files/MRUfiles.h"
#include "nc/Ncview.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"
#include "support/UnprivilegedUser.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

// Gives the caption or the hint of a component, which must be an action, a menu or a widget. The
// order of the casts matters: an action is no widget at all, and a menu is a widget whose caption
// is its title, so both are settled before the widget branch. For a menu the hint flag makes no
// difference.
QString Text(const QObject* component, bool hint) {
    if (auto* action = qobject_cast<const QAction*>(component))
        return hint ? action->toolTip() : action->text();
    if (auto* menu = qobject_cast<const QMenu*>(component)) return menu->title();
    auto* widget = qobject_cast<const QWidget*>(component);
    if (hint) return widget->toolTip();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    // A widget that is neither label nor button yields this text, so a language row giving it a
    // caption shows up as a mismatch in the comparison.
    return "(no caption)";
}

// No settings are written beforehand, so the values checked here are the program's own defaults,
// first in the widgets and then in the file the run leaves behind.
TEST(MainFormStartUp, FreshStartShowsTheJapaneseTextsAndWritesEveryDefaultAtTheEnd) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;

    // The forms exist, each once, in their fixed order; the drawing is docked into the CAD tab, the
    // NC view into the VIEW tab.
    QStringList names;
    // Comparing the whole list of names catches a form that is absent, doubled or out of order in
    // one check.
    for (QWidget* form : ApplicationForms()) names << form->objectName();
    EXPECT_EQ(names,
              (QStringList{"MainForm", "ConfigDlg", "DrawForm", "DimEditDlg", "TraceDlg", "TtTextDlg",
                           "VectorFontDlg", "PrintForm", "PageDlg", "NcForm", "InsertNcForm", "AboutDlg"}));
    EXPECT_EQ(MainForm->FormPanelView->DockedForm(), NcForm);
    EXPECT_EQ(MainForm->FormPanelCAD->DockedForm(), DrawForm);
    EXPECT_TRUE(ui.boxes.empty());

    // Every caption and hint the language file gives, 300 of them, each id once.
    const std::vector<LanguageAssignment>& rows = LanguageAssignments();
    // The count guards the loop below, which would pass without checking anything if the table
    // were empty.
    EXPECT_EQ(rows.size(), 300u);
    std::set<int> ids;
    for (const LanguageAssignment& row : rows) {
        // insert() reports false in second when the id is already in the set, so a repeated id
        // fails here and is printed in hex.
        EXPECT_TRUE(ids.insert(row.id).second) << std::hex << row.id;
        const QObject* component = MainForm->findChild<QObject*>(row.component);
        // An assertion rather than an expectation, since Text() uses the component without a null
        // check.
        ASSERT_NE(component, nullptr) << row.component.toStdString();
        // The one button with a key of its own shows the key in its hint.
        const QString key = row.component == "NcSaveButton" ? QStringLiteral(" (Ctrl+S)") : QString();
        EXPECT_EQ(Text(component, row.hint), Program::LangText(row.id) + key) << row.component.toStdString();
    }
    EXPECT_EQ(MainForm->FileMenuItem->title(), "ファイル(&F)");
    EXPECT_EQ(MainForm->Line00Button->toolTip(), "2点指定の直線");
    EXPECT_EQ(MainForm->FindButton("Circle110Button")->toolTip(), Program::LangText(0x3200));
    EXPECT_EQ(MainForm->CommandStat->text(), "2点指定の直線");
    EXPECT_EQ(Program::MsgCaption, "Lorvex");

    const QString noName = QString::fromStdString((folder.path / "DRAW" / "NoName.lv1").string());
    EXPECT_EQ(MainForm->windowTitle(), "Lorvex Ver2.00 - " + noName);
    EXPECT_EQ(AboutDlg->VersionLabel->text(), "Lorvex Ver2.00");
    EXPECT_EQ(AboutDlg->windowTitle(), "バージョン情報");
    EXPECT_TRUE(fs::is_directory(folder.path / "DRAW" / "BackUp"));

    // The window's own settings at their defaults.
    EXPECT_EQ(MainForm->ToolPanelWidth(), 242);
    const std::pair<QLineEdit*, QString> edits[] = {
        {MainForm->EditDiameter, "10"}, {MainForm->EditS, "1000"}, {MainForm->EditD, "1"},
        {MainForm->EditF, "100"},       {MainForm->EditZF, "100"}, {MainForm->EditAZF, "0"},
        {MainForm->EditIZ, "50"},       {MainForm->EditR, "5"},    {MainForm->EditBZ, "0"},
        {MainForm->EditEZ, "0"},        {MainForm->EditQ, "0"},    {MainForm->EditXY, "0"},
        {MainForm->EditFA, "0"},        {MainForm->ExtEdit, "NC"}, {MainForm->PocketTolEdit, "0.00005"},
        {MainForm->HelicalFacEdit, "1"}};
    for (const auto& [edit, text] : edits) EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    EXPECT_EQ(MainForm->FloatPoint->value(), 3);
    EXPECT_TRUE(MainForm->NcRoutCheck->isChecked());
    EXPECT_FALSE(MainForm->HelicalModeCheck->isChecked());
    EXPECT_EQ(MainForm->Header->toPlainText(), "%");
    EXPECT_EQ(MainForm->ToolHeader->toPlainText(), "M01");
    EXPECT_EQ(MainForm->ToolFooter->toPlainText(), "M05");
    EXPECT_EQ(MainForm->Footer->toPlainText(), "M30\n%");
    QTableWidget* tools = MainForm->ToolsGrid;
    // Row 0 holds the headings and rows 1 to 100 the tools, hence 101 rows. Both sizes are
    // asserted because the cells are dereferenced next.
    ASSERT_EQ(tools->rowCount(), 101);
    ASSERT_EQ(tools->columnCount(), 9);
    EXPECT_EQ(tools->item(0, 1)->text(), "Name");
    EXPECT_EQ(tools->item(0, 8)->text(), "W");
    EXPECT_EQ(tools->columnWidth(1), 70);
    EXPECT_EQ(tools->item(1, 0)->text(), "1");
    EXPECT_EQ(tools->item(100, 0)->text(), "100");
    EXPECT_FALSE(MainForm->CrossCursorButton->isChecked());

    // The run has to end before the file is read: ending it is what writes the settings in this
    // test.
    run.End();
    const IniFile ini = folder.Settings();
    // A memo is stored as a count and one numbered key for each line, so the footer "M30\n%"
    // becomes Footer_Count=2, Footer_0=M30 and Footer_1=%. A number may be spelt differently from
    // its edit box: 0.00005 on screen is 5e-05 in the file. An empty tool row is its number and
    // eight commas, which makes nine fields for the nine columns.
    const std::pair<const char*, const char*> written[] = {{"CONFIG/ToolPanelWidth", "242"},
                                                           {"CONFIG/ShowCrossCursor", "0"},
                                                           {"CAM/Diameter", "10"},
                                                           {"CAM/S", "1000"},
                                                           {"CAM/D", "1"},
                                                           {"CAM/F", "100"},
                                                           {"CAM/ZF", "100"},
                                                           {"CAM/AZF", "0"},
                                                           {"CAM/IZ", "50"},
                                                           {"CAM/R", "5"},
                                                           {"CAM/BZ", "0"},
                                                           {"CAM/EZ", "0"},
                                                           {"CAM/Q", "0"},
                                                           {"CAM/XY", "0"},
                                                           {"CAM/FA", "0"},
                                                           {"CAM/Header_Count", "1"},
                                                           {"CAM/Header_0", "%"},
                                                           {"CAM/ToolHeader_Count", "1"},
                                                           {"CAM/ToolHeader_0", "M01"},
                                                           {"CAM/ToolFooter_Count", "1"},
                                                           {"CAM/ToolFooter_0", "M05"},
                                                           {"CAM/Footer_Count", "2"},
                                                           {"CAM/Footer_0", "M30"},
                                                           {"CAM/Footer_1", "%"},
                                                           {"CAM/FloatPoint", "3"},
                                                           {"CAM/Rout", "1"},
                                                           {"CAM/Ext", "NC"},
                                                           {"CAM/PocketTol", "5e-05"},
                                                           {"CAM/HelicalMode", "0"},
                                                           {"CAM/HelicalFac", "1"},
                                                           {"TOOLS/1", "1,,,,,,,,"},
                                                           {"TOOLS/100", "100,,,,,,,,"}};
    for (const auto& [key, value] : written) {
        const std::string k = key;
        // The key is cut at its slash into section and name: "CAM/Header_0" is looked up as
        // Header_0 in section CAM.
        const size_t slash = k.find('/');
        EXPECT_TRUE(ini.ValueExists(k.substr(0, slash), k.substr(slash + 1))) << key;
        EXPECT_EQ(ini.ReadString(k.substr(0, slash), k.substr(slash + 1), "(missing)"), value) << key;
    }
    // One key for each tool; the heading row of the grid is not stored.
    EXPECT_EQ(ini.ReadSection("TOOLS").size(), 100u);
}

// The count claims 2147483647 lines while a single one is stored. The memo ends up with that line
// and one empty line after it, not with an empty line for each number up to the count.
TEST(MainFormStartUp, ADamagedListCountInTheSettingsDoesNotHoldUpStartUp) {
    ScriptedUi ui;
    ProgramFolder folder;
    folder.WriteSettings("[CAM]\r\nHeader_Count=2147483647\r\nHeader_0=%\r\n");
    ProgramRun run;
    EXPECT_EQ(MainForm->Header->toPlainText(), "%\n");
}

// Two runs share one folder. The first starts from hand-written settings, some of them unusable,
// and saves a few edits; the second shows that a value at the edge of its range is read back
// unchanged.
TEST(MainFormStartUp, WindowSettingsRoundTripAndOutOfRangeValuesTakeTheirDefaults) {
    ScriptedUi ui;
    ProgramFolder folder;
    // The settings file is in code page 932, so texts are converted before they are written or
    // compared. The leading 7 disagrees with the key 1 on purpose, and the quoted blank stands for
    // a cell that holds nothing but a space.
    const std::string row1 = Codec::Utf8ToCp932("7,\"End mill 6\",6,1200,\" \",100,300,1,3");
    // Each value tries one rule: a width that is too small, a fraction where a whole number is
    // expected, a feed that is free text, a tolerance that is too large, a factor that is no
    // number and an empty line in the middle of a memo. Row 2 has a bare quote in its first field
    // and a doubled quote inside a quoted one.
    folder.WriteSettings(
        "[CONFIG]\r\nToolPanelWidth=3\r\nShowCrossCursor=1\r\n"
        "[CAM]\r\nDiameter=6.5\r\nS=1200.9\r\nF=F300\r\nPocketTol=0.01\r\nHelicalFac=junk\r\n"
        "Header_Count=3\r\nHeader_0=%\r\nHeader_1=\r\nHeader_2=O0001\r\n"
        "[TOOLS]\r\n1=" +
        row1 + "\r\n2=a\"b,\"c\"\"d\"\r\n");
    {
        // The run lives in this block so that leaving it ends the program and writes the settings,
        // which are read right after the block.
        ProgramRun run;
        // The stored width of 3 is refused for the default, not raised to some smallest width.
        EXPECT_EQ(MainForm->ToolPanelWidth(), 242);
        EXPECT_TRUE(MainForm->CrossCursorButton->isChecked());
        EXPECT_EQ(MainForm->EditDiameter->text(), "6.5");
        EXPECT_EQ(MainForm->EditS->text(), "1000"); // not a whole number: the default
        EXPECT_EQ(MainForm->EditF->text(), "F300");
        // The stored 0.01 is too large and gives way to the default, while 0.001 is accepted by
        // the second run at the end of this test.
        EXPECT_EQ(MainForm->PocketTolEdit->text(), "0.00005");
        EXPECT_EQ(MainForm->HelicalFacEdit->text(), "1");
        // The empty Header_1 stays as an empty line, so the line after it keeps its place.
        EXPECT_EQ(MainForm->Header->toPlainText(), "%\n\nO0001");
        // The file exists: memos without keys stay empty.
        EXPECT_EQ(MainForm->Footer->toPlainText(), "");
        QTableWidget* tools = MainForm->ToolsGrid;
        EXPECT_EQ(tools->item(1, 0)->text(), "1"); // the row number over the stored 7
        EXPECT_EQ(tools->item(1, 1)->text(), "End mill 6");
        EXPECT_EQ(tools->item(1, 4)->text(), " ");
        EXPECT_EQ(tools->item(1, 8)->text(), "3");
        EXPECT_EQ(tools->item(2, 0)->text(), "2");
        // Inside a quoted field two quotes stand for one, so "c""d" is read as c"d.
        EXPECT_EQ(tools->item(2, 1)->text(), "c\"d");

        // These edits test the writing side. A fraction is treated differently there: D typed as
        // 2.9 is saved as 2, whereas the stored S of 1200.9 was dropped for the default when it
        // was read.
        MainForm->SetToolPanelWidth(300);
        MainForm->EditD->setText("2.9");
        MainForm->PocketTolEdit->setText("0.001");
        tools->item(3, 1)->setText("Drill, 3 mm");
    }
    const IniFile ini = folder.Settings();
    EXPECT_EQ(ini.ReadString("CONFIG", "ToolPanelWidth", ""), "300");
    EXPECT_EQ(ini.ReadString("CAM", "S", ""), "1000");
    EXPECT_EQ(ini.ReadString("CAM", "D", ""), "2"); // truncated toward zero
    EXPECT_EQ(ini.ReadString("CAM", "PocketTol", ""), "0.001");
    // The default text tells an empty value from an absent key: the empty memo line must be
    // written as a key of its own.
    EXPECT_EQ(ini.ReadString("CAM", "Header_1", "(missing)"), "");
    // An empty memo is saved with the count 0, so the next start finds a count and no lines.
    EXPECT_EQ(ini.ReadString("CAM", "Footer_Count", ""), "0");
    EXPECT_EQ(ini.ReadString("TOOLS", "1", ""),
              Codec::Utf8ToCp932("1,\"End mill 6\",6,1200,\" \",100,300,1,3"));
    // A cell with a blank, a quote or a comma is written in quotes and its own quotes are doubled,
    // while plain cells such as 1200 stay bare. The first field is now the row number, not the
    // text that was stored there.
    EXPECT_EQ(ini.ReadString("TOOLS", "2", ""), "2,\"c\"\"d\",,,,,,,");
    EXPECT_EQ(ini.ReadString("TOOLS", "3", ""), "3,\"Drill, 3 mm\",,,,,,,");

    // A PocketTol of exactly 0.001 stays.
    ProgramRun again;
    EXPECT_EQ(MainForm->PocketTolEdit->text(), "0.001");
}

// The folder is made with false, which leaves the program without a language file it can read. One
// recent file is stored first, to show that a start with this error neither skips loading the list
// nor loses it when the settings are written again.
TEST(MainFormStartUp, AnUnreadableLanguageFileIsReportedAndTheStartGoesOn) {
    ScriptedUi ui;
    ProgramFolder folder(false);
    folder.WriteSettings("[FileHistory]\r\nFile1=/draw/a.lv1\r\n");
    ProgramRun run;
    // The box is already there when the run has been constructed, without events being processed,
    // unlike the message about the default folders.
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The text is spelt out here because LangText draws on the very file that could not be read.
    // Just the beginning is compared; what follows it is left open.
    EXPECT_TRUE(ui.boxes[0].text.startsWith("言語ファイル（設定 CONFIG/Language）を読み込めません。"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    // The menus keep the captions of the design; the rest of the start-up ran.
    EXPECT_EQ(MainForm->FileMenuItem->title(), "ファイル(&F)");
    EXPECT_EQ(MainForm->MRUFiles->Entries(), QStringList{"/draw/a.lv1"});
    EXPECT_TRUE(fs::is_directory(folder.path / "DRAW" / "BackUp"));
    run.End();
    // The recent files survive the run.
    EXPECT_EQ(folder.Settings().ReadString("FileHistory", "File1", ""), "/draw/a.lv1");
}

// Start-up makes the default folders where they are missing and goes on without one that cannot be
// made: once the window is there, one message names each such folder with the system's reason. A folder
// inside one that could not be made is not tried. The backups have one folder, "BackUp", or the
// "BACKUP" an earlier version made.
TEST(MainFormStartUp, TheDefaultFoldersAreMadeOrEachFailureIsToldWithItsReason) {
    // One start-up: what blocks a folder, which folders must exist afterwards and which the
    // message must name. A folder can be in neither list: with DRAW blocked, DRAW/BackUp is not
    // made and is not named either.
    struct Case {
        fs::path inTheWay; // a file of the folder's name; none: a fresh program folder
        std::vector<fs::path> made;
        QStringList told; // the folders the message names
    };
    const std::vector<fs::path> all = {"DRAW", "DRAW/BackUp", "DXF", "SYMBOL", "TITLE", "NC"};
    // Returns the full list without the given names, in the same order.
    const auto without = [&](std::initializer_list<fs::path> left) {
        std::vector<fs::path> rest;
        for (const fs::path& name : all)
            if (std::find(left.begin(), left.end(), name) == left.end()) rest.push_back(name);
        return rest;
    };
    // Traced for the second row: a file called DRAW is in the way, so DXF, SYMBOL, TITLE and NC
    // are made, DRAW is told, and the backup folder inside it is passed over in silence.
    const Case cases[] = {
        {{}, all, {}},
        {"DRAW", without({"DRAW", "DRAW/BackUp"}), {"DRAW"}},
        {"DRAW/BackUp", without({"DRAW/BackUp"}), {"DRAW/BackUp"}},
        {"DXF", without({"DXF"}), {"DXF"}},
        {"SYMBOL", without({"SYMBOL"}), {"SYMBOL"}},
        {"TITLE", without({"TITLE"}), {"TITLE"}},
        {"NC", without({"NC"}), {"NC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inTheWay);
        // Each case has its own script and folder, so boxes and folders of one case cannot count
        // for the next. The run is declared last and so destroyed first, while the folder and the
        // script it uses still exist.
        ScriptedUi ui;
        ProgramFolder folder;
        if (!c.inTheWay.empty()) {
            // The blocking file needs its parent: for DRAW/BackUp this makes DRAW, and for a
            // top-level name the parent is the program folder itself.
            fs::create_directories((folder.path / c.inTheWay).parent_path());
            // The temporary stream is closed at the end of the statement, so the file is on disk
            // before the program starts.
            std::ofstream(folder.path / c.inTheWay) << "a file";
        }
        ProgramRun run;
        EXPECT_TRUE(ui.boxes.empty()); // not before the window shows
        // The message waits in the event loop until the window is up; processing the events brings
        // it out.
        QCoreApplication::processEvents();
        // The message is a heading followed by two lines for each folder, its full path and the
        // reason. All failures share one box.
        QString expected = Program::LangText(0x003A);
        for (const QString& name : c.told)
            expected += u'\n' + QString::fromStdString((folder.path / name.toStdString()).string()) +
                        QStringLiteral("\n同じ名前のファイルがあります。");
        if (c.told.isEmpty()) {
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, expected);
            EXPECT_EQ(ui.boxes[0].caption, "Lorvex");
            EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Warning);
        }
        // Checked in both directions: a folder exists exactly when the case lists it as made. A
        // blocking file does not pass for one, since is_directory is false for it.
        for (const fs::path& name : all)
            EXPECT_EQ(fs::is_directory(folder.path / name),
                      std::find(c.made.begin(), c.made.end(), name) != c.made.end())
                << name;
    }

    // The backup folder of an earlier version serves: no second one is made beside it.
    ScriptedUi ui;
    ProgramFolder folder;
    fs::create_directories(folder.path / "DRAW" / "BACKUP");
    ProgramRun run;
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.boxes.empty());
    // This tells "BackUp" from "BACKUP", so it relies on a file system that distinguishes upper
    // and lower case.
    EXPECT_FALSE(fs::exists(folder.path / "DRAW" / "BackUp"));
}

// The settings are written when the window closes, while it can still say that they could not be: the
// file, the system's reason and the question whether to end without them. No keeps the program running;
// nothing is shown once the window has gone.
TEST(MainFormStartUp, ASettingsFileThatCannotBeWrittenIsToldWhileTheWindowIsThere) {
    ScriptedUi ui;
    ProgramFolder folder;
    fs::create_directory(folder.path / "Lorvex2.ini"); // in the way of the settings file
    ProgramRun run;
    // The message in full: what failed, the path, the system's reason and the question whether to
    // end anyway. Both attempts to close must show this same text.
    const QString told = Program::LangText(0x054B) + u'\n' +
                         QString::fromStdString((folder.path / "Lorvex2.ini").string()) +
                         QStringLiteral("\n同じ名前のフォルダがあります。\n") + Program::LangText(0x0039);
    ui.Queue(MsgResult::No);
    // close() returns whether the window really closed, so an answer of No shows up as false.
    EXPECT_FALSE(MainForm->close());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, told);
    EXPECT_EQ(ui.boxes[0].caption, "Lorvex");
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(MainForm->isVisible());

    ui.Queue(MsgResult::Yes);
    EXPECT_TRUE(MainForm->close());
    run.End();
    // Still two boxes after End(): the failed write is not reported a second time once the window
    // is gone.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, told);
}

// A settings file its user made read-only is not replaced as the window closes, though its folder
// would let a new file take its place: the close says so with the file and why.
TEST(MainFormStartUp, AReadOnlySettingsFileStaysAsTheWindowCloses) {
    ScriptedUi ui;
    ProgramFolder folder;
    const fs::path ini = folder.path / "Lorvex2.ini";
    folder.WriteSettings("[CAM]\r\nS=1000\r\n");
    fs::permissions(ini, fs::perms(0444));
    // The folder is opened to everyone so that the file's own read-only mode is all that stands in
    // the way.
    fs::permissions(folder.path, fs::perms::all);
    ProgramRun run;
    MainForm->EditS->setText("2500");
    ui.Queue(MsgResult::Yes);
    {
        // The block limits the reduced rights to the close itself. Where permissions do not hold
        // the process back, the write would go through and prove nothing, so the test is skipped.
        UnprivilegedUser user(true);
        if (!user.HeldBackByPermissions()) GTEST_SKIP() << "root cannot be made to meet the read-only file";
        EXPECT_TRUE(MainForm->close());
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x054B) + u'\n' + QString::fromStdString(ini.string()) +
                                    QStringLiteral("\n書き込む権限がありません。\n") +
                                    Program::LangText(0x0039));
    // The bytes are the ones written before the start: the 2500 typed into S has not reached the
    // file.
    EXPECT_EQ(ReadAll(ini), "[CAM]\r\nS=1000\r\n");
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms(0444));
}

// Texts of the window's settings that the file cannot hold are not written with "?" for them: the close
// names the characters and asks whether to end without the settings, No stays and Yes ends with nothing
// written. The same texts written with φ come back after a restart.
TEST(MainFormStartUp, WindowSettingsTheFileCannotHoldAreToldAsTheWindowCloses) {
    ScriptedUi ui;
    ProgramFolder folder;
    const fs::path ini = folder.path / "Lorvex2.ini";
    // Puts the diameter sign into a tool name and into a memo, so that both ways of storing text
    // are tried. With any sign but φ, a second cell gets Ø as well, which gives the message two
    // different characters to name.
    auto type = [](const QString& diameter) {
        MainForm->ToolsGrid->item(1, 1)->setText(diameter + QStringLiteral("6 エンドミル"));
        MainForm->ToolsGrid->item(2, 6)->setText(diameter == "φ" ? "300" : "Ø300");
        MainForm->ToolHeader->setPlainText(QStringLiteral("M01\n(") + diameter +
                                           QStringLiteral("6 エンドミル)"));
    };
    {
        ProgramRun run;
        type(QStringLiteral("⌀"));
        ui.Queue(MsgResult::No);
        EXPECT_FALSE(MainForm->close());
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The sign ⌀ was typed in two places but is named once, followed by Ø; one box covers the
        // grid and the memo together.
        EXPECT_EQ(ui.boxes[0].text,
                  Program::LangText(0x0050) + QStringLiteral("\n「⌀」「Ø」\n") + Program::LangText(0x0039));
        EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(MainForm->isVisible());
        ui.Queue(MsgResult::Yes);
        EXPECT_TRUE(MainForm->close());
        run.End();
        // No file at all: the settings that could have been stored are not written on their own
        // either.
        EXPECT_FALSE(fs::exists(ini));
    }
    // The boxes of the first run are cleared so that the check for none below speaks for the
    // second run.
    ui.boxes.clear();
    {
        ProgramRun run;
        type(QStringLiteral("φ"));
        EXPECT_TRUE(MainForm->close());
        EXPECT_TRUE(ui.boxes.empty());
    }
    // A third run reads the file the second one wrote, so the texts have been through the file's
    // encoding and back.
    ProgramRun run;
    EXPECT_EQ(MainForm->ToolsGrid->item(1, 1)->text(), "φ6 エンドミル");
    EXPECT_EQ(MainForm->ToolsGrid->item(2, 6)->text(), "300");
    EXPECT_EQ(MainForm->ToolHeader->toPlainText(), "M01\n(φ6 エンドミル)");
}

// The window's settings and the recent files go into the file as the window closes.
TEST(MainFormStartUp, TheSettingsAreWrittenAsTheWindowCloses) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    MainForm->MRUFiles->Add(QStringLiteral("/図面/a.lv1"));
    MainForm->EditS->setText("2500");
    EXPECT_TRUE(MainForm->close());
    // The file is read while the run is still alive, which shows that closing the window writes it
    // and not the end of the run.
    EXPECT_EQ(folder.Settings().ReadString("CAM", "S", ""), "2500");
    // ReadString returns the bytes as stored, so the expected path is converted to code page 932
    // first.
    EXPECT_EQ(folder.Settings().ReadString("FileHistory", "File1", ""), Codec::Utf8ToCp932("/図面/a.lv1"));
    EXPECT_TRUE(ui.boxes.empty());
}

// Goes through the main tabs by index: 0 is CAD, 1 is CAM and 2 is the NC view. The layer tab is a
// single widget that changes its parent page between CAD and CAM.
TEST(MainFormTabs, TheViewTabSwapsMenusToolBarsAndStatusBar) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    // Walks up from the layer tab to find which of the two pages holds it now, or null if neither
    // does.
    auto parentTab = [&] {
        for (QWidget* w = f.LayerTab; w; w = w->parentWidget())
            if (w == f.CADTab || w == f.CAMTab) return w;
        // The cast gives both return statements the same type, which the deduced return type of a
        // lambda requires.
        return static_cast<QWidget*>(nullptr);
    };

    f.MainTab->setCurrentIndex(1);
    EXPECT_EQ(parentTab(), f.CAMTab);
    EXPECT_FALSE(f.OriginButton->isEnabled());

    f.MainTab->setCurrentIndex(2);
    // The menu's action is asked, because a menu widget counts as visible just while it is popped
    // up.
    EXPECT_FALSE(f.FileMenuItem->menuAction()->isVisible());
    EXPECT_FALSE(f.ConvertMenuItem->menuAction()->isVisible());
    EXPECT_FALSE(f.ToolMenuItem->menuAction()->isVisible());
    EXPECT_TRUE(f.HelpMenuItem->menuAction()->isVisible());
    EXPECT_FALSE(f.ToolBarCAD->isVisible());
    EXPECT_FALSE(f.ToolBarKEY->isVisible());
    EXPECT_TRUE(f.ToolBarNC->isVisible());
    EXPECT_TRUE(f.RzStatusBar->SimplePanel());
    // Shown, the NC view names the program with the extension of the CAM tab.
    EXPECT_EQ(f.RzStatusBar->SimpleText(), "noname.NC");
    for (QAction* a : {f.AcLeft, f.AcRight, f.AcUp, f.AcDown, f.AcClipCut, f.AcClipCopy, f.AcClipPaste,
                       f.AcUndo, f.AcRedo})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // Switched on while the view tab is open, so that the check after the return to CAD proves the
    // button was reset and not merely never set.
    f.OriginButton->setChecked(true);
    f.MainTab->setCurrentIndex(0);
    EXPECT_EQ(parentTab(), f.CADTab);
    EXPECT_TRUE(f.OriginButton->isEnabled());
    EXPECT_FALSE(f.OriginButton->isChecked());
    EXPECT_TRUE(f.ToolBarCAD->isVisible());
    EXPECT_FALSE(f.ToolBarNC->isVisible());
    EXPECT_FALSE(f.RzStatusBar->SimplePanel());
    EXPECT_TRUE(f.AcClipPaste->isEnabled());
}

// Whether the user can get at the widget in its scrolling page: it lies wholly inside each of its
// parents, and the page is no wider than its view, which scrolls only up and down.
testing::AssertionResult ReachableInPage(const QWidget* widget, const QScrollArea* scroll) {
    const QWidget* page = scroll->widget();
    // isVisibleTo() tells whether the widget would show if its page did, so a page that is not on
    // screen gives the same answer.
    if (!widget->isVisibleTo(page)) return testing::AssertionFailure() << "hidden";
    // Each parent up to the page is checked, since a button may fit its own tool bar while that
    // bar sticks out of the group around it. The widget must lie below the page.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect inParent(widget->mapTo(parent, QPoint(0, 0)), widget->size());
        if (!parent->rect().contains(inParent))
            return testing::AssertionFailure() << "outside " << parent->metaObject()->className() << " "
                                               << parent->objectName().toStdString();
        // The loop stops after the page itself has been compared. The viewport is left out because
        // scrolling up and down can bring the rest of the page into it.
        if (parent == page) break;
    }
    if (page->width() > scroll->viewport()->width()) return testing::AssertionFailure() << "page too wide";
    return testing::AssertionSuccess();
}

TEST(MainFormTabs, EveryCamButtonIsReachableAt1024x768) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    f.AcXGA->trigger();
    f.MainTab->setCurrentIndex(1);
    for (int page = 0; page < f.MillTab->count(); ++page) {
        // A page has to be current and its events processed before its geometry is read, or the
        // layout might not have reached its final sizes.
        f.MillTab->setCurrentIndex(page);
        QApplication::processEvents();
        auto* scroll = qobject_cast<QScrollArea*>(f.MillTab->widget(page));
        // Pages that are not scroll areas are passed over.
        if (!scroll) continue;
        const QList<QToolButton*> buttons = scroll->widget()->findChildren<QToolButton*>();
        for (const QToolButton* button : buttons) {
            if (button->objectName().startsWith("qt_")) continue; // a tool bar's own extension button
            EXPECT_TRUE(ReachableInPage(button, scroll)) << button->objectName().toStdString();
        }
    }
}

TEST(MainFormActions, KeysAndWindowSizes) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    // Redo is on Ctrl+A here, not on the more usual Ctrl+Y.
    const std::pair<QAction*, QKeySequence> keys[] = {
        {f.AcBoxZoom, Qt::Key_F2},
        {f.AcAutoScale, Qt::Key_F3},
        {f.AcViewUndo, Qt::Key_F4},
        {f.AcViewRedo, Qt::Key_F5},
        {f.AcClipCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {f.AcClipCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {f.AcClipPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {f.AcUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {f.AcRedo, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {f.AcXGA, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
        {f.AcVGA, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {f.AcAutoPoint, Qt::Key_Tab},
        {f.AcOrigin, Qt::Key_F11},
        {f.HelpItem, Qt::Key_F1},
        {f.AcViewSingle, Qt::Key_F7},
        {f.AcViewStop, Qt::Key_F10},
    };
    for (const auto& [action, key] : keys)
        EXPECT_EQ(action->shortcut(), key) << action->objectName().toStdString();

    f.AcXGA->trigger();
    // The frame is measured, not the client area: title bar and borders are part of the 1024 by
    // 768.
    EXPECT_EQ(f.frameGeometry().size(), QSize(1024, 768));
    f.AcVGA->trigger();
    EXPECT_EQ(f.frameGeometry().size(), QSize(800, 600));
}

// Help that cannot be shown is told in Japanese with the help file's name. A test can take the file
// away, not the desktop's browser.
TEST(MainFormActions, HelpThatCannotBeShownSaysWhyInJapanese) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    // A precondition: with a help file in place the trigger would try to open it instead of
    // reporting an error.
    ASSERT_FALSE(std::filesystem::exists(Program::HelpFile));
    MainForm->HelpItem->trigger();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              Program::LangText(0x0034) + "\n" + QString::fromStdString(Program::HelpFile.string()));
    EXPECT_EQ(ui.boxes[0].caption, Program::MsgCaption);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
}

// A stand-in for the drawing view that records the keys it is sent.
struct KeyRecorder : QWidget {
    std::vector<int> keys;
    // The base class is not called, as it would ignore the key and let it travel on to the parent
    // widget.
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

TEST(MainFormActions, ArrowKeysGoToTheDrawingViewOnlyWhileItHasTheFocus) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    auto* view = new KeyRecorder;
    // The panel looks its form up by name, so the recorder takes the name of the real drawing view
    // and is registered under it. The assertion on DrawingView() makes sure the recorder is the
    // one that was docked.
    view->setObjectName("DrawForm");
    view->setFocusPolicy(Qt::StrongFocus);
    RegisterForm(view);
    f.FormPanelCAD->SetFormName("DrawForm");
    ASSERT_EQ(f.DrawingView(), view);
    // Widgets get the keyboard focus just in the active window, so the window is activated before
    // the focus is moved.
    QApplication::setActiveWindow(&f);

    f.InputComboBox->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.AcLeft->isEnabled());
    EXPECT_FALSE(f.AcAutoPoint->isEnabled()); // Tab stays with the input box

    view->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.DrawingViewHasFocus());
    EXPECT_TRUE(f.AcLeft->isEnabled());
    EXPECT_TRUE(f.AcAutoPoint->isEnabled());
    // Triggering a disabled action does nothing, so the recorded keys also depend on the actions
    // having been enabled by the focus.
    f.AcLeft->trigger();
    f.AcDown->trigger();
    EXPECT_EQ(view->keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Down}));
    // The panel lets go of the recorder before it is deleted, so it is not left holding a widget
    // that no longer exists.
    f.FormPanelCAD->SetFormName(QString());
    delete view;
}

TEST(MainFormActions, ModeSwitchButtonsShowTheirState) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    for (QToolButton* button : {f.DimCenterButton, f.CopySwitchButton, f.TextSlantButton}) {
        // The cache key changes when a button is given another icon, so comparing it before and
        // after shows a change of picture without looking at pixels.
        const qint64 up = button->icon().cacheKey();
        button->click();
        EXPECT_TRUE(button->isChecked());
        EXPECT_NE(button->icon().cacheKey(), up) << button->objectName().toStdString();
    }
}

TEST(MainFormActions, DimensionToolBarsReachTheCommandState) {
    ScriptedUi ui;
    ProgramFolder folder;
    // The stored values differ from what the clicks below lead to: rounding goes from 3 to 0 and
    // centring from on to off, so each check proves that its control had an effect.
    folder.WriteSettings("[DIM]\r\nDimExp=3\r\nDimSetCenter=1\r\n");
    ProgramRun run;
    TMainForm& f = *MainForm;
    // A reference to the live command state, so the checks after the clicks see the changes
    // without fetching it again.
    const DimensionState& dims = DrawForm->Command().Dimension;
    EXPECT_EQ(dims.Rounding, 3);
    EXPECT_TRUE(dims.Centred);
    EXPECT_EQ(dims.ArrowItem, 1);
    EXPECT_FALSE(dims.Slanted);

    // The position in the menu is the value that arrives: action 5 gives arrow item 5, and action
    // 0 of the next menu gives rounding 0.
    f.ArrowPopupMenu->actions()[5]->trigger();
    f.DimRoundPopupMenu->actions()[0]->trigger();
    f.DimCenterButton->click();
    f.TextSlantButton->click();
    EXPECT_EQ(dims.ArrowItem, 5);
    EXPECT_EQ(dims.Rounding, 0);
    EXPECT_FALSE(dims.Centred);
    EXPECT_TRUE(dims.Slanted);
}

TEST(MainFormActions, TheTextToolBarReachesTheCommandState) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    const NoteTextState& note = DrawForm->Command().Note;
    EXPECT_EQ(note.Size, 3.2);
    // Two fonts are needed, because the end of the test switches to one that is not current.
    ASSERT_GE(f.FontComboBox->count(), 2);
    EXPECT_EQ(note.Font, Codec::FromQString(f.FontComboBox->ReadValue()));

    ui.Queue(QStringLiteral("7.5"));
    f.TextSizeButton->click();
    EXPECT_EQ(note.Size, 7.5);
    ui.Queue(QStringLiteral("0")); // refused
    f.TextSizeButton->click();
    EXPECT_EQ(note.Size, 7.5);
    ui.Queue(QStringLiteral("５．５")); // as an input method commits it
    f.TextSizeButton->click();
    EXPECT_EQ(note.Size, 5.5);
    f.SetNoteSize(2.5); // as the attribute pick takes a note's size
    EXPECT_EQ(note.Size, 2.5);
    // Picks an index other than the current one: a combo box reports no change when it is set to
    // the index it already has.
    const int other = f.FontComboBox->currentIndex() == 0 ? 1 : 0;
    f.FontComboBox->setCurrentIndex(other);
    EXPECT_EQ(note.Font, Codec::FromQString(f.FontComboBox->itemText(other)));
}

TEST(MainFormHandOver, CommandLineAndDroppedFilesGoToTheFileOpener) {
    ScriptedUi ui;
    ProgramFolder folder;
    {
        // No reader takes these files: the opener refuses each one with a beep.
        ProgramRun run({"/draw/part.xyz", "/draw/ignored.xyz"});
        // Two files on the command line but one beep: just the first is handed to the opener.
        EXPECT_EQ(ui.beeps, 1);

        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile("/d/a.xyz"), QUrl::fromLocalFile("/d/b.xyz"),
                       QUrl::fromLocalFile("/d/c.xyz")});
        // The events are sent straight to the window in the order of a real drag. The three
        // dropped files give one beep each, which takes the count from 1 to 4.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(MainForm, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(MainForm, &drop);
        EXPECT_EQ(ui.beeps, 4);
        // The events do not own the data, so it is deleted here once both have been handled.
        delete data;

        // The first argument decides: with 2 the text is ignored and the count stays at 4, with 1
        // it is taken as a file to open.
        MainForm->WMCopyData(2, "/d/ignored.xyz");
        EXPECT_EQ(ui.beeps, 4);
        // The explicit length of 13 keeps the zero byte and the tail in the array; without it the
        // text would end at the zero. One more beep shows that one file was handed over.
        MainForm->WMCopyData(1, QByteArray("/d/x.xyz\0tail", 13));
        EXPECT_EQ(ui.beeps, 5);
    }
}

} // namespace
