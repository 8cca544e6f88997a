#pragma once

#include "platform/Canvas.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// Pen codes 16-24 carry the nine special colours; 0-15 are the fixed drawing palette.
constexpr int PenColorCount = 25;
constexpr int PaletteColorCount = 16;

// The folders of the FOLDER keys by default, by their names in the program folder.
namespace DefaultFolder {
inline constexpr std::string_view Lv1 = "DRAW", Dxf = "DXF", Symbol = "SYMBOL", Title = "TITLE", Nc = "NC";
}

// The texts of the settings dialog's number edits, as the user left them (UTF-8). They are read all
// together, as every typed number is (ReadTypedNumber), before anything is written, so that a bad
// entry changes neither the settings nor the file.
struct ConfigEditTexts {
    std::string Grid, ZoomFac, ScrollFac, FontFac;
    std::string ArrowLen, ArrowWidth, DimOutLen, DimOverLen, DimSpace, DimTextShift, DimDotDia;
    std::string PrintMoveX, PrintMoveY;
    std::string DxfTextFactor;
    // Dash1 ... DashDotDotDot3 in the order of the LINETYPE section.
    std::array<std::string, 13> Dashes;
};

// The first edit text, in the order of the file, that is no number, and whether its edit takes whole
// numbers only.
struct BadEditText {
    std::string text;
    bool integer = false;
};

// The program-wide settings: one field per key of the sections CONFIG, DIM, PRINTER, LINETYPE,
// FOLDER, TEXT and CONVERT of the settings file, and the pen colour table. Text fields are UTF-8;
// the file holds them in CP932.
class ConfigSettings {
public:
    ConfigSettings(); // every field at its default, the palette set

    double ZoomFac = 1.5;
    int ScrollFac = 150;
    int PointSize = 1;
    std::string Language = "Japanese.txt";
    std::string Font = "ＭＳ ゴシック"; // the face as stored; ScreenFontFamily gives the face to draw with
    double Grid = 1.0;
    double FontFac = 1.0;
    double DxfTextFactor = 1.0;
    Color TempColor = 0x008000;
    Color ScreenColor = 0xFAE6E6;
    Color GridColor = 0xC00000;
    Color TitleColor = 0xDEC4B0;
    Color TrapColor = 0xCBC0FF;
    Color HitColor = 0x00D7FF;
    Color XorColor = 0xB469FF;
    Color BackPageColor = 0xEBCE87;
    Color SeekColor = 0x4763FF;
    int AutoPenLine = 0;
    int AutoPenDim = 3;
    int AutoPenText = 12;
    int SymbolColor = 0;
    bool BlackConvert = true;
    bool WhiteConvert = true;
    bool ReadLayerOpen = true;
    bool DxfWriteTitle = true;
    int AutoSave = 1;
    int AutoSaveCount = 100;
    int PaperSize = 4;
    bool PaperDirection = true;
    double ArrowLen = 2.5;
    double ArrowWidth = 1.0;
    double DimOutLen = 5.0;
    double DimOverLen = 2.0;
    double DimSpace = 1.0;
    double DimTextShift = 0.5;
    double DimDotDia = 2.0;
    int DimExp = 2;
    bool DimSetCenter = false;
    int PrintWidthFac = 1;
    int PrintDimWidthFac = 0;
    int PrintMoveX = 0;
    int PrintMoveY = 0;
    bool ColorPrint = true;
    double Dash1 = 3.0, Dash2 = 1.0;
    double Dot1 = 1.0, Dot2 = 2.0;
    double DashDot1 = 5.0, DashDot2 = 1.0, DashDot3 = 1.0;
    double DashDotDot1 = 5.0, DashDotDot2 = 1.0, DashDotDot3 = 1.0;
    double DashDotDotDot1 = 5.0, DashDotDotDot2 = 1.0, DashDotDotDot3 = 1.0;
    std::string Lv1Folder, DxfFolder, SymbolFolder, TitleFolder, NcFolder;
    std::array<Color, PenColorCount> PenColors{};

    // Settings that the dialog shows in check boxes and the quick-text editor.
    bool ShowGrid = false;
    bool ShowHint = true;
    bool ShowPaperSize = true;
    bool MaxMainWindow = false;
    bool VertPoint = true, CrossPoint = true, SidePoint = true, PolePoint = true, CenterPoint = true,
         OnPoint = true;
    bool TextAnglQuery = false;
    std::vector<std::string> QuickText;

    // Reads the seven sections; what is missing or does not parse takes its default, and values that
    // would break the view or index past a table take their default too. Folder defaults lie in appDir.
    void LoadSettings(const IniFile& ini, const std::filesystem::path& appDir);
    void LoadQuickText(const IniFile& ini);

    // Reads every edit text; only when all of them are numbers are the fields set (FontFac kept to
    // 0.5-1.5, the dash lengths through ParseDashLength). Otherwise returns false with the first text
    // that is not a number in `bad` and changes nothing.
    bool TakeEditTexts(const ConfigEditTexts& texts, BadEditText& bad);

    // Writes every key of the seven sections as one replacement of the file. Returns false, writing
    // nothing, when a number is not finite, a text holds a character CP932 lacks or the file cannot be
    // written. Keys of these sections that
    // are not written here (quick texts beyond the count) stay in the file.
    bool SaveSettings(IniFile& ini) const;

    // The number typed when it lies in 0.1-100, else 1.0; none when the text is no number.
    static std::optional<double> ParseDashLength(std::string_view text);

    std::filesystem::path InLv1Folder(std::string_view name) const;
    std::filesystem::path InSymbolFolder(std::string_view name) const;
    // With an empty name: the folder itself, with a trailing separator.
    std::filesystem::path InTitleFolder(std::string_view name) const;

    bool operator==(const ConfigSettings&) const = default;

private:
    void SetPalette();
    void CopySpecialColors();
};

// Number texts as the settings file holds them: decimal point ".", no locale, blanks around the number
// allowed, nothing else after it.
bool ParseSettingDouble(std::string_view text, double& value);
// The shortest general form with up to 15 significant digits: 1.5, 0.001, 1, 5e-05.
std::string SettingDoubleText(double value);
