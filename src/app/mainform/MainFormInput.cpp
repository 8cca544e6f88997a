/*
 * Takes what the user types or clicks around the drawing and passes it to the running command. An
 * input is first stored in DrawForm (InputValue, InputX and InputY, or InputText) and then
 * announced with CommandEvent, so the fields must be filled before the event. DrawForm's
 * InputFlags tell which kind of input the current step accepts. The other handlers switch point
 * snapping, the grid and the local origin, keeping button states in step with them.
 */
#include "app/ComponentTag.h"
#include "app/TabControl.h"
#include "app/TypedInput.h"
#include "app/config/Config.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "cam/MachOrigin.h"
#include "core/DrawingText.h"
#include "core/Helpers.h"
#include "core/InputQueryNear.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/SymbolNames.h"
#include "engine/DrawForm.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

void TMainForm::ConnectInputHandlers() {
    connect(RepeatButton, &QToolButton::clicked, this, &TMainForm::RepeatButtonClick);
    connect(CommDlgButton, &QToolButton::clicked, this, &TMainForm::CommDlgButtonClick);
    connect(GridSwitchButton, &QToolButton::clicked, this, &TMainForm::GridSwitchButtonClick);
    connect(AutoPointCancelButton, &QToolButton::clicked, this, &TMainForm::AutoPointCancelButtonClick);
    connect(AcAutoPoint, &QAction::triggered, this, &TMainForm::AcAutoPointExecute);
    connect(OriginButton, &QToolButton::clicked, this, &TMainForm::OriginButtonClick);
    connect(AcOrigin, &QAction::triggered, this, &TMainForm::OriginButtonClick);
}

// Enter in the input box, a click on the grid-pitch pane and the presses on the layer tabs.
bool TMainForm::HandleInputEvent(QObject* watched, QEvent* event) {
    // The box keeps the keyboard focus and hands keys to its line edit past the event filters, so the
    // keys are taken from either.
    if (InputComboBox && (watched == InputComboBox || watched == InputComboBox->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        // Returning true stops the event. Enter is handled here and swallowed; Esc is swallowed
        // without any action, and other keys return false and go on to the box.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InputComboBoxKeyDown(key);
            return true;
        }
        // Esc is the box's own no more than Enter is.
        return key == Qt::Key_Escape;
    }
    if (watched == GridStat && event->type() == QEvent::MouseButtonPress) {
        GridStatClick();
        return true;
    }
    // Presses and releases on the tabs are only watched: the function still returns false, so the
    // tab bar handles them as well and can switch tabs.
    if (LayerTab && watched == LayerTab->TabBar()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            LayerTabMouseDown(press->button(), press->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            LayerTabMouseUp(release->button(), release->globalPosition().toPoint());
        }
    }
    return false;
}

// Fills the drop-down list for the kind of input expected; mode 1 offers the quick texts and other
// modes leave it empty. Clearing the list and adding the first item both alter the edit text, so
// what was typed is saved first and put back last.
void TMainForm::SetInputMode(int mode) {
    SetTag(InputComboBox, mode);
    const QString text = InputComboBox->currentText();
    InputComboBox->clear();
    if (mode == 1)
        for (const std::string& line : ConfigDlg->QuickText)
            InputComboBox->addItem(QString::fromStdString(line));
    InputComboBox->setEditText(text);
}

// Delivers the typed text as a number, a point or a plain text, tested in that order. If the step
// accepts both a value and a point, the entry is read as a number.
void TMainForm::InputComboBoxKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    TDrawForm& form = *DrawForm;
    const QString typed = InputComboBox->currentText();
    // The first kind of input the step takes decides.
    const bool number = form.InputFlags & ifValue;
    if (!number && !(form.InputFlags & ifPair)) {
        if (!(form.InputFlags & ifText)) return;
        // A text the drawing cannot hold whole stays in the box, to be changed there.
        const std::optional<std::string> text = DrawingTextOf(typed);
        if (!text) return;
        // The text is stored before the event because the command picks it up while handling it.
        form.InputText = *text;
        form.CommandEvent(evInput);
        InputComboBox->setEditText(QString());
        return;
    }
    const std::string text = TypedNumberText(typed);
    // Reads the entry as one number or as a coordinate pair, with EasyCalc passed on to the
    // parser. The outcome decides whether the box is kept, rewritten or delivered.
    const TypedInput input = number ? ParseTypedNumber(text, EasyCalc) : ParseTypedPoint(text, EasyCalc);
    switch (input.outcome) {
    case TypedInput::Refused:
        // Nothing typed is refused without a word; a text is told what it should have been.
        if (typed.trimmed().isEmpty()) return Ui().Beep();
        return ShowOpError(Program::LangText(number ? 0x0060 : 0x0061) + u'\n' + typed);
    case TypedInput::Rewritten:
        // A rewritten entry is not delivered yet. It goes back into the box with the cursor at its
        // end, and the user has to press Enter again.
        InputComboBox->setEditText(QString::fromStdString(input.text));
        InputComboBox->lineEdit()->end(false);
        return;
    case TypedInput::Delivered:
        break;
    }
    if (number) {
        form.InputValue = input.x;
    } else if (MainTab->currentIndex() == 1 && CommandCode != ccMachOrigin) {
        form.InputX = MachOrigin.X + input.x;
        form.InputY = MachOrigin.Y + input.y;
    } else if (form.LocalOriginOn && !(CommandCode >= 7000 && CommandCode <= 7999)) {
        form.InputX = form.LocalOriginX + input.x;
        form.InputY = form.LocalOriginY + input.y;
    } else {
        form.InputX = input.x;
        form.InputY = input.y;
    }
    form.CommandEvent(evInput);
    // Emptied after the event, which also removes what the command may have put there.
    InputComboBox->setEditText(QString());
}

// Pressing the button stores each snap button's state in its tag and releases them all; releasing
// it presses those whose tag is not 0. If two snaps were on, the same two come back. A snap
// switched on in the meantime stays on, since nothing is released on the way back.
void TMainForm::AutoPointCancelButtonClick() {
    QToolButton* const snaps[] = {VertPointButton, CrossPointButton,  SidePointButton,
                                  PolePointButton, CenterPointButton, OnPointButton};
    if (DrawForm) DrawForm->UnhighlightPick();
    const bool down = AutoPointCancelButton->isChecked();
    AutoPointCancelButton->setIcon(ButtonImages::AutoPointCancel(down));
    for (QToolButton* snap : snaps) {
        if (down) {
            SetTag(snap, snap->isChecked() ? 1 : 0);
            snap->setChecked(false);
        } else if (::Tag(snap) != 0) {
            snap->setChecked(true);
        }
    }
}

void TMainForm::AcAutoPointExecute() {
    // setChecked does not emit clicked, so the handler has to be called directly.
    AutoPointCancelButton->setChecked(!AutoPointCancelButton->isChecked());
    AutoPointCancelButtonClick();
}

void TMainForm::RepeatButtonClick() {
    // An empty caption means there is no value to repeat; otherwise RepeatValue is sent as if it
    // had been typed.
    if (RepeatButton->text().isEmpty()) return Ui().Beep();
    DrawForm->InputValue = RepeatValue;
    DrawForm->CommandEvent(evInput);
}

void TMainForm::CommDlgButtonClick() {
    // File input belongs to commands 4000 to 4999. Even there the step must ask for a file to open
    // or to save, and opening wins if both flags are set.
    if (CommandCode < 4000 || CommandCode > 4999) return Ui().Beep();
    std::optional<QString> chosen;
    if (DrawForm->InputFlags & ifOpenFile)
        chosen = SymbolOpenDialog.Execute(false);
    else if (DrawForm->InputFlags & ifSaveFile)
        chosen = SymbolSaveDialog.Execute(true);
    else
        return Ui().Beep();
    if (!chosen) return;
    // The drawing keeps the file's name, which must find the file again.
    const std::optional<std::string> name = DrawingTextOf(*chosen);
    if (!name) return;
    DrawForm->InputText = *name;
    DrawForm->CommandEvent(evFile);
}

void TMainForm::GridSwitchButtonClick() {
    // The click has already toggled the button, so isChecked gives the new state. Switching on
    // draws the grid over the present picture without a full redraw.
    if (GridSwitchButton->isChecked()) {
        DrawForm->DrawGrid();
        DrawForm->update();
    } else {
        // A full redraw leaves the grid out.
        DrawForm->Refresh(false);
    }
}

void TMainForm::GridStatClick() {
    std::string answer;
    if (!InputQueryNear(Codec::FromQString(Program::MsgCaption),
                        Codec::FromQString(Program::LangText(0x0406)), answer))
        return;
    double pitch = 0;
    // Accepts 0.001 to 1000, limits included. Anything else beeps and leaves both pitch and pane
    // as they were.
    if (!ReadTypedNumber(Codec::ToQString(answer), pitch) || pitch < 0.001 || pitch > 1000)
        return Ui().Beep();
    DrawForm->GridPitch = pitch;
    ShowGridPitch(pitch);
}

// Serves the button and the action alike. A click has already toggled the button but the action
// has not, so the state is set explicitly. A running origin command is cancelled, an origin that
// is on is removed, and otherwise the command starts.
void TMainForm::OriginButtonClick() {
    if (CommandCode == ccLocalOrigin) {
        OriginButton->setChecked(false);
        DrawForm->CancelTransientCommand();
    } else if (DrawForm->LocalOriginOn) {
        // The origin keeps its coordinates.
        DrawForm->RemoveLocalOrigin();
    } else {
        OriginButton->setChecked(true);
        AcCommandExecute(OriginButton);
    }
}
