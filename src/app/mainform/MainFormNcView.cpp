/*
 * Connects the NC view, the program editor and their buttons to the main window. NcForm calls back
 * through its Hooks to read the program and settings and to report position, progress and the next
 * block; replay actions and view tabs go the other way, into NcForm. FormShow calls ConnectNcView,
 * which installs the hooks before it connects the controls that start a replay. Editor commands go
 * to NcCommands, NcSearch or straight to SynEdit.
 */
#include "app/ComponentTag.h"
#include "app/NcEditorSearch.h"
#include "app/NumericEdit.h"
#include "app/TabControl.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/NcProgramCommands.h"
#include "cam/CamPanel.h"
#include "nc/NcTyping.h"
#include "nc/Ncview.h"
#include "platform/Codec.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

// Format 'g' with 15 significant digits drops trailing zeros, so x = 12.5 reads "X12.5"; very
// small values switch to exponent form, 0.00001 giving "1e-05".
void TMainForm::ShowNcPosition(double x, double y, double z) {
    for (auto [label, axis, value] : {std::tuple{LabelX, 'X', x}, {LabelY, 'Y', y}, {LabelZ, 'Z', z}})
        label->setText(QLatin1Char(axis) + QString::number(value, 'g', 15));
}

void TMainForm::ConnectNcView() {
    // Read at each call, so an edit in the field counts at once. When the field yields no number,
    // the value in CamPanel is used.
    NcForm->Hooks.RetractHeight = [this] { return EditIZ->Number().value_or(CamPanel.EditIZ); };
    NcForm->Hooks.ProgramText = [this] { return Codec::FromQString(SynEdit->text()); };
    NcForm->Hooks.ProgramExtension = [this] { return ExtEdit->text(); };
    NcForm->Hooks.ShowNextBlock = [this](int line) {
        SynEdit->setFocus();
        SynEdit->setCursorPosition(line - 1, 0);
    };
    NcForm->Hooks.StartProgress = [this](int maximum) { ProgressBar->setRange(0, maximum); };
    NcForm->Hooks.ShowProgress = [this](int position) { ProgressBar->setValue(position); };
    NcForm->Hooks.ShowPosition = [this](const NcPoint& at) { ShowNcPosition(at.x, at.y, at.z); };
    // Code 0 asks for the state of NcM00Button, and any other code for that of NcM01Button.
    NcForm->Hooks.StopsAt = [this](int code) { return (code == 0 ? NcM00Button : NcM01Button)->isChecked(); };
    connect(SynEdit, &QsciScintilla::textChanged, NcForm, &TNcForm::ProgramChanged);
    TypeNcCodeAsAControlReadsIt(*SynEdit);
    connect(HomeButton, &QToolButton::clicked, this, [] {
        NcForm->ResetView();
        NcForm->RedrawAll();
    });
    connect(ViewTab->TabBar(), &QTabBar::currentChanged, this, [this](int index) {
        // When the view refuses the change, the tab bar has already moved, so it is set back to
        // the tab the view still shows. The blocker keeps that correction from arriving here as
        // another change.
        if (NcForm->ViewTabChange(index)) return;
        const QSignalBlocker quiet(ViewTab->TabBar());
        ViewTab->TabBar()->setCurrentIndex(NcForm->ViewTabIndex);
    });

    // The replay: the four actions work on the VIEW tab only, where the NC tool bar shows.
    auto onViewTab = [this] { return MainTab->currentIndex() == 2; };
    connect(AcViewSingle, &QAction::triggered, this, [this, onViewTab] {
        if (!onViewTab()) return;
        SynEdit->setFocus();
        NcForm->StepBlock();
    });
    connect(AcViewRun, &QAction::triggered, this, [this, onViewTab] {
        if (!onViewTab()) return;
        SynEdit->setFocus();
        NcForm->RunProgram();
        // The click has already pressed the button down. If no run is active once RunProgram
        // returns, it is released so that it does not show a replay that is not going on.
        if (!NcForm->Running()) NcRunButton->setChecked(false);
    });
    connect(AcViewPause, &QAction::triggered, this, [onViewTab] {
        if (onViewTab()) NcForm->PauseRun();
    });
    connect(AcViewStop, &QAction::triggered, this, [onViewTab] {
        if (onViewTab()) NcForm->StopRun();
    });
    // isVisibleTo asks whether the tool bar would show inside this window, so the answer does not
    // depend on the window itself being on the screen yet.
    auto enableReplay = [this] {
        for (QAction* action : {AcViewSingle, AcViewRun, AcViewPause, AcViewStop})
            action->setEnabled(ToolBarNC->isVisibleTo(this));
    };
    connect(ToolBarNC, &QToolBar::visibilityChanged, this, enableReplay);
    // The signal comes only with a change of visibility, so the starting state is set by hand.
    enableReplay();
    for (QToolButton* speed : {LoButton, MidButton, HiButton})
        connect(speed, &QToolButton::clicked, this, [speed] { NcForm->Delay = ::Tag(speed); });

    // The editor's own commands.
    NcCommands = std::make_unique<NcProgramCommands>(*this);
    NcSearch = std::make_unique<NcEditorSearch>(*SynEdit, this);
    // The lambdas below keep these plain pointers, while the NcCommands and NcSearch members own
    // the objects. Replacing either object later would leave its buttons calling a deleted one.
    NcProgramCommands* commands = NcCommands.get();
    NcEditorSearch* search = NcSearch.get();
    connect(NcNewButton, &QToolButton::clicked, this, [commands] { commands->NcNewButtonClick(); });
    connect(NcOpenButton, &QToolButton::clicked, this, [commands] { commands->NcOpenButtonClick(); });
    connect(NcSaveButton, &QToolButton::clicked, this, [commands] { commands->NcSaveButtonClick(); });
    connect(NcSaveAsButton, &QToolButton::clicked, this, [commands] { commands->NcSaveAsButtonClick(); });
    connect(SeqnNoButton, &QToolButton::clicked, this, [commands] { commands->SeqnNoButtonClick(); });
    connect(NcPrintButton, &QToolButton::clicked, this, [commands] { commands->NcPrintButtonClick(); });
    connect(NcFindButton, &QToolButton::clicked, this, [search] { search->NcFindButtonClick(); });
    connect(NcNextButton, &QToolButton::clicked, this, [search] { search->NcNextButtonClick(); });
    connect(NcReplaceButton, &QToolButton::clicked, this, [search] { search->NcReplaceButtonClick(); });
    connect(NcUndoButton, &QToolButton::clicked, SynEdit, &QsciScintilla::undo);
    connect(NcRedoButton, &QToolButton::clicked, SynEdit, &QsciScintilla::redo);
    connect(EditCutItem, &QAction::triggered, SynEdit, &QsciScintilla::cut);
    connect(EditCopyItem, &QAction::triggered, SynEdit, &QsciScintilla::copy);
    connect(EditPasteItem, &QAction::triggered, SynEdit, &QsciScintilla::paste);
    // Not connected directly, because triggered carries the action's checked flag and selectAll
    // takes a bool: the false of an uncheckable action would clear the selection instead.
    connect(EditSelectAllItem, &QAction::triggered, SynEdit, [this] { SynEdit->selectAll(); });
    // Qt sends this signal only while the editor's context menu policy is Qt::CustomContextMenu.
    connect(SynEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { EditorPopupMenu->popup(SynEdit->mapToGlobal(at)); });
}
