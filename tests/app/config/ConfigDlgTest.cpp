/*
 * Tests the settings dialog between its three stores: the ini file, the settings fields it
 * inherits from ConfigSettings, and its controls. Building or showing it loads the file into
 * fields and controls; OK checks the entries, writes the file, and takes them into the fields when
 * that succeeded. The tests therefore compare all three, mostly through Stored() for the file and
 * Fields() for the inherited part. The fixture sets the program folder, language table and font
 * list, which are global, so this has to happen before a dialog is built. Answers of the scripted
 * user have to be queued before the click that asks.
 */
#include "app/ColorButton.h"
#include "app/FontNameComboBox.h"
#include "app/config/Config.h"
#include "app/config/ConfigControls.h"
#include "app/mainform/MainForm.h"
#include "core/LanguageTable.h"
#include "core/Program.h"
#include "platform/IniFile.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"
#include "support/UnprivilegedUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

// The charset number moved to its place in the attribute word, ready to be combined with the flag
// bits.
constexpr uint32_t Japanese = FontAttr::ShiftJisCharset << FontAttr::CharsetShift;

// Gives each test an empty program folder, the Japanese texts and a fixed font list. Since these
// are global, the destructor resets the fonts, the texts and the caption, so that the next test
// does not inherit them.
class ConfigDlgTest : public testing::Test {
protected:
    ConfigDlgTest() {
        Program::SetAppDir(AppDir());
        LangTable().LoadFromFile(fs::path(LORVEX_SOURCE_DIR) / "data" / "lang" / "Japanese.txt");
        Program::MsgCaption = Program::LangText(0x300);
        // Replaces the machine's own fonts, so results do not depend on what is installed. Two of
        // the three entries are fixed-pitch, which is the count the font box has to show.
        SetMasterFontListForTest(std::vector<FontEntry>{
            {"Mono", FontAttr::TrueType | FontAttr::FixedPitch},
            {"Sans", FontAttr::TrueType},
            {"ＭＳ ゴシック", FontAttr::TrueType | FontAttr::FixedPitch | Japanese},
        });
    }
    ~ConfigDlgTest() override {
        SetMasterFontListForTest(std::nullopt);
        LangTable().SetLines({});
        Program::MsgCaption.clear();
    }

    fs::path AppDir() const { return dir.path().toStdString(); }
    fs::path Ini() const { return AppDir() / "Lorvex2.ini"; }
    // Reads the file anew at each call, so it tells what was really written and not what the
    // dialog holds in memory.
    ConfigSettings Stored() const {
        ConfigSettings s;
        s.LoadSettings(IniFile(Ini()), AppDir());
        return s;
    }
    // Copies the inherited settings alone out of the dialog, without controls, so that they can be
    // compared as a whole.
    static ConfigSettings Fields(const TConfigDlg& dlg) { return dlg; }

    QTemporaryDir dir;
    ScriptedUi ui;
};

TEST_F(ConfigDlgTest, CaptionsComeFromTheLanguageFile) {
    TConfigDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), Program::LangText(0x500));
    EXPECT_EQ(dlg.size(), QSize(519, 403));

    // A hidden page still counts in count() and has an index, so the visible ones are picked out
    // before the comparison.
    QStringList tabs;
    for (int i = 0; i < dlg.PageControl1->count(); ++i)
        if (dlg.PageControl1->isTabVisible(i)) tabs << dlg.PageControl1->tabText(i);
    QStringList expectedTabs;
    for (int id : {0x501, 0x520, 0x540, 0x550, 0x560, 0x570, 0x580, 0x590})
        expectedTabs << Program::LangText(id);
    EXPECT_EQ(tabs, expectedTabs);
    EXPECT_FALSE(dlg.PageControl1->isTabVisible(dlg.PageControl1->indexOf(dlg.TabSheet11)));
    EXPECT_EQ(dlg.PageControl1->currentWidget(), dlg.ViewTab);

    // Pairs a control's caption with the number of its text in the language file, a sample from
    // each of several pages.
    const std::vector<std::pair<QString, int>> captions = {
        {dlg.ShowGridCheck->text(), 0x504},
        {dlg.MaxMainWindowCheck->text(), 0x507},
        {dlg.PointSizeRadio->title(), 0x513},
        {dlg.ScreenColorButton->text(), 0x521},
        {dlg.SeekColorButton->text(), 0x529},
        {dlg.BlackColorButton->text(), 0x52A},
        {dlg.InitColorButton->text(), 0x52C},
        {dlg.WhiteConvertCheck->text(), 0x537},
        {dlg.AutoSaveRadio->title(), 0x541},
        {dlg.PaperDirectionRadio->Item(0)->text(), 0x544},
        {dlg.PaperDirectionRadio->Item(1)->text(), 0x545},
        {dlg.VertPointCheck->text(), 0x254},
        {dlg.OnPointCheck->text(), 0x259},
        {dlg.SetQx7Button->text(), 0x547},
        {dlg.SetDxfButton->text(), 0x548},
        {dlg.PrintDimWidthFacRadio->title(), 0x552},
        {dlg.ColorPrintCheck->text(), 0x555},
        {dlg.DimExpRadio->title(), 0x578},
        {dlg.TextAnglQueryCheck->text(), 0x581},
        {dlg.DxfWriteTitleCheck->text(), 0x592},
        {dlg.WorningLabel->text(), 0x51F},
    };
    for (const auto& [text, id] : captions) {
        // Needed beside the comparison: a number without a text could give an empty string on both
        // sides and pass as equal.
        EXPECT_FALSE(text.isEmpty()) << std::hex << id;
        EXPECT_EQ(text, Program::LangText(id)) << std::hex << id;
    }
    EXPECT_EQ(dlg.PaperDirectionRadio->ItemCount(), 2);
    EXPECT_EQ(dlg.AutoSaveRadio->ItemCount(), 5);
    EXPECT_EQ(dlg.AutoPenLineCombo->count(), 16);
    EXPECT_EQ(dlg.AutoPenLineCombo->itemText(15), "DarkGray");
    // One entry more than the pen lists, since "Original" comes first; Black therefore stands at 1
    // here.
    EXPECT_EQ(dlg.SymbolColorCombo->count(), 17);
    EXPECT_EQ(dlg.SymbolColorCombo->itemText(0), "Original");
    EXPECT_EQ(dlg.SymbolColorCombo->itemText(1), "Black");
    EXPECT_EQ(dlg.Dash1Edit->maxLength(), 4);
    // Only fixed-pitch faces are offered for the drawing font.
    EXPECT_EQ(dlg.FontCombo->count(), 2);
    // Cancel, not OK, is the default button, so Enter in an edit discards the changes.
    EXPECT_TRUE(dlg.CancelButton->isDefault());
    EXPECT_FALSE(dlg.OkButton->isDefault());
}

TEST_F(ConfigDlgTest, ControlsShowTheStoredValues) {
    // Mixes values within range, values beyond it and missing keys, so that one load shows all
    // three treatments.
    WriteAll(Ini(), "[CONFIG]\r\nGrid=5000\r\nFontFac=3\r\nZoomFac=2.5\r\nScrollFac=80\r\nPointSize=0\r\n"
                    "Language=English.txt\r\nFont=Mono\r\nScreenColor=0\r\nAutoPenDim=9\r\nSymbolColor=16\r\n"
                    "WhiteConvert=0\r\nAutoSave=7\r\nPaperSize=3\r\nPaperDirection=0\r\nSidePoint=0\r\n"
                    "[DIM]\r\nArrowLen=3.25\r\nDimExp=4\r\n[PRINTER]\r\nPrintMoveX=-12\r\n"
                    "[LINETYPE]\r\nDashDot3=0.5\r\n[FOLDER]\r\nNcFolder=/cnc/programs\r\n"
                    "[TEXT]\r\nQuickTextCount=2\r\nQuickText0=M6\r\nQuickText1=\r\nQuickText2=x\r\n"
                    "[CONVERT]\r\nDxfTextFactor=0.8\r\n");
    TConfigDlg dlg;
    // The stored 5000 is beyond the range and is shown as 10.
    EXPECT_EQ(dlg.GridEdit->text(), "10");
    EXPECT_EQ(dlg.FontFacEdit->text(), "1");
    EXPECT_EQ(dlg.FontFac, 3.0); // kept until OK
    EXPECT_EQ(dlg.ZoomFacEdit->text(), "2.5");
    EXPECT_EQ(dlg.ScrollFacEdit->text(), "80");
    EXPECT_EQ(dlg.PointSizeRadio->ItemIndex(), 0);
    EXPECT_EQ(dlg.LangCombo->currentText(), "English.txt");
    EXPECT_EQ(dlg.FontCombo->ReadValue(), "Mono");
    EXPECT_EQ(dlg.ScreenColorButton->color(), 0u);
    // The file has no such key, so this is the default colour, as are the 3 of Dash1 and the DRAW
    // folder below.
    EXPECT_EQ(dlg.TempColorButton->color(), 0x008000u);
    EXPECT_EQ(dlg.AutoPenDimCombo->currentIndex(), 9);
    EXPECT_EQ(dlg.SymbolColorCombo->currentIndex(), 16);
    EXPECT_FALSE(dlg.WhiteConvertCheck->isChecked());
    // The stored 7 is beyond the five choices and ends on the last one, index 4, whose count is
    // 1000.
    EXPECT_EQ(dlg.AutoSaveRadio->ItemIndex(), 4);
    EXPECT_EQ(dlg.AutoSaveCount, 1000);
    // The buttons do not stand in the order of the stored numbers: paper size 3 is item 0.
    EXPECT_EQ(dlg.PaperSizeRadio->ItemIndex(), 0);
    EXPECT_EQ(dlg.PaperDirectionRadio->ItemIndex(), 0);
    EXPECT_FALSE(dlg.SidePointCheck->isChecked());
    EXPECT_TRUE(dlg.PolePointCheck->isChecked());
    EXPECT_EQ(dlg.ArrowLenEdit->text(), "3.25");
    EXPECT_EQ(dlg.DimExpRadio->ItemIndex(), 4);
    EXPECT_EQ(dlg.PrintMoveXEdit->text(), "-12");
    EXPECT_EQ(dlg.DashDot3Edit->text(), "0.5");
    EXPECT_EQ(dlg.Dash1Edit->text(), "3");
    EXPECT_EQ(dlg.NcFolderEdit->text(), "/cnc/programs");
    EXPECT_EQ(dlg.LV1FolderEdit->text(), QString::fromStdString((AppDir() / "DRAW").string()));
    // QuickTextCount=2 ends the list before "x", while the empty line within the count is kept.
    EXPECT_EQ(dlg.QuickTextEdit->Lines(), (QStringList{"M6", ""}));
    EXPECT_EQ(dlg.DxfTextFactorEdit->text(), "0.8");
}

TEST_F(ConfigDlgTest, OkWithUntouchedControlsWritesBackWhatWasStored) {
    WriteAll(Ini(),
             "[CONFIG]\r\nGrid=0.25\r\nShowGrid=1\r\nMaxMainWindow=1\r\nLanguage=English.txt\r\n"
             "Font=Mono\r\nFontFac=0.75\r\nXorColor=255\r\nAutoPenText=1\r\nBlackConvert=0\r\n"
             "AutoSave=0\r\nOnPoint=0\r\nToolPanelWidth=222\r\n"
             "[DIM]\r\nDimSetCenter=1\r\nDimDotDia=1.5\r\n[PRINTER]\r\nPrintWidthFac=3\r\n"
             "[LINETYPE]\r\nDot2=2.5\r\n[TEXT]\r\nQuickTextCount=3\r\nQuickText0=φ10\r\n"
             "QuickText1=\r\nQuickText2=M3 S1000\r\nTextAnglQuery=1\r\n[CONVERT]\r\nReadLayerOpen=0\r\n"
             "[CAM]\r\nFeed=300\r\n");
    // Read straight from the file without a dialog, as the measure for both comparisons below.
    const ConfigSettings before = Stored();
    TConfigDlg dlg;
    dlg.OkButtonClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Covers every setting that ConfigSettings compares, among them those missing from the file,
    // which OK writes out with their defaults.
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Fields(dlg), before);
    // Sections and keys of others stay.
    const IniFile written(Ini());
    EXPECT_EQ(written.ReadString("CONFIG", "ToolPanelWidth", ""), "222");
    EXPECT_EQ(written.ReadString("CAM", "Feed", ""), "300");
    // Two keys were there before; OK writes the whole group, so all 9 are found now, and likewise
    // all 13 dash lengths.
    EXPECT_EQ(written.ReadSection("DIM").size(), 9u);
    EXPECT_EQ(written.ReadSection("LINETYPE").size(), 13u);
}

// Every setting of the file, set to another value than its default through its control.
TEST_F(ConfigDlgTest, EverySettingCanBeChangedAndOkStoresIt) {
    TConfigDlg dlg;
    int redraws = 0;
    // Optional, to tell a callback that was not called from one called with false.
    std::optional<bool> hints;
    dlg.RefreshDrawing = [&] { ++redraws; };
    dlg.ApplyShowHint = [&](bool on) { hints = on; };

    dlg.GridEdit->setText("2.5");
    dlg.ShowGridCheck->setChecked(true);
    dlg.ShowHintCheck->setChecked(false);
    dlg.ShowPaperSizeCheck->setChecked(false);
    dlg.MaxMainWindowCheck->setChecked(true);
    dlg.ZoomFacEdit->setText("2");
    // Blanks around a number are accepted.
    dlg.ScrollFacEdit->setText(" 75 ");
    dlg.PointSizeRadio->Item(2)->click();
    dlg.LangCombo->setEditText("English.txt");
    dlg.FontCombo->WriteValue("Mono");
    dlg.FontFacEdit->setText("0.75");
    const std::array<TColorButton*, 9> buttons = {
        dlg.TempColorButton,  dlg.ScreenColorButton,   dlg.GridColorButton,
        dlg.TitleColorButton, dlg.TrapColorButton,     dlg.HitColorButton,
        dlg.XorColorButton,   dlg.BackPageColorButton, dlg.SeekColorButton};
    // Each button gets a colour of its own, 0x010203, 0x020406, 0x030609 and so on, so two swapped
    // settings would show. The order of the buttons has to match the member pointers in `colors`
    // further down.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetColor(Color(0x010203 * (i + 1)));
    dlg.AutoPenLineCombo->setCurrentIndex(5);
    dlg.AutoPenDimCombo->setCurrentIndex(6);
    dlg.AutoPenTextCombo->setCurrentIndex(15);
    dlg.SymbolColorCombo->setCurrentIndex(16);
    dlg.BlackConvertCheck->setChecked(false);
    dlg.WhiteConvertCheck->setChecked(false);
    dlg.AutoSaveRadio->Item(3)->click();
    dlg.PaperSizeRadio->Item(0)->click();
    dlg.PaperDirectionRadio->Item(0)->click();
    for (QCheckBox* snap : {dlg.VertPointCheck, dlg.CrossPointCheck, dlg.SidePointCheck, dlg.PolePointCheck,
                            dlg.CenterPointCheck, dlg.OnPointCheck})
        snap->setChecked(false);
    dlg.PrintWidthFacRadio->Item(4)->click();
    dlg.PrintDimWidthFacRadio->Item(2)->click();
    dlg.PrintMoveXEdit->setText("-15");
    dlg.PrintMoveYEdit->setText("20");
    dlg.ColorPrintCheck->setChecked(false);
    const std::array<QLineEdit*, 13> dashes = {
        dlg.Dash1Edit,         dlg.Dash2Edit,       dlg.Dot1Edit,           dlg.Dot2Edit,
        dlg.DashDot1Edit,      dlg.DashDot2Edit,    dlg.DashDot3Edit,       dlg.DashDotDot1Edit,
        dlg.DashDotDot2Edit,   dlg.DashDotDot3Edit, dlg.DashDotDotDot1Edit, dlg.DashDotDotDot2Edit,
        dlg.DashDotDotDot3Edit};
    // The values 10 to 22 all differ, fit the four characters of these edits and lie within the
    // accepted range.
    for (size_t i = 0; i < dashes.size(); ++i) dashes[i]->setText(QString::number(10 + int(i)));
    dlg.ArrowLenEdit->setText("3.5");
    dlg.ArrowWidthEdit->setText("1.5");
    dlg.DimOutLenEdit->setText("6");
    dlg.DimOverLenEdit->setText("3");
    dlg.DimSpaceEdit->setText("2");
    dlg.DimTextShiftEdit->setText("0.75");
    dlg.DimDotDiaEdit->setText("2.5");
    dlg.DimExpRadio->Item(4)->click();
    dlg.DimSetCenterCheck->setChecked(true);
    dlg.LV1FolderEdit->setText("/w/draw");
    dlg.DxfFolderEdit->setText("/w/dxf");
    dlg.SymbolFolderEdit->setText("/w/symbol");
    dlg.TitleFolderEdit->setText("/w/title");
    dlg.NcFolderEdit->setText("/w/図面 nc");
    // The empty line in the middle has to survive the way through the file.
    dlg.QuickTextEdit->setPlainText("M6\n\nφ10");
    dlg.TextAnglQueryCheck->setChecked(true);
    dlg.ReadLayerOpenCheck->setChecked(false);
    dlg.DxfWriteTitleCheck->setChecked(false);
    dlg.DxfTextFactorEdit->setText("0.8");

    // Starts from the defaults and repeats each change by hand; a control wired to the wrong field
    // shows as a difference in the comparison.
    ConfigSettings expected;
    expected.Grid = 2.5;
    expected.ShowGrid = true;
    expected.ShowHint = false;
    expected.ShowPaperSize = false;
    expected.MaxMainWindow = true;
    expected.ZoomFac = 2;
    expected.ScrollFac = 75;
    expected.PointSize = 2;
    expected.Language = "English.txt";
    expected.Font = "Mono";
    expected.FontFac = 0.75;
    Color ConfigSettings::*const colors[9] = {
        &ConfigSettings::TempColor,  &ConfigSettings::ScreenColor,   &ConfigSettings::GridColor,
        &ConfigSettings::TitleColor, &ConfigSettings::TrapColor,     &ConfigSettings::HitColor,
        &ConfigSettings::XorColor,   &ConfigSettings::BackPageColor, &ConfigSettings::SeekColor};
    for (size_t i = 0; i < 9; ++i) {
        expected.*colors[i] = Color(0x010203 * (i + 1));
        // The nine colours are also kept in the pen table from index 16 on, in this same order, so
        // the screen colour is pen 17.
        expected.PenColors[16 + i] = Color(0x010203 * (i + 1));
    }
    expected.AutoPenLine = 5;
    expected.AutoPenDim = 6;
    expected.AutoPenText = 15;
    expected.SymbolColor = 16;
    expected.BlackConvert = false;
    expected.WhiteConvert = false;
    expected.AutoSave = 3;
    // Has no control of its own: the count follows from the choice, 500 for index 3.
    expected.AutoSaveCount = 500;
    // Item 0 was clicked, which stands for paper size 3.
    expected.PaperSize = 3;
    expected.PaperDirection = false;
    expected.VertPoint = expected.CrossPoint = expected.SidePoint = false;
    expected.PolePoint = expected.CenterPoint = expected.OnPoint = false;
    expected.PrintWidthFac = 4;
    expected.PrintDimWidthFac = 2;
    expected.PrintMoveX = -15;
    expected.PrintMoveY = 20;
    expected.ColorPrint = false;
    double ConfigSettings::*const dashFields[13] = {
        &ConfigSettings::Dash1,         &ConfigSettings::Dash2,          &ConfigSettings::Dot1,
        &ConfigSettings::Dot2,          &ConfigSettings::DashDot1,       &ConfigSettings::DashDot2,
        &ConfigSettings::DashDot3,      &ConfigSettings::DashDotDot1,    &ConfigSettings::DashDotDot2,
        &ConfigSettings::DashDotDot3,   &ConfigSettings::DashDotDotDot1, &ConfigSettings::DashDotDotDot2,
        &ConfigSettings::DashDotDotDot3};
    for (size_t i = 0; i < 13; ++i) expected.*dashFields[i] = 10.0 + double(i);
    expected.ArrowLen = 3.5;
    expected.ArrowWidth = 1.5;
    expected.DimOutLen = 6;
    expected.DimOverLen = 3;
    expected.DimSpace = 2;
    expected.DimTextShift = 0.75;
    expected.DimDotDia = 2.5;
    expected.DimExp = 4;
    expected.DimSetCenter = true;
    expected.Lv1Folder = "/w/draw";
    expected.DxfFolder = "/w/dxf";
    expected.SymbolFolder = "/w/symbol";
    expected.TitleFolder = "/w/title";
    expected.NcFolder = "/w/図面 nc";
    expected.QuickText = {"M6", "", "φ10"};
    expected.TextAnglQuery = true;
    expected.ReadLayerOpen = false;
    expected.DxfWriteTitle = false;
    expected.DxfTextFactor = 0.8;

    dlg.OkButtonClick();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Stored(), expected);
    // The fields have to match as well as the file, because OK updates both.
    EXPECT_EQ(Fields(dlg), expected);
    // However many settings changed, the drawing is refreshed once.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(hints, std::optional<bool>(false));
    // Texts are stored in the code page of the settings file.
    EXPECT_NE(ReadAll(Ini()).find("QuickText2=\x83\xD3"
                                  "10\r\n"),
              std::string::npos);
}

// Numbers typed with the input method on are stored as those numbers; a font factor or dash length out
// of range takes its fallback.
TEST_F(ConfigDlgTest, OkStoresFullWidthNumbersAndTheFallbackOfOutOfRangeOnes) {
    TConfigDlg dlg;
    dlg.GridEdit->setText("０．５");
    dlg.ArrowLenEdit->setText("２．５");
    dlg.ScrollFacEdit->setText("２００");
    // The long vowel mark, which an input method may give for the minus key, reads as a minus
    // sign.
    dlg.PrintMoveXEdit->setText("ー１５");
    dlg.FontFacEdit->setText("2");
    // Dash lengths run from 0.1 to 100 with both ends included: 0.05, 200 and -2 fall back to 1,
    // while 0.1 and 100 are stored as typed.
    dlg.Dash1Edit->setText("0.05");
    dlg.Dash2Edit->setText("200");
    dlg.Dot1Edit->setText("２．５");
    dlg.Dot2Edit->setText("100");
    dlg.DashDot1Edit->setText("0.1");
    dlg.DashDot2Edit->setText("−２");
    dlg.OkButtonClick();
    EXPECT_TRUE(ui.boxes.empty());
    const ConfigSettings s = Stored();
    EXPECT_EQ(s.Grid, 0.5);
    EXPECT_EQ(s.ArrowLen, 2.5);
    EXPECT_EQ(s.ScrollFac, 200);
    EXPECT_EQ(s.PrintMoveX, -15);
    EXPECT_EQ(dlg.GridEdit->text(), "0.5"); // shown again as stored
    // A font factor of 2 is out of range and becomes 1, in the file and in the edit, without a
    // message.
    EXPECT_EQ(s.FontFac, 1.0);
    EXPECT_EQ(dlg.FontFacEdit->text(), "1");
    EXPECT_EQ(s.Dash1, 1.0);
    EXPECT_EQ(s.Dash2, 1.0);
    EXPECT_EQ(s.Dot1, 2.5);
    EXPECT_EQ(s.Dot2, 100.0);
    EXPECT_EQ(s.DashDot1, 0.1);
    EXPECT_EQ(s.DashDot2, 1.0);
}

// Each number edit, the dash lengths included, holding a text that is not a number: the dialog stays open
// and nothing is written.
TEST_F(ConfigDlgTest, OkWithATextThatIsNoNumberWritesNothing) {
    WriteAll(Ini(), "[CONFIG]\r\nGrid=2\r\n");
    // The exact bytes are kept, since a refused OK may not even rewrite the file with equal
    // values.
    const std::string fileBefore = ReadAll(Ini());
    TConfigDlg dlg;
    const ConfigSettings fieldsBefore = Fields(dlg);
    // The flag marks the edits that take whole numbers, which have a message of their own.
    const std::vector<std::pair<QLineEdit*, bool>> edits = {
        {dlg.GridEdit, false},           {dlg.ZoomFacEdit, false},        {dlg.ScrollFacEdit, true},
        {dlg.FontFacEdit, false},        {dlg.ArrowLenEdit, false},       {dlg.ArrowWidthEdit, false},
        {dlg.DimOutLenEdit, false},      {dlg.DimOverLenEdit, false},     {dlg.DimSpaceEdit, false},
        {dlg.DimTextShiftEdit, false},   {dlg.DimDotDiaEdit, false},      {dlg.PrintMoveXEdit, true},
        {dlg.PrintMoveYEdit, true},      {dlg.DxfTextFactorEdit, false},  {dlg.Dash1Edit, false},
        {dlg.Dash2Edit, false},          {dlg.Dot1Edit, false},           {dlg.Dot2Edit, false},
        {dlg.DashDot1Edit, false},       {dlg.DashDot2Edit, false},       {dlg.DashDot3Edit, false},
        {dlg.DashDotDot1Edit, false},    {dlg.DashDotDot2Edit, false},    {dlg.DashDotDot3Edit, false},
        {dlg.DashDotDotDot1Edit, false}, {dlg.DashDotDotDot2Edit, false}, {dlg.DashDotDotDot3Edit, false}};
    int redraws = 0;
    dlg.RefreshDrawing = [&] { ++redraws; };
    dlg.ShowGridCheck->setChecked(true); // a change before the bad field must not reach the file
    for (const auto& [edit, integer] : edits) {
        // Beside plain words these try an empty text, a second decimal point, a number followed by
        // letters in both widths, and "inf", which common number parsers accept.
        for (const QString bad : {"abc", "", "1.5.2", "2PI", "inf", "２ｍｍ"}) {
            const QString good = edit->text();
            edit->setText(bad);
            const QString held = edit->text(); // a dash length holds four characters at most
            // The boxes pile up over the rounds, so they are cleared to find exactly one for this
            // click.
            ui.boxes.clear();
            dlg.OkButtonClick();
            ASSERT_EQ(ui.boxes.size(), 1u) << edit->objectName().toStdString() << " " << bad.toStdString();
            EXPECT_EQ(ui.boxes[0].text,
                      QStringLiteral("%1\n「%2」")
                          .arg(integer ? "整数を入力してください。" : "数値を入力してください。", held));
            EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
            EXPECT_EQ(edit->text(), held); // the user's entry stays for correcting
            EXPECT_EQ(ReadAll(Ini()), fileBefore);
            EXPECT_EQ(Fields(dlg), fieldsBefore);
            // Put back so that in the next round the edit under test is again the one bad entry.
            edit->setText(good);
        }
    }
    EXPECT_EQ(dlg.PrintMoveXEdit->text(), "0");
    EXPECT_EQ(redraws, 0);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The ticked box stays as the user left it, though nothing was stored in 162 attempts.
    EXPECT_TRUE(dlg.ShowGridCheck->isChecked());
}

TEST_F(ConfigDlgTest, AFirstBadNumberIsReportedEvenWhenALaterOneIsBadToo) {
    TConfigDlg dlg;
    dlg.DxfTextFactorEdit->setText("late");
    // A proper number, but this edit takes whole ones. It is checked before the text factor, and
    // the check stops at the first bad entry, so a single box appears.
    dlg.ScrollFacEdit->setText("1.5");
    dlg.OkButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "整数を入力してください。\n「1.5」");
    EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(ConfigDlgTest, ASettingsFileThatCannotBeWrittenKeepsTheDialogOpen) {
    // A plain file where the path needs a folder makes writing fail for every user, whatever the
    // permissions.
    WriteAll(AppDir() / "plain", "a file, not a folder");
    // Redirected before the dialog is built, so that its loading and its OK use the same path.
    Program::IniFileName = AppDir() / "plain" / "Lorvex2.ini";
    TConfigDlg dlg;
    int redraws = 0;
    dlg.RefreshDrawing = [&] { ++redraws; };
    dlg.GridEdit->setText("4");
    dlg.OkButtonClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "設定ファイルに書き込めませんでした。\n" +
                                    QString::fromStdString(Program::IniFileName.string()) +
                                    "\n保存先の途中に、フォルダではなくファイルがあります。");
    // The field still holds the default while the edit keeps the 4: settings are taken over only
    // after the file was written.
    EXPECT_EQ(dlg.Grid, 1.0);
    EXPECT_EQ(dlg.GridEdit->text(), "4");
    EXPECT_EQ(redraws, 0);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

// The settings file made read-only by its user is not replaced: OK says so with the file and the
// reason, and the dialog stays open with the entries.
TEST_F(ConfigDlgTest, OkLeavesAReadOnlySettingsFileAndSaysWhy) {
    WriteAll(Ini(), "[CONFIG]\r\nGrid=2\r\n");
    fs::permissions(Ini(), fs::perms(0444));
    fs::permissions(AppDir(), fs::perms::all); // a new file could be renamed over it
    TConfigDlg dlg;
    dlg.GridEdit->setText("4");
    {
        // The block limits the lowered rights to the OK click; the checks after it read the file
        // with the test's own rights again.
        UnprivilegedUser user(true);
        // Where permission bits do not bind the user, the write would succeed and the test would
        // say nothing, so it is skipped.
        if (!user.HeldBackByPermissions()) GTEST_SKIP() << "root cannot be made to meet the read-only file";
        dlg.OkButtonClick();
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "設定ファイルに書き込めませんでした。\n" +
                                    QString::fromStdString(Ini().string()) + "\n書き込む権限がありません。");
    EXPECT_EQ(ReadAll(Ini()), "[CONFIG]\r\nGrid=2\r\n");
    // Unchanged contents and unchanged mode together show that no new file was put in place of the
    // old one.
    EXPECT_EQ(fs::status(Ini()).permissions(), fs::perms(0444));
    EXPECT_EQ(dlg.GridEdit->text(), "4");
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

// A text the settings file cannot hold as it stands is refused at OK: its page comes forward with the
// control in the focus, the characters are named, the text stays as typed and nothing is written. A
// folder, a file or a font is a name and must come back whole (〜 would come back as ～, another
// folder); a quick text is only text.
TEST_F(ConfigDlgTest, OkRefusesTextsTheSettingsFileCannotHold) {
    // Takes the place of the fixture's list before the dialog is built, because the font box
    // offers listed faces and the test needs one whose name CP932 cannot hold.
    SetMasterFontListForTest(std::vector<FontEntry>{
        {"Mono", FontAttr::TrueType | FontAttr::FixedPitch},
        {"나눔고딕코딩", FontAttr::TrueType | FontAttr::FixedPitch},
    });
    WriteAll(Ini(), "[CONFIG]\r\nGrid=2\r\n");
    const std::string fileBefore = ReadAll(Ini());
    TConfigDlg dlg;
    dlg.show();
    // How the test types into a control, and what the control then shows.
    using Access = std::pair<std::function<void(const QString&)>, std::function<QString()>>;
    // Both lambdas copy the pointer; a reference to the parameter would dangle once this call
    // returns.
    auto edit = [](QLineEdit* e) -> Access {
        return {[e](const QString& t) { e->setText(t); }, [e] { return e->text(); }};
    };
    const Access lang = {[&](const QString& t) { dlg.LangCombo->setEditText(t); },
                         [&] { return dlg.LangCombo->currentText(); }};
    const Access font = {[&](const QString& t) { dlg.FontCombo->WriteValue(t); },
                         [&] { return dlg.FontCombo->ReadValue(); }};
    // The bar separates the lines, so that a text of several lines fits into one string of the
    // table.
    const Access quick = {[&](const QString& t) { dlg.QuickTextEdit->SetLines(t.split(u'|')); },
                          [&] { return dlg.QuickTextEdit->Lines().join(u'|'); }};
    struct Case {
        QWidget* control;
        QWidget* page;
        Access access;
        const char* typed;
        const char* named;
    };
    // Each row gives the control, the page that has to come forward, how to type into it, the
    // text, and the characters the message has to name. The last row has bad characters in two
    // different lines, and both are named in one message.
    const Case cases[] = {
        {dlg.LangCombo, dlg.ViewTab, lang, "日本語⌀.txt", "「⌀」"},
        {dlg.FontCombo, dlg.ViewTab, font, "나눔고딕코딩", "「나」「눔」「고」「딕」「코」「딩」"},
        {dlg.LV1FolderEdit, dlg.FoldaTab, edit(dlg.LV1FolderEdit), "/作業/図面⌀6", "「⌀」"},
        {dlg.DxfFolderEdit, dlg.FoldaTab, edit(dlg.DxfFolderEdit), "/作業/DXF〜旧", "「〜」"},
        {dlg.SymbolFolderEdit, dlg.FoldaTab, edit(dlg.SymbolFolderEdit), "/作業/Ø記号", "「Ø」"},
        {dlg.TitleFolderEdit, dlg.FoldaTab, edit(dlg.TitleFolderEdit), "/作業/𠮷田", "「𠮷」"},
        {dlg.NcFolderEdit, dlg.FoldaTab, edit(dlg.NcFolderEdit), "/作業/NC⌀6", "「⌀」"},
        {dlg.QuickTextEdit, dlg.TextTab, quick, "穴|⌀6 キリ穴|Ø3", "「⌀」「Ø」"},
    };
    for (const auto& [control, page, access, typed, named] : cases) {
        SCOPED_TRACE(typed);
        // Bound again under new names: `type` writes the text, `shown` reads back what the control
        // displays.
        const auto& [type, shown] = access;
        const QString before = shown();
        type(QString::fromUtf8(typed));
        // No row belongs to the colour page, so finding the expected page in front afterwards
        // proves that OK turned to it.
        dlg.PageControl1->setCurrentWidget(dlg.ColorTab);
        ui.boxes.clear();
        dlg.OkButtonClick();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0050) + u'\n' + QString::fromUtf8(named));
        EXPECT_EQ(ui.boxes[0].caption, "オペレーションエラー");
        EXPECT_EQ(dlg.PageControl1->currentWidget(), page);
        QWidget* focused = dlg.focusWidget();
        // A combo box may hand the focus to the edit inside it, so a child of the control counts
        // too.
        EXPECT_TRUE(focused == control || control->isAncestorOf(focused));
        EXPECT_EQ(shown(), QString::fromUtf8(typed));
        EXPECT_EQ(ReadAll(Ini()), fileBefore);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // The old text comes back so that the next row has a single text to refuse.
        type(before);
    }

    // A folder chosen with its button is refused at once and not taken.
    const QString folderBefore = dlg.NcFolderEdit->text();
    ui.boxes.clear();
    // The same folder as in the table, but given through the button: it is refused without OK
    // being pressed, and the edit keeps its text.
    ui.Queue(std::optional<QString>(QStringLiteral("/作業/NC⌀6")));
    dlg.NcFolderEdit->Button()->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0050) + QStringLiteral("\n「⌀」"));
    EXPECT_EQ(dlg.NcFolderEdit->text(), folderBefore);

    // A quick text keeps what CP932 holds in its own form; the diameter written φ is taken.
    dlg.QuickTextEdit->SetLines({QStringLiteral("M6〜M8"), QStringLiteral("φ6 キリ穴")});
    ui.boxes.clear();
    dlg.OkButtonClick();
    EXPECT_TRUE(ui.boxes.empty());
    // The wave dash comes back in the form CP932 has for it. In a folder name that change is
    // refused, in a quick text it is accepted.
    EXPECT_EQ(Stored().QuickText, (std::vector<std::string>{"M6～M8", "φ6 キリ穴"}));
}

TEST_F(ConfigDlgTest, SchemesAskFirstAndSetOnlyTheirControls) {
    TConfigDlg dlg;
    // These two are moved off their defaults, so that a scheme touching them would be noticed
    // below.
    dlg.AutoPenDimCombo->setCurrentIndex(4);
    dlg.SymbolColorCombo->setCurrentIndex(2);

    // The question is answered with No first: the box appears, but the background stays at its
    // light default.
    ui.Queue(MsgResult::No);
    dlg.BlackColorButton->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x52B));
    EXPECT_EQ(ui.boxes[0].caption, Program::MsgCaption);
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(dlg.ScreenColorButton->color(), 0xFAE6E6u);

    // The order of this list is the order of the colours in the two comparisons below.
    const std::array<TColorButton*, 9> buttons = {
        dlg.TempColorButton,  dlg.ScreenColorButton,   dlg.GridColorButton,
        dlg.TitleColorButton, dlg.TrapColorButton,     dlg.HitColorButton,
        dlg.XorColorButton,   dlg.BackPageColorButton, dlg.SeekColorButton};
    auto colors = [&] {
        std::vector<Color> c;
        for (TColorButton* b : buttons) c.push_back(b->color());
        return c;
    };
    ui.Queue(MsgResult::Yes);
    dlg.BlackColorButton->click();
    // The two schemes differ in the second and the seventh colour, the background and XorColor;
    // the other seven are the same in both.
    EXPECT_EQ(colors(), (std::vector<Color>{0x008000, 0x000000, 0xC00000, 0xDEC4B0, 0xCBC0FF, 0x00D7FF,
                                            0x4B9600, 0xEBCE87, 0x4763FF}));
    // The dark scheme also moves the automatic line pen to 7 and turns the two conversions round:
    // black on, white off.
    EXPECT_EQ(dlg.AutoPenLineCombo->currentIndex(), 7);
    EXPECT_TRUE(dlg.BlackConvertCheck->isChecked());
    EXPECT_FALSE(dlg.WhiteConvertCheck->isChecked());
    EXPECT_EQ(dlg.AutoPenDimCombo->currentIndex(), 4);
    EXPECT_EQ(dlg.SymbolColorCombo->currentIndex(), 2);
    EXPECT_FALSE(fs::exists(Ini())); // nothing stored before OK

    // Applied on top of the dark scheme, so each value it sets has to be brought back and not just
    // left alone.
    ui.Queue(MsgResult::Yes);
    dlg.InitColorButton->click();
    EXPECT_EQ(ui.boxes.back().text, Program::LangText(0x52D));
    EXPECT_EQ(colors(), (std::vector<Color>{0x008000, 0xFAE6E6, 0xC00000, 0xDEC4B0, 0xCBC0FF, 0x00D7FF,
                                            0xB469FF, 0xEBCE87, 0x4763FF}));
    EXPECT_EQ(dlg.AutoPenLineCombo->currentIndex(), 0);
    EXPECT_FALSE(dlg.BlackConvertCheck->isChecked());
    EXPECT_TRUE(dlg.WhiteConvertCheck->isChecked());
}

TEST_F(ConfigDlgTest, DarkSchemeWithOkMakesTheBackgroundBlackAndAutomaticColourWhite) {
    TConfigDlg dlg;
    ui.Queue(MsgResult::Yes);
    dlg.BlackColorButtonClick();
    dlg.OkButtonClick();
    EXPECT_EQ(dlg.ScreenColor, 0u);
    // Pen 17 is the copy of the screen colour in the pen table and has to follow it.
    EXPECT_EQ(dlg.PenColors[17], 0u);
    // The scheme chose pen 7 for lines, and that pen has to be white to show on the black
    // background.
    EXPECT_EQ(dlg.PenColors[dlg.AutoPenLine], 0xFFFFFFu);
}

TEST_F(ConfigDlgTest, CancelAfterTheDarkSchemeKeepsTheStoredColours) {
    TConfigDlg dlg;
    dlg.show();
    ui.Queue(MsgResult::Yes);
    dlg.BlackColorButtonClick();
    dlg.CancelButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(fs::exists(Ini()));
    // The scheme changed the controls alone, so the field still has its old colour after Cancel.
    EXPECT_EQ(dlg.ScreenColor, 0xFAE6E6u);
    dlg.show(); // the next showing reloads the controls
    EXPECT_EQ(dlg.ScreenColorButton->color(), 0xFAE6E6u);
    EXPECT_EQ(dlg.AutoPenLineCombo->currentIndex(), 0);
}

TEST_F(ConfigDlgTest, EnterOutsideAButtonAndEscapeCancel) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // Built anew for each key, as the result and the hidden state of one round would carry
        // over to the next.
        TConfigDlg dlg;
        dlg.show();
        dlg.ZoomFacEdit->setText("3");
        dlg.ZoomFacEdit->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent straight to the edit and handled before the call returns. The edit leaves the key
        // to the dialog, where Enter presses the default button, Cancel.
        QApplication::sendEvent(dlg.ZoomFacEdit, &press);
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << key;
        EXPECT_FALSE(dlg.isVisible()) << key;
        EXPECT_FALSE(fs::exists(Ini())) << key;
    }
    // Enter on the focused OK button is OK.
    TConfigDlg dlg;
    dlg.show();
    dlg.ZoomFacEdit->setText("3");
    // With the focus on a button Enter presses that button and not the default one, so the changed
    // factor is stored.
    dlg.OkButton->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg.OkButton, &press);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Stored().ZoomFac, 3.0);
}

TEST_F(ConfigDlgTest, ColourButtonsTakeTheChosenColour) {
    TConfigDlg dlg;
    ui.Queue(std::optional<uint32_t>(0x123456));
    dlg.GridColorButton->click();
    EXPECT_EQ(dlg.GridColorButton->color(), 0x123456u);
    // An empty answer stands for a cancelled colour choice, after which the button keeps its
    // colour.
    ui.Queue(std::optional<uint32_t>());
    dlg.HitColorButton->click();
    EXPECT_EQ(dlg.HitColorButton->color(), 0x00D7FFu);
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(dlg.GridColor, 0xC00000u); // stored only by OK
    EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(ConfigDlgTest, FolderButtonsShowTheChosenFolderAtOnceAndOkStoresIt) {
    TConfigDlg dlg;
    // Pairs each folder edit with the field it is stored in, so a crossed pair shows in either
    // loop.
    const std::vector<std::pair<TButtonedEdit*, std::string ConfigSettings::*>> folders = {
        {dlg.LV1FolderEdit, &ConfigSettings::Lv1Folder},
        {dlg.DxfFolderEdit, &ConfigSettings::DxfFolder},
        {dlg.SymbolFolderEdit, &ConfigSettings::SymbolFolder},
        {dlg.TitleFolderEdit, &ConfigSettings::TitleFolder},
        {dlg.NcFolderEdit, &ConfigSettings::NcFolder}};
    int n = 0;
    for (const auto& [edit, field] : folders) {
        const QString chosen = QString("/chosen/%1").arg(++n);
        ui.Queue(std::optional<QString>(chosen));
        edit->Button()->click();
        EXPECT_EQ(ui.questions.back(), "フォルダの選択");
        EXPECT_EQ(edit->text(), chosen);
        // The edit shows the new folder at once, but the field waits for OK.
        EXPECT_NE(dlg.*field, chosen.toStdString());
    }
    // A cancelled choice leaves the last folder, /chosen/5, in the edit.
    ui.Queue(std::optional<QString>());
    dlg.NcFolderEdit->Button()->click();
    EXPECT_EQ(dlg.NcFolderEdit->text(), "/chosen/5");
    EXPECT_FALSE(fs::exists(Ini()));

    dlg.OkButtonClick();
    // Starts again from 0, so that the second pass expects the same numbers in the same order,
    // /chosen/1 to /chosen/5.
    n = 0;
    for (const auto& [edit, field] : folders) EXPECT_EQ(Stored().*field, "/chosen/" + std::to_string(++n));
}

TEST_F(ConfigDlgTest, TheLanguageListHoldsExactlyTheTextFilesOfTheLangFolder) {
    TConfigDlg dlg;
    dlg.FormShow();
    // Without the folder the list is empty, yet the box still shows the default name.
    EXPECT_EQ(dlg.LangCombo->count(), 0); // no Lang folder
    EXPECT_EQ(dlg.LangCombo->currentText(), "Japanese.txt");

    const fs::path lang = AppDir() / "Lang";
    // Creates the Lang folder and in it a folder whose name ends in .txt, which may not be taken
    // for a language file.
    fs::create_directories(lang / "folder.txt");
    // The ending counts in either case and hidden files are listed, so three names qualify.
    // "readme.md", "notes.txt.bak" and the bare "txt" do not end in .txt.
    for (const char* name :
         {"Japanese.txt", "English.TXT", "readme.md", "notes.txt.bak", "txt", ".hidden.txt"})
        WriteAll(lang / name, "(0500)x\r\n");
    WriteAll(Ini(), "[CONFIG]\r\nLanguage=Deutsch.txt\r\n");
    dlg.FormShow();
    QStringList items;
    for (int i = 0; i < dlg.LangCombo->count(); ++i) items << dlg.LangCombo->itemText(i);
    EXPECT_EQ(items, (QStringList{".hidden.txt", "English.TXT", "Japanese.txt"}));
    EXPECT_EQ(dlg.LangCombo->currentText(), "Deutsch.txt"); // the stored name, listed or not

    // Showing the dialog lists them anew.
    fs::remove(lang / "English.TXT");
    dlg.show();
    // Three files less the removed one; show() reads the folder again without FormShow being
    // called here.
    EXPECT_EQ(dlg.LangCombo->count(), 2);
}

TEST_F(ConfigDlgTest, TheConstructionLineSampleKeepsTheColourOfTheStart) {
    // Colours keep red in the lowest byte, so 255 is pure red, as the pixels below show.
    WriteAll(Ini(), "[CONFIG]\r\nTempColor=255\r\n");
    TConfigDlg dlg;
    const QImage& sample = dlg.ConstructionLineSample;
    ASSERT_EQ(sample.size(), QSize(24, 16));
    // The line is two pixels thick: rows 7 and 8 are coloured from column 0 to 22, while rows 6
    // and 9 and the last column stay transparent.
    EXPECT_EQ(sample.pixel(0, 7), qRgb(255, 0, 0));
    EXPECT_EQ(sample.pixel(22, 8), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(sample.pixel(23, 7)), 0); // the end point is left out
    EXPECT_EQ(qAlpha(sample.pixel(5, 6)), 0);
    EXPECT_EQ(qAlpha(sample.pixel(5, 9)), 0);

    dlg.TempColorButton->SetColor(0x00FF00);
    dlg.OkButtonClick();
    EXPECT_EQ(dlg.TempColor, 0x00FF00u);
    // The setting is green by now, but the sample was drawn from the colour loaded at the start
    // and OK does not draw it again.
    EXPECT_EQ(dlg.ConstructionLineSample.pixel(0, 7), qRgb(255, 0, 0));
}

} // namespace
