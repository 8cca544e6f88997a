/*
 * Ties the main window to the drawing engine and guards the closing of the program.
 * DrawFormControls gives the engine the widgets and callbacks through which it reports back, while
 * ConnectDrawForm links the actions to DrawForm and to the file, export, print and page commands.
 * DrawForm, ConfigDlg and MRUFiles must exist before ConnectDrawForm runs, because it dereferences
 * them. FormCloseQuery asks about unsaved work first and writes the settings last.
 */
#include "app/LayerTabImage.h"
#include "app/TabControl.h"
#include "app/config/Config.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/NcProgramCommands.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "files/DocumentCommands.h"
#include "files/DxfExportCommand.h"
#include "files/MRUfiles.h"
#include "platform/UiService.h"
#include "print/Page.h"
#include "print/Print.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QToolButton>

// The host holds plain pointers to this form's widgets, and most of its callbacks capture the form
// itself. It must therefore not be used after the form is gone.
DrawFormHost TMainForm::DrawFormControls() {
    DrawFormHost host;
    host.MainWindow = this;
    host.MessageStat = MessageStat;
    host.InfoStat = InfoStat;
    host.XPosStat = XPosStat;
    host.YPosStat = YPosStat;
    host.ScaleStat = ScaleStat;
    host.DataLengStat = DataLengStat;
    host.LayerTabs = LayerTab->TabBar();
    host.MainTab = MainTab;
    host.InputComboBox = InputComboBox;
    host.RepeatButton = RepeatButton;
    host.OriginButton = OriginButton;
    host.GridSwitchButton = GridSwitchButton;
    host.BackLayerColorButton = BackLayerColorButton;
    host.CrossCursorButton = CrossCursorButton;
    host.AutoPointCancelButton = AutoPointCancelButton;
    host.VertPointButton = VertPointButton;
    host.CrossPointButton = CrossPointButton;
    host.SidePointButton = SidePointButton;
    host.PolePointButton = PolePointButton;
    host.CenterPointButton = CenterPointButton;
    host.OnPointButton = OnPointButton;
    host.AcEnd = AcEnd;
    host.AcUndo = AcUndo;
    host.AcRedo = AcRedo;
    // Title and InfoStat change in the same callback, so a description of an element cannot
    // outlast the drawing name it was shown under.
    host.ShowDrawingName = [this](const QString& name) {
        setWindowTitle(TitlePrefix + name);
        // Another drawing, or this one under another name: the element last described may not be in it.
        InfoStat->clear();
    };
    host.SetLayerTabImage = [](QTabBar* tabs, int index, bool shown) {
        SetLayerTabImage(tabs, index, shown ? 1 : 0);
    };
    host.ResumeCommand = [this] { ResumeCommand(); };
    host.SetInputMode = [this](int mode) { SetInputMode(mode); };
    host.SetCurrentAttributes = [this](int lineType, int lineWidth, int color) {
        SetCurrentAttributes(lineType, lineWidth, color);
    };
    host.SetNoteSize = [this](double size) { SetNoteSize(size); };
    // Clicks the button instead of starting the command directly, so the key takes the same path
    // as the mouse, with the checks in CommandButtonClick and AcCommandExecute. QToolButton::click
    // does nothing while the button is disabled, so the key obeys the enabling rules too.
    host.DeleteKey = [this] {
        if (QToolButton* button = FindButton("Edit70Button")) button->click();
    };
    host.HelpKey = [this] { HelpItemClick(); };
    return host;
}

// Meant to run once. A second call would connect each action again, and the lambdas of the first
// call would keep pointers to command objects that the unique_ptrs have since replaced.
void TMainForm::ConnectDrawForm() {
    const DrawingWindowHooks hooks = DrawForm->WindowHooks();
    FileCommands = std::make_unique<DrawingFileCommands>(*DrawForm, *ConfigDlg, *MRUFiles, hooks);
    FileCommands->OpenDialogDir = FileCommands->SaveDialogDir = ConfigDlg->Lv1Folder;
    FileCommands->OpenDialogColor = 0xFAE6E6;
    // The lambdas take this plain pointer while FileCommands keeps ownership, so the object must
    // live as long as the connections do. The DXF export below is held the same way.
    DrawingFileCommands* files = FileCommands.get();
    connect(AcFileNew, &QAction::triggered, this, [files] { files->AcFileNewExecute(); });
    connect(AcFileOpen, &QAction::triggered, this, [files] { files->AcFileOpenExecute(); });
    connect(AcFileSave, &QAction::triggered, this, [files] { files->AcFileSaveExecute(); });
    connect(AcFileSaveAs, &QAction::triggered, this, [files] { files->AcFileSaveAsExecute(); });
    connect(QX7SaveItem, &QAction::triggered, this, [files] { files->QX7SaveItemClick(); });
    connect(QX8SaveItem, &QAction::triggered, this, [files] { files->QX8SaveItemClick(); });
    DxfExport = std::make_unique<DxfExportCommand>(*DrawForm, *ConfigDlg);
    DxfExport->SaveDialogDir = ConfigDlg->DxfFolder;
    DxfExportCommand* dxf = DxfExport.get();
    connect(DXFWriteItem, &QAction::triggered, this, [dxf] { dxf->DXFWriteItemClick(); });
    files->DxfDialogDir = ConfigDlg->DxfFolder;
    // Asks for the font through a callback, so an import uses the one selected in the font box at
    // that moment and not the one current at start-up.
    files->FontName = [this] { return Note.Font; };
    connect(DXFReadItem, &QAction::triggered, this, [files] { files->DXFReadItemClick(); });
    connect(JWWReadItem, &QAction::triggered, this, [files] { files->JWWReadItemClick(); });
    connect(DXFReadExItem, &QAction::triggered, this, [files] { files->DXFReadExItemClick(); });
    connect(DWGReadItem, &QAction::triggered, this, [files] { files->DWGReadItemClick(); });
    connect(DWFReadItem, &QAction::triggered, this, [files] { files->DWFReadItemClick(); });
    // These lambdas capture nothing, since DrawForm is not a member of this form. The pointer is
    // read when the action fires, so DrawForm must still be valid then.
    connect(AcUndo, &QAction::triggered, this, [] { DrawForm->Undo(); });
    connect(AcRedo, &QAction::triggered, this, [] { DrawForm->Redo(); });
    connect(AcEnd, &QAction::triggered, this, [] { DrawForm->CommandEvent(evEnd); });
    connect(AcViewUndo, &QAction::triggered, this, [] { DrawForm->ViewUndo(); });
    connect(AcViewRedo, &QAction::triggered, this, [] { DrawForm->ViewRedo(); });
    connect(AcAutoScale, &QAction::triggered, this, [] { DrawForm->FitView(); });
    connect(AcPrint, &QAction::triggered, this, [] { PrintForm->Execute(*DrawForm, *ConfigDlg); });
    // Every page change marks the drawing changed, and the redraw takes up the page's new sizes.
    connect(AcPageSetting, &QAction::triggered, this, [this, refresh = hooks.Refresh] {
        // Guards the index below, also for a drawing without pages: with three pages 0 to 2 pass,
        // while -1 and 3 return before the dialog opens.
        if (DrawForm->CurPage < 0 || DrawForm->CurPage >= static_cast<int>(DrawForm->Pages.size())) return;
        // A QPointer turns null if the widget is destroyed while the dialog is open, which the
        // test before setFocus relies on. The widget has to be noted before the dialog takes the
        // focus.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        // The dialog works on the page inside the drawing, so the Pages vector must not be resized
        // while it is open.
        const bool written = PageDlg->Execute(DrawForm->Pages[size_t(DrawForm->CurPage)], *ConfigDlg);
        // The dialog is a window of its own, and the window system need not hand the keyboard back when
        // it goes: without the focus the view would lose its undo keys and buttons.
        activateWindow();
        if (focused) focused->setFocus();
        // Comes after the focus is restored, so a cancelled dialog also gives the keyboard back,
        // yet neither marks the drawing changed nor redraws it.
        if (!written) return;
        DrawForm->Modified = true;
        refresh();
    });

    // The configuration dialog gets the same refresh hook as the file commands and the page
    // setting, so all three redraw by one route.
    ConfigDlg->RefreshDrawing = hooks.Refresh;
    ConfigDlg->ApplyShowHint = [this](bool on) { showHints_ = on; };
    // The enabling rules run whenever the program has nothing else to do.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::UpdateActions);
}

// Returns true when the window may close. The order matters: settings are written only after both
// questions have let the close go on, and a failure to write them can still stop it.
bool TMainForm::FormCloseQuery() {
    // Answering Yes does not clear Modified. If a later step keeps the window open, the next
    // attempt to close asks about the drawing again.
    if (DrawForm && DrawForm->Modified) {
        Ui().Beep();
        if (Ui().MessageBox(Program::LangText(0x0301), QStringLiteral(" System Message"), MsgButtons::YesNo,
                            MsgIcon::Question) != MsgResult::Yes)
            return false;
    }
    // The NC program is no part of the drawing, and its edits would be lost as silently.
    if (NcCommands && !NcCommands->MayCloseProgram()) return false;
    return WriteSettingsBeforeClosing();
}
