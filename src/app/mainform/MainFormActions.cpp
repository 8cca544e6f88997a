/*
 * Creates the window's actions, builds the menu bar from them, connects signals to handlers and
 * carries out the short commands that open a dialog, resize the window or switch an option.
 * BuildActions has to come before BuildMenus, which puts its actions into the menus, and
 * ConnectHandlers after every widget it names exists. From then on the focus drives the enabled
 * states: each focus change runs UpdateActions, which looks at the drawing view, the input box,
 * the undo and redo groups and the current tab. The option handlers copy a button's checked state
 * into the command state the window inherits, so button and state have to change together.
 */
#include "app/About.h"
#include "app/ComponentTag.h"
#include "app/StatusBar.h"
#include "app/config/Config.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "app/mainform/OpenDrawing.h"
#include "app/mainform/SystemInfoText.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "files/DocumentCommands.h"
#include "files/MRUfiles.h"
#include "platform/UiService.h"
#include "trace/Trace.h"
#include "trace/TtText.h"
#include "trace/Vectorfont.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>

// The file, print and exit actions are left out of the addActions call at the end because the File
// menu carries them, and a shortcut works once its action belongs to a menu or widget of the
// window. A new action with a key but no menu item must be added to that list, or its key does
// nothing.
void TMainForm::BuildActions() {
    AcFileNew =
        NewAction(this, "AcFileNew", QStringLiteral("新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N));
    AcFileOpen =
        NewAction(this, "AcFileOpen", QStringLiteral("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    AcFileSave =
        NewAction(this, "AcFileSave", QStringLiteral("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AcFileSaveAs = NewAction(this, "AcFileSaveAs", QStringLiteral("名前を付けて保存(&A)..."));
    AcPrint = NewAction(this, "AcPrint", QStringLiteral("印刷(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    AcPageSetting = NewAction(this, "AcPageSetting", QString(), Qt::Key_F6);
    // The action has no text for Qt to derive a tool tip from, so the tip is set by hand.
    AcPageSetting->setToolTip(QStringLiteral("プロパティ"));
    AcExit = NewAction(this, "AcExit", QStringLiteral("終了(&X)"));

    AcBoxZoom = NewAction(this, "AcBoxZoom", QString(), Qt::Key_F2);
    AcAutoScale = NewAction(this, "AcAutoScale", QString(), Qt::Key_F3);
    AcViewUndo = NewAction(this, "AcViewUndo", QString(), Qt::Key_F4);
    AcViewRedo = NewAction(this, "AcViewRedo", QString(), Qt::Key_F5);
    AcClipCut = NewAction(this, "AcClipCut", QString(), QKeySequence(Qt::CTRL | Qt::Key_X));
    AcClipCopy = NewAction(this, "AcClipCopy", QString(), QKeySequence(Qt::CTRL | Qt::Key_C));
    AcClipPaste = NewAction(this, "AcClipPaste", QString(), QKeySequence(Qt::CTRL | Qt::Key_V));
    AcEnd = NewAction(this, "AcEnd", QStringLiteral("入力の終了(&E)"));
    AcUndo = NewAction(this, "AcUndo", QStringLiteral("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Ctrl+A is also the usual select-all key of text boxes, so an enabled redo action would take
    // it away from them.
    AcRedo = NewAction(this, "AcRedo", QStringLiteral("やり直し(&R)"), QKeySequence(Qt::CTRL | Qt::Key_A));
    AcLeft = NewAction(this, "AcLeft", QString(), Qt::Key_Left);
    AcRight = NewAction(this, "AcRight", QString(), Qt::Key_Right);
    AcUp = NewAction(this, "AcUp", QString(), Qt::Key_Up);
    AcDown = NewAction(this, "AcDown", QString(), Qt::Key_Down);
    AcXGA = NewAction(this, "AcXGA", QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    AcVGA = NewAction(this, "AcVGA", QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // While this action is enabled, Tab triggers it instead of moving the focus to the next
    // widget; UpdateActions therefore ties it to the focus of the drawing view.
    AcAutoPoint = NewAction(this, "AcAutoPoint", QString(), Qt::Key_Tab);
    AcOrigin = NewAction(this, "AcOrigin", QString(), Qt::Key_F11);
    AcViewSingle = NewAction(this, "AcViewSingle", QString(), Qt::Key_F7);
    AcViewRun = NewAction(this, "AcViewRun", QString(), Qt::Key_F8);
    AcViewPause = NewAction(this, "AcViewPause", QString(), Qt::Key_F9);
    AcViewStop = NewAction(this, "AcViewStop", QString(), Qt::Key_F10);

    // The keys of the actions without a menu item work through the window.
    addActions({AcPageSetting, AcBoxZoom,    AcAutoScale, AcViewUndo,  AcViewRedo, AcClipCut,
                AcClipCopy,    AcClipPaste,  AcEnd,       AcUndo,      AcRedo,     AcLeft,
                AcRight,       AcUp,         AcDown,      AcXGA,       AcVGA,      AcAutoPoint,
                AcOrigin,      AcViewSingle, AcViewRun,   AcViewPause, AcViewStop});
    // Keys that edit text stay with the text boxes until the drawing view has the focus.
    for (QAction* action : {AcUndo, AcRedo, AcLeft, AcRight, AcUp, AcDown, AcAutoPoint})
        action->setEnabled(false);
}

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    FileMenuItem = bar->addMenu(QStringLiteral("ファイル(&F)"));
    FileMenuItem->setObjectName("FileMenuItem");
    FileMenuItem->addActions({AcFileNew, AcFileOpen, AcFileSave, AcFileSaveAs});
    FileMenuItem->addSeparator();
    FileMenuItem->addAction(AcPrint);
    // The recent files go after this hidden anchor.
    MRUItem = NewAction(this, "MRUItem", QString());
    // An invisible action still keeps its position in the menu, which is what makes it usable as a
    // marker between the print and exit items.
    MRUItem->setVisible(false);
    FileMenuItem->addAction(MRUItem);
    FileMenuItem->addSeparator();
    FileMenuItem->addAction(AcExit);
    MRUFiles = new TMRUFiles(this);
    // Both the menu and the anchor must exist by now, and the anchor must already be in the menu
    // for its position to mean anything.
    MRUFiles->SetMenuItem(FileMenuItem, MRUItem);

    ConvertMenuItem = bar->addMenu(QStringLiteral("変換(&C)"));
    ConvertMenuItem->setObjectName("ConvertMenuItem");
    // The items of this menu get no handler in ConnectHandlers; they are bound later, once the
    // drawing's file commands exist.
    QX7SaveItem = NewAction(this, "QX7SaveItem", QStringLiteral("QX7形式で保存..."));
    QX8SaveItem = NewAction(this, "QX8SaveItem", QStringLiteral("QX8形式で保存..."));
    DXFReadItem = NewAction(this, "DXFReadItem", QStringLiteral("DXFファイルの読み込み..."));
    DXFReadExItem =
        NewAction(this, "DXFReadExItem", QStringLiteral("DXFファイルの読み込み（互換モード）..."));
    DXFWriteItem = NewAction(this, "DXFWriteItem", QStringLiteral("DXFファイルへの書き出し..."));
    DWGReadItem = NewAction(this, "DWGReadItem", QStringLiteral("DWGファイルの読み込み..."));
    DWFReadItem = NewAction(this, "DWFReadItem", QStringLiteral("DWFファイルの読み込み..."));
    JWWReadItem = NewAction(this, "JWWReadItem", QStringLiteral("JWWファイルの読み込み..."));
    ConvertMenuItem->addActions({QX7SaveItem, QX8SaveItem});
    ConvertMenuItem->addSeparator();
    ConvertMenuItem->addActions({DXFReadItem, DXFReadExItem, DXFWriteItem});
    ConvertMenuItem->addSeparator();
    ConvertMenuItem->addActions({DWGReadItem, DWFReadItem, JWWReadItem});

    ToolMenuItem = bar->addMenu(QStringLiteral("ツール(&T)"));
    ToolMenuItem->setObjectName("ToolMenuItem");
    TTypeItem = NewAction(this, "TTypeItem", QStringLiteral("TrueType文字の作成..."));
    VectorFontItem = NewAction(this, "VectorFontItem", QStringLiteral("ベクトル文字の作成..."));
    TraceItem = NewAction(this, "TraceItem", QStringLiteral("画像のトレース..."));
    ToolMenuItem->addActions({TTypeItem, VectorFontItem, TraceItem});

    HelpMenuItem = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    HelpMenuItem->setObjectName("HelpMenuItem");
    // F1 needs no addActions call, since the Help menu brings the action into the window.
    HelpItem = NewAction(this, "HelpItem", QStringLiteral("ヘルプの目次(&H)"), Qt::Key_F1);
    AboutItem = NewAction(this, "AboutItem", QStringLiteral("バージョン情報"));
    SystemInfoItem = NewAction(this, "SystemInfoItem", QStringLiteral("システム情報(&I)"));
    HelpMenuItem->addAction(HelpItem);
    HelpMenuItem->addSeparator();
    HelpMenuItem->addActions({AboutItem, SystemInfoItem});
}

// Run this after all the Build methods: connect binds nothing for a null sender, and MRUFiles is
// dereferenced directly. Call it once, as a second run would connect every handler twice.
void TMainForm::ConnectHandlers() {
    connect(AcExit, &QAction::triggered, this, &TMainForm::AcExitExecute);
    connect(AcXGA, &QAction::triggered, this, &TMainForm::AcXGAExecute);
    connect(AcVGA, &QAction::triggered, this, &TMainForm::AcVGAExecute);
    connect(ConfigButton, &QToolButton::clicked, this, &TMainForm::ConfigButtonClick);
    connect(TraceItem, &QAction::triggered, this, &TMainForm::TraceItemClick);
    connect(TTypeItem, &QAction::triggered, this, &TMainForm::TTypeItemClick);
    connect(VectorFontItem, &QAction::triggered, this, &TMainForm::VectorFontItemClick);
    connect(HelpItem, &QAction::triggered, this, &TMainForm::HelpItemClick);
    connect(AboutItem, &QAction::triggered, this, &TMainForm::AboutItemClick);
    connect(SystemInfoItem, &QAction::triggered, this, &TMainForm::SystemInfoItemClick);
    // The clicked signal is not sent by setChecked. Code that sets one of these three option
    // buttons that way must also update its icon and the matching command state.
    connect(DimCenterButton, &QToolButton::clicked, this, &TMainForm::DimCenterButtonClick);
    connect(CopySwitchButton, &QToolButton::clicked, this, &TMainForm::CopySwitchButtonClick);
    connect(TextSlantButton, &QToolButton::clicked, this, &TMainForm::TextSlantButtonClick);
    // currentChanged is sent for a tab change made by code as well as for one made by the user, so
    // MainTabChange runs in both cases.
    connect(MainTab, &QTabWidget::currentChanged, this, &TMainForm::MainTabChange);
    MRUFiles->OnClick = [this](TMRUFiles*, const QString& fileName) { MRUFilesClick(fileName); };
    ConnectCommandButtons();
    ConnectInputHandlers();
    ConnectLayerHandlers();
    ConnectCamHandlers();

    // The arrow keys pan the drawing view: each action hands its key to the view's own key handling.
    const std::pair<QAction*, Qt::Key> arrows[] = {
        {AcLeft, Qt::Key_Left}, {AcRight, Qt::Key_Right}, {AcUp, Qt::Key_Up}, {AcDown, Qt::Key_Down}};
    for (const auto& [action, key] : arrows) {
        // Action and key are captured by value because the table is local and gone by the time a
        // key is pressed.
        connect(action, &QAction::triggered, this, [this, action, key] {
            // The view is looked up at each press, so the handler follows whatever is docked at
            // that moment and does nothing when there is no view.
            QWidget* view = DrawingView();
            if (!view) return;
            // While the key travels, its own shortcut must not catch it again.
            action->setEnabled(false);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // sendEvent returns only after the view has handled the key, so the event can live on
            // the stack and the action stays disabled for exactly that time. A posted event would
            // arrive after the action had been enabled again.
            QCoreApplication::sendEvent(view, &press);
            action->setEnabled(true);
        });
    }
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActions(); });
}

// A disabled action releases its shortcut, so arrow keys and Tab reach the focused widget whenever
// the drawing view lacks the focus. The early return leaves undo, redo and save as they were until
// the drawing form exists.
void TMainForm::UpdateActions() {
    const bool viewFocused = DrawingViewHasFocus();
    for (QAction* action : {AcLeft, AcRight, AcUp, AcDown, AcAutoPoint}) action->setEnabled(viewFocused);
    AcOrigin->setEnabled(true);
    // Ctrl+Z and Ctrl+A stay ordinary keys of the input box while it has the focus.
    if (!DrawForm) return;
    const bool journal = viewFocused && !InputBoxHasFocus();
    // A group of 0 means there is nothing to undo or redo. With the view focused, UndoGroup 3 and
    // RedoGroup 0, undo is enabled and redo is not.
    AcUndo->setEnabled(journal && DrawForm->UndoGroup != 0);
    AcRedo->setEnabled(journal && DrawForm->RedoGroup != 0);
    // On the VIEW tab the save key belongs to the NC program's save button.
    if (FileCommands)
        AcFileSave->setEnabled(MainTab->currentIndex() != 2 && FileCommands->AcFileSaveUpdate());
}

// The setting lasts only until the next focus change, when UpdateActions sets these four from the
// view's focus again.
void TMainForm::EnableArrowActions(bool on) {
    for (QAction* action : {AcLeft, AcRight, AcUp, AcDown}) action->setEnabled(on);
}

// Cut, copy and paste keep this setting, since UpdateActions does not touch them; undo and redo
// are worked out afresh at the next focus change once the drawing form exists.
void TMainForm::EnableEditActions(bool on) {
    for (QAction* action : {AcClipCut, AcClipCopy, AcClipPaste, AcUndo, AcRedo}) action->setEnabled(on);
}

void TMainForm::AcExitExecute() {
    // close() goes through closeEvent, as the title bar's close button does, so leaving by the
    // menu can still be refused.
    close();
}

namespace {

// Makes the window's outer size width by height, frame included.
void SetOuterSize(QWidget* window, int width, int height) {
    // A maximised or full-screen window would not take the new size, so these two states are
    // cleared first and the others kept.
    window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // resize sets the size without the frame, so the frame is taken off first: with a frame 16
    // wide and 39 high in total, 1024 by 768 becomes resize(1008, 729).
    window->resize(width - frame.width(), height - frame.height());
}

} // namespace

void TMainForm::AcXGAExecute() {
    SetOuterSize(this, 1024, 768);
}

void TMainForm::AcVGAExecute() {
    SetOuterSize(this, 800, 600);
}

void TMainForm::ConfigButtonClick() {
    // exec blocks until the dialog is closed, and its result is not used, so nothing is applied
    // here afterwards.
    ConfigDlg->exec();
}

void TMainForm::TraceItemClick() {
    TraceDlg->exec();
}

// The outline text goes to the transfer file for pasting; whichever way the dialog closes, the view
// is fitted to the drawing afterwards.
void TMainForm::TTypeItemClick() {
    TtTextDlg->exec();
    DrawForm->FitView();
}

void TMainForm::VectorFontItemClick() {
    VectorFontDlg->Execute();
}

void TMainForm::HelpItemClick() {
    const QString file = QString::fromStdString(Program::HelpFile.string());
    // The help is a page for the desktop's browser; missing the file or the browser, the user is told which.
    const bool found = std::filesystem::exists(Program::HelpFile);
    // The browser is not tried when the file is missing. Text 0x0034 therefore stands for a
    // missing file and 0x0035 for a file that could not be opened, each followed by the path.
    if (!found || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        Ui().MessageBox(Program::LangText(found ? 0x0035 : 0x0034) + QStringLiteral("\n") + file,
                        Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
}

void TMainForm::AboutItemClick() {
    AboutDlg->exec();
}

void TMainForm::SystemInfoItemClick() {
    // The screen the window is on is preferred, so with several monitors the size reported is that
    // of the one in use.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen the size is Qt's invalid QSize, -1 by -1, and SystemInfoText receives it
    // as it is.
    const QSize size = screen ? screen->size() : QSize();
    Ui().MessageBox(SystemInfoText(ReadSystemInfo(), size), QStringLiteral("info"), MsgButtons::Ok,
                    MsgIcon::Information);
}

// A checkable button has already toggled when clicked arrives, so isChecked gives the new state
// for both the icon and Dimension.
void TMainForm::DimCenterButtonClick() {
    DimCenterButton->setIcon(ButtonImages::DimCenter(DimCenterButton->isChecked()));
    Dimension.Centred = DimCenterButton->isChecked();
}

void TMainForm::CopySwitchButtonClick() {
    CopySwitchButton->setIcon(ButtonImages::CopySwitch(CopySwitchButton->isChecked()));
    // Commands see the switch through this inherited flag, not through the button.
    CopySwitchDown = CopySwitchButton->isChecked();
}

void TMainForm::TextSlantButtonClick() {
    TextSlantButton->setIcon(ButtonImages::TextSlant(TextSlantButton->isChecked()));
    // The slant is kept in Dimension beside the centring, although its button sits on the main
    // tool bar.
    Dimension.Slanted = TextSlantButton->isChecked();
}
