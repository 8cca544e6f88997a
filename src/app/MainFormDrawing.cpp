/*
 * Wires the main window's actions to the file commands and the drawing form, and decides whether
 * the window may close. ConnectDrawForm dereferences DrawForm, ConfigDlg and MRUFiles and connects
 * the actions, so all of these must exist before it is called.
 */
#include "app/Config.h"
#include "app/MRUfiles.h"
#include "app/MainForm.h"
#include "document/DrawForm.h"
#include "files/DocumentCommands.h"
#include "platform/UiService.h"

#include <QAbstractEventDispatcher>
#include <QAction>

void TMainForm::ConnectDrawForm() {
    const DrawingWindowHooks hooks = DrawForm->WindowHooks();
    FileCommands = std::make_unique<DrawingFileCommands>(*DrawForm, *ConfigDlg, *MRUFiles, hooks);
    FileCommands->OpenDialogDir = FileCommands->SaveDialogDir = ConfigDlg->Lv1Folder;
    // The slots below keep this plain pointer, so the object in FileCommands must not be replaced
    // while the connections last.
    DrawingFileCommands* files = FileCommands.get();
    connect(AcFileNew, &QAction::triggered, this, [files] { files->AcFileNewExecute(); });
    connect(AcFileOpen, &QAction::triggered, this, [files] { files->AcFileOpenExecute(); });
    connect(AcFileSave, &QAction::triggered, this, [files] { files->AcFileSaveExecute(); });
    connect(AcFileSaveAs, &QAction::triggered, this, [files] { files->AcFileSaveAsExecute(); });
    connect(QX7SaveItem, &QAction::triggered, this, [files] { files->QX7SaveItemClick(); });
    connect(QX8SaveItem, &QAction::triggered, this, [files] { files->QX8SaveItemClick(); });
    // These slots capture nothing and read DrawForm when the action fires.
    connect(AcUndo, &QAction::triggered, this, [] { DrawForm->Undo(); });
    connect(AcRedo, &QAction::triggered, this, [] { DrawForm->Redo(); });
    connect(AcEnd, &QAction::triggered, this, [] { DrawForm->CommandEvent(evEnd); });
    connect(AcViewUndo, &QAction::triggered, this, [] { DrawForm->ViewUndo(); });
    connect(AcViewRedo, &QAction::triggered, this, [] { DrawForm->ViewRedo(); });
    connect(AcAutoScale, &QAction::triggered, this, [] { DrawForm->FitView(); });

    // The settings dialog redraws through the same hook that the file commands were given.
    ConfigDlg->RefreshDrawing = hooks.Refresh;
    ConfigDlg->ApplyShowHint = [this](bool on) { showHints_ = on; };
    // The enabling rules run whenever the program has nothing else to do.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::UpdateActions);
}

// True means the window may close: at once without a form or without changes, otherwise only when
// the user answers Yes.
bool TMainForm::FormCloseQuery() {
    if (!DrawForm || !DrawForm->Modified) return true;
    Ui().Beep();
    return Ui().MessageBox(LangText(0x0301), QStringLiteral(" System Message"), MsgButtons::YesNo,
                           MsgIcon::Question) == MsgResult::Yes;
}
