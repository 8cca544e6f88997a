/*
 * Checks how settings travel between an INI file, a ConfigSettings object and the texts typed into
 * the settings dialog. Loading starts from defaults and replaces unusable values, while saving and
 * taking over typed texts are expected to succeed completely or change nothing. The fixture's
 * temporary directory plays the application folder, so loads and saves go through a real file
 * there. Most tests write raw bytes and load them; the save tests go the other way and reopen the
 * file to see what reached the disk. Comparing whole ConfigSettings objects shows that no field
 * was lost or altered.
 */
#include "core/ConfigSettings.h"
#include "app/config/Config.h"
#include "app/mainform/MainForm.h"
#include "core/Program.h"
#include "platform/IniFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so each one starts with an empty directory
// and no settings file, and QTemporaryDir removes the directory afterwards.
class ConfigSettingsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    fs::path AppDir() const { return dir.path().toStdString(); }
    // Builds the path without creating anything. The dialog test writes its file here and
    // TConfigDlg finds it by itself, so the name has to stay the one the program looks for.
    fs::path Ini() const { return AppDir() / "Lorvex2.ini"; }

    // Opens the file anew on each call, so the result reflects what is on disk and not what an
    // earlier IniFile object holds. The directory is passed separately because the default folders
    // are built from it.
    ConfigSettings Load() const {
        ConfigSettings s;
        s.LoadSettings(IniFile(Ini()), AppDir());
        return s;
    }
};

TEST_F(ConfigSettingsTest, NoSettingsFileGivesEveryDefault) {
    const ConfigSettings s = Load();
    // A default-constructed object cannot know the application directory. Once the five folders
    // are filled in, it must equal what loading without a file gives, so a default that differs
    // between the constructor and the loader shows up here.
    ConfigSettings expected;
    expected.Lv1Folder = (AppDir() / "DRAW").string();
    expected.DxfFolder = (AppDir() / "DXF").string();
    expected.SymbolFolder = (AppDir() / "SYMBOL").string();
    expected.TitleFolder = (AppDir() / "TITLE").string();
    expected.NcFolder = (AppDir() / "NC").string();
    EXPECT_EQ(s, expected);

    // Spot checks that the defaults are the intended ones, not just self-consistent.
    EXPECT_EQ(s.Grid, 1.0);
    EXPECT_EQ(s.ZoomFac, 1.5);
    EXPECT_EQ(s.ScrollFac, 150);
    EXPECT_EQ(s.Font, "ＭＳ ゴシック");
    EXPECT_EQ(s.Language, "Japanese.txt");
    EXPECT_EQ(s.AutoSaveCount, 100);
    EXPECT_EQ(s.PenColors[0], 0x000000u);
    EXPECT_EQ(s.PenColors[1], 0x0000FFu);
    EXPECT_EQ(s.PenColors[13], 0xFF4080u);
    EXPECT_EQ(s.PenColors[15], 0x808080u);
    EXPECT_EQ(s.PenColors[16], 0x008000u);
    // Slot 17 follows ScreenColor and slot 18 follows GridColor. Colours are 0x00BBGGRR, so
    // 0xFAE6E6 means blue FA, green E6, red E6.
    EXPECT_EQ(s.PenColors[17], 0xFAE6E6u);
    EXPECT_EQ(s.PenColors[24], 0x4763FFu);
    EXPECT_TRUE(s.PaperDirection);
    EXPECT_EQ(s.PaperSize, 4);
    EXPECT_EQ(s.AutoPenText, 12);
    EXPECT_EQ(s.DashDotDotDot1, 5.0);
    EXPECT_TRUE(s.QuickText.empty());
    // Loading must not create the settings file as a side effect.
    EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(ConfigSettingsTest, TheDialogObjectReadsTheProgramsSettingsFile) {
    WriteAll(Ini(), "[CONFIG]\r\nGrid=2.5\r\nScreenColor=0\r\n");
    // The dialog is constructed without arguments, so the directory has to be set before that line
    // for it to find this file.
    Program::SetAppDir(AppDir());
    TConfigDlg dlg;
    EXPECT_EQ(dlg.Grid, 2.5);
    // The file names just ScreenColor; the matching pen slot is derived while loading.
    EXPECT_EQ(dlg.PenColors[17], 0u);
    EXPECT_EQ(dlg.Lv1Folder, (AppDir() / "DRAW").string());
    EXPECT_EQ(dlg.InLv1Folder("BackUp/NoName.lv1"), AppDir() / "DRAW" / "BackUp" / "NoName.lv1");
}

TEST_F(ConfigSettingsTest, WritingCreatesAFileWithEveryKeyThatReadsBackTheSame) {
    ConfigSettings s = Load();
    // The empty second entry checks that a blank line still gets its key and still counts, so the
    // list comes back with two entries.
    s.QuickText = {"φ10", ""};
    s.ScreenColor = 0x000000;
    s.PenColors[17] = 0x000000; // as the reload after writing makes it
    IniFile ini(Ini());
    ASSERT_TRUE(s.SaveSettings(ini));

    // The vectors are compared in order, so this table fixes the sequence of sections and keys as
    // well as their presence. A newly saved setting must be added here at the position where
    // ReadSection returns it.
    const std::vector<std::pair<const char*, std::vector<std::string>>> sections = {
        {"CONFIG",
         {"Grid",          "ShowGrid",     "ShowHint",    "ShowPaperSize", "MaxMainWindow",  "ZoomFac",
          "ScrollFac",     "PointSize",    "Language",    "Font",          "FontFac",        "TempColor",
          "ScreenColor",   "GridColor",    "TitleColor",  "TrapColor",     "HitColor",       "XorColor",
          "BackPageColor", "SeekColor",    "AutoPenLine", "AutoPenDim",    "AutoPenText",    "SymbolColor",
          "BlackConvert",  "WhiteConvert", "AutoSave",    "PaperSize",     "PaperDirection", "VertPoint",
          "CrossPoint",    "SidePoint",    "PolePoint",   "CenterPoint",   "OnPoint"}},
        {"DIM",
         {"ArrowLen", "ArrowWidth", "DimOutLen", "DimOverLen", "DimSpace", "DimTextShift", "DimDotDia",
          "DimExp", "DimSetCenter"}},
        {"PRINTER", {"PrintWidthFac", "PrintDimWidthFac", "PrintMoveX", "PrintMoveY", "ColorPrint"}},
        {"LINETYPE",
         {"Dash1", "Dash2", "Dot1", "Dot2", "DashDot1", "DashDot2", "DashDot3", "DashDotDot1", "DashDotDot2",
          "DashDotDot3", "DashDotDotDot1", "DashDotDotDot2", "DashDotDotDot3"}},
        {"FOLDER", {"Lv1Folder", "DxfFolder", "SymbolFolder", "TitleFolder", "NcFolder"}},
        {"TEXT", {"QuickTextCount", "QuickText0", "QuickText1", "TextAnglQuery"}},
        {"CONVERT", {"ReadLayerOpen", "DxfWriteTitle", "DxfTextFactor"}},
    };
    const IniFile written(Ini());
    std::vector<std::string> sectionNames;
    for (const auto& [name, keys] : sections) {
        sectionNames.push_back(name);
        EXPECT_EQ(written.ReadSection(name), keys) << name;
    }
    // Catches a section that is written but absent from the table, which the loop above would not
    // notice.
    EXPECT_EQ(written.ReadSections(), sectionNames);

    // The value forms of the file: decimal colours, 1/0, shortest numbers, CP932 texts.
    const std::string text = ReadAll(Ini());
    // Each pattern includes the line end, so "Grid=1" cannot be satisfied by "Grid=1.5".
    // TitleColor shows the decimal form: 14599344 is 0xDEC4B0.
    for (const char* line : {"Grid=1\r\n", "ZoomFac=1.5\r\n", "ScreenColor=0\r\n", "TitleColor=14599344\r\n",
                             "ShowHint=1\r\n", "ShowGrid=0\r\n", "DimTextShift=0.5\r\n",
                             "PaperDirection=1\r\n", "QuickTextCount=2\r\n", "QuickText1=\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The text is UTF-8 in memory and CP932 in the file, so the expected bytes are spelled out as
    // escapes.
    EXPECT_NE(text.find("Font=\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\r\n"), std::string::npos);

    EXPECT_EQ(Load(), s);
}

TEST_F(ConfigSettingsTest, ReadsAHandWrittenFileWithLowerCaseNamesAndHexColours) {
    // Section and key names are matched without regard to case, and numbers may be written in
    // hexadecimal with a 0x prefix.
    WriteAll(Ini(), "[config]\r\n"
                    "grid = 0.5\r\n"
                    "screencolor=0x00000000\r\n"
                    "GRIDCOLOR=0xFF\r\n"
                    "font=\x82\x6c\x82\x72 \x96\xbe\x92\xa9\r\n" // ＭＳ 明朝
                    "showgrid=1\r\n"
                    "zoomfac=2\r\n"
                    "[dim]\r\n"
                    "arrowlen=3.25\r\n"
                    "[folder]\r\n"
                    "lv1folder=/data/draw\r\n"
                    "[text]\r\n"
                    "quicktextcount=1\r\n"
                    "quicktext0=M6\r\n");
    const ConfigSettings s = Load();
    EXPECT_EQ(s.Grid, 0.5);
    EXPECT_EQ(s.ScreenColor, 0u);
    EXPECT_EQ(s.PenColors[17], 0u);
    EXPECT_EQ(s.GridColor, 0xFFu);
    EXPECT_EQ(s.PenColors[18], 0xFFu);
    EXPECT_EQ(s.Font, "ＭＳ 明朝");
    EXPECT_TRUE(s.ShowGrid);
    EXPECT_EQ(s.ZoomFac, 2.0);
    EXPECT_EQ(s.ArrowLen, 3.25);
    EXPECT_EQ(s.Lv1Folder, "/data/draw");
    EXPECT_EQ(s.QuickText, std::vector<std::string>{"M6"});
}

// One line of a settings file with the value a field must have after loading it. The accessor
// returns double so that integer, boolean, colour and floating fields fit one table; the whole
// numbers used here are exact in a double.
struct ReadCase {
    const char* section;
    const char* line;
    std::function<double(const ConfigSettings&)> field;
    double expected;
};

TEST_F(ConfigSettingsTest, UnusableValuesFromTheFileAreReplaced) {
    // Two replacements apply to Grid: text that is no finite number gives the default 1, while a
    // number out of range, such as 0 or 5000, gives 10; 1000 is still accepted. AutoSave is a
    // choice that selects a count: 0 gives 50, 3 gives 500, and 7 ends up as choice 4 with 1000.
    // Pens for lines, dimensions and texts stop at 15, but SymbolColor also takes 16. A colour
    // loses its top byte, so 0xFF0000FF becomes 0x0000FF.
    const ReadCase cases[] = {
        // The view divides by these.
        {"CONFIG", "Grid=0", [](auto& s) { return s.Grid; }, 10.0},
        {"CONFIG", "Grid=-2", [](auto& s) { return s.Grid; }, 10.0},
        {"CONFIG", "Grid=5000", [](auto& s) { return s.Grid; }, 10.0},
        {"CONFIG", "Grid=1000", [](auto& s) { return s.Grid; }, 1000.0},
        {"CONFIG", "Grid=abc", [](auto& s) { return s.Grid; }, 1.0},
        {"CONFIG", "Grid=nan", [](auto& s) { return s.Grid; }, 1.0},
        {"CONFIG", "ZoomFac=0", [](auto& s) { return s.ZoomFac; }, 1.5},
        {"CONFIG", "ZoomFac=1", [](auto& s) { return s.ZoomFac; }, 1.5},
        {"CONFIG", "ZoomFac=inf", [](auto& s) { return s.ZoomFac; }, 1.5},
        {"CONFIG", "ZoomFac=3", [](auto& s) { return s.ZoomFac; }, 3.0},
        {"CONFIG", "ScrollFac=0", [](auto& s) { return s.ScrollFac; }, 150},
        {"CONFIG", "ScrollFac=-10", [](auto& s) { return s.ScrollFac; }, 150},
        {"CONFIG", "ScrollFac=0x20", [](auto& s) { return s.ScrollFac; }, 32},
        // Palette indexes become pen codes.
        {"CONFIG", "AutoPenLine=16", [](auto& s) { return s.AutoPenLine; }, 0},
        {"CONFIG", "AutoPenDim=-1", [](auto& s) { return s.AutoPenDim; }, 3},
        {"CONFIG", "AutoPenText=15", [](auto& s) { return s.AutoPenText; }, 15},
        {"CONFIG", "SymbolColor=16", [](auto& s) { return s.SymbolColor; }, 16},
        {"CONFIG", "SymbolColor=17", [](auto& s) { return s.SymbolColor; }, 0},
        {"CONFIG", "PointSize=3", [](auto& s) { return s.PointSize; }, 1},
        {"CONFIG", "PaperSize=0", [](auto& s) { return s.PaperSize; }, 4},
        {"DIM", "DimExp=9", [](auto& s) { return s.DimExp; }, 2},
        {"PRINTER", "PrintWidthFac=5", [](auto& s) { return s.PrintWidthFac; }, 1},
        // Colours keep to 0x00BBGGRR.
        {"CONFIG", "HitColor=0xFF0000FF", [](auto& s) { return s.HitColor; }, 0x0000FF},
        // As the file's rules have them.
        {"CONFIG", "AutoSave=7", [](auto& s) { return s.AutoSaveCount; }, 1000},
        {"CONFIG", "AutoSave=7", [](auto& s) { return s.AutoSave; }, 4},
        {"CONFIG", "AutoSave=0", [](auto& s) { return s.AutoSaveCount; }, 50},
        {"CONFIG", "AutoSave=3", [](auto& s) { return s.AutoSaveCount; }, 500},
        {"CONFIG", "PaperDirection=5", [](auto& s) { return s.PaperDirection; }, 1},
        {"CONFIG", "PaperDirection=0", [](auto& s) { return s.PaperDirection; }, 0},
        {"CONFIG", "FontFac=3", [](auto& s) { return s.FontFac; }, 3.0},
        {"CONFIG", "ShowHint=", [](auto& s) { return s.ShowHint; }, 1},
        {"CONFIG", "ShowHint=0", [](auto& s) { return s.ShowHint; }, 0},
        {"LINETYPE", "Dash1=0.01", [](auto& s) { return s.Dash1; }, 0.01},
    };
    for (const ReadCase& c : cases) {
        // The file holds a single key per case, so the other settings stay at their defaults and
        // cannot influence the result.
        WriteAll(Ini(), std::string("[") + c.section + "]\r\n" + c.line + "\r\n");
        EXPECT_EQ(c.field(Load()), c.expected) << c.line;
    }
}

TEST_F(ConfigSettingsTest, QuickTextsFollowTheCount) {
    WriteAll(Ini(), "[TEXT]\r\nQuickTextCount=2\r\nQuickText0=a\r\nQuickText1=b\r\nQuickText2=c\r\n"
                    "QuickText3=d\r\nQuickText4=e\r\nQuickText5=f\r\n");
    ConfigSettings s = Load();
    // Six texts are in the file, but the count of 2 decides how many are read.
    EXPECT_EQ(s.QuickText, (std::vector<std::string>{"a", "b"}));

    s.QuickText = {"x", "y", "z"};
    IniFile ini(Ini());
    ASSERT_TRUE(s.SaveSettings(ini));
    const IniFile written(Ini());
    EXPECT_EQ(written.ReadString("TEXT", "QuickText2", ""), "z");
    EXPECT_EQ(written.ReadString("TEXT", "QuickText5", ""), "f"); // left behind, and ignored
    EXPECT_EQ(Load().QuickText, (std::vector<std::string>{"x", "y", "z"}));

    // A damaged count makes no more lines than the file has keys.
    WriteAll(Ini(), "[TEXT]\r\nQuickTextCount=2000000000\r\nQuickText0=a\r\n");
    // The section has two keys, QuickTextCount itself and QuickText0, so the limit comes to 2 and
    // not 1.
    EXPECT_EQ(Load().QuickText.size(), 2u);
}

// Produces texts that are all acceptable, so a test can spoil one edit and know that this edit
// caused the refusal.
ConfigEditTexts TextsOf(const ConfigSettings& s) {
    ConfigEditTexts t;
    t.Grid = SettingDoubleText(s.Grid);
    t.ZoomFac = SettingDoubleText(s.ZoomFac);
    t.ScrollFac = std::to_string(s.ScrollFac);
    t.FontFac = SettingDoubleText(s.FontFac);
    t.ArrowLen = SettingDoubleText(s.ArrowLen);
    t.ArrowWidth = SettingDoubleText(s.ArrowWidth);
    t.DimOutLen = SettingDoubleText(s.DimOutLen);
    t.DimOverLen = SettingDoubleText(s.DimOverLen);
    t.DimSpace = SettingDoubleText(s.DimSpace);
    t.DimTextShift = SettingDoubleText(s.DimTextShift);
    t.DimDotDia = SettingDoubleText(s.DimDotDia);
    t.PrintMoveX = std::to_string(s.PrintMoveX);
    t.PrintMoveY = std::to_string(s.PrintMoveY);
    t.DxfTextFactor = SettingDoubleText(s.DxfTextFactor);
    // The dash lengths do not come from the settings: taking these texts unchanged would set each
    // length to 2.
    t.Dashes.fill("2");
    return t;
}

TEST_F(ConfigSettingsTest, EditTextsAreTakenOnlyWhenAllAreNumbers) {
    ConfigSettings s = Load();
    ConfigEditTexts t = TextsOf(s);
    t.Grid = "2.5";
    // Two edits are bad here, this one and the empty PrintMoveX. The first one met is reported,
    // which is ZoomFac.
    t.ZoomFac = "abc"; // the dialog's OK stops here and writes nothing
    t.PrintMoveX = "";
    BadEditText bad;
    const ConfigSettings before = s;
    EXPECT_FALSE(s.TakeEditTexts(t, bad));
    EXPECT_EQ(bad.text, "abc");
    EXPECT_FALSE(bad.integer);
    // Grid had a valid new text, yet it must not be stored when a later edit is refused.
    EXPECT_EQ(s, before);

    // Edits take plain numbers: no expressions such as "2PI", no decimal comma, and neither "inf"
    // nor "nan", although common number parsers accept those two.
    for (const char* notANumber :
         {"", " ", "1,5", "2PI", "inf", "nan", "1.5x", "--1", "+-1", "+", "２ｍｍ"}) {
        t = TextsOf(s);
        t.DimSpace = notANumber;
        EXPECT_FALSE(s.TakeEditTexts(t, bad)) << notANumber;
        EXPECT_EQ(bad.text, notANumber);
    }
    // The integer flag tells the caller that a whole number was expected. 99999999999 is refused
    // because it does not fit an int, and the full-width "１．５" is still a fraction after
    // conversion.
    for (const char* notAnInteger : {"1.5", "--1", "+-1", "0x-5", "99999999999", "", "１．５"}) {
        t = TextsOf(s);
        t.ScrollFac = notAnInteger;
        EXPECT_FALSE(s.TakeEditTexts(t, bad)) << notAnInteger;
        EXPECT_TRUE(bad.integer) << notAnInteger;
    }
    // A dash length that is no number is refused like every other edit, never stored as 1.
    for (const char* notADash : {"", "x", "２ｍｍ"}) {
        t = TextsOf(s);
        // Index 4 is DashDot1; the array follows the order in which the lengths are checked
        // further down.
        t.Dashes[4] = notADash;
        EXPECT_FALSE(s.TakeEditTexts(t, bad)) << notADash;
        EXPECT_EQ(bad.text, notADash);
        EXPECT_EQ(s, before);
    }

    t = TextsOf(s);
    t.Grid = " 5000 ";
    t.FontFac = "2";
    t.PrintMoveX = "-12";
    // Lengths from 0.1 to 100 are kept, both ends included. Other numbers are accepted but stored
    // as 1, so 0.05 and 200 both become 1, while a text that is no number refuses the whole set.
    t.Dashes = {"0.05", "200", "２．５", "0.1", "100", "2.5", "−２", "1", "1", "1", "1", "1", "1"};
    ASSERT_TRUE(s.TakeEditTexts(t, bad));
    EXPECT_EQ(s.Grid, 5000.0); // written as typed; reading replaces it
    // A typed font factor of 2 is stored as 1, whereas loading the file lets a FontFac of 3
    // through.
    EXPECT_EQ(s.FontFac, 1.0);
    EXPECT_EQ(s.PrintMoveX, -12);
    EXPECT_EQ(s.Dash1, 1.0);
    EXPECT_EQ(s.Dash2, 1.0);
    EXPECT_EQ(s.Dot1, 2.5);
    EXPECT_EQ(s.Dot2, 0.1);
    EXPECT_EQ(s.DashDot1, 100.0);
    EXPECT_EQ(s.DashDot2, 2.5);
    EXPECT_EQ(s.DashDot3, 1.0); // a number outside 0.1-100

    // What an input method commits for a number reads as that number in every edit.
    t = TextsOf(s);
    t.Grid = "０．５";
    t.ArrowLen = "２．５";
    t.ScrollFac = "２００";
    // The long-vowel mark that a Japanese keyboard gives for the minus key counts as a minus sign.
    t.PrintMoveY = "ー１５";
    // The surrounding spaces are full-width ones and must be trimmed like ordinary blanks.
    t.DxfTextFactor = "　１．２　";
    ASSERT_TRUE(s.TakeEditTexts(t, bad));
    EXPECT_EQ(s.Grid, 0.5);
    EXPECT_EQ(s.ArrowLen, 2.5);
    EXPECT_EQ(s.ScrollFac, 200);
    EXPECT_EQ(s.PrintMoveY, -15);
    EXPECT_EQ(s.DxfTextFactor, 1.2);
}

TEST_F(ConfigSettingsTest, AValueThatCannotBeWrittenLeavesTheFileUntouched) {
    const std::string old = "[CONFIG]\r\nGrid=2\r\nToolPanelWidth=300\r\n";
    WriteAll(Ini(), old);
    ConfigSettings s = Load();
    s.ZoomFac = 3;
    s.DimSpace = std::nan("");
    // The same object goes through the refused saves and the final good one, so a refusal has to
    // leave it usable.
    IniFile ini(Ini());
    EXPECT_FALSE(s.SaveSettings(ini));
    // ZoomFac was changed to a valid value as well, so identical bytes prove that nothing was
    // written before the NaN was noticed.
    EXPECT_EQ(ReadAll(Ini()), old);

    // Nor is a text written that the file would hold with "?" for a character.
    s.DimSpace = 1;
    // Each text is restored after its turn, so the second refusal can come from Font alone. The
    // diameter sign in the test text has no CP932 code.
    for (std::string* text : {&s.NcFolder, &s.Font}) {
        const std::string before = *text;
        *text = "/作業/NC⌀6";
        EXPECT_FALSE(s.SaveSettings(ini));
        EXPECT_EQ(ReadAll(Ini()), old);
        *text = before;
    }
    // One entry that CP932 cannot hold is enough to refuse the save. "Ø" is such a character,
    // while the Greek "φ" used below can be stored.
    s.QuickText = {"穴", "Ø3 ドリル"};
    EXPECT_FALSE(s.SaveSettings(ini));
    EXPECT_EQ(ReadAll(Ini()), old);
    s.QuickText = {"穴", "φ3 ドリル"};

    // A good save keeps the keys that belong to others.
    ASSERT_TRUE(s.SaveSettings(ini));
    EXPECT_EQ(IniFile(Ini()).ReadInteger("CONFIG", "ToolPanelWidth", 0), 300);
    EXPECT_EQ(Load().ZoomFac, 3.0);
}

TEST(ConfigSettings, DashLengthsAndFolderPaths) {
    // An empty optional means the text is no number; a number outside 0.1 to 100 gives 1 instead.
    const std::pair<const char*, std::optional<double>> dashes[] = {
        {"0.1", 0.1},          {"100", 100},       {"0.05", 1},  {"200", 1},
        {"abc", std::nullopt}, {"", std::nullopt}, {"2.5", 2.5}, {"２．５", 2.5}};
    for (auto [text, expected] : dashes) EXPECT_EQ(ConfigSettings::ParseDashLength(text), expected) << text;

    ConfigSettings s;
    s.TitleFolder = "/opt/lorvex/TITLE";
    s.SymbolFolder = "/opt/lorvex/SYMBOL";
    // An empty name yields the folder with a trailing separator, as std::filesystem does when an
    // empty path is appended.
    EXPECT_EQ(s.InTitleFolder("").string(), "/opt/lorvex/TITLE/");
    EXPECT_EQ(s.InTitleFolder("A4.lvw").string(), "/opt/lorvex/TITLE/A4.lvw");
    EXPECT_EQ(s.InSymbolFolder("bolt.lvs").string(), "/opt/lorvex/SYMBOL/bolt.lvs");

    EXPECT_EQ(SettingDoubleText(1.0), "1");
    EXPECT_EQ(SettingDoubleText(0.001), "0.001");
    EXPECT_EQ(SettingDoubleText(5e-05), "5e-05");
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so the text is rounded to fewer digits than an
    // exact round trip would need.
    EXPECT_EQ(SettingDoubleText(0.1 + 0.2), "0.3");
}

} // namespace
