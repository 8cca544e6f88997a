/*
 * Builds the CAM side panel, fits its width to the page shown, and carries its values between the
 * widgets and the settings file. BuildCamPanel creates the MILL, TOOLS and SETTING pages and keeps
 * their widgets in form fields that the other methods use without null checks, so it has to run
 * first. ReadWindowSettings then fills the widgets from the file, and WriteWindowSettings puts
 * them back in one batch under the same keys. The wanted width is held in toolPanelWidth_;
 * FitToolPanel may show the panel wider while the tool table is open, but the held width is the
 * one saved.
 */
#include "app/CommaText.h"
#include "app/ComponentTag.h"
#include "app/NumericEdit.h"
#include "app/SettingTextDelegate.h"
#include "app/StringGrid.h"
#include "app/ToolBar.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "core/ConfigSettings.h"
#include "core/FontNames.h"
#include "core/Inifileex.h"
#include "core/Program.h"
#include "core/TypedNumberFields.h"
#include "core/UnheldCharacters.h"
#include "engine/CommandCodes.h"
#include "files/MRUfiles.h"
#include "platform/Codec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Row 0 holds the headings, so the tools are rows 1 to 100, and those row numbers are also their
// keys in the TOOLS section.
constexpr int ToolRows = 101;
constexpr int ToolColumns = 9;
// The design widths of the tool table's columns: number, name, diameter, speed, compensation number,
// plunge feed, feed, depth step, step-over. A column is widened to its texts up to this many times its
// design width, which keeps the drawing view beside the table.
constexpr int ToolColumnWidths[ToolColumns] = {25, 70, 30, 40, 35, 35, 35, 35, 35};
constexpr int ToolNameColumn = 1;
constexpr int ToolColumnMostWidened = 4;
constexpr int DefaultToolPanelWidth = 242;
// Stands in for a stored tolerance that does not parse or is above 0.001. Writing it out takes
// five decimals, which is what PocketTolEdit is made with.
constexpr double DefaultPocketTol = 5e-05;

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// Hands back the edit with its own type, so that creating, naming and assigning to a field fit in
// one expression.
template <class Edit> Edit* Named(Edit* edit, const char* name) {
    edit->setObjectName(name);
    return edit;
}

QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const QString& text) {
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(name);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// The page in a scroll area, so that its height does not hold the window to a minimum.
QScrollArea* Scrolling(QWidget* page) {
    // The scroll area takes ownership of the page, and the tab widget in turn takes the scroll
    // area, which is why it gets no parent here.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    return scroll;
}

// The counterpart of MemoLines: the lines are joined without a line break after the last one, so
// reading the memo back gives the same lines.
void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << Codec::ToQString(line);
    memo->setPlainText(texts.join(u'\n'));
}

double ReadFloat(const IniFile& ini, std::string_view section, std::string_view key, double def) {
    double value = def;
    // A text that does not parse gives def, whatever the parser may have left in value.
    return ParseSettingDouble(ini.ReadString(section, key, ""), value) ? value : def;
}

bool WriteFloat(IniFile& ini, std::string_view section, std::string_view key, double value) {
    return ini.WriteString(section, key, SettingDoubleText(value));
}

// The edit's value cut to a whole number, towards zero.
int Truncated(double value) {
    // 2.9 gives 2 and -2.9 gives -2. Values beyond the range of int are held to its ends before
    // the cast, because converting such a double to int is undefined.
    const double t = std::trunc(value);
    if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(t);
}

} // namespace

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is returned as no lines
    // at all. Blank lines inside or at the end of a text are kept: "M30", a line break and nothing
    // more gives two lines, the second empty.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(u'\n')) lines.push_back(Codec::FromQString(line));
    return lines;
}

// Creates the widgets only. ConnectCamHandlers connects them and ReadWindowSettings fills them, so
// both need this to have run. ToolPanel has no parent yet; whoever places it in the window gives
// it one.
void TMainForm::BuildCamPanel() {
    ToolPanel = new QWidget;
    ToolPanel->setObjectName("ToolPanel");
    auto* panelColumn = new QVBoxLayout(ToolPanel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    MillTab = new QTabWidget(ToolPanel);
    MillTab->setObjectName("MillTab");
    panelColumn->addWidget(MillTab);

    // The MILL page.
    auto* mill = new QWidget;
    auto* millColumn = new QVBoxLayout(mill);
    millColumn->setContentsMargins(2, 2, 2, 2);
    millColumn->setSpacing(2);
    MillToolBar = new QToolBar(mill);
    MillToolBar->setObjectName("MillToolBar");
    MillToolBar->setIconSize(QSize(20, 20));
    // The one name serves both as the object name and as the key of the button's image, so
    // renaming a button here also changes which image is looked up.
    auto named = [](QWidget* parent, const char* name, bool checkable = false) {
        return NewToolButton(parent, name, ButtonImages::Named(name), checkable);
    };
    OrignButton = named(MillToolBar, "OrignButton", true);
    SetTag(OrignButton, ccMachOrigin);
    FinePathButton = named(MillToolBar, "FinePathButton", true);
    MillStopButton = named(MillToolBar, "MillStopButton");
    ProcDelButton = named(MillToolBar, "ProcDelButton");
    OilPopupMenu = new QMenu(this);
    OilPopupMenu->setObjectName("OilPopupMenu");
    // OilM08ItemClick copies the text and tag of the chosen entry to OilButton, and SyncCamPanel
    // reads them from the button, not from the menu.
    for (auto [caption, tag] : {std::pair{"Non", 0}, {"M07", 7}, {"M08", 8}})
        SetTag(OilPopupMenu->addAction(caption), tag);
    OilButton = NewTextButton(MillToolBar, "OilButton", QStringLiteral("M08"));
    // The starting tag has to match the starting text "M08", since SyncCamPanel passes on both.
    SetTag(OilButton, 8);
    OilButton->setMenu(OilPopupMenu);
    OilButton->setPopupMode(QToolButton::InstantPopup);
    for (QToolButton* b : {OrignButton, FinePathButton, MillStopButton, ProcDelButton, OilButton})
        MillToolBar->addWidget(b);
    millColumn->addWidget(MillToolBar);

    Panel1 = new QWidget(mill);
    Panel1->setObjectName("Panel1");
    CaeToolBar = new TToolBar(Panel1);
    CaeToolBar->setObjectName("CaeToolBar");
    // The panel is as high as the rows its tool bar wraps into at the panel's width, whatever changes it.
    auto* panelRows = new QVBoxLayout(Panel1);
    panelRows->setContentsMargins(0, 0, 0, 0);
    panelRows->addWidget(CaeToolBar);
    CyclePopupMenu = new QMenu(this);
    CyclePopupMenu->setObjectName("CyclePopupMenu");
    // "G81E" carries tag 0, which keeps it apart from "G81" with tag 81. G73Click copies the
    // chosen text and tag to CyclelButton, where SyncCamPanel takes the tag.
    for (auto [caption, tag] : {std::pair{"G81E", 0}, {"G73", 73}, {"G81", 81}, {"G83", 83}, {"G84", 84}})
        SetTag(CyclePopupMenu->addAction(caption), tag);
    CyclelButton = NewTextButton(CaeToolBar, "CyclelButton", QStringLiteral("G81"));
    SetTag(CyclelButton, 81);
    CyclelButton->setMenu(CyclePopupMenu);
    CyclelButton->setPopupMode(QToolButton::InstantPopup);
    CaeToolBar->AddButton(CyclelButton);
    // Pairs the form field with the button's name and command code; 0 marks a button that starts
    // no command by tag. The codes have to agree with the tests made when the parameters are
    // accepted: LastHoleCommand is 45119, or 0xB03F, so 0xB010 to 0xB030 count as holes and 0xB040
    // upwards as milling, and IsPocket lists 0xB080, 0xB090 and 0xB100.
    const std::pair<QToolButton * TMainForm::*, std::pair<const char*, int>> kinds[] = {
        {&TMainForm::HoleButton, {"HoleButton", 0xB010}},
        {&TMainForm::AutoHoleButton, {"AutoHoleButton", 0xB020}},
        {&TMainForm::AutoHoleAreaButton, {"AutoHoleAreaButton", 0xB030}},
        {&TMainForm::AutoHoleAreaCanButton, {"AutoHoleAreaCanButton", 0}},
        {&TMainForm::ConterButton, {"ConterButton", 0xB040}},
        {&TMainForm::OpenConterButton, {"OpenConterButton", 0xB050}},
        {&TMainForm::LineCutButton, {"LineCutButton", 0xB060}},
        {&TMainForm::MouseMillButton, {"MouseMillButton", 0xB070}},
        {&TMainForm::PockButton, {"PockButton", 0xB080}},
        {&TMainForm::ZigzagButton, {"ZigzagButton", 0xB090}},
        {&TMainForm::IslandButton, {"IslandButton", 0xB100}},
        {&TMainForm::MountButton, {"MountButton", 0xB110}},
        {&TMainForm::OpenMountButton, {"OpenMountButton", 0xB120}},
        {&TMainForm::ConterOffsetButton, {"ConterOffsetButton", 0xB140}},
        {&TMainForm::OpenConterOffsetButton, {"OpenConterOffsetButton", 0xB150}},
        {&TMainForm::InsCodeButton, {"InsCodeButton", 0}},
    };
    for (const auto& [member, entry] : kinds) {
        // Only a button with a command code stays down when clicked and gets a tag.
        // AutoHoleAreaCanButton and InsCodeButton act once through their own click handlers.
        const bool command = entry.second != 0;
        QToolButton* button = named(CaeToolBar, entry.first, command);
        if (command) SetTag(button, entry.second);
        this->*member = button;
        CaeToolBar->AddButton(button);
    }
    // The options, one button of each group down.
    auto group = [this](std::initializer_list<std::pair<QToolButton * TMainForm::*, const char*>> buttons,
                        const QStringList& texts = {}) {
        CaeToolBar->AddSeparator();
        // A QButtonGroup is exclusive by default, so pressing one button releases the others. It
        // is owned by the form and needs no field.
        auto* exclusive = new QButtonGroup(this);
        int i = 0;
        for (const auto& [member, name] : buttons) {
            QToolButton* button = texts.isEmpty()
                                      ? NewToolButton(CaeToolBar, name, ButtonImages::Named(name), true)
                                      : NewTextButton(CaeToolBar, name, texts[i], true);
            // The index moves on only here, after the text above was taken with it. For G41 and
            // G42, i is 0 for the first, which gets "G41" and starts down, and 1 for the second,
            // which gets "G42" and starts up.
            button->setChecked(i++ == 0);
            exclusive->addButton(button);
            this->*member = button;
            CaeToolBar->AddButton(button);
        }
    };
    // SyncCamPanel reads only the first two of these, so MillArcInOutButton being down shows there
    // as both of them being false. In the two groups below, likewise, only the first button is
    // read.
    group({{&TMainForm::MillLineInButton, "MillLineInButton"},
           {&TMainForm::MillArcInButton, "MillArcInButton"},
           {&TMainForm::MillArcInOutButton, "MillArcInOutButton"}});
    group({{&TMainForm::ToLeftButton, "ToLeftButton"}, {&TMainForm::ToRightButton, "ToRightButton"}});
    group({{&TMainForm::G41Button, "G41Button"}, {&TMainForm::G42Button, "G42Button"}}, {"G41", "G42"});
    millColumn->addWidget(Panel1);

    // The machining parameters, accepted with the panel's OK button.
    NclParmPanel = new QFrame(mill);
    NclParmPanel->setObjectName("NclParmPanel");
    // The object made above is a QFrame, but the field's type does not offer setFrameStyle, hence
    // the cast.
    static_cast<QFrame*>(NclParmPanel)->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* grid = new QGridLayout(NclParmPanel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(1);
    int row = 0;
    auto param = [&](QLabel* TMainForm::*label, const char* labelName, const QString& caption,
                     QLineEdit* edit) {
        // The label has to be a direct child of the panel: the check behind the OK button looks at
        // direct children only and reaches the edits through their buddies.
        QLabel* l = NewLabel(NclParmPanel, labelName, caption);
        // The caption names its edit where the panel's check refuses what the edit holds.
        l->setBuddy(edit);
        // The caption "D" has no field of its own and passes null.
        if (label) this->*label = l;
        grid->addWidget(l, row, 0);
        edit->setParent(NclParmPanel);
        grid->addWidget(edit, row++, 1);
    };
    // S and D take no decimals and are also stored as whole numbers; the lengths here take three.
    auto number = [](const char* name, int decimals) { return Named(new TNumericEdit(decimals), name); };
    param(&TMainForm::DiameterLabel, "DiameterLabel", QStringLiteral("工具径"),
          EditDiameter = number("EditDiameter", 3));
    param(&TMainForm::RotateLabel, "RotateLabel", QStringLiteral("回転数"), EditS = number("EditS", 0));
    param(&TMainForm::ZshelterLabel, "ZshelterLabel", QStringLiteral("Z待避位置"),
          EditIZ = number("EditIZ", 3));
    param(&TMainForm::ApproachLabel, "ApproachLabel", QStringLiteral("アプローチ位置"),
          EditR = number("EditR", 3));
    param(&TMainForm::StartZLabel, "StartZLabel", QStringLiteral("開始Z"), EditBZ = number("EditBZ", 3));
    param(&TMainForm::EndZLabel, "EndZLabel", QStringLiteral("終了Z (深さ)"), EditEZ = number("EditEZ", 3));
    param(&TMainForm::StepLabel, "StepLabel", QStringLiteral("ステップ量 (Q)"), EditQ = number("EditQ", 3));
    param(&TMainForm::FinishingAllowanceLabel, "FinishingAllowanceLabel", QStringLiteral("仕上げ代"),
          EditFA = number("EditFA", 3));
    param(&TMainForm::XYFeedLabe, "XYFeedLabe", QStringLiteral("XY送り速度"),
          EditF = Named(new QLineEdit, "EditF"));
    param(&TMainForm::IncisionLabel, "IncisionLabel", QStringLiteral("XY切り込み量"),
          EditXY = number("EditXY", 3));
    param(&TMainForm::ZFeedLabe, "ZFeedLabe", QStringLiteral("Z送り速度"),
          EditZF = Named(new QLineEdit, "EditZF"));
    param(&TMainForm::ApproachFeedLabel, "ApproachFeedLabel", QStringLiteral("アプローチ速度 (0=G00)"),
          EditAZF = Named(new QLineEdit, "EditAZF"));
    param(nullptr, "DLabel", QStringLiteral("D"), EditD = number("EditD", 0));
    // The feeds are plain line edits because their text, not a double, goes on to CamPanel and
    // into the settings file. Whether the text is a number in range is checked by
    // SetCamButtonClick.
    for (QLineEdit* text : {EditF, EditZF, EditAZF}) {
        text->setAlignment(Qt::AlignRight);
        // A feed is written after "F" as it stands: what an input method commits is made ASCII here.
        text->setValidator(new TTypedNumberValidator(QStringLiteral(".*"), text));
    }
    SetCamButton = NewTextButton(NclParmPanel, "SetCamButton", QStringLiteral("OK"));
    SetCamButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SetCamButton->setAutoRaise(false);
    SetCamButton->setMinimumWidth(80);
    grid->addWidget(SetCamButton, row, 0, 1, 2, Qt::AlignRight);
    // The panel starts off. A milling button turns it on through PrepareKind, the EnableParamPanel
    // hook can do so too, and accepting the values with OK turns it off again, together with the
    // OK button inside it.
    NclParmPanel->setEnabled(false);
    millColumn->addWidget(NclParmPanel);

    MillGrid = new QTableWidget(1, 2, mill);
    MillGrid->setObjectName("MillGrid");
    MillGrid->horizontalHeader()->hide();
    MillGrid->verticalHeader()->hide();
    MillGrid->setColumnWidth(0, 34);
    MillGrid->setColumnWidth(1, 168);
    // The names take the room the panel has, on one line, and one too long for it is cut in the
    // middle, so that the depth at its end stays in view.
    MillGrid->horizontalHeader()->setStretchLastSection(true);
    MillGrid->setWordWrap(false);
    MillGrid->setTextElideMode(Qt::ElideMiddle);
    MillGrid->verticalHeader()->setDefaultSectionSize(18);
    MillGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MillGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MillGrid->setMinimumHeight(80);
    // The stretch factor gives the stage list the height the other rows of the page leave over.
    millColumn->addWidget(MillGrid, 1);

    // Both sketches are kept in fields, since PrepareKind swaps them in MillInfoImage according to
    // the kind of machining.
    MillImage = ButtonImages::MillSketch();
    DrillImage = ButtonImages::DrillSketch();
    MillInfoImage = new QLabel(mill);
    MillInfoImage->setObjectName("MillInfoImage");
    MillInfoImage->setPixmap(MillImage);
    MillInfoImage->setAlignment(Qt::AlignCenter);
    millColumn->addWidget(MillInfoImage);
    // This has to stay the first tab: ToolsGridMouseDown goes back to it by index 0 after copying
    // a tool into the parameters.
    MillTab->addTab(Scrolling(mill), QStringLiteral("  MILL  "));

    // The TOOLS page: the tool table, its heading row and its numbering column set when shown.
    ToolsGrid = new TStringGrid(ToolRows, ToolColumns);
    ToolsGrid->setObjectName("ToolsGrid");
    // The table's own headers are hidden because row 0 and column 0 are ordinary cells that act as
    // headings.
    ToolsGrid->horizontalHeader()->hide();
    ToolsGrid->verticalHeader()->hide();
    ToolsGrid->verticalHeader()->setDefaultSectionSize(18);
    ToolsGrid->setWordWrap(false);
    QFont gridFont(ScreenFontFamily(QStringLiteral("ＭＳ ゴシック")));
    gridFont.setPixelSize(13);
    gridFont.setBold(true);
    ToolsGrid->setFont(gridFont);
    const QBrush fixedBrush = ToolsGrid->palette().button();
    for (int r = 0; r < ToolRows; ++r) {
        for (int c = 0; c < ToolColumns; ++c) {
            auto* item = new QTableWidgetItem;
            const bool fixed = r == 0 || c == 0;
            if (fixed) {
                // Enabled but neither selectable nor editable. The enabled flag has to stay: a
                // press on a disabled cell is not reported, and pressing the number in column 0 is
                // how ToolsGridMouseDown loads a tool.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixedBrush);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignRight | Qt::AlignVCenter);
            }
            // Every cell gets an item, blank or not, because the code that reads and writes the
            // table calls item(r, c)->text() without a null check. The table owns the items.
            ToolsGrid->setItem(r, c, item);
        }
    }
    // The view does not take ownership of a delegate, so the grid is made its parent.
    ToolsGrid->setItemDelegateForColumn(ToolNameColumn, new TSettingTextDelegate(ToolsGrid));
    MillTab->addTab(ToolsGrid, QStringLiteral("TOOLS"));

    // Comes last because the page is added to MillTab, which must exist, and becomes the third
    // tab.
    BuildCamSettingsPage();
}

void TMainForm::BuildCamSettingsPage() {
    auto* page = new QWidget;
    auto* form = new QGridLayout(page);
    form->setContentsMargins(4, 4, 4, 4);
    int row = 0;
    // Adds a caption and, in the row below, the memo, both across the two columns, so one call
    // uses two rows. The text given is a starting value that ReadWindowSettings replaces.
    auto memo = [&](QPlainTextEdit* TMainForm::*member, const char* name, const QString& caption,
                    const QString& text) {
        form->addWidget(new QLabel(caption, page), row++, 0, 1, 2);
        QPlainTextEdit* edit = NewMemo(page, name, text);
        edit->setMinimumHeight(48);
        this->*member = edit;
        form->addWidget(edit, row++, 0, 1, 2);
    };
    memo(&TMainForm::Header, "Header", QStringLiteral("ヘッダー"), QStringLiteral("%"));
    memo(&TMainForm::ToolHeader, "ToolHeader", QStringLiteral("工具ヘッダー"), QStringLiteral("M01"));
    memo(&TMainForm::ToolFooter, "ToolFooter", QStringLiteral("工具フッター"), QStringLiteral("M09"));
    memo(&TMainForm::Footer, "Footer", QStringLiteral("フッター"), QStringLiteral("M30\n%"));

    NcFloatLabel = NewLabel(page, "NcFloatLabel", QStringLiteral("小数点以下桁数"));
    FloatPoint = Named(new TTypedSpinBox(page), "FloatPoint");
    // The range comes before the value, as a spin box holds any value set later to it.
    FloatPoint->setRange(0, 4);
    FloatPoint->setValue(3);
    form->addWidget(NcFloatLabel, row, 0);
    form->addWidget(FloatPoint, row++, 1);
    NcRoutCheck = Named(new QCheckBox(QStringLiteral("円弧補間R出力"), page), "NcRoutCheck");
    NcRoutCheck->setChecked(true);
    form->addWidget(NcRoutCheck, row++, 0, 1, 2);
    ExtLabel = NewLabel(page, "ExtLabel", QStringLiteral("拡張子"));
    ExtEdit = Named(new QLineEdit(QStringLiteral("NC"), page), "ExtEdit");
    form->addWidget(ExtLabel, row, 0);
    form->addWidget(ExtEdit, row++, 1);
    PocketTolLabel = NewLabel(page, "PocketTolLabel", QStringLiteral("ポケット演算精度"));
    PocketTolEdit = Named(new TNumericEdit(5, page), "PocketTolEdit");
    form->addWidget(PocketTolLabel, row, 0);
    form->addWidget(PocketTolEdit, row++, 1);
    HelicalModeCheck = Named(new QCheckBox(QStringLiteral("ヘリカル切込み"), page), "HelicalModeCheck");
    form->addWidget(HelicalModeCheck, row++, 0, 1, 2);
    HelicalFacLabel = NewLabel(page, "HelicalFacLabel", QStringLiteral("ヘリカル係数"));
    HelicalFacEdit = Named(new TNumericEdit(3, page), "HelicalFacEdit");
    form->addWidget(HelicalFacLabel, row, 0);
    form->addWidget(HelicalFacEdit, row++, 1);
    // The empty row after the last one takes the spare height and keeps the fields together at the
    // top.
    form->setRowStretch(row, 1);
    MillTab->addTab(Scrolling(page), QStringLiteral("SETTING"));
}

void TMainForm::SetToolPanelWidth(int width) {
    // Kept apart from the width really shown, so that the panel can return to it when the tool
    // table is left.
    toolPanelWidth_ = width;
    FitToolPanel();
}

void TMainForm::FitToolColumn(int column) {
    const int designed = ToolColumnWidths[column];
    // The column first takes the width of its texts, which is then held between its design width
    // and four times that. For the diameter column, designed at 30, a text width of 12 gives 30,
    // 52 stays 52, and 150 gives 120.
    ToolsGrid->resizeColumnToContents(column);
    ToolsGrid->setColumnWidth(
        column, std::clamp(ToolsGrid->columnWidth(column), designed, ToolColumnMostWidened * designed));
}

void TMainForm::FitToolPanel() {
    // Stays 0 unless the TOOLS page is shown. The tab widget's minimum also counts pages that are
    // hidden, so without the reset the table would keep the panel wide on the other pages.
    int tableWidth = 0;
    if (MillTab->currentWidget() == ToolsGrid) {
        tableWidth = 2 * ToolsGrid->frameWidth() + ToolsGrid->verticalScrollBar()->sizeHint().width();
        // With the columns at their design widths this adds 340 to the frame and the scroll bar,
        // which is already more than the default panel width of 242.
        for (int c = 0; c < ToolColumns; ++c) tableWidth += ToolsGrid->columnWidth(c);
    }
    ToolsGrid->setMinimumWidth(tableWidth);
    // The splitter holds the panel to the new minimum at once, not after the next layout pass.
    MillTab->updateGeometry();
    // Read only after the table's minimum was set above, since that minimum is part of this hint.
    const int width = std::max(toolPanelWidth_, MillTab->minimumSizeHint().width());
    // The view beside the panel gets the rest, but at least 1: a size of 0 would collapse it. With
    // a splitter 200 wide and a panel of 242 the difference is -42, and 1 is passed.
    CAMSplitter->setSizes({width, std::max(1, CAMSplitter->width() - width)});
}

// Fills the widgets from the settings file, with a default for a value that is not there. Once
// ConnectCamHandlers has run, the edits changed here also bring CamPanel up to date through their
// change signals.
void TMainForm::ReadWindowSettings(bool settingsFileExisted) {
    const TIniFileEx ini(Program::IniFileName);
    int width = ini.ReadInteger("CONFIG", "ToolPanelWidth", DefaultToolPanelWidth);
    // A stored width of 5 or less would leave practically no panel to see, so the default is used
    // instead.
    if (width <= 5) width = DefaultToolPanelWidth;
    SetToolPanelWidth(width);
    CrossCursorButton->setChecked(ini.ReadBool("CONFIG", "ShowCrossCursor", false));

    EditDiameter->SetValue(ReadFloat(ini, "CAM", "Diameter", 10.0));
    // S and D are read as whole numbers because WriteWindowSettings stores them cut to whole
    // numbers.
    EditS->SetValue(ini.ReadInteger("CAM", "S", 1000));
    EditD->SetValue(ini.ReadInteger("CAM", "D", 1));
    EditF->setText(Codec::ToQString(ini.ReadString("CAM", "F", "100")));
    EditZF->setText(Codec::ToQString(ini.ReadString("CAM", "ZF", "100")));
    EditAZF->setText(Codec::ToQString(ini.ReadString("CAM", "AZF", "0")));
    EditIZ->SetValue(ReadFloat(ini, "CAM", "IZ", 50.0));
    EditR->SetValue(ReadFloat(ini, "CAM", "R", 5.0));
    EditBZ->SetValue(ReadFloat(ini, "CAM", "BZ", 0));
    EditEZ->SetValue(ReadFloat(ini, "CAM", "EZ", 0));
    EditQ->SetValue(ReadFloat(ini, "CAM", "Q", 0));
    EditXY->SetValue(ReadFloat(ini, "CAM", "XY", 0));
    EditFA->SetValue(ReadFloat(ini, "CAM", "FA", 0));
    SetMemoLines(Header, ini.ReadStrings("CAM", "Header"));
    SetMemoLines(ToolHeader, ini.ReadStrings("CAM", "ToolHeader"));
    SetMemoLines(ToolFooter, ini.ReadStrings("CAM", "ToolFooter"));
    SetMemoLines(Footer, ini.ReadStrings("CAM", "Footer"));
    // A stored number outside 0 to 4 is held to that range by the spin box: 7 becomes 4.
    FloatPoint->setValue(ini.ReadInteger("CAM", "FloatPoint", 3));
    NcRoutCheck->setChecked(ini.ReadBool("CAM", "Rout", true));
    ExtEdit->setText(Codec::ToQString(ini.ReadString("CAM", "Ext", "NC")));
    double pocketTol = ReadFloat(ini, "CAM", "PocketTol", DefaultPocketTol);
    // 0.01 is replaced by 0.00005, while 0.001 itself is kept. Only the upper end is limited here;
    // SetCamButtonClick refuses a tolerance of 0 or less when a pocket is accepted.
    if (pocketTol > 0.001) pocketTol = DefaultPocketTol;
    PocketTolEdit->SetValue(pocketTol);
    HelicalModeCheck->setChecked(ini.ReadBool("CAM", "HelicalMode", false));
    HelicalFacEdit->SetValue(ReadFloat(ini, "CAM", "HelicalFac", 1.0));
    {
        // The columns are fitted once the table is filled, not for every cell.
        const QSignalBlocker filling(ToolsGrid);
        // A row's cells are one comma text under the row number as key. value(c) gives an empty
        // string past the end of the list, so a short or missing row blanks the remaining cells
        // rather than keeping old text.
        for (int r = 1; r < ToolRows; ++r) {
            const QStringList cells =
                FromCommaText(Codec::ToQString(ini.ReadString("TOOLS", std::to_string(r), "")));
            for (int c = 0; c < ToolColumns; ++c) ToolsGrid->item(r, c)->setText(cells.value(c));
        }

        // Headings and row numbers; the row number also over what the file held in its place.
        const char* headings[ToolColumns] = {"", "Name", "DM", "S", "D", "zF", "F", "Q", "W"};
        for (int c = 0; c < ToolColumns; ++c)
            ToolsGrid->item(0, c)->setText(QString::fromLatin1(headings[c]));
        for (int r = 1; r < ToolRows; ++r) ToolsGrid->item(r, 0)->setText(QString::number(r));
    }
    // ToolsGridCellChanged did not run while the signals were blocked, so the columns still have
    // to be fitted.
    for (int c = 0; c < ToolColumns; ++c) FitToolColumn(c);
    // ReadStrings is given no default, so without a file the memos need their starting texts set
    // here. With a file, a memo the user left empty stays empty.
    if (!settingsFileExisted) {
        Header->setPlainText(QStringLiteral("%"));
        ToolHeader->setPlainText(QStringLiteral("M01"));
        ToolFooter->setPlainText(QStringLiteral("M05"));
        Footer->setPlainText(QStringLiteral("M30\n%"));
    }
}

// Gathers the typed texts that WriteWindowSettings stores and returns the characters the settings
// cannot hold; empty means there are none. A text field added to the writing has to be added here
// too. The number edits are left out because they are stored as numbers, not as typed.
QString TMainForm::UnheldWindowSettings() const {
    QString texts = EditF->text() + EditZF->text() + EditAZF->text() + ExtEdit->text();
    for (const QPlainTextEdit* memo : {Header, ToolHeader, ToolFooter, Footer}) texts += memo->toPlainText();
    for (int r = 1; r < ToolRows; ++r)
        for (int c = 0; c < ToolColumns; ++c) texts += ToolsGrid->item(r, c)->text();
    return UnheldInSettings(texts, false);
}

// Returns true once the batch is committed. On false, reason tells the two cases apart: cleared
// when characters stopped the saving before the file was touched, otherwise the failure of the
// write.
bool TMainForm::WriteWindowSettings(std::error_code& reason) {
    // The file would hold "?" in place of those characters.
    if (!UnheldWindowSettings().isEmpty()) {
        reason.clear();
        return false;
    }
    TIniFileEx ini(Program::IniFileName);
    // The results of the single writes below are not looked at; CommitBatch gives the outcome for
    // the whole batch.
    ini.BeginBatch();
    // The wanted width, not the one on screen, which the tool table may have widened.
    ini.WriteInteger("CONFIG", "ToolPanelWidth", toolPanelWidth_);
    ini.WriteBool("CONFIG", "ShowCrossCursor", CrossCursorButton->isChecked());
    // An edit that says no number at the end leaves the value stored before.
    auto writeNumber = [&ini](std::string_view key, const TNumericEdit* edit) {
        if (const std::optional<double> value = edit->Number()) WriteFloat(ini, "CAM", key, *value);
    };
    auto writeWhole = [&ini](std::string_view key, const TNumericEdit* edit) {
        // ReadWindowSettings reads these keys as integers, so 1200.7 is stored as 1200.
        if (const std::optional<double> value = edit->Number())
            ini.WriteInteger("CAM", key, Truncated(*value));
    };
    writeNumber("Diameter", EditDiameter);
    writeWhole("S", EditS);
    writeWhole("D", EditD);
    // The feeds are stored as the text in the edit, even when it is no number, and come back the
    // same way.
    ini.WriteString("CAM", "F", Codec::FromQString(EditF->text()));
    ini.WriteString("CAM", "ZF", Codec::FromQString(EditZF->text()));
    ini.WriteString("CAM", "AZF", Codec::FromQString(EditAZF->text()));
    writeNumber("IZ", EditIZ);
    writeNumber("R", EditR);
    writeNumber("BZ", EditBZ);
    writeNumber("EZ", EditEZ);
    writeNumber("Q", EditQ);
    writeNumber("XY", EditXY);
    writeNumber("FA", EditFA);
    ini.WriteStrings("CAM", "Header", MemoLines(Header));
    ini.WriteStrings("CAM", "ToolHeader", MemoLines(ToolHeader));
    ini.WriteStrings("CAM", "ToolFooter", MemoLines(ToolFooter));
    ini.WriteStrings("CAM", "Footer", MemoLines(Footer));
    ini.WriteInteger("CAM", "FloatPoint", FloatPoint->value());
    ini.WriteBool("CAM", "Rout", NcRoutCheck->isChecked());
    ini.WriteString("CAM", "Ext", Codec::FromQString(ExtEdit->text()));
    writeNumber("PocketTol", PocketTolEdit);
    ini.WriteBool("CAM", "HelicalMode", HelicalModeCheck->isChecked());
    writeNumber("HelicalFac", HelicalFacEdit);
    // Row 0 is left out because the headings are set anew on reading. Column 0 is written although
    // its number is replaced then, because it keeps the other cells at their places in the list:
    // the name stays second.
    for (int r = 1; r < ToolRows; ++r) {
        QStringList cells;
        for (int c = 0; c < ToolColumns; ++c) cells << ToolsGrid->item(r, c)->text();
        ini.WriteString("TOOLS", std::to_string(r), Codec::FromQString(ToCommaText(cells)));
    }
    // The recent files go through the same ini object, so this has to come before the commit.
    MRUFiles->SaveToIni(ini, "FileHistory");
    if (ini.CommitBatch()) return true;
    reason = ini.WriteFailure();
    return false;
}
