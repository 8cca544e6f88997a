/*
 * Runs the settings dialog, which is itself a ConfigSettings: its inherited fields hold the
 * settings in force and its controls hold what the user is editing. LoadSettings reads the file
 * into the fields and ShowSettings copies them to the controls. OK goes the other way through a
 * separate copy: TakeControls and EditTexts gather the input, the copy is saved, and the file is
 * read back into the fields. Until then the buttons for colours, schemes and folders change
 * controls and not settings, while file type registration acts at once.
 */
#include "app/config/Config.h"
#include "core/Program.h"

#include "app/ColorButton.h"
#include "app/FontNameComboBox.h"
#include "app/config/ConfigControls.h"
#include "app/config/FileTypeRegistration.h"
#include "core/FontNames.h"
#include "core/Helpers.h"
#include "core/ReplaceFile.h"
#include "core/UnheldCharacters.h"
#include "core/UserMessages.h"
#include "platform/ImageCanvas.h"
#include "platform/IniFile.h"
#include "platform/UiService.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>

TConfigDlg* ConfigDlg = nullptr;

namespace fs = std::filesystem;

// What a scheme button puts into the colour page. The colours stand in the order of ColorButtons,
// since AskAndSetScheme pairs them by index.
struct TConfigDlg::ColorScheme {
    std::array<Color, 9> colors; // TempColor ... SeekColor
    int autoPenLine;
    bool blackConvert, whiteConvert;
};

namespace {

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString NumberText(double value) {
    return Q(SettingDoubleText(value));
}

// The language files of the program: the ".txt" files of its Lang folder, by name.
QStringList LanguageFiles(const fs::path& langFolder) {
    QStringList names;
    std::error_code ec;
    // The error-code overloads do not throw: a missing Lang folder gives an empty list, and an
    // error part of the way through ends the loop with the names found so far.
    for (fs::directory_iterator it(langFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const QString name = QString::fromStdString(it->path().filename().string());
        if (name.endsWith(".txt", Qt::CaseInsensitive)) names << name;
    }
    // Directory order here is arbitrary, so the list is ordered as a directory listing shows it.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace

TConfigDlg::TConfigDlg(QWidget* parent) : QDialog(parent) {
    // The font height is set in pixels, like the fixed sizes of the dialog and its tabs, so text
    // and layout keep their proportion.
    QFont font(ScreenFontFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPixelSize(12);
    font.setBold(true);
    setFont(font);
    setWindowTitle(Program::LangText(0x500));
    setFixedSize(519, 403);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(9, 8, 500, 353);
    BuildViewTab();
    BuildColorTab();
    BuildSystemTab();
    BuildPrintTab();
    BuildLineTypeTab();
    BuildFolderTab();
    BuildDimTab();
    BuildTextTab();
    BuildConvertTab();
    BuildButtons();
    PageControl1->setCurrentWidget(ViewTab);

    // Runs last because loading the settings writes to the controls that the Build methods create.
    FormCreate();
}

void TConfigDlg::FormCreate() {
    // The settings come first: the sample line is drawn in TempColor, which this call reads.
    LoadSettings();
    MakeConstructionLineSample();
}

// Draws a 24 by 16 picture with a line two pixels thick, on rows 7 and 8, in the construction line
// colour, and makes the background around it transparent.
void TConfigDlg::MakeConstructionLineSample() {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(ImageCanvas::ToQColor(0xFF00FF));
    {
        ImageCanvas canvas(image);
        canvas.SetPen(TempColor, 1, PenStyle::Solid);
        canvas.MoveTo(0, 7);
        canvas.LineTo(23, 7);
        canvas.MoveTo(0, 8);
        canvas.LineTo(23, 8);
    }
    // Magenta is the transparent colour of the menu's image list.
    ConstructionLineSample = image.convertToFormat(QImage::Format_ARGB32);
    // After the conversion each pixel has full alpha, as qRgb gives too, so the comparison matches
    // the background exactly. Writing 0 makes the pixel fully transparent.
    const QRgb magenta = qRgb(0xFF, 0x00, 0xFF);
    for (int y = 0; y < ConstructionLineSample.height(); ++y)
        for (int x = 0; x < ConstructionLineSample.width(); ++x)
            if (ConstructionLineSample.pixel(x, y) == magenta) ConstructionLineSample.setPixel(x, y, 0);
}

void TConfigDlg::showEvent(QShowEvent* event) {
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Reloading then would throw away what the user has typed so far.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TConfigDlg::FormShow() {
    // The list is refilled at each opening, so language files added meanwhile appear. It comes
    // before LoadSettings because filling a combo box can change its current text, and
    // ShowSettings then puts the saved language back.
    LangCombo->clear();
    LangCombo->addItems(LanguageFiles(Program::AppDir / "Lang"));
    LoadSettings();
}

// The overload with arguments fills the fields from the file, and ShowSettings copies them to the
// controls. As FormShow calls this, edits left by a cancelled dialog are gone when it opens again.
void TConfigDlg::LoadSettings() {
    LoadSettings(IniFile(Program::IniFileName), Program::AppDir);
    ShowSettings();
}

// This order is a contract: the colour lists in ShowSettings and TakeControls and the colours of
// each ColorScheme are matched to it by index. Index 1, for example, is the screen colour in all
// of them. Swapping two entries in one place would silently exchange two settings.
std::array<TColorButton*, 9> TConfigDlg::ColorButtons() const {
    return {TempColorButton, ScreenColorButton, GridColorButton,     TitleColorButton, TrapColorButton,
            HitColorButton,  XorColorButton,    BackPageColorButton, SeekColorButton};
}

// The order must match the dash values in ShowSettings and the Dashes array that EditTexts fills,
// because both are paired with these edits by index.
std::array<QLineEdit*, 13> TConfigDlg::DashEdits() const {
    return {Dash1Edit,          Dash2Edit,          Dot1Edit,          Dot2Edit,        DashDot1Edit,
            DashDot2Edit,       DashDot3Edit,       DashDotDot1Edit,   DashDotDot2Edit, DashDotDot3Edit,
            DashDotDotDot1Edit, DashDotDotDot2Edit, DashDotDotDot3Edit};
}

// Copies the fields to the controls, one page after another. A setting shown here needs its way
// back as well: in EditTexts if it is a number typed into an edit, else in TakeControls.
void TConfigDlg::ShowSettings() {
    GridEdit->setText(NumberText(Grid));
    ShowGridCheck->setChecked(ShowGrid);
    ShowHintCheck->setChecked(ShowHint);
    ShowPaperSizeCheck->setChecked(ShowPaperSize);
    MaxMainWindowCheck->setChecked(MaxMainWindow);
    ZoomFacEdit->setText(NumberText(ZoomFac));
    ScrollFacEdit->setText(QString::number(ScrollFac));
    PointSizeRadio->SetItemIndex(PointSize);
    LangCombo->setEditText(Q(Language));
    FontCombo->WriteValue(Q(Font));
    // The field keeps a value out of range until OK; the edit offers what OK would store.
    FontFacEdit->setText(NumberText(InRangeOr(FontFac, 0.5, 1.5, 1.0)));

    const Color colors[9] = {TempColor, ScreenColor, GridColor,     TitleColor, TrapColor,
                             HitColor,  XorColor,    BackPageColor, SeekColor};
    const auto buttons = ColorButtons();
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetColor(colors[i]);
    AutoPenLineCombo->setCurrentIndex(AutoPenLine);
    AutoPenDimCombo->setCurrentIndex(AutoPenDim);
    AutoPenTextCombo->setCurrentIndex(AutoPenText);
    SymbolColorCombo->setCurrentIndex(SymbolColor);
    BlackConvertCheck->setChecked(BlackConvert);
    WhiteConvertCheck->setChecked(WhiteConvert);

    AutoSaveRadio->SetItemIndex(AutoSave);
    // The first radio item stands for the value 3, so PaperSize 4 selects index 1. TakeControls
    // adds the 3 again; the two offsets must change together.
    PaperSizeRadio->SetItemIndex(PaperSize - 3);
    PaperDirectionRadio->SetItemIndex(PaperDirection ? 1 : 0);
    VertPointCheck->setChecked(VertPoint);
    CrossPointCheck->setChecked(CrossPoint);
    SidePointCheck->setChecked(SidePoint);
    PolePointCheck->setChecked(PolePoint);
    CenterPointCheck->setChecked(CenterPoint);
    OnPointCheck->setChecked(OnPoint);

    PrintWidthFacRadio->SetItemIndex(PrintWidthFac);
    PrintDimWidthFacRadio->SetItemIndex(PrintDimWidthFac);
    PrintMoveXEdit->setText(QString::number(PrintMoveX));
    PrintMoveYEdit->setText(QString::number(PrintMoveY));
    ColorPrintCheck->setChecked(ColorPrint);

    const double dashes[13] = {Dash1,          Dash2,          Dot1,          Dot2,        DashDot1,
                               DashDot2,       DashDot3,       DashDotDot1,   DashDotDot2, DashDotDot3,
                               DashDotDotDot1, DashDotDotDot2, DashDotDotDot3};
    const auto dashEdits = DashEdits();
    for (size_t i = 0; i < dashEdits.size(); ++i) dashEdits[i]->setText(NumberText(dashes[i]));

    ArrowLenEdit->setText(NumberText(ArrowLen));
    ArrowWidthEdit->setText(NumberText(ArrowWidth));
    DimOutLenEdit->setText(NumberText(DimOutLen));
    DimOverLenEdit->setText(NumberText(DimOverLen));
    DimSpaceEdit->setText(NumberText(DimSpace));
    DimTextShiftEdit->setText(NumberText(DimTextShift));
    DimDotDiaEdit->setText(NumberText(DimDotDia));
    DimExpRadio->SetItemIndex(DimExp);
    DimSetCenterCheck->setChecked(DimSetCenter);

    LV1FolderEdit->setText(Q(Lv1Folder));
    DxfFolderEdit->setText(Q(DxfFolder));
    SymbolFolderEdit->setText(Q(SymbolFolder));
    TitleFolderEdit->setText(Q(TitleFolder));
    NcFolderEdit->setText(Q(NcFolder));

    QStringList lines;
    for (const std::string& line : QuickText) lines << Q(line);
    QuickTextEdit->SetLines(lines);
    TextAnglQueryCheck->setChecked(TextAnglQuery);

    ReadLayerOpenCheck->setChecked(ReadLayerOpen);
    DxfWriteTitleCheck->setChecked(DxfWriteTitle);
    DxfTextFactorEdit->setText(NumberText(DxfTextFactor));
}

// Writes to the settings passed in and not to the dialog's own fields, so a refused OK leaves the
// settings in force as they were. Numbers typed into edits are left out: they can be malformed,
// and they travel as text through EditTexts.
void TConfigDlg::TakeControls(ConfigSettings& s) const {
    s.ShowGrid = ShowGridCheck->isChecked();
    s.ShowHint = ShowHintCheck->isChecked();
    s.ShowPaperSize = ShowPaperSizeCheck->isChecked();
    s.MaxMainWindow = MaxMainWindowCheck->isChecked();
    s.PointSize = PointSizeRadio->ItemIndex();
    s.Language = LangCombo->currentText().toStdString();
    s.Font = FontCombo->ReadValue().toStdString();

    // Pointers to members let the loop assign each colour by index, in the order of ColorButtons.
    Color ConfigSettings::*const colorFields[9] = {
        &ConfigSettings::TempColor,  &ConfigSettings::ScreenColor,   &ConfigSettings::GridColor,
        &ConfigSettings::TitleColor, &ConfigSettings::TrapColor,     &ConfigSettings::HitColor,
        &ConfigSettings::XorColor,   &ConfigSettings::BackPageColor, &ConfigSettings::SeekColor};
    const auto buttons = ColorButtons();
    for (size_t i = 0; i < buttons.size(); ++i) s.*colorFields[i] = buttons[i]->color();
    s.AutoPenLine = AutoPenLineCombo->currentIndex();
    s.AutoPenDim = AutoPenDimCombo->currentIndex();
    s.AutoPenText = AutoPenTextCombo->currentIndex();
    s.SymbolColor = SymbolColorCombo->currentIndex();
    s.BlackConvert = BlackConvertCheck->isChecked();
    s.WhiteConvert = WhiteConvertCheck->isChecked();

    s.AutoSave = AutoSaveRadio->ItemIndex();
    s.PaperSize = PaperSizeRadio->ItemIndex() + 3;
    s.PaperDirection = PaperDirectionRadio->ItemIndex() == 1;
    s.VertPoint = VertPointCheck->isChecked();
    s.CrossPoint = CrossPointCheck->isChecked();
    s.SidePoint = SidePointCheck->isChecked();
    s.PolePoint = PolePointCheck->isChecked();
    s.CenterPoint = CenterPointCheck->isChecked();
    s.OnPoint = OnPointCheck->isChecked();

    s.DimExp = DimExpRadio->ItemIndex();
    s.DimSetCenter = DimSetCenterCheck->isChecked();
    s.PrintWidthFac = PrintWidthFacRadio->ItemIndex();
    s.PrintDimWidthFac = PrintDimWidthFacRadio->ItemIndex();
    s.ColorPrint = ColorPrintCheck->isChecked();

    s.Lv1Folder = LV1FolderEdit->text().toStdString();
    s.DxfFolder = DxfFolderEdit->text().toStdString();
    s.SymbolFolder = SymbolFolderEdit->text().toStdString();
    s.TitleFolder = TitleFolderEdit->text().toStdString();
    s.NcFolder = NcFolderEdit->text().toStdString();

    // The settings passed in are a copy that still carries the old lines, so these are cleared
    // first; otherwise each OK would append the new lines to them.
    s.QuickText.clear();
    for (const QString& line : QuickTextEdit->Lines()) s.QuickText.push_back(line.toStdString());
    s.TextAnglQuery = TextAnglQueryCheck->isChecked();

    s.ReadLayerOpen = ReadLayerOpenCheck->isChecked();
    s.DxfWriteTitle = DxfWriteTitleCheck->isChecked();
}

// Collects the number edits as raw text without converting anything. TakeEditTexts converts them,
// and on failure the offending text can be quoted to the user as it was typed.
ConfigEditTexts TConfigDlg::EditTexts() const {
    ConfigEditTexts t;
    auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
    t.Grid = text(GridEdit);
    t.ZoomFac = text(ZoomFacEdit);
    t.ScrollFac = text(ScrollFacEdit);
    t.FontFac = text(FontFacEdit);
    t.ArrowLen = text(ArrowLenEdit);
    t.ArrowWidth = text(ArrowWidthEdit);
    t.DimOutLen = text(DimOutLenEdit);
    t.DimOverLen = text(DimOverLenEdit);
    t.DimSpace = text(DimSpaceEdit);
    t.DimTextShift = text(DimTextShiftEdit);
    t.DimDotDia = text(DimDotDiaEdit);
    t.PrintMoveX = text(PrintMoveXEdit);
    t.PrintMoveY = text(PrintMoveYEdit);
    t.DxfTextFactor = text(DxfTextFactorEdit);
    const auto dashEdits = DashEdits();
    for (size_t i = 0; i < dashEdits.size(); ++i) t.Dashes[i] = text(dashEdits[i]);
    return t;
}

// Each check that fails returns before accept, so the dialog stays open with everything still as
// typed. Characters are checked first, then numbers, and last comes the write to the file.
void TConfigDlg::OkButtonClick() {
    if (RefuseUnheldText()) return;
    // A copy of the settings part of the dialog. It starts from the present values, so a setting
    // without a control here keeps its value when the file is saved.
    ConfigSettings next = *this;
    TakeControls(next);
    BadEditText bad;
    if (!next.TakeEditTexts(EditTexts(), bad)) {
        ReportBadNumber(bad);
        return;
    }
    IniFile ini(Program::IniFileName);
    if (!next.SaveSettings(ini)) {
        // A value the file cannot take is refused before any write, and then the system said nothing.
        const std::error_code reason = ini.WriteFailure();
        Ui().MessageBox(reason ? WriteFailureText(Program::LangText(0x054B), Program::IniFileName, reason)
                               : Program::LangText(0x054B) + QStringLiteral("\n") +
                                     Q(Program::IniFileName.string()),
                        Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // The copy is never assigned back: the new values reach the dialog's own fields by this
    // reading of the file. It must come before the callbacks, the first of which is given the new
    // ShowHint.
    LoadSettings();
    // Both callbacks are optional and are skipped when not set.
    if (ApplyShowHint) ApplyShowHint(ShowHint);
    if (RefreshDrawing) RefreshDrawing();
    accept();
}

// A true result makes OK stop. The search ends at the first text with characters the settings file
// cannot hold, so the user is told of one control at a time.
bool TConfigDlg::RefuseUnheldText() {
    struct Text {
        QWidget* control;
        QWidget* page;
        QString text;
        bool name;
    };
    // The last member is true for names (language, font and folders) and false for the quick
    // texts, and is handed on to the check. A new text setting needs a row here with the page it
    // lies on.
    const Text texts[] = {
        {LangCombo, ViewTab, LangCombo->currentText(), true},
        {FontCombo, ViewTab, FontCombo->ReadValue(), true},
        {LV1FolderEdit, FoldaTab, LV1FolderEdit->text(), true},
        {DxfFolderEdit, FoldaTab, DxfFolderEdit->text(), true},
        {SymbolFolderEdit, FoldaTab, SymbolFolderEdit->text(), true},
        {TitleFolderEdit, FoldaTab, TitleFolderEdit->text(), true},
        {NcFolderEdit, FoldaTab, NcFolderEdit->text(), true},
        {QuickTextEdit, TextTab, QuickTextEdit->toPlainText(), false},
    };
    for (const Text& t : texts) {
        const QString unheld = UnheldInSettings(t.text, t.name);
        if (unheld.isEmpty()) continue;
        // The page is brought to the front before the focus is set, since a control on a hidden
        // page cannot show it. Both happen before the message, so the user returns to the control
        // concerned.
        PageControl1->setCurrentWidget(t.page);
        t.control->setFocus();
        return RefuseCharacters(0x0050, unheld);
    }
    return false;
}

void TConfigDlg::ReportBadNumber(const BadEditText& bad) {
    // Whole-number edits and decimal edits have different messages; the flag from the conversion
    // picks between them.
    ShowBadNumberEntry(bad.integer ? 0x054C : 0x054D, Q(bad.text));
}

void TConfigDlg::ScreenColorButtonClick(TColorButton* sender) {
    // The chooser is given the colour picked last, for whichever button that was, and not the
    // sender's own. Without a choice both the button and the remembered colour stay as they are.
    if (const std::optional<uint32_t> color = Ui().ChooseColor(lastChosenColor_)) {
        lastChosenColor_ = *color;
        sender->SetColor(*color);
    }
}

// Changes nothing unless the answer is Yes, and then sets controls alone, so Cancel in the dialog
// still undoes a scheme. The pens for dimensions and texts and the symbol colour are not part of a
// scheme and stay as they are.
void TConfigDlg::AskAndSetScheme(int questionId, const ColorScheme& scheme) {
    if (Ui().MessageBox(Program::LangText(questionId), Program::MsgCaption, MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return;
    const auto buttons = ColorButtons();
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetColor(scheme.colors[i]);
    AutoPenLineCombo->setCurrentIndex(scheme.autoPenLine);
    BlackConvertCheck->setChecked(scheme.blackConvert);
    WhiteConvertCheck->setChecked(scheme.whiteConvert);
}

void TConfigDlg::BlackColorButtonClick() {
    static const ColorScheme dark = {
        {0x008000, 0x000000, 0xC00000, 0xDEC4B0, 0xCBC0FF, 0x00D7FF, 0x4B9600, 0xEBCE87, 0x4763FF},
        7,
        true,
        false};
    AskAndSetScheme(0x52B, dark);
}

void TConfigDlg::InitColorButtonClick() {
    // Differs from the dark scheme in the screen colour and XorColor, at indexes 1 and 6, in the
    // line pen, and in the two convert flags, which are swapped. The other seven colours are the
    // same in both.
    static const ColorScheme standard = {
        {0x008000, 0xFAE6E6, 0xC00000, 0xDEC4B0, 0xCBC0FF, 0x00D7FF, 0xB469FF, 0xEBCE87, 0x4763FF},
        0,
        false,
        true};
    AskAndSetScheme(0x52D, standard);
}

// Shared by the five folder buttons. A cancelled choice leaves the edit alone. OK checks the
// folders again, because they can also be typed by hand.
void TConfigDlg::ChooseFolderFor(QLineEdit* edit) {
    const std::optional<QString> folder = Ui().ChooseFolder(QStringLiteral("フォルダの選択"), QString());
    // A folder the settings file would keep under another name is not taken: it would name no folder.
    if (folder && !RefuseUnheldSetting(*folder, true)) edit->setText(*folder);
}

void TConfigDlg::LV1FolderEditButtonClick() {
    ChooseFolderFor(LV1FolderEdit);
}

void TConfigDlg::DxfFolderEditButtonClick() {
    ChooseFolderFor(DxfFolderEdit);
}

void TConfigDlg::NcFolderEditButtonClick() {
    ChooseFolderFor(NcFolderEdit);
}

void TConfigDlg::SymbolFolderEditButtonClick() {
    ChooseFolderFor(SymbolFolderEdit);
}

void TConfigDlg::TitleFolderEditButtonClick() {
    ChooseFolderFor(TitleFolderEdit);
}

void TConfigDlg::RegisterType(RegisteredFileType type) {
    // The desktop starts the program that is running now, from the program folder.
    const fs::path program =
        Program::AppDir / QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    // Preset for the case where no data folder is found: the condition below then stops before
    // RegisterFileType, and the message names the variables concerned. Otherwise RegisterFileType
    // receives this string for its own error text.
    QString error = QStringLiteral("$XDG_DATA_HOME / $HOME");
    const std::optional<fs::path> dataFolder = UserDataFolder();
    if (dataFolder && RegisterFileType(type, program, *dataFolder, error))
        Ui().MessageBox(Program::LangText(0x549), Program::MsgCaption, MsgButtons::Ok, MsgIcon::Information);
    else
        Ui().MessageBox(Program::LangText(0x54A) + "\n" + error, Program::MsgCaption, MsgButtons::Ok,
                        MsgIcon::Error);
}

void TConfigDlg::SetQx7ButtonClick() {
    RegisterType(RegisteredFileType::Drawing);
}

void TConfigDlg::SetDxfButtonClick() {
    RegisterType(RegisteredFileType::Dxf);
}
