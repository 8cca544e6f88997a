/*
 * Runs the tracing dialog around two pictures: original_, the grey values of the loaded file, and
 * binarized_, derived from it. Loading a file, changing the threshold or clicking the contour or
 * line button calls Binarize, which starts from original_ each time, so changes do not build up on
 * each other. The slider acts only through the spinner, whose change signal leads to Binarize.
 * Sending traces binarized_ into the drawing and closes the dialog.
 */
#include "trace/Trace.h"

#include "core/Program.h"
#include "core/TypedNumberFields.h"
#include "engine/DrawForm.h"
#include "platform/BusyCursor.h"
#include "platform/UiService.h"
#include "trace/Binarize.h"
#include "trace/ChainsToEntities.h"
#include "trace/TracePicture.h"
#include "trace/TracePoints.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TTraceDlg* TraceDlg = nullptr;

namespace {

const QString PictureFilter = QStringLiteral(
    "すべてのイメージ (*.bmp *.jpg *.jpeg *.png);;ビットマップ (*.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png)");

// The button group is exclusive by Qt's default, so checking one mode button unchecks the others.
QToolButton* ModeButton(QWidget* parent, QButtonGroup* group) {
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setAutoRaise(true);
    group->addButton(button);
    return button;
}

} // namespace

TTraceDlg::TTraceDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(720, 461);

    // The views are created without a parent: the stacked widget takes ownership of both, and the
    // scroll area takes ownership of the stacked widget.
    OriginalView = new QLabel;
    VectorView = new QLabel;
    Views = new QStackedWidget;
    Views->addWidget(OriginalView);
    Views->addWidget(VectorView);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setWidget(Views);

    OpenButton = new QPushButton(this);
    RzSpinner = new TTypedSpinBox(this);
    RzSpinner->setRange(0, 255);
    // Agrees with the slider's 13, which stands for 10 * 13. Both values are set before the
    // signals are connected, so neither runs a slot.
    RzSpinner->setValue(130);
    RzTrackBar1 = new QSlider(Qt::Horizontal, this);
    // Its steps reach thresholds 0 to 250; 251 to 255 can be set only in the spinner.
    RzTrackBar1->setRange(0, 25);
    RzTrackBar1->setValue(13);
    auto* modes = new QButtonGroup(this);
    RasterButton = ModeButton(this, modes);
    ContButton = ModeButton(this, modes);
    LineButton = ModeButton(this, modes);
    ContButton->setChecked(true);
    SendButton = new QPushButton(this);
    RzAnimator = new QProgressBar(this);
    RzAnimator->setRange(0, 100);
    RzAnimator->setMaximumWidth(120);
    RzAnimator->hide();
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{OpenButton, RzSpinner, RzTrackBar1, RasterButton,
                                                      ContButton, LineButton, SendButton, RzAnimator})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox, 1);
    layout->addLayout(buttons);

    connect(OpenButton, &QPushButton::clicked, this, &TTraceDlg::OpenButtonClick);
    connect(RzSpinner, &QSpinBox::valueChanged, this, &TTraceDlg::RzSpinnerChange);
    connect(RzTrackBar1, &QSlider::valueChanged, this, &TTraceDlg::RzTrackBar1Change);
    // buttonClicked, unlike a toggle signal, is not sent by setChecked, so FormShow and
    // LoadPicture can select contour mode without binarizing.
    connect(modes, &QButtonGroup::buttonClicked, this, &TTraceDlg::RasterButtonClick);
    connect(SendButton, &QPushButton::clicked, this, &TTraceDlg::SendButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the widgets are created, because it sets their texts through the member
    // pointers.
    FormCreate();
}

void TTraceDlg::FormCreate() {
    setWindowTitle(Program::LangText(0x23));
    OpenButton->setText(Program::LangText(0x731));
    RzSpinner->setToolTip(Program::LangText(0x732));
    RzTrackBar1->setToolTip(Program::LangText(0x732));
    RasterButton->setText(Program::LangText(0x733));
    ContButton->setText(Program::LangText(0x734));
    LineButton->setText(Program::LangText(0x735));
    SendButton->setText(Program::LangText(0x736));
}

void TTraceDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TTraceDlg::FormShow() {
    ContButton->setChecked(true);
    ShowView(VectorView);
}

void TTraceDlg::ShowView(QLabel* view) {
    Views->setCurrentWidget(view);
}

void TTraceDlg::OpenButtonClick() {
    const std::optional<QString> path = Ui().OpenFileName(Program::LangText(0x737), QString(), PictureFilter);
    if (path) LoadPicture(*path);
}

void TTraceDlg::LoadPicture(const QString& path) {
    // Has to precede Binarize, which takes the mode from the buttons.
    ContButton->setChecked(true);
    QString error;
    const QImage image = ReadTracePicture(path, error);
    // A failed read returns before the pictures and the title are touched, so the previous ones
    // stay.
    if (image.isNull()) {
        Ui().MessageBox(path + QStringLiteral("\n") + error, Program::MsgCaption, MsgButtons::Ok,
                        MsgIcon::Error);
        return;
    }
    OriginalView->setPixmap(QPixmap::fromImage(image));
    original_ = GreyOf(image);
    Binarize();
    // The scroll area does not resize its widget by default, so the stack must take the new
    // picture's size itself for the scroll range to fit.
    Views->adjustSize();
    setWindowTitle(path);
}

void TTraceDlg::Binarize() {
    if (original_.Width < 4 || original_.Height < 4) {
        Ui().MessageBox(Program::LangText(0x738), Program::MsgCaption, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    // Set only after the size check, so that the message above appears under the normal cursor.
    BusyCursor busy;
    binarized_ = BinarizedPicture(original_, RzSpinner->value(),
                                  LineButton->isChecked() ? TraceMode::Lines : TraceMode::Contours);
    VectorView->setPixmap(QPixmap::fromImage(ImageOf(binarized_)));
    ShowView(VectorView);
}

void TTraceDlg::RasterButtonClick(QAbstractButton* button) {
    // Showing the loaded picture leaves binarized_ alone, so a transfer from this view still
    // traces the last binarized result.
    if (button == RasterButton) return ShowView(OriginalView);
    ShowView(VectorView);
    Binarize();
}

void TTraceDlg::RzTrackBar1Change(int position) {
    // Position 13 gives 130. The spinner signals only a real change, so an equal value does not
    // binarize again. Nothing leads back: typing in the spinner leaves the slider where it is.
    RzSpinner->setValue(10 * position);
}

void TTraceDlg::RzSpinnerChange(int /*value*/) {
    // Until a picture is loaded the width is 0, and Binarize would answer each threshold change
    // with its message about the size.
    if (original_.Width > 0) Binarize();
}

void TTraceDlg::SendButtonClick() {
    if (binarized_.Grey.empty()) return Ui().Beep();
    RzAnimator->setValue(0);
    RzAnimator->show();
    BusyCursor busy;
    // The window keeps painting and shows the progress; input waits until the transfer is done.
    QElapsedTimer sincePaint;
    sincePaint.start();
    auto progress = [&](int percent) {
        // Repaints at most about 25 times a second, since handling events at every report would
        // slow the tracing; percentages that arrive in between are dropped.
        if (sincePaint.elapsed() < 40) return;
        RzAnimator->setValue(percent);
        // Without the exclusion, another click on the send button could start a second transfer
        // inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePaint.restart();
    };
    // The constructor does the whole tracing and clears its progress callback at the end, so the
    // locals captured by reference are used only while it runs.
    PNTs list(binarized_, progress);
    ChainsToEntities(list, *DrawForm);
    RzAnimator->hide();
    busy.Restore();
    // Redraws once all entities are in the drawing.
    DrawForm->Refresh(true);
    accept();
}
