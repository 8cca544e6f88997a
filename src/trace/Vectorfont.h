#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TCADPanel;
class TLabeledEdit;

// The stroke-text dialog: a line of text in the built-in stroke font laid out along a line or an arc,
// shown in the preview and on OK written as lines into the transfer file, from which paste inserts it.
// It never touches the drawing. Opened again, it still shows its last layout.
class TVectorFontDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVectorFontDlg(QWidget* parent = nullptr);

    TLabeledEdit* TextEdit = nullptr;
    TLabeledEdit* WidthEdit = nullptr;
    TLabeledEdit* HeighEdit = nullptr;
    TLabeledEdit* SlantEdit = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // layout on a line
    TLabeledEdit* AnglEdit = nullptr;
    TLabeledEdit* PitchEdit = nullptr;
    QPushButton* DrawLineButton = nullptr;
    QWidget* TabSheet2 = nullptr; // layout on an arc
    TLabeledEdit* RadiusEdit = nullptr;
    TLabeledEdit* SaEdit = nullptr;
    TLabeledEdit* EaEdit = nullptr;
    QCheckBox* InnerCheckBox = nullptr;
    QPushButton* DrawArcButton = nullptr;
    TCADPanel* CADPanel = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* Button2 = nullptr; // Cancel
    QLabel* RzLabel5 = nullptr;     // hint: OK transfers to the clipboard

    // Captions and initial values from the language file.
    void FormCreate();
    // Opens the dialog modally once the stroke font is loaded; a missing or damaged font file is
    // reported instead.
    void Execute();
    void DrawLineButtonClick();
    void DrawLineText();
    void DrawArcButtonClick();
    // Writes the preview's lines and the layout's origin into the transfer file and closes; a file
    // that cannot be written is reported and the dialog stays open.
    void OkButtonClick();
};

extern TVectorFontDlg* VectorFontDlg;
