/*
 * Builds and runs the dialog that edits the texts, arrows and oblique angle of a dimension. The
 * constructor creates the widgets, lays them out, connects them and ends with FormCreate, which
 * puts in the captions of the program's language. Execute then serves one edit: it prepares the
 * fields through FormShow, runs the dialog modally and reports whether it was accepted. The symbol
 * buttons rewrite the dimension text through three toggle helpers, so a second click normally
 * undoes the first.
 */
#include "create/DimEdit.h"

#include "core/Program.h"
#include "core/TypedNumberFields.h"
#include "engine/CommandEngine.h"
#include "platform/UiService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

// Null until a creator stores the dialog here; the constructor does not set it.
TDimEditDlg* DimEditDlg = nullptr;

namespace {

// A symbol button: it changes the text, so it never takes the focus from it.
QPushButton* SymbolButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(40);
    return button;
}

QLineEdit* TextEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // A field the dimension kind has not shows grey.
    QPalette palette = edit->palette();
    // Only the disabled colour group changes, so an enabled field keeps its normal background.
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    edit->setPalette(palette);
    return edit;
}

QComboBox* ArrowCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // The items are made empty at once, because FormCreate and SetArrowImages later set texts and
    // icons by index, which has no effect on an item that does not exist.
    for (int item = 0; item < TDimEditDlg::ArrowItems; ++item) combo->addItem(QString());
    combo->setIconSize(QSize(20, 20));
    return combo;
}

// A leading symbol goes when the text has it, else it is put in front.
QString TogglePrefix(const QString& text, const QString& symbol) {
    // Only the very front counts: "φ20" becomes "20", but "(φ20)" becomes "φ(φ20)". Different
    // symbols pile up, so □ on "φ20" gives "□φ20".
    return text.startsWith(symbol) ? text.mid(symbol.size()) : symbol + text;
}

// The first occurrence of a symbol goes when the text has it, else it is appended.
QString ToggleContained(const QString& text, const QString& symbol) {
    // "10" becomes "10±", ready for the tolerance to be typed behind it, and "10±" becomes "10"
    // again. The removal works on a copy, since the text passed in is const.
    const qsizetype at = text.indexOf(symbol);
    return at >= 0 ? QString(text).remove(at, symbol.size()) : text + symbol;
}

// Text in parentheses comes out of them; any other goes into them.
QString ToggleParentheses(const QString& text) {
    // An empty text becomes "()", and the next click empties it again. The opening parenthesis
    // alone decides: "(12" loses it and gives "12", and a closing one goes only when it is the
    // last character.
    if (!text.startsWith('(')) return '(' + text + ')';
    QString inner = text.mid(1);
    if (inner.endsWith(')')) inner.chop(1);
    return inner;
}

} // namespace

TDimEditDlg::TDimEditDlg(QWidget* parent) : QDialog(parent) {
    // Every widget gets the dialog as its parent, so Qt deletes them with it. The captions set
    // here for the labels and Conv60Button are replaced by FormCreate; those of the symbol
    // buttons, OK and Cancel stay.
    DataLabel = new QLabel(this);
    DataLabel->setStyleSheet(QStringLiteral("color: grey"));
    Conv60Button = new QPushButton(QStringLiteral("度分秒"), this);
    DimTextLabel = new QLabel(QStringLiteral("寸法文字"), this);
    DimText = TextEdit(this);
    HiLimitLabel = new QLabel(QStringLiteral("上限公差"), this);
    HiLimit = TextEdit(this);
    LoLimitLabel = new QLabel(QStringLiteral("下限公差"), this);
    LoLimit = TextEdit(this);
    OutAdd = SymbolButton(QStringLiteral("(   )"), this);
    PieAdd = SymbolButton(QStringLiteral("φ"), this);
    PCDAdd = SymbolButton(QStringLiteral("PCD"), this);
    PulusMinusAdd = SymbolButton(QStringLiteral("±"), this);
    SankakuAdd = SymbolButton(QStringLiteral("△"), this);
    SikakuAdd = SymbolButton(QStringLiteral("□"), this);
    MulAdd = SymbolButton(QStringLiteral("×"), this);
    MulAdd->setToolTip(QStringLiteral("×付け"));
    DoAdd = SymbolButton(QStringLiteral("ﾟ"), this);
    DoAdd->setToolTip(QStringLiteral("ﾟ付け"));
    SlantLabel = new QLabel(QStringLiteral("斜め引出角度（±30°）"), this);
    SlantLevel = new TTypedSpinBox(this);
    SlantLevel->setRange(-30, 30);
    // The slider counts in tens of degrees: its -3 to 3 covers the spin box's -30 to 30. Change
    // both ranges and the factor in SlantTrackChange together.
    SlantTrack = new QSlider(Qt::Horizontal, this);
    SlantTrack->setRange(-3, 3);
    SlantTrack->setTickPosition(QSlider::TicksBelow);
    LeftArrowLabel = new QLabel(QStringLiteral("第１矢印"), this);
    LeftArrowCombo = ArrowCombo(this);
    RightArrowLabel = new QLabel(QStringLiteral("第２矢印"), this);
    RightArrowCombo = ArrowCombo(this);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize); // a dialog of fixed size
    grid->addWidget(DataLabel, 0, 0, 1, 4);
    grid->addWidget(Conv60Button, 0, 4);
    const std::pair<QLabel*, QLineEdit*> texts[] = {
        {DimTextLabel, DimText}, {HiLimitLabel, HiLimit}, {LoLimitLabel, LoLimit}};
    // The counter moves on with the last widget of each row: texts take rows 1 to 3, symbols 4 and
    // 5, the angle 6, the arrows 7 and the buttons 8.
    int row = 1;
    for (const auto& [label, edit] : texts) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 4);
    }
    // Each array must hold four buttons, which fill columns 1 to 4 below the text fields; column 0
    // stays free under the labels.
    for (const auto& symbols : {std::array{OutAdd, PieAdd, PCDAdd, PulusMinusAdd},
                                std::array{SankakuAdd, SikakuAdd, MulAdd, DoAdd}}) {
        for (int column = 0; column < 4; ++column) grid->addWidget(symbols[column], row, column + 1);
        ++row;
    }
    grid->addWidget(SlantLabel, row, 0, 1, 2);
    grid->addWidget(SlantLevel, row, 2);
    grid->addWidget(SlantTrack, row++, 3, 1, 2);
    grid->addWidget(LeftArrowLabel, row, 0);
    grid->addWidget(LeftArrowCombo, row, 1, 1, 2);
    grid->addWidget(RightArrowLabel, row, 3);
    grid->addWidget(RightArrowCombo, row++, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, row, 0, 1, 5);

    // Cancel goes straight to reject, while OK passes through a handler of the dialog first.
    connect(OkBtn, &QPushButton::clicked, this, &TDimEditDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Conv60Button, &QPushButton::clicked, this, &TDimEditDlg::Conv60ButtonClick);
    connect(OutAdd, &QPushButton::clicked, this, &TDimEditDlg::OutAddClick);
    connect(PieAdd, &QPushButton::clicked, this, &TDimEditDlg::PieAddClick);
    connect(PCDAdd, &QPushButton::clicked, this, &TDimEditDlg::PCDAddClick);
    connect(PulusMinusAdd, &QPushButton::clicked, this, &TDimEditDlg::PulusMinusAddClick);
    connect(SankakuAdd, &QPushButton::clicked, this, &TDimEditDlg::SankakuAddClick);
    connect(SikakuAdd, &QPushButton::clicked, this, &TDimEditDlg::SikakuAddClick);
    connect(MulAdd, &QPushButton::clicked, this, &TDimEditDlg::MulAddClick);
    connect(DoAdd, &QPushButton::clicked, this, &TDimEditDlg::DoAddClick);
    // This link runs one way: moving the slider sets the spin box, which can also hold values
    // between the tens.
    connect(SlantTrack, &QSlider::valueChanged, this, &TDimEditDlg::SlantTrackChange);
    // Must come last, as it writes to labels and combo items created above.
    FormCreate();
}

void TDimEditDlg::FormCreate() {
    // The texts are read once, at construction, so the program's language has to be set before the
    // dialog is created.
    setWindowTitle(Program::LangText(0x600));
    DataLabel->setText(Program::LangText(0x601));
    DimTextLabel->setText(Program::LangText(0x602));
    Conv60Button->setText(Program::LangText(0x603));
    HiLimitLabel->setText(Program::LangText(0x604));
    LoLimitLabel->setText(Program::LangText(0x605));
    LeftArrowLabel->setText(Program::LangText(0x606));
    RightArrowLabel->setText(Program::LangText(0x607));
    SlantLabel->setText(Program::LangText(0x608));
    // The items read as the arrow menu of the main window.
    for (int item = 0; item < ArrowItems; ++item) {
        // Both combos take the same texts, and the item index is the offset from 0x230; the order
        // of the items must therefore match that of the texts.
        LeftArrowCombo->setItemText(item, Program::LangText(0x230 + item));
        RightArrowCombo->setItemText(item, Program::LangText(0x230 + item));
    }
}

void TDimEditDlg::SetArrowImages(const std::array<QIcon, ArrowItems>& left,
                                 const std::array<QIcon, ArrowItems>& right) {
    // Icons are set on existing items, so a later call simply replaces the earlier images and
    // leaves texts and selection alone.
    for (int item = 0; item < ArrowItems; ++item) {
        LeftArrowCombo->setItemIcon(item, left[size_t(item)]);
        RightArrowCombo->setItemIcon(item, right[size_t(item)]);
    }
}

bool TDimEditDlg::Execute(CommandEngine& form) {
    FormShow(form);
    // A dialog object can be run again, so the result of an earlier run is cleared before this
    // one.
    setResult(QDialog::Rejected);
    const bool ok = Ui().ExecDialog(*this) == QDialog::Accepted;
    // The dialog keeps no pointer to the engine between runs; a handler that uses form_ works only
    // while Execute is running.
    form_ = nullptr;
    return ok;
}

void TDimEditDlg::OutAddClick() {
    // setText replaces the whole text, which also puts the cursor at the end and clears the
    // field's undo history. The other symbol buttons do the same.
    DimText->setText(ToggleParentheses(DimText->text()));
}

void TDimEditDlg::PieAddClick() {
    DimText->setText(TogglePrefix(DimText->text(), QStringLiteral("φ")));
}

void TDimEditDlg::PCDAddClick() {
    DimText->setText(TogglePrefix(DimText->text(), QStringLiteral("PCD")));
}

void TDimEditDlg::SankakuAddClick() {
    DimText->setText(TogglePrefix(DimText->text(), QStringLiteral("△")));
}

void TDimEditDlg::SikakuAddClick() {
    DimText->setText(TogglePrefix(DimText->text(), QStringLiteral("□")));
}

void TDimEditDlg::MulAddClick() {
    DimText->setText(TogglePrefix(DimText->text(), QStringLiteral("×")));
}

void TDimEditDlg::PulusMinusAddClick() {
    // Looked for anywhere in the text, unlike the prefix symbols, because ± stands between a value
    // and its tolerance.
    DimText->setText(ToggleContained(DimText->text(), QStringLiteral("±")));
}

void TDimEditDlg::DoAddClick() {
    // The search needs exactly this character: a text holding the ordinary ° does not match and
    // gets ﾟ appended.
    DimText->setText(ToggleContained(DimText->text(), QStringLiteral("ﾟ")));
}

void TDimEditDlg::SlantTrackChange(int position) {
    // Position -2 gives -20. The slider signals only a change of position, so a typed 17 stays
    // until the slider is moved.
    SlantLevel->setValue(position * 10);
}
