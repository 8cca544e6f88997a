/*
 * Loads a page's settings into a dialog, works out a dimension scale on request and writes the
 * fields back once they all pass. Execute fills the controls through FormShow, then lends the page
 * to the OK button through page_ for as long as the modal run lasts. OK calls WritePage, which
 * checks before it stores, and a refused entry keeps the dialog open. Paper codes and radio button
 * ids are tied by a fixed offset of 3.
 */
#include "print/Page.h"

#include "core/ConfigSettings.h"
#include "core/DrawingText.h"
#include "core/Program.h"
#include "core/TypedNumber.h"
#include "core/UserMessages.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

TPageDlg* PageDlg = nullptr;

namespace {

QString NumberText(double value) {
    return QString::fromStdString(SettingDoubleText(value));
}

// A button's id is its place in items, and FormShow and WritePage turn ids into stored values.
// Reordering a list would therefore change what a page means. The box owns the layout, the group
// and the buttons.
QGroupBox* RadioGroup(QWidget* parent, QButtonGroup*& group, const QStringList& items) {
    auto* box = new QGroupBox(parent);
    auto* layout = new QHBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

QComboBox* EditableCombo(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Pressing Enter on a typed value must not add it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: completing "0" to the list's "0.01" would change the number.
    combo->setCompleter(nullptr);
    combo->addItems(items);
    return combo;
}

} // namespace

QString AutoDimScaleText(const QString& drawScale) {
    double v;
    if (!ReadTypedNumber(drawScale, v)) v = 1.0;
    // The upper limit also keeps the result at 0.0001 or more, so the search for ".0000" below
    // cannot cut a small scale down to nothing.
    if (v < 0.00001 || v > 10000) return {};
    // The nudge keeps a reciprocal that binary fractions hold a hair short (1 / 0.00002) from losing its
    // last digit to the cut.
    v = std::trunc(1 / v * 100000 * (1 + 1e-12)) * 0.00001;
    // For 0.025 the text is "40.00000", which the steps below shorten to "40." and then "40". The
    // point stops the loop, so the zero of 40 survives.
    QString text = QString::number(v, 'f', 5);
    // At most five decimals, none when they are all zero.
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // For 0.33333 the text is "3.00003": the point stands at 1, and removing six characters, the
    // point and all five decimals, leaves "3".
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // The cut leaves 3.00003 for a third: a run of four zeros ends the number there.
    if (const qsizetype at = text.indexOf(QStringLiteral(".0000")); at >= 0) text.remove(at, 6);
    return text;
}

TPageDlg::TPageDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PageDlg");
    setWindowTitle(Program::LangText(0x0103));
    auto* layout = new QGridLayout(this);
    // The order gives A3 id 0 and A4 id 1, so that id + 3 is the paper code.
    PaperSizeRadio = RadioGroup(this, PaperSizeButtons, {QStringLiteral("A3"), QStringLiteral("A4")});
    PaperSizeRadio->setObjectName("PaperSizeRadio");
    PaperSizeRadio->setTitle(Program::LangText(0x0740));
    PaperDirctionRadio =
        RadioGroup(this, PaperDirctionButtons, {Program::LangText(0x0742), Program::LangText(0x0743)});
    PaperDirctionRadio->setObjectName("PaperDirctionRadio");
    PaperDirctionRadio->setTitle(Program::LangText(0x0741));
    layout->addWidget(PaperSizeRadio, 0, 0, 1, 3);
    layout->addWidget(PaperDirctionRadio, 1, 0, 1, 3);

    Label3 = new QLabel(Program::LangText(0x0744), this);
    WakuNameCombo = EditableCombo(this, {});
    WakuNameCombo->setObjectName("WakuNameCombo");
    WakuXLabel = new QLabel(Program::LangText(0x0745), this);
    WakuX = new QLineEdit(this);
    WakuX->setObjectName("WakuX");
    WakuYLabel = new QLabel(Program::LangText(0x0746), this);
    WakuY = new QLineEdit(this);
    WakuY->setObjectName("WakuY");
    Label1 = new QLabel(Program::LangText(0x0747), this);
    DrawScaleCombo = EditableCombo(this, {"0.01", "0.025", "0.05", "0.1", "0.2", "0.25", "0.33333", "0.5",
                                          "0.75", "1.0", "2.0", "3.0", "5.0", "10.0", "20.0", "50.0"});
    DrawScaleCombo->setObjectName("DrawScaleCombo");
    Label2 = new QLabel(Program::LangText(0x0748), this);
    DimScaleCombo = EditableCombo(this, {"20.0", "10.0", "5.0", "4.0", "3.0", "2.0", "1.0", "0.66666", "0.5",
                                         "0.2", "0.1", "0.05", "0.01"});
    DimScaleCombo->setObjectName("DimScaleCombo");
    DimScaleCalcButton = new QPushButton(QStringLiteral("Auto"), this);
    DimScaleCalcButton->setObjectName("DimScaleCalcButton");
    // Tab passes this button by; it takes the focus by a click only.
    DimScaleCalcButton->setFocusPolicy(Qt::ClickFocus);
    // The two radio groups fill rows 0 and 1. After the loop row is the first free one, so row - 1
    // puts the Auto button beside the dimension scale.
    int row = 2;
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{Label3, WakuNameCombo},
                                {WakuXLabel, WakuX},
                                {WakuYLabel, WakuY},
                                {Label1, DrawScaleCombo},
                                {Label2, DimScaleCombo}}) {
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1);
        ++row;
    }
    layout->addWidget(DimScaleCalcButton, row - 1, 2);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, row, 0, 1, 3);

    connect(DimScaleCalcButton, &QPushButton::clicked, this, &TPageDlg::DimScaleCalcButtonClick);
    // Acts only while Execute has lent a page. When WritePage refuses, accept is not reached and
    // the entries stay for correction.
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (page_ && WritePage(*page_)) accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TPageDlg::Execute(tgPage& page, const ConfigSettings& settings) {
    FormShow(page, settings);
    page_ = &page;
    const bool written = Ui().ExecDialog(*this) == QDialog::Accepted;
    // The page belongs to the caller, so the pointer must not outlast the modal run.
    page_ = nullptr;
    return written;
}

void TPageDlg::FormShow(const tgPage& page, const ConfigSettings& settings) {
    // The form can be shown again, so the names of the last run go first.
    WakuNameCombo->clear();
    const QDir folder(QString::fromStdString(settings.InTitleFolder({}).string()));
    WakuNameCombo->addItems(folder.entryList({QStringLiteral("*.lvw")},
                                             QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted));
    // A0 to A2 show no paper button: they are kept as they are unless one is chosen.
    PaperSizeButtons->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked; without lifting the rule,
    // an earlier page's paper would stay marked.
    for (QAbstractButton* button : PaperSizeButtons->buttons()) button->setChecked(false);
    PaperSizeButtons->setExclusive(true);
    // A3 asks for id 0 and A4 for id 1, while A0 to A2 ask for -3 to -1, which no button has, so
    // none is checked.
    if (QAbstractButton* button = PaperSizeButtons->button(page.PaperSize - 3)) button->setChecked(true);
    // Any value but 0 selects the second button, and WritePage stores it as 1.
    if (QAbstractButton* button = PaperDirctionButtons->button(page.PaperDirection != 0 ? 1 : 0))
        button->setChecked(true);
    // Set after the list is filled, because adding items to an empty combo box selects the first
    // and would overwrite the text.
    WakuNameCombo->setEditText(Codec::ToQString(page.FrameName));
    WakuX->setText(NumberText(page.FrameX));
    WakuY->setText(NumberText(page.FrameY));
    DrawScaleCombo->setEditText(NumberText(page.DrawScale));
    DimScaleCombo->setEditText(NumberText(page.DimScale));
}

void TPageDlg::DimScaleCalcButtonClick() {
    const QString text = AutoDimScaleText(DrawScaleCombo->currentText());
    if (text.isEmpty()) {
        Ui().Beep();
        Ui().MessageBox(Program::LangText(0x0749), Program::MsgCaption, MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    DimScaleCombo->setEditText(text);
}

bool TPageDlg::WritePage(tgPage& page) {
    // Numbers wait here until every check has passed, so a bad last field cannot leave a
    // half-written page. The three arrays share one order, positions first and scales from index
    // 2, which the test in the loop relies on.
    double values[4];
    QWidget* const fields[4] = {WakuX, WakuY, DrawScaleCombo, DimScaleCombo};
    const QString texts[4] = {WakuX->text(), WakuY->text(), DrawScaleCombo->currentText(),
                              DimScaleCombo->currentText()};
    // The page keeps the frame's file name, which must find the file again.
    if (RefuseUnconvertible(WakuNameCombo->currentText())) {
        WakuNameCombo->setFocus();
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // The drawing scale divides every placement on the paper and the dimension scale multiplies every
        // size of a dimension or note: both must be above 0.
        const bool number = ReadTypedNumber(texts[i], values[i]);
        // Written as a negated comparison, so that a NaN is refused too.
        if (!number || (i >= 2 && !(values[i] > 0))) {
            Ui().Beep();
            // The message tells a text that is no number from a number that is not above 0.
            ShowBadNumberEntry(number ? 0x0761 : 0x054D, texts[i]);
            fields[i]->setFocus();
            return false;
        }
    }
    // checkedId is -1 when no button is checked, which keeps an A0 to A2 page at its size.
    if (const int paper = PaperSizeButtons->checkedId(); paper >= 0)
        page.PaperSize = static_cast<uint8_t>(paper + 3);
    page.PaperDirection = static_cast<uint8_t>(PaperDirctionButtons->checkedId() == 1 ? 1 : 0);
    page.FrameName = Codec::FromQString(WakuNameCombo->currentText());
    page.FrameX = values[0];
    page.FrameY = values[1];
    page.DrawScale = values[2];
    page.DimScale = values[3];
    return true;
}

void TPageDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        // F5 closes the dialog like Cancel, with nothing written.
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
