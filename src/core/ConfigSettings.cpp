/*
 * Moves the settings between an INI file, the texts typed in the settings dialog and a
 * ConfigSettings object. LoadSettings reads the keys through SettingsReader, replaces unusable
 * values and refreshes the special colours in PenColors. TakeEditTexts parses the typed texts into
 * a copy and adopts it only when all of them are good. SaveSettings checks the floating-point
 * values and the texts first, then writes everything through SettingsWriter as one batch.
 * DashFields and DimFields tie keys to members, so loading, saving and typed input run over the
 * same lists.
 */
#include "core/ConfigSettings.h"

#include "core/Helpers.h"
#include "core/TypedNumber.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Fills the front of PenColors. The AutoPen settings are indexes into this order, so moving an
// entry changes the colour that a saved setting stands for.
constexpr std::array<Color, PaletteColorCount> Palette = {
    0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    0x8000C0, 0x4080C0, 0x0080FF, 0x80C080, 0xFF8000, 0xFF4080, 0xC0C0C0, 0x808080};

// Strips spaces and tabs only. The result points into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// An integer setting outside lo..hi takes its default: these values index tables or divide.
int IntInRangeOr(int value, int lo, int hi, int def) {
    return (lo <= value && value <= hi) ? value : def;
}

// Choice 4 and every number outside 0 to 3, negative ones included, give 1000. That is why
// LoadSettings can store such a number as 4 without changing the count.
int AutoSaveCountOf(int autoSave) {
    switch (autoSave) {
    case 0:
        return 50;
    case 1:
        return 100;
    case 2:
        return 200;
    case 3:
        return 500;
    default:
        return 1000;
    }
}

// Reading and writing by the file's rules: numbers that do not parse and empty values give the
// default; texts are CP932 in the file.
class SettingsReader {
public:
    // Keeps a reference, so the IniFile must outlive the reader.
    explicit SettingsReader(const IniFile& ini) : ini_(ini) {}

    double Double(std::string_view section, std::string_view key, double def) const {
        double value;
        // A missing key reads as the empty text, which does not parse, so missing, empty and
        // malformed entries all end at def. The variable is set only when parsing succeeds, and
        // only then is it read.
        return ParseSettingDouble(ini_.ReadString(section, key, ""), value) ? value : def;
    }
    int Integer(std::string_view section, std::string_view key, int def) const {
        return ini_.ReadInteger(section, key, def);
    }
    bool Bool(std::string_view section, std::string_view key, bool def) const {
        return ini_.ReadBool(section, key, def);
    }
    Color Colour(std::string_view section, std::string_view key, Color def) const {
        // The mask keeps the low 24 bits instead of refusing a number that is out of range: -1 in
        // the file becomes 0xFFFFFF, not the default.
        return static_cast<Color>(ini_.ReadInteger(section, key, static_cast<int>(def))) & 0xFFFFFF;
    }
    std::string Text(std::string_view section, std::string_view key, std::string_view def) const {
        // An entry that is present but empty cannot be told from a missing one, so an empty text
        // never survives loading unless def is empty. The default is already UTF-8 and is returned
        // without conversion.
        std::string value = ini_.ReadString(section, key, "");
        return value.empty() ? std::string(def) : Codec::Cp932ToUtf8(value);
    }

private:
    const IniFile& ini_;
};

class SettingsWriter {
public:
    explicit SettingsWriter(IniFile& ini) : ini_(ini) {}

    void Double(std::string_view section, std::string_view key, double value) {
        Put(section, key, SettingDoubleText(value));
    }
    void Integer(std::string_view section, std::string_view key, int value) {
        Put(section, key, std::to_string(value));
    }
    void Bool(std::string_view section, std::string_view key, bool value) {
        Put(section, key, value ? "1" : "0");
    }
    void Colour(std::string_view section, std::string_view key, Color value) {
        // Colours go out as decimal numbers: 0x0000FF is written as 255.
        Put(section, key, std::to_string(value));
    }
    void Text(std::string_view section, std::string_view key, std::string_view value) {
        Put(section, key, Codec::Utf8ToCp932(value));
    }

private:
    void Put(std::string_view section, std::string_view key, std::string_view value) {
        ini_.WriteString(section, key, value); // inside a batch: lands with CommitBatch
    }
    IniFile& ini_;
};

// Ties an INI key to the member that holds its value, so that one loop can serve all the dash
// lengths.
struct DashField {
    const char* key;
    double ConfigSettings::*field;
};

// The order matters: TakeEditTexts pairs entry i with Dashes[i] of the typed texts, so an entry
// inserted or moved here needs the same change there.
constexpr DashField DashFields[13] = {
    {"Dash1", &ConfigSettings::Dash1},
    {"Dash2", &ConfigSettings::Dash2},
    {"Dot1", &ConfigSettings::Dot1},
    {"Dot2", &ConfigSettings::Dot2},
    {"DashDot1", &ConfigSettings::DashDot1},
    {"DashDot2", &ConfigSettings::DashDot2},
    {"DashDot3", &ConfigSettings::DashDot3},
    {"DashDotDot1", &ConfigSettings::DashDotDot1},
    {"DashDotDot2", &ConfigSettings::DashDotDot2},
    {"DashDotDot3", &ConfigSettings::DashDotDot3},
    {"DashDotDotDot1", &ConfigSettings::DashDotDotDot1},
    {"DashDotDotDot2", &ConfigSettings::DashDotDotDot2},
    {"DashDotDotDot3", &ConfigSettings::DashDotDotDot3},
};

// Like DashField, with the member that holds the typed text as well, so the order of this table
// need not match that of the dialog's fields. It does decide which bad text is reported first.
struct DimField {
    const char* key;
    double ConfigSettings::*field;
    std::string ConfigEditTexts::*text;
};

constexpr DimField DimFields[7] = {
    {"ArrowLen", &ConfigSettings::ArrowLen, &ConfigEditTexts::ArrowLen},
    {"ArrowWidth", &ConfigSettings::ArrowWidth, &ConfigEditTexts::ArrowWidth},
    {"DimOutLen", &ConfigSettings::DimOutLen, &ConfigEditTexts::DimOutLen},
    {"DimOverLen", &ConfigSettings::DimOverLen, &ConfigEditTexts::DimOverLen},
    {"DimSpace", &ConfigSettings::DimSpace, &ConfigEditTexts::DimSpace},
    {"DimTextShift", &ConfigSettings::DimTextShift, &ConfigEditTexts::DimTextShift},
    {"DimDotDia", &ConfigSettings::DimDotDia, &ConfigEditTexts::DimDotDia},
};

// Keys count from zero: index 0 gives "QuickText0". LoadQuickText and SaveSettings both build
// their keys here and so stay in step.
std::string QuickTextKey(size_t index) {
    return "QuickText" + std::to_string(index);
}

} // namespace

// Accepts a text only when all of it, apart from outer blanks, is one finite number with a point
// as decimal sign, whatever the locale. " +2.5 " gives 2.5; "2.5mm" fails on its last character,
// and "1,5" because parsing stops at the comma. On failure value keeps what it had.
bool ParseSettingDouble(std::string_view text, double& value) {
    std::string_view v = Trim(text);
    // from_chars takes no leading plus, so one is removed here. "+-5" keeps its plus and is
    // therefore refused; without the second test it would pass as -5.
    if (v.size() > 1 && v.front() == '+' && v[1] != '-') v.remove_prefix(1);
    // from_chars would also take "inf" and "nan", which are no numbers here.
    if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v.back())) || v.back() == '.')) return false;
    double parsed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed, std::chars_format::general);
    // Overflow such as 1e999 is reported through ec, and trailing characters show in end stopping
    // short of the text's end.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. The price is that
// a value may come back differing in its last bits. The longest results, such as
// -1.23456789012345e-300 with 22 characters, fit the buffer.
std::string SettingDoubleText(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Fills both parts of PenColors, so the table can be used before any file is loaded.
ConfigSettings::ConfigSettings() {
    SetPalette();
    CopySpecialColors();
}

void ConfigSettings::SetPalette() {
    std::copy(Palette.begin(), Palette.end(), PenColors.begin());
}

// PenColors holds copies, so this has to run again whenever one of the nine colours changes. The
// order fixes the codes: TempColor is at PaletteColorCount, SeekColor at PaletteColorCount + 8.
void ConfigSettings::CopySpecialColors() {
    const Color special[9] = {TempColor, ScreenColor, GridColor,     TitleColor, TrapColor,
                              HitColor,  XorColor,    BackPageColor, SeekColor};
    std::copy(std::begin(special), std::end(special), PenColors.begin() + PaletteColorCount);
}

void ConfigSettings::LoadQuickText(const IniFile& ini) {
    SettingsReader r(ini);
    QuickText.clear();
    // Every line the program writes has its key, so the count never needs to pass the keys present;
    // this keeps a damaged count from making millions of empty lines.
    const int count = std::min<int>(r.Integer("TEXT", "QuickTextCount", 0),
                                    static_cast<int>(ini.ReadSection("TEXT").size()));
    // A count of 1000000 in a section with 12 keys makes 12 turns at most, and a negative count
    // makes none. A missing key within the count gives an empty line, so the lines after it keep
    // their index.
    for (int i = 0; i < count; ++i)
        QuickText.push_back(Codec::Cp932ToUtf8(ini.ReadString("TEXT", QuickTextKey(size_t(i)), "")));
}

void ConfigSettings::LoadSettings(const IniFile& ini, const std::filesystem::path& appDir) {
    LoadQuickText(ini);
    SettingsReader r(ini);
    // Fallbacks come from a fresh object, not from this one, so loading a second file does not
    // carry over values from the first where a key is missing.
    const ConfigSettings defaults;

    // The view divides by the grid pitch and by the zoom step, so unusable values fall back to the
    // value the settings dialog shows for them.
    Grid = InRangeOr(r.Double("CONFIG", "Grid", defaults.Grid), 0.001, 1000, 10.0);
    ShowGrid = r.Bool("CONFIG", "ShowGrid", defaults.ShowGrid);
    ShowHint = r.Bool("CONFIG", "ShowHint", defaults.ShowHint);
    ShowPaperSize = r.Bool("CONFIG", "ShowPaperSize", defaults.ShowPaperSize);
    MaxMainWindow = r.Bool("CONFIG", "MaxMainWindow", defaults.MaxMainWindow);
    ZoomFac = InRangeOr(r.Double("CONFIG", "ZoomFac", defaults.ZoomFac), 1.01, 100, defaults.ZoomFac);
    ScrollFac =
        IntInRangeOr(r.Integer("CONFIG", "ScrollFac", defaults.ScrollFac), 1, 10000, defaults.ScrollFac);
    PointSize = IntInRangeOr(r.Integer("CONFIG", "PointSize", defaults.PointSize), 0, 2, defaults.PointSize);
    Language = r.Text("CONFIG", "Language", defaults.Language);
    Font = r.Text("CONFIG", "Font", defaults.Font);
    FontFac = r.Double("CONFIG", "FontFac", defaults.FontFac);
    TempColor = r.Colour("CONFIG", "TempColor", defaults.TempColor);
    ScreenColor = r.Colour("CONFIG", "ScreenColor", defaults.ScreenColor);
    GridColor = r.Colour("CONFIG", "GridColor", defaults.GridColor);
    TitleColor = r.Colour("CONFIG", "TitleColor", defaults.TitleColor);
    TrapColor = r.Colour("CONFIG", "TrapColor", defaults.TrapColor);
    HitColor = r.Colour("CONFIG", "HitColor", defaults.HitColor);
    XorColor = r.Colour("CONFIG", "XorColor", defaults.XorColor);
    BackPageColor = r.Colour("CONFIG", "BackPageColor", defaults.BackPageColor);
    SeekColor = r.Colour("CONFIG", "SeekColor", defaults.SeekColor);
    // Must follow the nine reads above, or the pens would still show the former colours.
    CopySpecialColors();

    // Palette indexes become pen codes, which index the colour table.
    AutoPenLine =
        IntInRangeOr(r.Integer("CONFIG", "AutoPenLine", defaults.AutoPenLine), 0, 15, defaults.AutoPenLine);
    AutoPenDim =
        IntInRangeOr(r.Integer("CONFIG", "AutoPenDim", defaults.AutoPenDim), 0, 15, defaults.AutoPenDim);
    AutoPenText =
        IntInRangeOr(r.Integer("CONFIG", "AutoPenText", defaults.AutoPenText), 0, 15, defaults.AutoPenText);
    // 16 is accepted here, unlike for the pens above, so code using SymbolColor must not assume a
    // limit of 15.
    SymbolColor =
        IntInRangeOr(r.Integer("CONFIG", "SymbolColor", defaults.SymbolColor), 0, 16, defaults.SymbolColor);
    BlackConvert = r.Bool("CONFIG", "BlackConvert", defaults.BlackConvert);
    WhiteConvert = r.Bool("CONFIG", "WhiteConvert", defaults.WhiteConvert);
    // Every choice beyond the last is the longest interval, so it is shown and kept as that choice.
    AutoSave = r.Integer("CONFIG", "AutoSave", defaults.AutoSave);
    AutoSaveCount = AutoSaveCountOf(AutoSave);
    AutoSave = IntInRangeOr(AutoSave, 0, 4, 4);
    PaperSize = IntInRangeOr(r.Integer("CONFIG", "PaperSize", defaults.PaperSize), 3, 4, defaults.PaperSize);
    // Any number but 0 counts as true, and a missing key does too, since the fallback is 1.
    PaperDirection = r.Integer("CONFIG", "PaperDirection", 1) != 0;
    VertPoint = r.Bool("CONFIG", "VertPoint", defaults.VertPoint);
    CrossPoint = r.Bool("CONFIG", "CrossPoint", defaults.CrossPoint);
    SidePoint = r.Bool("CONFIG", "SidePoint", defaults.SidePoint);
    PolePoint = r.Bool("CONFIG", "PolePoint", defaults.PolePoint);
    CenterPoint = r.Bool("CONFIG", "CenterPoint", defaults.CenterPoint);
    OnPoint = r.Bool("CONFIG", "OnPoint", defaults.OnPoint);

    // Member access binds tighter than ->* and .*, so d.field is taken first and then applied to
    // the object.
    for (const DimField& d : DimFields) this->*d.field = r.Double("DIM", d.key, defaults.*d.field);
    DimExp = IntInRangeOr(r.Integer("DIM", "DimExp", defaults.DimExp), 0, 4, defaults.DimExp);
    DimSetCenter = r.Bool("DIM", "DimSetCenter", defaults.DimSetCenter);

    PrintWidthFac = IntInRangeOr(r.Integer("PRINTER", "PrintWidthFac", defaults.PrintWidthFac), 0, 4,
                                 defaults.PrintWidthFac);
    PrintDimWidthFac = IntInRangeOr(r.Integer("PRINTER", "PrintDimWidthFac", defaults.PrintDimWidthFac), 0, 4,
                                    defaults.PrintDimWidthFac);
    PrintMoveX = r.Integer("PRINTER", "PrintMoveX", defaults.PrintMoveX);
    PrintMoveY = r.Integer("PRINTER", "PrintMoveY", defaults.PrintMoveY);
    ColorPrint = r.Bool("PRINTER", "ColorPrint", defaults.ColorPrint);

    for (const DashField& d : DashFields) this->*d.field = r.Double("LINETYPE", d.key, defaults.*d.field);

    // The folder defaults depend on appDir and so cannot come from the defaults object. An empty
    // entry in the file also leads back to the folder under appDir.
    Lv1Folder = r.Text("FOLDER", "Lv1Folder", (appDir / DefaultFolder::Lv1).string());
    DxfFolder = r.Text("FOLDER", "DxfFolder", (appDir / DefaultFolder::Dxf).string());
    SymbolFolder = r.Text("FOLDER", "SymbolFolder", (appDir / DefaultFolder::Symbol).string());
    TitleFolder = r.Text("FOLDER", "TitleFolder", (appDir / DefaultFolder::Title).string());
    TextAnglQuery = r.Bool("TEXT", "TextAnglQuery", defaults.TextAnglQuery);
    ReadLayerOpen = r.Bool("CONVERT", "ReadLayerOpen", defaults.ReadLayerOpen);
    DxfWriteTitle = r.Bool("CONVERT", "DxfWriteTitle", defaults.DxfWriteTitle);
    DxfTextFactor = r.Double("CONVERT", "DxfTextFactor", defaults.DxfTextFactor);
    NcFolder = r.Text("FOLDER", "NcFolder", (appDir / DefaultFolder::Nc).string());
}

// All or nothing: the texts are read into next, and this object changes only when every one of
// them is good. On failure bad holds the first text refused and whether an integer was expected;
// on success it is not touched.
bool ConfigSettings::TakeEditTexts(const ConfigEditTexts& texts, BadEditText& bad) {
    ConfigSettings next = *this;
    bool ok = true;
    auto refuse = [&](const std::string& text, bool integer) {
        ok = false;
        bad = {text, integer};
    };
    auto number = [&](const std::string& text, double& field) {
        // Once a text has been refused, ok is false and later calls do nothing, which keeps the
        // first refusal in bad.
        if (ok && !ReadTypedNumber(QString::fromStdString(text), field)) refuse(text, false);
    };
    auto integer = [&](const std::string& text, int& field) {
        if (ok && !ReadTypedInteger(QString::fromStdString(text), field)) refuse(text, true);
    };
    // In the order of the file, so that the first bad text is the one reported.
    double fontFac = 1.0;
    number(texts.Grid, next.Grid);
    number(texts.ZoomFac, next.ZoomFac);
    integer(texts.ScrollFac, next.ScrollFac);
    number(texts.FontFac, fontFac);
    for (const DimField& d : DimFields) number(texts.*d.text, next.*d.field);
    integer(texts.PrintMoveX, next.PrintMoveX);
    integer(texts.PrintMoveY, next.PrintMoveY);
    // This loop calls refuse directly, without the ok test inside the lambdas, so it needs its
    // own; otherwise a bad dash would replace the text already recorded.
    for (size_t i = 0; i < std::size(DashFields) && ok; ++i) {
        if (const std::optional<double> dash = ParseDashLength(texts.Dashes[i]))
            next.*DashFields[i].field = *dash;
        else
            refuse(texts.Dashes[i], false);
    }
    number(texts.DxfTextFactor, next.DxfTextFactor);
    if (!ok) return false;
    // A readable font factor outside 0.5 to 1.5 is replaced, not refused: 2 becomes 1, not 1.5.
    next.FontFac = InRangeOr(fontFac, 0.5, 1.5, 1.0);
    *this = std::move(next);
    return true;
}

// Returns false before writing anything when a floating-point value is not finite or a text does
// not fit CP932. ParseSettingDouble would refuse such a number on the next load, and the setting
// would silently return to its default.
bool ConfigSettings::SaveSettings(IniFile& ini) const {
    const double numbers[] = {Grid,      ZoomFac,    FontFac,  DxfTextFactor, ArrowLen, ArrowWidth,
                              DimOutLen, DimOverLen, DimSpace, DimTextShift,  DimDotDia};
    for (double x : numbers)
        if (!std::isfinite(x)) return false;
    for (const DashField& d : DashFields)
        if (!std::isfinite(this->*d.field)) return false;
    // A text would be written with "?" in place of a character CP932 lacks.
    std::vector<const std::string*> texts = {&Language,     &Font,        &Lv1Folder, &DxfFolder,
                                             &SymbolFolder, &TitleFolder, &NcFolder};
    for (const std::string& line : QuickText) texts.push_back(&line);
    for (const std::string* text : texts) {
        std::string failed;
        // Called only for its report in failed; the converted text is dropped, and SettingsWriter
        // converts again when writing.
        Codec::Utf8ToCp932(*text, &failed);
        if (!failed.empty()) return false;
    }

    // The batch opens after the last check, so no early return can leave it open.
    ini.BeginBatch();
    SettingsWriter w(ini);
    w.Double("CONFIG", "Grid", Grid);
    w.Bool("CONFIG", "ShowGrid", ShowGrid);
    w.Bool("CONFIG", "ShowHint", ShowHint);
    w.Bool("CONFIG", "ShowPaperSize", ShowPaperSize);
    w.Bool("CONFIG", "MaxMainWindow", MaxMainWindow);
    w.Double("CONFIG", "ZoomFac", ZoomFac);
    w.Integer("CONFIG", "ScrollFac", ScrollFac);
    w.Integer("CONFIG", "PointSize", PointSize);
    w.Text("CONFIG", "Language", Language);
    w.Text("CONFIG", "Font", Font);
    w.Double("CONFIG", "FontFac", FontFac);
    w.Colour("CONFIG", "TempColor", TempColor);
    w.Colour("CONFIG", "ScreenColor", ScreenColor);
    w.Colour("CONFIG", "GridColor", GridColor);
    w.Colour("CONFIG", "TitleColor", TitleColor);
    w.Colour("CONFIG", "TrapColor", TrapColor);
    w.Colour("CONFIG", "HitColor", HitColor);
    w.Colour("CONFIG", "XorColor", XorColor);
    w.Colour("CONFIG", "BackPageColor", BackPageColor);
    w.Colour("CONFIG", "SeekColor", SeekColor);
    w.Integer("CONFIG", "AutoPenLine", AutoPenLine);
    w.Integer("CONFIG", "AutoPenDim", AutoPenDim);
    w.Integer("CONFIG", "AutoPenText", AutoPenText);
    w.Integer("CONFIG", "SymbolColor", SymbolColor);
    w.Bool("CONFIG", "BlackConvert", BlackConvert);
    w.Bool("CONFIG", "WhiteConvert", WhiteConvert);
    // AutoSaveCount is not written, because LoadSettings derives it from this choice.
    w.Integer("CONFIG", "AutoSave", AutoSave);
    w.Integer("CONFIG", "PaperSize", PaperSize);
    w.Integer("CONFIG", "PaperDirection", PaperDirection ? 1 : 0);
    w.Bool("CONFIG", "VertPoint", VertPoint);
    w.Bool("CONFIG", "CrossPoint", CrossPoint);
    w.Bool("CONFIG", "SidePoint", SidePoint);
    w.Bool("CONFIG", "PolePoint", PolePoint);
    w.Bool("CONFIG", "CenterPoint", CenterPoint);
    w.Bool("CONFIG", "OnPoint", OnPoint);

    for (const DimField& d : DimFields) w.Double("DIM", d.key, this->*d.field);
    w.Integer("DIM", "DimExp", DimExp);
    w.Bool("DIM", "DimSetCenter", DimSetCenter);

    w.Integer("PRINTER", "PrintWidthFac", PrintWidthFac);
    w.Integer("PRINTER", "PrintDimWidthFac", PrintDimWidthFac);
    w.Integer("PRINTER", "PrintMoveX", PrintMoveX);
    w.Integer("PRINTER", "PrintMoveY", PrintMoveY);
    w.Bool("PRINTER", "ColorPrint", ColorPrint);

    for (const DashField& d : DashFields) w.Double("LINETYPE", d.key, this->*d.field);

    w.Text("FOLDER", "Lv1Folder", Lv1Folder);
    w.Text("FOLDER", "DxfFolder", DxfFolder);
    w.Text("FOLDER", "SymbolFolder", SymbolFolder);
    w.Text("FOLDER", "TitleFolder", TitleFolder);
    w.Text("FOLDER", "NcFolder", NcFolder);

    // The count is what ends the list on loading. Nothing here removes the keys of a formerly
    // longer list: after going from 5 lines to 3, a leftover QuickText3 is simply not read.
    w.Integer("TEXT", "QuickTextCount", static_cast<int>(QuickText.size()));
    for (size_t i = 0; i < QuickText.size(); ++i) w.Text("TEXT", QuickTextKey(i), QuickText[i]);
    w.Bool("TEXT", "TextAnglQuery", TextAnglQuery);

    w.Bool("CONVERT", "ReadLayerOpen", ReadLayerOpen);
    w.Bool("CONVERT", "DxfWriteTitle", DxfWriteTitle);
    w.Double("CONVERT", "DxfTextFactor", DxfTextFactor);
    // The writes above report nothing themselves, so the result of the whole save is that of the
    // commit.
    return ini.CommitBatch();
}

// Gives nullopt only for a text that is no number. A number outside 0.1 to 100 is accepted as 1,
// so a typed 0 yields a dash length of 1 and no refusal in TakeEditTexts.
std::optional<double> ConfigSettings::ParseDashLength(std::string_view text) {
    double value;
    // The length is passed along because a string_view need not end in a null character.
    if (!ReadTypedNumber(QString::fromUtf8(text.data(), qsizetype(text.size())), value)) return std::nullopt;
    return InRangeOr(value, 0.1, 100, 1.0);
}

// The path operator / drops the folder when name is an absolute path; the two methods below join
// in the same way.
std::filesystem::path ConfigSettings::InLv1Folder(std::string_view name) const {
    return std::filesystem::path(Lv1Folder) / name;
}

std::filesystem::path ConfigSettings::InSymbolFolder(std::string_view name) const {
    return std::filesystem::path(SymbolFolder) / name;
}

// With an empty folder setting the name stands alone and is then relative to the working
// directory.
std::filesystem::path ConfigSettings::InTitleFolder(std::string_view name) const {
    return std::filesystem::path(TitleFolder) / name;
}
