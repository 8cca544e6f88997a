/*
 * Builds the main window and turns Qt's events into calls of its Form handlers. The constructor
 * makes the actions first, then menus, tool bars, status bar and tabs, connects the handlers and
 * ends with FormCreate; the destructor cuts the application's signals and the event filter before
 * FormDestroy. Free functions above the class code make the buttons and actions and tie them
 * together.
 */
#include "app/mainform/MainForm.h"
#include "core/Program.h"

#include "app/About.h"
#include "app/FormPnl.h"
#include "app/NcEditorSearch.h"
#include "app/mainform/MainFormParts.h"
#include "app/mainform/NcProgramCommands.h"
#include "core/LanguageTable.h"
#include "engine/DrawForm.h"
#include "files/DocumentCommands.h"
#include "files/DxfExportCommand.h"
#include "nc/Ncview.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QToolTip>

TMainForm* MainForm = nullptr;

// The object name is the key by which FindButton finds the button later. Without a focus policy a
// click leaves the keyboard focus where it was, for instance in the drawing view.
QToolButton* NewToolButton(QWidget* parent, const QString& name, const QIcon& icon, bool checkable) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* NewTextButton(QWidget* parent, const QString& name, const QString& text, bool checkable) {
    QToolButton* button = NewToolButton(parent, name, QIcon(), checkable);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QAction* NewAction(QObject* parent, const QString& name, const QString& caption,
                   const QKeySequence& shortcut) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

// The enabled state goes from the action to the button only. The signal reports later changes, so
// the present state has to be copied once by hand.
void BindButton(QToolButton* button, QAction* action) {
    QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    button->setEnabled(action->isEnabled());
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowIcon(QIcon(ProgramPicture(32)));
    resize(1024, 768);
    BuildActions();
    BuildMenus();
    BuildMainToolBar();
    BuildNcToolBar();
    BuildInputToolBar();
    BuildStatusBar();
    BuildTabs();
    ConnectHandlers();
    FormCreate();
}

TMainForm::~TMainForm() {
    // The children lose the focus and get events as they go; the window's rules must not run on them
    // then.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    // The child widgets still exist here; Qt deletes them after this body has ended.
    FormDestroy();
}

QToolButton* TMainForm::FindButton(const QString& name) const {
    return findChild<QToolButton*>(name);
}

QWidget* TMainForm::DrawingView() const {
    return FormPanelCAD ? FormPanelCAD->DockedForm() : nullptr;
}

bool TMainForm::DrawingViewHasFocus() const {
    QWidget* view = DrawingView();
    QWidget* focused = QApplication::focusWidget();
    // The focus may sit on a control inside the view, so its descendants count too.
    return view && focused && (focused == view || view->isAncestorOf(focused));
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example after minimising. The flag
    // is set before FormShow, so a show event raised within it does not start it again.
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    FormShow();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        // A run goes on pumping the message loop: it ends with the window.
        if (NcForm && NcForm->Running()) NcForm->StopRun();
        event->accept();
    } else
        event->ignore();
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

// While another window is active it may paint over the view, so the crosshair is taken off there and
// forgotten on the way back.
void TMainForm::FormActivate() {
    if (DrawForm) DrawForm->DrawCrossCursor(0, -1, -1);
}

void TMainForm::FormDeactivate() {
    if (DrawForm) DrawForm->DrawCrossCursor(1, -1, -1);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Input handling goes first, and true ends the event there.
    if (HandleInputEvent(watched, event)) return true;
    // The hint switch of the settings holds back the tool tips of the window's controls.
    if (event->type() == QEvent::ToolTip && !showHints_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application and sees other windows too; this check leaves their
        // tool tips alone.
        if (widget && widget->window() == this) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
