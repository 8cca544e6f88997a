#pragma once

#include "trace/GreyPicture.h"

#include <QDialog>
#include <QImage>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;

// The raster tracing dialog: loads a picture, binarizes it with a grey threshold in line or contour
// mode, shows the result, and traces it into lines, arcs and circles of the drawing.
class TTraceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTraceDlg(QWidget* parent = nullptr);

    QScrollArea* ScrollBox = nullptr;
    // Holds the two views; one of them is shown.
    QStackedWidget* Views = nullptr;
    QLabel* OriginalView = nullptr; // the loaded picture
    QLabel* VectorView = nullptr;   // the binarized picture, which the transfer traces
    QPushButton* OpenButton = nullptr;
    QSpinBox* RzSpinner = nullptr;  // the grey threshold, 0 for automatic
    QSlider* RzTrackBar1 = nullptr; // sets the threshold in steps of ten
    QToolButton* RasterButton = nullptr;
    QToolButton* ContButton = nullptr;
    QToolButton* LineButton = nullptr;
    QPushButton* SendButton = nullptr;
    QProgressBar* RzAnimator = nullptr; // how far a transfer has come, shown while it runs
    QPushButton* CloseButton = nullptr;

    // Captions and hints from the language file.
    void FormCreate();
    // Each showing starts in contour mode with the binarized view.
    void FormShow();
    // Asks for a picture file and loads it.
    void OpenButtonClick();
    // The raster, contour and line buttons.
    void RasterButtonClick(QAbstractButton* button);
    void RzTrackBar1Change(int position);
    void RzSpinnerChange(int value);
    // Traces the binarized picture into the drawing, redraws the view and closes.
    void SendButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Loads the picture file, binarizes it and names the dialog after it; a message when it cannot be read.
    void LoadPicture(const QString& path);
    // Rebuilds the binarized picture from the loaded one with the threshold and mode.
    void Binarize();
    void ShowView(QLabel* view);

    GreyPicture original_;
    GreyPicture binarized_;
};

extern TTraceDlg* TraceDlg;
