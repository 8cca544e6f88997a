#pragma once

#include "document/EntityRecord.h"

#include <QDialog>
#include <QIcon>
#include <array>

class CommandEngine;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

// The dimension edit dialog: the texts of one dimension (its text and its upper and lower tolerance), its
// arrows and, for a linear dimension, the oblique angle of its extension lines; with the measured value
// for reference, buttons that add or remove the common dimension symbols and a conversion of an angle
// text to degrees, minutes and seconds. Created once at start; each Execute fills it from the picked
// dimension, and only OK changes the drawing, as one undo step.
class TDimEditDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int ArrowItems = 8;

    explicit TDimEditDlg(QWidget* parent = nullptr);

    QLabel* DataLabel = nullptr; // the measured value
    QPushButton* Conv60Button = nullptr;
    QLabel* DimTextLabel = nullptr;
    QLineEdit* DimText = nullptr; // Text1
    QLabel* HiLimitLabel = nullptr;
    QLineEdit* HiLimit = nullptr; // Text3
    QLabel* LoLimitLabel = nullptr;
    QLineEdit* LoLimit = nullptr; // Text2
    QPushButton *OutAdd = nullptr, *PieAdd = nullptr, *PCDAdd = nullptr, *PulusMinusAdd = nullptr;
    QPushButton *SankakuAdd = nullptr, *SikakuAdd = nullptr, *MulAdd = nullptr, *DoAdd = nullptr;
    QLabel* SlantLabel = nullptr;
    QSpinBox* SlantLevel = nullptr; // degrees, the stored oblique angle with the opposite sign
    QSlider* SlantTrack = nullptr;  // SlantLevel in steps of 10
    QLabel* LeftArrowLabel = nullptr;
    QComboBox* LeftArrowCombo = nullptr; // items in the order of the arrow menu
    QLabel* RightArrowLabel = nullptr;
    QComboBox* RightArrowCombo = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The dimension being edited, and a copy of it as it was when the dialog opened.
    int EntityIndex = -1;
    tgDrawBase Entity{};

    // The pictures of the main window's arrow menu, heads pointing left for the first arrow and right for
    // the second, in menu order.
    void SetArrowImages(const std::array<QIcon, ArrowItems>& left,
                        const std::array<QIcon, ArrowItems>& right);
    // Shows the dialog modally on the dimension form.PickIndex; true when it closed with OK.
    bool Execute(CommandEngine& form);

    // Captions from the language file.
    void FormCreate();
    // Fills the fields from the dimension form.PickIndex.
    void FormShow(CommandEngine& form);
    // Writes the fields into the dimension, journalled, and closes with OK.
    void OkBtnClick();
    // An angle text to degrees, minutes and seconds, or one holding "′" back to decimal degrees.
    void Conv60ButtonClick();
    // Symbol toggles on the whole dimension text.
    void OutAddClick();
    void PieAddClick();
    void PCDAddClick();
    void PulusMinusAddClick();
    void SankakuAddClick();
    void SikakuAddClick();
    void MulAddClick();
    void DoAddClick();
    void SlantTrackChange(int position);

private:
    // The engine of the drawing being edited, while the dialog is open.
    CommandEngine* form_ = nullptr;
    // What the arrow boxes and the spinner showed when the dialog opened: left untouched, their bytes
    // keep what they held, codes outside the arrow menu included.
    int shownLeftItem_ = -1, shownRightItem_ = -1, shownSlant_ = 0;
};

extern TDimEditDlg* DimEditDlg;
