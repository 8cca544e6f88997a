#pragma once

#include "document/PageRecord.h"

#include <QDialog>
#include <QString>

class ConfigSettings;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The dimension scale that suits a drawing scale: its reciprocal cut to five decimals, as text. An
// empty text when the drawing scale is unusable (below 0.00001 or above 10000); a text that is no
// number counts as 1.
QString AutoDimScaleText(const QString& drawScale);

// The page settings dialog: paper, orientation, title frame and its position, drawing and dimension
// scale of the current page. Only OK with every field valid writes the page.
class TPageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPageDlg(QWidget* parent = nullptr);

    QGroupBox* PaperSizeRadio = nullptr; // A3, A4
    QButtonGroup* PaperSizeButtons = nullptr;
    QGroupBox* PaperDirctionRadio = nullptr; // landscape, portrait
    QButtonGroup* PaperDirctionButtons = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* WakuNameCombo = nullptr;
    QLabel *WakuXLabel = nullptr, *WakuYLabel = nullptr;
    QLineEdit *WakuX = nullptr, *WakuY = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* DrawScaleCombo = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* DimScaleCombo = nullptr;
    QPushButton* DimScaleCalcButton = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Shows the dialog modally on the page; true when OK wrote it.
    bool Execute(tgPage& page, const ConfigSettings& settings);
    // The controls from the page; the title-frame list from the title folder.
    void FormShow(const tgPage& page, const ConfigSettings& settings);
    void DimScaleCalcButtonClick();
    // The fields into page when every one of them holds a number and both scales are above 0;
    // otherwise a beep, the first bad field takes the focus and the page is left as it was.
    bool WritePage(tgPage& page);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    tgPage* page_ = nullptr;
};

extern TPageDlg* PageDlg;
