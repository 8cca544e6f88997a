// The pages of the settings dialog and the controls on them.

#include "app/ColorButton.h"
#include "app/FontNameComboBox.h"
#include "app/config/Config.h"
#include "app/config/ConfigControls.h"
#include "core/Program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Msg(int id) {
    return Program::LangText(id);
}

// No validator is installed: the edit accepts any text, and the ranges shown beside some edits are
// notes only. Whether the entry is a number is checked when OK is pressed.
QLineEdit* NewNumberEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFixedWidth(72);
    return edit;
}

QLabel* Label(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// Paired by position with the first PaletteColorCount entries of PenColors, so the order here must
// follow that table. FillColorCombo stops at the shorter of the two, so a colour without a name
// here would get no item.
const QStringList PaletteNames = {"Black",     "Red",      "Green",     "Blue",    "Yellow", "Magenta",
                                  "Cyan",      "White",    "DeepPink",  "Brown",   "Orange", "LightGreen",
                                  "LightBlue", "Lavender", "LightGray", "DarkGray"};

// A page with a grid whose last row and column take the spare room.
QGridLayout* PageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setVerticalSpacing(4);
    return grid;
}

// A dimensioned part: the gap between part and extension lines, the extension lines' overshoot,
// the arrows and the text above the dimension line, as the lengths of the dimension page set them.
QPixmap DimensionSketch(const QFont& font) {
    // A fixed picture: its coordinates are constants and do not follow the values typed on the
    // page. The part spans x 30 to 140 with its top at y 110; the extension lines end at 104,
    // leaving a gap of 6, and rise to 32, which is 12 beyond the dimension line at 44.
    QPixmap sketch(170, 150);
    sketch.fill(Qt::white);
    QPainter p(&sketch);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(30, 110, 110, 28), QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::black);
    p.drawRect(QRect(30, 110, 110, 28));
    p.setPen(QColor(0x00, 0x80, 0x00));
    p.drawLine(30, 104, 30, 32);
    p.drawLine(140, 104, 140, 32);
    p.drawLine(30, 44, 140, 44);
    p.setBrush(QColor(0x00, 0x80, 0x00));
    p.drawPolygon(QPolygon({QPoint(30, 44), QPoint(42, 40), QPoint(42, 48)}));
    p.drawPolygon(QPolygon({QPoint(140, 44), QPoint(128, 40), QPoint(128, 48)}));
    QFont text = font;
    text.setBold(false);
    p.setFont(text);
    p.setPen(Qt::black);
    p.drawText(QRect(30, 20, 110, 20), Qt::AlignHCenter | Qt::AlignBottom, "123.12");
    return sketch;
}

// Call it after the last row is in place: rowCount() is then the index of the first unused row,
// and that empty row takes the spare height. The columns argument is the index of the column to
// stretch, not a width.
void EndGrid(QGridLayout* grid, int columns) {
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(columns, 1);
}

} // namespace

void TConfigDlg::BuildViewTab() {
    // Created without a parent because addTab hands it to the tab widget. Tabs appear in the order
    // in which the Build methods run.
    ViewTab = new QWidget;
    PageControl1->addTab(ViewTab, Msg(0x501));
    QGridLayout* g = PageGrid(ViewTab);
    int row = 0;
    // The two helpers share row by reference, so the order of the calls below is the order on the
    // page. The edit comes in as a reference to the member pointer, which lets the helper fill it
    // in.
    auto numberRow = [&](int labelId, QLineEdit*& edit, const QString& note) {
        g->addWidget(Label(Msg(labelId), ViewTab), row, 0);
        edit = NewNumberEdit(ViewTab);
        g->addWidget(edit, row, 1);
        g->addWidget(Label(note, ViewTab), row, 2, 1, 2);
        ++row;
    };
    auto check = [&](int id) {
        auto* box = new QCheckBox(Msg(id), ViewTab);
        g->addWidget(box, row++, 0, 1, 2);
        return box;
    };
    numberRow(0x502, GridEdit, Msg(0x503));
    // The point size sits beside the four switches.
    PointSizeRadio = new TRadioGroup(Msg(0x513), 3, {"S", "M", "L"}, ViewTab);
    // Does not advance row: the group starts beside the first switch and spans four rows, one for
    // each check call below. With one number row above, these are rows 1 to 4. The switches fill
    // columns 0 and 1 only, which keeps columns 2 and 3 free for the group.
    g->addWidget(PointSizeRadio, row, 2, 4, 2, Qt::AlignLeft | Qt::AlignVCenter);
    ShowGridCheck = check(0x504);
    ShowHintCheck = check(0x505);
    ShowPaperSizeCheck = check(0x506);
    MaxMainWindowCheck = check(0x507);

    g->addWidget(Label(Msg(0x508), ViewTab), row, 0);
    LangCombo = new QComboBox(ViewTab);
    LangCombo->setEditable(true);
    LangCombo->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(LangCombo, row++, 1, 1, 2);

    numberRow(0x509, ZoomFacEdit, Msg(0x510));
    numberRow(0x511, ScrollFacEdit, Msg(0x512));

    g->addWidget(Label(Msg(0x514), ViewTab), row, 0);
    FontCombo = new TFontNameComboBox(ViewTab);
    FontCombo->SetExclusiveFilters(FontFilter(fnfFixedPitch));
    FontCombo->SetTextFontFace(true);
    FontCombo->setMaxVisibleItems(24);
    g->addWidget(FontCombo, row++, 1, 1, 2);

    numberRow(0x515, FontFacEdit, "0.5-1.5");
    EndGrid(g, 3);
}

void TConfigDlg::BuildColorTab() {
    ColorTab = new QWidget;
    PageControl1->addTab(ColorTab, Msg(0x520));
    auto* page = new QVBoxLayout(ColorTab);
    page->setContentsMargins(10, 6, 10, 4);
    page->setSpacing(2);

    auto* colors = new QGridLayout;
    colors->setSpacing(3);
    auto colorButton = [&](int id, int index) {
        auto* button = new TColorButton(Msg(id), ColorTab);
        button->setFixedHeight(22);
        // One slot serves all nine buttons and learns from its argument which was clicked. The
        // pointer is captured by value because the local variable is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, button] { ScreenColorButtonClick(button); });
        colors->addWidget(button, index / 3, index % 3);
        return button;
    };
    ScreenColorButton = colorButton(0x521, 0);
    TempColorButton = colorButton(0x522, 1);
    GridColorButton = colorButton(0x523, 2);
    TitleColorButton = colorButton(0x524, 3);
    TrapColorButton = colorButton(0x525, 4);
    HitColorButton = colorButton(0x526, 5);
    XorColorButton = colorButton(0x527, 6);
    BackPageColorButton = colorButton(0x528, 7);
    SeekColorButton = colorButton(0x529, 8);
    BlackColorButton = new QPushButton(Msg(0x52A), ColorTab);
    InitColorButton = new QPushButton(Msg(0x52C), ColorTab);
    BlackColorButton->setFixedHeight(24);
    InitColorButton->setFixedHeight(24);
    connect(BlackColorButton, &QPushButton::clicked, this, &TConfigDlg::BlackColorButtonClick);
    connect(InitColorButton, &QPushButton::clicked, this, &TConfigDlg::InitColorButtonClick);
    colors->addWidget(BlackColorButton, 3, 0);
    colors->addWidget(InitColorButton, 3, 1);
    page->addLayout(colors);

    // A view of the leading palette part of PenColors, not a copy. The combos below are filled
    // from it, so item index and palette index agree in the three combos of the group box.
    const std::span<const Color> palette(PenColors.data(), PaletteColorCount);
    auto* autoColors = new QGroupBox(Msg(0x530), ColorTab);
    auto* a = new QGridLayout(autoColors);
    a->setContentsMargins(8, 2, 8, 4);
    a->setVerticalSpacing(2);
    auto paletteCombo = [&](int labelId, int row, int column) {
        a->addWidget(Label(Msg(labelId), autoColors), row, column);
        auto* combo = new QComboBox(autoColors);
        FillColorCombo(*combo, palette, PaletteNames);
        a->addWidget(combo, row, column + 1);
        return combo;
    };
    AutoPenLineCombo = paletteCombo(0x531, 0, 0);
    a->addWidget(Label(Msg(0x532), autoColors), 0, 2, 1, 2);
    AutoPenDimCombo = paletteCombo(0x533, 1, 0);
    AutoPenTextCombo = paletteCombo(0x534, 1, 2);
    a->setColumnStretch(4, 1);
    page->addWidget(autoColors);

    auto* symbol = new QHBoxLayout;
    symbol->addWidget(Label(Msg(0x535), ColorTab));
    SymbolColorCombo = new QComboBox(ColorTab);
    QPixmap original(24, 16);
    original.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the pixmap is no longer being
    // painted when the icon is made from it.
    QPainter(&original).drawRect(0, 0, 23, 15);
    // This extra first item shifts the palette by one in this combo: Red is item 1 in the combos
    // above but item 2 here. Code that converts between item index and palette colour must allow
    // for it.
    SymbolColorCombo->addItem(QIcon(original), "Original");
    FillColorCombo(*SymbolColorCombo, palette, PaletteNames);
    symbol->addWidget(SymbolColorCombo);
    symbol->addStretch(1);
    page->addLayout(symbol);

    BlackConvertCheck = new QCheckBox(Msg(0x536), ColorTab);
    WhiteConvertCheck = new QCheckBox(Msg(0x537), ColorTab);
    page->addWidget(BlackConvertCheck);
    page->addWidget(WhiteConvertCheck);
    for (int id : {0x538, 0x539, 0x53A}) {
        QLabel* note = Label(Msg(id), ColorTab);
        note->setWordWrap(true);
        page->addWidget(note);
    }
    page->addStretch(1);
}

void TConfigDlg::BuildSystemTab() {
    SystemTab = new QWidget;
    PageControl1->addTab(SystemTab, Msg(0x540));
    QGridLayout* g = PageGrid(SystemTab);
    // The choice is held as an item index, not as the number shown: 200 is index 2. Inserting or
    // reordering items would change what a given index means.
    AutoSaveRadio = new TRadioGroup(Msg(0x541), 2, {"50", "100", "200", "500", "1000"}, SystemTab);
    PaperSizeRadio = new TRadioGroup(Msg(0x542), 2, {"A3", "A4"}, SystemTab);
    PaperDirectionRadio = new TRadioGroup(Msg(0x543), 2, {Msg(0x544), Msg(0x545)}, SystemTab);
    g->addWidget(AutoSaveRadio, 0, 0);
    g->addWidget(PaperSizeRadio, 1, 0);
    g->addWidget(PaperDirectionRadio, 2, 0);

    // A plain box with check boxes, so several can be on at once, unlike in the radio groups
    // beside it. It spans the three rows those groups occupy.
    auto* autoPoint = new QGroupBox(Msg(0x546), SystemTab);
    autoPoint->setObjectName("AutoPointRadio");
    auto* snaps = new QVBoxLayout(autoPoint);
    snaps->setSpacing(2);
    auto snap = [&](int id) {
        auto* box = new QCheckBox(Msg(id), autoPoint);
        snaps->addWidget(box);
        return box;
    };
    VertPointCheck = snap(0x254);
    CrossPointCheck = snap(0x255);
    SidePointCheck = snap(0x256);
    PolePointCheck = snap(0x257);
    CenterPointCheck = snap(0x258);
    OnPointCheck = snap(0x259);
    snaps->addStretch(1);
    g->addWidget(autoPoint, 0, 1, 3, 1);

    SetQx7Button = new QPushButton(Msg(0x547), SystemTab);
    SetDxfButton = new QPushButton(Msg(0x548), SystemTab);
    connect(SetQx7Button, &QPushButton::clicked, this, &TConfigDlg::SetQx7ButtonClick);
    connect(SetDxfButton, &QPushButton::clicked, this, &TConfigDlg::SetDxfButtonClick);
    g->addWidget(SetQx7Button, 3, 0, 1, 2);
    g->addWidget(SetDxfButton, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
}

void TConfigDlg::BuildPrintTab() {
    PrintTab = new QWidget;
    PageControl1->addTab(PrintTab, Msg(0x550));
    QGridLayout* g = PageGrid(PrintTab);
    const QStringList factors = {"1.0", "2.0", "3.0", "4.0", "5.0"};
    PrintWidthFacRadio = new TRadioGroup(Msg(0x551), 5, factors, PrintTab);
    PrintDimWidthFacRadio = new TRadioGroup(Msg(0x552), 5, factors, PrintTab);
    g->addWidget(PrintWidthFacRadio, 0, 0, 1, 4);
    g->addWidget(PrintDimWidthFacRadio, 1, 0, 1, 4);
    // Rows 0 and 1 belong to the two radio groups, so the row numbers passed in start at 2. The
    // note gives the unit as tenths of a millimetre: 25 reads as 2.5 mm.
    auto moveRow = [&](int row, int labelId) {
        g->addWidget(Label(Msg(labelId), PrintTab), row, 0);
        QLineEdit* edit = NewNumberEdit(PrintTab);
        g->addWidget(edit, row, 1);
        g->addWidget(Label("* 0.1mm", PrintTab), row, 2);
        return edit;
    };
    PrintMoveXEdit = moveRow(2, 0x553);
    PrintMoveYEdit = moveRow(3, 0x554);
    ColorPrintCheck = new QCheckBox(Msg(0x555), PrintTab);
    g->addWidget(ColorPrintCheck, 4, 0, 1, 4);
    EndGrid(g, 3);
}

void TConfigDlg::BuildLineTypeTab() {
    TabSheet11 = new QWidget;
    const int index = PageControl1->addTab(TabSheet11, QString());
    // Only the tab is hidden. The page stays in the tab widget with its edits alive, and it still
    // counts in the page indexes, so the pages added later keep indexes that include it.
    PageControl1->setTabVisible(index, false);
    QGridLayout* g = PageGrid(TabSheet11);
    // Takes the addresses of the member pointers so that it can set them, since a row has two or
    // three edits. Each edit holds at most four characters, and Qt cuts longer text set by code to
    // that length too.
    auto dashRow = [&](int row, const QString& name, std::initializer_list<QLineEdit**> edits) {
        g->addWidget(Label(name, TabSheet11), row, 0);
        int column = 1;
        for (QLineEdit** edit : edits) {
            *edit = NewNumberEdit(TabSheet11);
            (*edit)->setMaxLength(4);
            g->addWidget(*edit, row, column++);
        }
    };
    dashRow(0, "破線", {&Dash1Edit, &Dash2Edit});
    dashRow(1, "点線", {&Dot1Edit, &Dot2Edit});
    dashRow(2, "1点鎖線", {&DashDot1Edit, &DashDot2Edit, &DashDot3Edit});
    dashRow(3, "2点鎖線", {&DashDotDot1Edit, &DashDotDot2Edit, &DashDotDot3Edit});
    dashRow(4, "3点鎖線", {&DashDotDotDot1Edit, &DashDotDotDot2Edit, &DashDotDotDot3Edit});
    EndGrid(g, 4);
}

void TConfigDlg::BuildFolderTab() {
    FoldaTab = new QWidget;
    PageControl1->addTab(FoldaTab, Msg(0x560));
    QGridLayout* g = PageGrid(FoldaTab);
    int row = 0;
    // The handler is a pointer to a member function, so each row's button leads to its own method.
    // A folder row is wired here completely; no connect is needed after the call.
    auto folderRow = [&](int labelId, void (TConfigDlg::*handler)()) {
        g->addWidget(Label(Msg(labelId), FoldaTab), row, 0);
        auto* edit = new TButtonedEdit(FoldaTab);
        connect(edit, &TButtonedEdit::ButtonClick, this, handler);
        g->addWidget(edit, row++, 1);
        return edit;
    };
    LV1FolderEdit = folderRow(0x561, &TConfigDlg::LV1FolderEditButtonClick);
    DxfFolderEdit = folderRow(0x562, &TConfigDlg::DxfFolderEditButtonClick);
    SymbolFolderEdit = folderRow(0x563, &TConfigDlg::SymbolFolderEditButtonClick);
    TitleFolderEdit = folderRow(0x564, &TConfigDlg::TitleFolderEditButtonClick);
    NcFolderEdit = folderRow(0x565, &TConfigDlg::NcFolderEditButtonClick);
    g->setRowStretch(row, 1);
}

void TConfigDlg::BuildDimTab() {
    DimTab = new QWidget;
    PageControl1->addTab(DimTab, Msg(0x570));
    QGridLayout* g = PageGrid(DimTab);
    int row = 0;
    auto lengthRow = [&](int labelId) {
        g->addWidget(Label(Msg(labelId), DimTab), row, 0);
        QLineEdit* edit = NewNumberEdit(DimTab);
        g->addWidget(edit, row++, 1);
        return edit;
    };
    ArrowLenEdit = lengthRow(0x571);
    ArrowWidthEdit = lengthRow(0x572);
    DimOutLenEdit = lengthRow(0x573);
    DimOverLenEdit = lengthRow(0x574);
    DimSpaceEdit = lengthRow(0x575);
    DimTextShiftEdit = lengthRow(0x576);
    DimDotDiaEdit = lengthRow(0x577);
    auto* image1 = new QLabel(DimTab);
    image1->setObjectName("Image1");
    image1->setPixmap(DimensionSketch(font()));
    image1->setFrameShape(QFrame::Box);
    // At this point row is 7, the number of length rows so far, so the picture spans exactly
    // those. It has to be added after the last lengthRow call and before row moves on.
    g->addWidget(image1, 0, 2, row, 1, Qt::AlignCenter);
    // The item index equals the number of decimals: index 0 shows 123 and index 4 shows 123.1234.
    DimExpRadio = new TRadioGroup(Msg(0x578), 5, {"123", "123.1", "123.12", "123.123", "123.1234"}, DimTab);
    g->addWidget(DimExpRadio, row++, 0, 1, 3);
    DimSetCenterCheck = new QCheckBox(Msg(0x579), DimTab);
    g->addWidget(DimSetCenterCheck, row++, 0, 1, 3);
    EndGrid(g, 3);
}

void TConfigDlg::BuildTextTab() {
    TextTab = new QWidget;
    PageControl1->addTab(TextTab, Msg(0x580));
    auto* page = new QVBoxLayout(TextTab);
    page->setContentsMargins(10, 8, 10, 8);
    QuickTextEdit = new TLineNumberEdit(TextTab);
    page->addWidget(QuickTextEdit, 1);
    TextAnglQueryCheck = new QCheckBox(Msg(0x581), TextTab);
    page->addWidget(TextAnglQueryCheck);
}

void TConfigDlg::BuildConvertTab() {
    ConvertTab = new QWidget;
    PageControl1->addTab(ConvertTab, Msg(0x590));
    auto* page = new QVBoxLayout(ConvertTab);
    page->setContentsMargins(10, 8, 10, 8);
    auto* dxf = new QGroupBox(" DXF ", ConvertTab);
    auto* g = new QGridLayout(dxf);
    ReadLayerOpenCheck = new QCheckBox(Msg(0x591), dxf);
    DxfWriteTitleCheck = new QCheckBox(Msg(0x592), dxf);
    g->addWidget(ReadLayerOpenCheck, 0, 0, 1, 4);
    g->addWidget(DxfWriteTitleCheck, 1, 0, 1, 4);
    g->addWidget(Label(Msg(0x593), dxf), 2, 0);
    DxfTextFactorEdit = NewNumberEdit(dxf);
    g->addWidget(DxfTextFactorEdit, 2, 1);
    g->addWidget(Label("0.1-10", dxf), 2, 2);
    g->setColumnStretch(3, 1);
    page->addWidget(dxf);
    page->addStretch(1);
}

void TConfigDlg::BuildButtons() {
    WorningLabel = new QLabel(Msg(0x51F), this);
    WorningLabel->setWordWrap(true);
    // The label and the buttons sit on the dialog itself at fixed pixel positions, outside any
    // layout. The space from y 364 to 400 must stay clear of the tab widget, and these controls do
    // not move by themselves when the dialog is resized or a text gets longer.
    WorningLabel->setGeometry(9, 364, 330, 36);
    OkButton = new QPushButton("OK", this);
    OkButton->setGeometry(348, 370, 75, 25);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setGeometry(434, 370, 75, 25);
    // Enter outside a button and Escape both cancel; OK acts only when clicked or focused.
    CancelButton->setDefault(true);
    // OK runs its own handler rather than accept, because it can refuse the entries and keep the
    // dialog open.
    connect(OkButton, &QPushButton::clicked, this, &TConfigDlg::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
