#pragma once

#include <QDialog>
#include <QFont>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCADPanel;

// The outline-text dialog: one line of text in a TrueType font turned into the straight lines of its
// character outlines, shown in a preview panel and, on OK, written to the transfer file for pasting.
class TTtTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTtTextDlg(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // the text to convert
    QPushButton* UpdateButton = nullptr;
    QPushButton* Button1 = nullptr; // chooses the font
    // The chosen font; its size in points scales what OK writes (120 points: as the preview shows it).
    QFont FontDialog1;
    TCADPanel* CADPanel = nullptr;
    QSpinBox* PrecisionTrackBar = nullptr;
    QSpinBox* IntervalTrackBar = nullptr;
    QSpinBox* TTXFacTrackBar = nullptr;
    QSpinBox* TTYFacTrackBar = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLabel* RzLabel1 = nullptr;
    QLabel* RzLabel2 = nullptr;
    QLabel* RzLabel3 = nullptr;
    QLabel* RzLabel4 = nullptr;
    QLabel* RzLabel5 = nullptr;

    // Texts from the language file.
    void FormCreate();
    // Every showing starts from the current text and font.
    void FormShow();
    // Rebuilds the preview from the text; an empty text leaves it as it is.
    void UpdateButtonClick();
    void Button1Click();
    void PrecisionTrackBarChange(int value);
    void IntervalTrackBarChange(int value);
    void TTXFacTrackBarChange(int value);
    void TTYFacTrackBarChange(int value);
    // Writes the preview's lines to the transfer file and closes with OK. Refused with a beep while the
    // text is empty or the preview holds nothing (a font without outlines, a text of blanks); a file that
    // cannot be written is reported and the dialog stays open.
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TTtTextDlg* TtTextDlg;
