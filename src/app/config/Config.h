#pragma once

#include "core/ConfigSettings.h"
#include "core/Program.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TButtonedEdit;
class TColorButton;
class TFontNameComboBox;
class TLineNumberEdit;
class TRadioGroup;
enum class RegisteredFileType;

// The settings dialog, and the program-wide settings object: every subsystem reads the settings as
// ConfigDlg->Field at the moment it needs them. The dialog edits copies of the fields in its controls;
// only OK writes them to the settings file and reloads the fields from it.
class TConfigDlg : public QDialog, public ConfigSettings {
    Q_OBJECT
public:
    // Builds the pages and runs FormCreate: Program::AppDir, Program::IniFileName and the
    // language texts must be set before.
    explicit TConfigDlg(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget *ViewTab, *ColorTab, *SystemTab, *PrintTab, *TabSheet11, *FoldaTab, *DimTab, *TextTab,
        *ConvertTab;

    QLineEdit* GridEdit;
    QCheckBox *ShowGridCheck, *ShowHintCheck, *ShowPaperSizeCheck, *MaxMainWindowCheck;
    QComboBox* LangCombo;
    QLineEdit *ZoomFacEdit, *ScrollFacEdit;
    TRadioGroup* PointSizeRadio;
    TFontNameComboBox* FontCombo;
    QLineEdit* FontFacEdit;

    TColorButton *ScreenColorButton, *TempColorButton, *GridColorButton, *TitleColorButton, *TrapColorButton,
        *HitColorButton, *XorColorButton, *BackPageColorButton, *SeekColorButton;
    QPushButton *BlackColorButton, *InitColorButton;
    QComboBox *AutoPenLineCombo, *AutoPenDimCombo, *AutoPenTextCombo, *SymbolColorCombo;
    QCheckBox *BlackConvertCheck, *WhiteConvertCheck;

    TRadioGroup *AutoSaveRadio, *PaperSizeRadio, *PaperDirectionRadio;
    QCheckBox *VertPointCheck, *CrossPointCheck, *SidePointCheck, *PolePointCheck, *CenterPointCheck,
        *OnPointCheck;
    QPushButton *SetQx7Button, *SetDxfButton;

    TRadioGroup *PrintWidthFacRadio, *PrintDimWidthFacRadio;
    QLineEdit *PrintMoveXEdit, *PrintMoveYEdit;
    QCheckBox* ColorPrintCheck;

    // The line-type page, whose tab is never shown: its edits carry the LINETYPE values through.
    QLineEdit *Dash1Edit, *Dash2Edit, *Dot1Edit, *Dot2Edit, *DashDot1Edit, *DashDot2Edit, *DashDot3Edit,
        *DashDotDot1Edit, *DashDotDot2Edit, *DashDotDot3Edit, *DashDotDotDot1Edit, *DashDotDotDot2Edit,
        *DashDotDotDot3Edit;

    TButtonedEdit *LV1FolderEdit, *DxfFolderEdit, *SymbolFolderEdit, *TitleFolderEdit, *NcFolderEdit;

    QLineEdit *ArrowLenEdit, *ArrowWidthEdit, *DimOutLenEdit, *DimOverLenEdit, *DimSpaceEdit,
        *DimTextShiftEdit, *DimDotDiaEdit;
    TRadioGroup* DimExpRadio;
    QCheckBox* DimSetCenterCheck;

    // The quick-text lines (the field QuickText holds them as stored).
    TLineNumberEdit* QuickTextEdit;
    QCheckBox* TextAnglQueryCheck;

    QCheckBox *ReadLayerOpenCheck, *DxfWriteTitleCheck;
    QLineEdit* DxfTextFactorEdit;

    QLabel* WorningLabel;
    QPushButton *OkButton, *CancelButton;

    // The sample of the construction line type for the main window's line-type menu (24 x 16, the
    // rest transparent), drawn once at creation in the TempColor of that moment.
    QImage ConstructionLineSample;

    // Set by the main window: redraws the drawing view after OK changed the settings, and switches
    // its tool hints as the hint setting says. Both may stay empty.
    std::function<void()> RefreshDrawing;
    std::function<void(bool)> ApplyShowHint;

    void FormCreate();
    // Runs each time the dialog is shown: lists the language files and reloads the settings.
    void FormShow();
    // Reads the settings file Program::IniFileName into the fields and shows them in the controls.
    void LoadSettings();
    using ConfigSettings::LoadSettings;

    // Checks every entry first; with a text the settings file cannot hold, or a number edit that holds
    // no number, the dialog stays open with a message and nothing is written. Otherwise writes the file,
    // reloads, redraws and closes.
    void OkButtonClick();
    void ScreenColorButtonClick(TColorButton* sender);
    void BlackColorButtonClick();
    void InitColorButtonClick();
    void LV1FolderEditButtonClick();
    void DxfFolderEditButtonClick();
    void NcFolderEditButtonClick();
    void SymbolFolderEditButtonClick();
    void TitleFolderEditButtonClick();
    void SetQx7ButtonClick();
    void SetDxfButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ColorScheme;

    void BuildViewTab();
    void BuildColorTab();
    void BuildSystemTab();
    void BuildPrintTab();
    void BuildLineTypeTab();
    void BuildFolderTab();
    void BuildDimTab();
    void BuildTextTab();
    void BuildConvertTab();
    void BuildButtons();

    std::array<TColorButton*, 9> ColorButtons() const; // in the order TempColor ... SeekColor
    std::array<QLineEdit*, 13> DashEdits() const;      // in the order of the LINETYPE section
    void ShowSettings();
    void TakeControls(ConfigSettings& settings) const;
    ConfigEditTexts EditTexts() const;
    void ReportBadNumber(const BadEditText& bad);
    // The first text, in the order of the pages, that the settings file cannot hold: its page is shown,
    // the control takes the focus and the characters are named. False when every text can be held.
    bool RefuseUnheldText();
    void AskAndSetScheme(int questionId, const ColorScheme& scheme);
    void ChooseFolderFor(QLineEdit* edit);
    void RegisterType(RegisteredFileType type);
    void MakeConstructionLineSample();

    Color lastChosenColor_ = 0; // the colour dialog opens with it
};

extern TConfigDlg* ConfigDlg;
