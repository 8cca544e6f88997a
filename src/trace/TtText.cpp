/*
 * Converts a line of text into outline lines, previews them in a panel and writes them to the
 * transfer file on OK. The panel's entities are the only store of the result: a new font, a
 * changed spinner, the update button and each showing all lead to UpdateButtonClick, which
 * rebuilds them from the text. OK does not convert again but takes the lines as they stand in the
 * panel, scales them by the font size and closes the dialog only once they are written.
 */
#include "trace/TtText.h"

#include "core/Program.h"
#include "core/TypedNumberFields.h"
#include "display/TransferFile.h"
#include "files/drawing/TransferFileWriter.h"
#include "files/panel/CADPanel.h"
#include "platform/UiService.h"
#include "trace/TextTransferRecord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

// Null until assigned; the constructor does not set it.
TTtTextDlg* TtTextDlg = nullptr;

namespace {

QSpinBox* Spinner(QWidget* parent, int low, int high, int start) {
    auto* spinner = new TTypedSpinBox(parent);
    spinner->setRange(low, high);
    spinner->setValue(start);
    return spinner;
}

// The panel's lines as line records of the transfer file, scaled by s.
std::vector<tgDrawBase> TransferLines(const TCADPanel& panel, double s) {
    std::vector<tgDrawBase> lines;
    for (int i = 0; i < panel.EntityCount(); ++i) {
        double x1, y1, x2, y2;
        // Entities that GetLine does not give as a line are left out, so the result can be shorter
        // than the entity count.
        if (!panel.GetLine(i, x1, y1, x2, y2)) continue;
        lines.push_back(TextTransferRecord(ekLine));
        lines.back().SetGeometry(LineGeom{x1 * s, y1 * s, x2 * s, y2 * s});
    }
    return lines;
}

} // namespace

// Each widget gets the dialog as its parent, so Qt deletes them together with it.
TTtTextDlg::TTtTextDlg(QWidget* parent) : QDialog(parent) {
    Edit1 = new QLineEdit(this);
    UpdateButton = new QPushButton(this);
    Button1 = new QPushButton(this);
    // 20 points, 27 pixels at 96 pixels an inch.
    FontDialog1 = QFont(QStringLiteral("ＭＳ Ｐゴシック"), 20);
    CADPanel = new TCADPanel(this);
    CADPanel->ShowGrid = false;
    CADPanel->MouseAction = true;
    CADPanel->Precision = 7;
    CADPanel->TTInterval = 110;
    CADPanel->TTXfac = 100;
    CADPanel->TTYfac = 100;
    CADPanel->setMinimumSize(480, 200);
    // The spinners start apart from the panel's values, which they set only when changed.
    PrecisionTrackBar = Spinner(this, 1, 10, 5);
    IntervalTrackBar = Spinner(this, 50, 150, 100);
    TTXFacTrackBar = Spinner(this, 50, 150, 50);
    TTYFacTrackBar = Spinner(this, 50, 150, 50);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    RzLabel1 = new QLabel(this);
    RzLabel2 = new QLabel(this);
    RzLabel3 = new QLabel(this);
    RzLabel4 = new QLabel(this);
    RzLabel5 = new QLabel(this);

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(Edit1, 1);
    textRow->addWidget(UpdateButton);
    textRow->addWidget(Button1);
    auto* spinners = new QGridLayout;
    const std::pair<QLabel*, QSpinBox*> rows[] = {{RzLabel1, PrecisionTrackBar},
                                                  {RzLabel2, IntervalTrackBar},
                                                  {RzLabel3, TTXFacTrackBar},
                                                  {RzLabel4, TTYFacTrackBar}};
    // Each pair takes two columns of the one grid row: the third label goes to column 4, its
    // spinner to column 5.
    for (int i = 0; i < 4; ++i) {
        spinners->addWidget(rows[i].first, 0, 2 * i);
        spinners->addWidget(rows[i].second, 0, 2 * i + 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RzLabel5, 1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addWidget(CADPanel, 1);
    layout->addLayout(spinners);
    layout->addLayout(buttons);
    // The user cannot resize the window; it is at least 560 x 360 and larger where the layout asks
    // for more.
    setFixedSize(sizeHint().expandedTo(QSize(560, 360)));

    // Connected after the spinners have their starting values, so that setting those does not call
    // the change handlers and overwrite the panel's own values.
    connect(UpdateButton, &QPushButton::clicked, this, &TTtTextDlg::UpdateButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TTtTextDlg::Button1Click);
    connect(PrecisionTrackBar, &QSpinBox::valueChanged, this, &TTtTextDlg::PrecisionTrackBarChange);
    connect(IntervalTrackBar, &QSpinBox::valueChanged, this, &TTtTextDlg::IntervalTrackBarChange);
    connect(TTXFacTrackBar, &QSpinBox::valueChanged, this, &TTtTextDlg::TTXFacTrackBarChange);
    connect(TTYFacTrackBar, &QSpinBox::valueChanged, this, &TTtTextDlg::TTYFacTrackBarChange);
    connect(OKBtn, &QPushButton::clicked, this, &TTtTextDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TTtTextDlg::FormCreate() {
    setWindowTitle(Program::LangText(0x700));
    // This is also the text that the first showing converts, unless it is changed before.
    Edit1->setText(Program::LangText(0x701));
    UpdateButton->setText(Program::LangText(0x702));
    RzLabel1->setText(Program::LangText(0x703));
    RzLabel2->setText(Program::LangText(0x704));
    RzLabel3->setText(Program::LangText(0x705));
    RzLabel4->setText(Program::LangText(0x706));
    Button1->setText(Program::LangText(0x707));
    RzLabel5->setText(Program::LangText(0x708));
}

void TTtTextDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TTtTextDlg::FormShow() {
    UpdateButtonClick();
}

void TTtTextDlg::UpdateButtonClick() {
    if (Edit1->text().isEmpty()) return;
    // The order matters: the font is set before the outlines are made from it, the old entities go
    // before new ones are added, or the texts would pile up, and the scaling comes last so that it
    // fits the new content.
    CADPanel->WriteTTFont(FontDialog1);
    CADPanel->Clear();
    CADPanel->AddOutlineText(Edit1->text());
    CADPanel->AutoScale();
}

void TTtTextDlg::Button1Click() {
    const std::optional<QFont> font = Ui().ChooseFont(FontDialog1);
    // A cancelled choice keeps both the font and the preview.
    if (!font) return;
    FontDialog1 = *font;
    UpdateButtonClick();
}

void TTtTextDlg::PrecisionTrackBarChange(int value) {
    // The new value goes to the panel first, since the rebuild is what applies it to the outlines;
    // the other three spinner handlers work the same way.
    CADPanel->WritePrecision(value);
    UpdateButtonClick();
}

void TTtTextDlg::IntervalTrackBarChange(int value) {
    CADPanel->WriteTTInterval(value);
    UpdateButtonClick();
}

void TTtTextDlg::TTXFacTrackBarChange(int value) {
    CADPanel->WriteTTXfac(value);
    UpdateButtonClick();
}

void TTtTextDlg::TTYFacTrackBarChange(int value) {
    CADPanel->WriteTTYfac(value);
    UpdateButtonClick();
}

void TTtTextDlg::OKBtnClick() {
    // Both checks are needed: clearing the text leaves the earlier lines in the panel, and a text
    // that is not empty may still have given no entities.
    if (Edit1->text().isEmpty() || CADPanel->EntityCount() == 0) {
        Ui().Beep();
        return;
    }
    const double s = FontDialog1.pointSize() / 120.0;
    const std::vector<tgDrawBase> lines = TransferLines(*CADPanel, s);
    // A file that cannot be written has been reported; the dialog stays for another try.
    if (!WriteTransferRecords(lines, TransferFilePath())) return;
    accept();
}
