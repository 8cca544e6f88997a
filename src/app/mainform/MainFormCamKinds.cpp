#include "app/ComponentTag.h"
#include "app/NumericEdit.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "cam/CamPanel.h"
#include "cam/program/CamStages.h"
#include "core/ConfigSettings.h"
#include "core/Helpers.h"
#include "core/Program.h"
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

namespace {

// Commands above the three hole commands mill.
constexpr int LastHoleCommand = 45119;

bool IsPocket(int command) {
    return command == 0xB080 || command == 0xB090 || command == 0xB100;
}

// The number a feed text stands for; false when it is none.
bool FeedValue(const QLineEdit* edit, double& value) {
    return ParseDecimal(Codec::FromQString(edit->text()), value);
}

bool NumberText(const QLineEdit* edit) {
    double value;
    return ParseSettingDouble(edit->text().toStdString(), value);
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
    connect(ToolsGrid, &QTableWidget::cellChanged, this, [this](int, int column) {
        FitToolColumn(column);
        FitToolPanel();
    });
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
    CamPanel.EditF = Codec::FromQString(EditF->text());
    CamPanel.EditZF = Codec::FromQString(EditZF->text());
    CamPanel.EditAZF = Codec::FromQString(EditAZF->text());
    CamPanel.NcRoutCheck = NcRoutCheck->isChecked();
    CamPanel.EditDiameter = EditDiameter->Value();
    CamPanel.EditS = EditS->Value();
    CamPanel.EditIZ = EditIZ->Value();
    CamPanel.EditR = EditR->Value();
    CamPanel.EditBZ = EditBZ->Value();
    CamPanel.EditEZ = EditEZ->Value();
    CamPanel.EditQ = EditQ->Value();
    CamPanel.OilTag = ::Tag(OilButton);
    CamPanel.OilCaption = Codec::FromQString(OilButton->text());
    CamPanel.ToolHeader = MemoLines(ToolHeader);
    CamPanel.ToolFooter = MemoLines(ToolFooter);
    CamPanel.FinePathButton = FinePathButton->isChecked();
    CamPanel.EditFA = EditFA->Value();
    CamPanel.EditD = EditD->Value();
    CamPanel.ToLeftButton = ToLeftButton->isChecked();
    CamPanel.G41Button = G41Button->isChecked();
    CamPanel.MillLineInButton = MillLineInButton->isChecked();
    CamPanel.MillArcInButton = MillArcInButton->isChecked();
    CamPanel.CycleTag = ::Tag(CyclelButton);
    CamPanel.EditXY = EditXY->Value();
    CamPanel.PocketTolEdit = PocketTolEdit->Value();
    CamPanel.HelicalModeCheck = HelicalModeCheck->isChecked();
    CamPanel.HelicalFacEdit = HelicalFacEdit->Value();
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
    const bool milling = CommandCode > LastHoleCommand;
    const bool pocket = IsPocket(CommandCode);
    const double diameter = EditDiameter->Value();
    double feed = 0, plungeFeed = 0, approachFeed = 0;
    // A feed that is no number fails its check like one out of range; so do the texts that only the
    // generators would convert, before any stage is opened.
    const std::pair<bool, int> checks[] = {
        {diameter > 0 && diameter <= 300, 0xBF00},
        {EditS->Value() > 0, 0xBF01},
        {!milling || (FeedValue(EditF, feed) && feed > 0), 0xBF02},
        {FeedValue(EditZF, plungeFeed) && plungeFeed > 0, 0xBF03},
        {milling || EditR->Value() >= EditEZ->Value(), 0xBF04},
        {!milling || EditIZ->Value() >= EditBZ->Value(), 0xBF05},
        {!milling || EditEZ->Value() <= EditBZ->Value(), 0xBF06},
        {EditQ->Value() > 0, 0xBF07},
        {!pocket || (EditXY->Value() > 0 && EditXY->Value() < diameter), 0xBF08},
        {!pocket || (EditFA->Value() >= 0 && EditFA->Value() < diameter), 0xBF09},
        {FeedValue(EditAZF, approachFeed) && approachFeed >= 0, 0xBF0A},
        {!pocket || (NumberText(PocketTolEdit) && PocketTolEdit->Value() > 0), 0xBF0B},
        {!pocket || NumberText(HelicalFacEdit), 0xBF0C},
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
    for (int c = 2; c <= 8; ++c) {
        const QString cell = ToolsGrid->item(row, c)->text();
        if (cell == QStringLiteral(" ")) continue;
        if (QLineEdit* text = texts[c - 2]) {
            text->setText(cell);
            continue;
        }
        double value = 0;
        if (!ParseDecimal(Codec::FromQString(cell), value)) return Ui().Beep();
        numbers[c - 2]->SetValue(value);
    }
    MillTab->setCurrentIndex(0);
}
