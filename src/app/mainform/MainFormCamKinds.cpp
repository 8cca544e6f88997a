#include "app/ComponentTag.h"
#include "app/NumericEdit.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "cam/CamPanel.h"
#include "cam/program/CamStages.h"
#include "core/Program.h"
#include "core/TypedNumber.h"
#include "core/UnheldCharacters.h"
#include "core/UserMessages.h"
#include "engine/CommandCodes.h"
#include "engine/CommandTable.h"
#include "engine/DrawForm.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <optional>

namespace {

// Commands above the three hole commands mill.
constexpr int LastHoleCommand = 45119;

bool IsPocket(int command) {
    return command == 0xB080 || command == 0xB090 || command == 0xB100;
}

// The number a feed text stands for; false when it is none.
bool FeedValue(const QLineEdit* edit, double& value) {
    return ReadTypedNumber(edit->text(), value);
}

// A feed as the NC words take it: the number's text in ASCII, as typed.
std::string FeedText(const QLineEdit* edit) {
    return TypedNumberText(edit->text().trimmed());
}

// The value shown, or the last one when the edit says no number: the check before a stage refuses
// such an edit, so the machining never takes it.
void TakeNumber(const TNumericEdit* edit, double& value) {
    if (const std::optional<double> number = edit->Number()) value = *number;
}

double NumberOr0(const TNumericEdit* edit) {
    return edit->Number().value_or(0);
}

// The first number edit of the panel in use whose text is no number, with the caption beside it.
const QLabel* CaptionOfEditWithoutNumber(const QWidget* panel) {
    for (const QLabel* caption : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const auto* edit = qobject_cast<const TNumericEdit*>(caption->buddy());
        if (edit && edit->isEnabledTo(panel) && !edit->Number()) return caption;
    }
    return nullptr;
}

// A tool cell of a single blank leaves its parameter as it is; the full-width blank an input method
// types is that blank too.
bool IsToolCellKept(const QString& cell) {
    return TypedNumberChars(cell) == u" ";
}

// A tool cell as the table keeps it and the panel takes it: the one blank, or the number in ASCII
// without blanks around it.
QString ToolCellText(const QString& cell) {
    return IsToolCellKept(cell) ? QStringLiteral(" ") : TypedNumberChars(cell).trimmed();
}

} // namespace

void TMainForm::ConnectCamHandlers() {
    for (QToolButton* b : {HoleButton, AutoHoleButton})
        connect(b, &QToolButton::clicked, this, [this, b] { HoleButtonClick(b); });
    for (QToolButton* b : {ConterButton, OpenConterButton, LineCutButton, MouseMillButton, ConterOffsetButton,
                           OpenConterOffsetButton})
        connect(b, &QToolButton::clicked, this, [this, b] { ConterButtonClick(b); });
    for (QToolButton* b : {PockButton, ZigzagButton, IslandButton})
        connect(b, &QToolButton::clicked, this, [this, b] { PockButtonClick(b); });
    for (QToolButton* b : {MountButton, OpenMountButton})
        connect(b, &QToolButton::clicked, this, [this, b] { MountButtonClick(b); });
    connect(SetCamButton, &QToolButton::clicked, this, &TMainForm::SetCamButtonClick);
    connect(AutoHoleAreaCanButton, &QToolButton::clicked, this, &TMainForm::AutoHoleAreaCanButtonClick);
    connect(CyclePopupMenu, &QMenu::triggered, this, &TMainForm::G73Click);
    connect(OilPopupMenu, &QMenu::triggered, this, &TMainForm::OilM08ItemClick);
    connect(FinePathButton, &QToolButton::clicked, this, &TMainForm::FinePathButtonClick);
    connect(ToolsGrid, &QTableWidget::cellPressed, this, &TMainForm::ToolsGridMouseDown);
    connect(ToolsGrid, &QTableWidget::cellChanged, this, &TMainForm::ToolsGridCellChanged);
    connect(MillTab, &QTabWidget::currentChanged, this, &TMainForm::FitToolPanel);
    connect(InsCodeButton, &QToolButton::clicked, this, &TMainForm::InsCodeButtonClick);
    connect(MillStopButton, &QToolButton::clicked, this, &TMainForm::MillStopButtonClick);
    connect(ProcDelButton, &QToolButton::clicked, this, &TMainForm::ProcDelButtonClick);

    // The selected tool row in the colour of the tool table.
    QPalette colours = ToolsGrid->palette();
    colours.setColor(QPalette::Highlight, QColor(0xE6, 0xE5, 0xFA));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    ToolsGrid->setPalette(colours);

    // The machining layer reads the panel's values of the moment, and shows its stage list here.
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(EditDiameter), static_cast<QLineEdit*>(EditS), EditF, EditZF, EditAZF,
          static_cast<QLineEdit*>(EditIZ), static_cast<QLineEdit*>(EditR), static_cast<QLineEdit*>(EditBZ),
          static_cast<QLineEdit*>(EditEZ), static_cast<QLineEdit*>(EditQ), static_cast<QLineEdit*>(EditFA),
          static_cast<QLineEdit*>(EditD), static_cast<QLineEdit*>(EditXY),
          static_cast<QLineEdit*>(PocketTolEdit), static_cast<QLineEdit*>(HelicalFacEdit)})
        connect(edit, &QLineEdit::textChanged, this, &TMainForm::SyncCamPanel);
    for (QToolButton* option : {MillLineInButton, MillArcInButton, ToLeftButton, G41Button})
        connect(option, &QToolButton::toggled, this, &TMainForm::SyncCamPanel);
    for (QPlainTextEdit* memo : {ToolHeader, ToolFooter})
        connect(memo, &QPlainTextEdit::textChanged, this, &TMainForm::SyncCamPanel);
    connect(FloatPoint, &QSpinBox::valueChanged, this, &TMainForm::SyncCamPanel);
    connect(NcRoutCheck, &QCheckBox::toggled, this, &TMainForm::SyncCamPanel);
    connect(HelicalModeCheck, &QCheckBox::toggled, this, &TMainForm::SyncCamPanel);
    SyncCamPanel();
    StageRowsChanged = [this] { ShowStageRows(); };
    EnableParamPanel = [this](bool on) { NclParmPanel->setEnabled(on); };
    ShowPocketTol = [this](double tolerance) { PocketTolEdit->SetValue(tolerance); };
    connect(this, &QObject::destroyed, [] {
        StageRowsChanged = nullptr;
        EnableParamPanel = nullptr;
        ShowPocketTol = nullptr;
    });
    ConnectStageList();
}

void TMainForm::SyncCamPanel() {
    CamPanel.FloatPoint = FloatPoint->value();
    CamPanel.EditF = FeedText(EditF);
    CamPanel.EditZF = FeedText(EditZF);
    CamPanel.EditAZF = FeedText(EditAZF);
    CamPanel.NcRoutCheck = NcRoutCheck->isChecked();
    TakeNumber(EditDiameter, CamPanel.EditDiameter);
    TakeNumber(EditS, CamPanel.EditS);
    TakeNumber(EditIZ, CamPanel.EditIZ);
    TakeNumber(EditR, CamPanel.EditR);
    TakeNumber(EditBZ, CamPanel.EditBZ);
    TakeNumber(EditEZ, CamPanel.EditEZ);
    TakeNumber(EditQ, CamPanel.EditQ);
    CamPanel.OilTag = ::Tag(OilButton);
    CamPanel.OilCaption = Codec::FromQString(OilButton->text());
    CamPanel.ToolHeader = MemoLines(ToolHeader);
    CamPanel.ToolFooter = MemoLines(ToolFooter);
    CamPanel.FinePathButton = FinePathButton->isChecked();
    TakeNumber(EditFA, CamPanel.EditFA);
    TakeNumber(EditD, CamPanel.EditD);
    CamPanel.ToLeftButton = ToLeftButton->isChecked();
    CamPanel.G41Button = G41Button->isChecked();
    CamPanel.MillLineInButton = MillLineInButton->isChecked();
    CamPanel.MillArcInButton = MillArcInButton->isChecked();
    CamPanel.CycleTag = ::Tag(CyclelButton);
    TakeNumber(EditXY, CamPanel.EditXY);
    TakeNumber(PocketTolEdit, CamPanel.PocketTolEdit);
    CamPanel.HelicalModeCheck = HelicalModeCheck->isChecked();
    TakeNumber(HelicalFacEdit, CamPanel.HelicalFacEdit);
}

namespace {

struct KindEdits {
    bool panel, drill, feed, startZ, stepOver, allowance, endZ;
};

// The edits a machining kind uses are on, the others off; the sketch shows milling or drilling. A
// command that is not part of the program yet only beeps.
void PrepareKind(TMainForm& form, QToolButton* sender, const KindEdits& k) {
    if (!FindCommandStep(::Tag(sender))) return form.CommandButtonClick(sender);
    if (k.panel) form.NclParmPanel->setEnabled(true);
    form.MillInfoImage->setPixmap(k.drill ? form.DrillImage : form.MillImage);
    form.EditF->setEnabled(k.feed);
    form.EditBZ->setEnabled(k.startZ);
    form.EditXY->setEnabled(k.stepOver);
    form.EditFA->setEnabled(k.allowance);
    form.EditEZ->setEnabled(k.endZ);
    form.AcCommandExecute(sender);
}

} // namespace

void TMainForm::HoleButtonClick(QToolButton* sender) {
    PrepareKind(*this, sender, {false, true, false, false, false, false, true});
}

void TMainForm::ConterButtonClick(QToolButton* sender) {
    const bool allowance = sender == ConterButton || sender == OpenConterButton;
    PrepareKind(*this, sender, {true, false, true, true, false, allowance, true});
}

void TMainForm::PockButtonClick(QToolButton* sender) {
    PrepareKind(*this, sender, {true, false, true, true, true, true, true});
}

void TMainForm::MountButtonClick(QToolButton* sender) {
    PrepareKind(*this, sender, {true, false, true, false, true, false, false});
}

void TMainForm::SetCamButtonClick() {
    // An empty edit, or one that says no number, is never taken as 0: a depth or retract height of 0
    // would cut at the top of the part.
    if (const QLabel* caption = CaptionOfEditWithoutNumber(NclParmPanel)) {
        const auto* edit = static_cast<const QLineEdit*>(caption->buddy());
        return ShowOpError(Program::LangText(0xBF10) + u'\n' + caption->text() + u'「' + edit->text() +
                           u'」');
    }
    // The tool's codes go into every stage as CP932, where a character it lacks would become "?".
    if (RefuseCharacters(0x0054, Codec::Unconvertible(ToolHeader->toPlainText() + ToolFooter->toPlainText())))
        return;
    const bool milling = CommandCode > LastHoleCommand;
    const bool pocket = IsPocket(CommandCode);
    const double diameter = NumberOr0(EditDiameter);
    const double r = NumberOr0(EditR), iz = NumberOr0(EditIZ), bz = NumberOr0(EditBZ), ez = NumberOr0(EditEZ);
    const double xy = NumberOr0(EditXY), fa = NumberOr0(EditFA);
    double feed = 0, plungeFeed = 0, approachFeed = 0;
    // A feed that is no number fails its check like one out of range; so do the texts that only the
    // generators would convert, before any stage is opened.
    const std::pair<bool, int> checks[] = {
        {diameter > 0 && diameter <= 300, 0xBF00},
        {NumberOr0(EditS) > 0, 0xBF01},
        {!milling || (FeedValue(EditF, feed) && feed > 0), 0xBF02},
        {FeedValue(EditZF, plungeFeed) && plungeFeed > 0, 0xBF03},
        {milling || r >= ez, 0xBF04},
        {!milling || iz >= bz, 0xBF05},
        {!milling || ez <= bz, 0xBF06},
        {NumberOr0(EditQ) > 0, 0xBF07},
        {!pocket || (xy > 0 && xy < diameter), 0xBF08},
        {!pocket || (fa >= 0 && fa < diameter), 0xBF09},
        {FeedValue(EditAZF, approachFeed) && approachFeed >= 0, 0xBF0A},
        {!pocket || PocketTolEdit->Number().value_or(0) > 0, 0xBF0B},
        {!pocket || HelicalFacEdit->Number(), 0xBF0C},
    };
    for (const auto& [passed, message] : checks)
        if (!passed) return ShowOpErrorMsg(message);
    NclParmPanel->setEnabled(false);
    SyncCamPanel();
    DrawForm->CommandEvent(evParams);
}

void TMainForm::AutoHoleAreaCanButtonClick() {
    if (Ui().MessageBox(Program::LangText(0xB03B), Program::MsgCaption, MsgButtons::YesNo,
                        MsgIcon::Information) != MsgResult::Yes)
        return;
    HoleArea = {};
    DrawForm->Refresh(false);
}

void TMainForm::G73Click(QAction* item) {
    CyclelButton->setText(item->text());
    SetTag(CyclelButton, ::Tag(item));
    SyncCamPanel();
}

void TMainForm::OilM08ItemClick(QAction* item) {
    OilButton->setText(item->text());
    SetTag(OilButton, ::Tag(item));
    SyncCamPanel();
}

void TMainForm::FinePathButtonClick() {
    CamPanel.FinePathButton = FinePathButton->isChecked();
    DrawForm->Refresh(true);
}

void TMainForm::ToolsGridMouseDown(int row, int column) {
    if (row == 0) return Ui().Beep();
    if (column != 0) return;
    TNumericEdit* const numbers[] = {EditDiameter, EditS, EditD, nullptr, nullptr, EditQ, EditXY};
    QLineEdit* const texts[] = {nullptr, nullptr, nullptr, EditZF, EditF, nullptr, nullptr};
    // Every cell is read before any is copied, so that the panel never holds half of one tool and half
    // of another.
    std::optional<double> values[7];
    bool filled = false;
    for (int c = 1; c < ToolsGrid->columnCount(); ++c)
        filled = filled || !ToolsGrid->item(row, c)->text().isEmpty();
    for (int c = 2; c < ToolsGrid->columnCount(); ++c) {
        const QString cell = ToolsGrid->item(row, c)->text();
        if (IsToolCellKept(cell)) continue;
        double value = 0;
        if (!ReadTypedNumber(cell, value)) {
            if (!filled) return Ui().Beep();
            return ShowOpError(Program::LangText(0xBF11) + u'\n' + ToolsGrid->item(row, 0)->text() +
                               Program::LangText(0xBF12) + u' ' + ToolsGrid->item(0, c)->text() + u'「' +
                               cell + u'」');
        }
        values[c - 2] = value;
    }
    for (int c = 2; c < ToolsGrid->columnCount(); ++c) {
        if (!values[c - 2]) continue;
        if (QLineEdit* text = texts[c - 2])
            text->setText(ToolCellText(ToolsGrid->item(row, c)->text()));
        else
            numbers[c - 2]->SetValue(*values[c - 2]);
    }
    MillTab->setCurrentIndex(0);
}

void TMainForm::ToolsGridCellChanged(int row, int column) {
    // A number typed in full width is kept as the ASCII number it reads as.
    if (row > 0 && column >= 2) {
        QTableWidgetItem* item = ToolsGrid->item(row, column);
        double value;
        if (IsToolCellKept(item->text()) || ReadTypedNumber(item->text(), value)) {
            const QString text = ToolCellText(item->text());
            if (text != item->text()) item->setText(text);
        }
    }
    FitToolColumn(column);
    FitToolPanel();
}
