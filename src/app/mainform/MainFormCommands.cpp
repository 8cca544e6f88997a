/*
 * Turns button clicks, actions and pop-up menu choices into drawing commands and current
 * attributes. A click reaches AcCommandExecute, which settles what happens to the command already
 * running, sets the button states and then starts the new one in DrawForm. Negative tags mark
 * transient commands that interrupt an ordinary one; CommandButtonName remembers the ordinary
 * button, so that ResumeCommand can bring it back. The menu handlers read the value from the
 * chosen item's tag, and SetCurrentAttributes runs three of those handlers from code, so that icon
 * and value change together.
 */
#include "app/CommandButtons.h"
#include "app/ComponentTag.h"
#include "app/FontNameComboBox.h"
#include "app/mainform/MainForm.h"
#include "core/Helpers.h"
#include "core/InputQueryNear.h"
#include "core/Program.h"
#include "core/TypedNumber.h"
#include "engine/CommandTable.h"
#include "engine/DrawForm.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <charconv>

void TMainForm::ConnectCommandButtons() {
    // The machining kinds prepare the parameter panel first (ConnectCamHandlers).
    QList<QToolButton*> buttons = {BoxZoomButton, ClipCutButton, ClipCopyButton,    ClipPasteButton,
                                   SpoideButton,  OrignButton,   AutoHoleAreaButton};
    // The buttons come from the same table that gives them their hints in MakeAssignments.
    // FindButton's result goes to connect unchecked, so each name in the table must belong to a
    // button on the form.
    for (const CommandGroupSpec& group : CommandButtonGroups())
        for (const CommandButtonSpec& entry : group.buttons) buttons << FindButton(entry.name);
    for (QToolButton* button : buttons)
        connect(button, &QToolButton::clicked, this, [this, button] { CommandButtonClick(button); });
    // These actions call the same handler as their buttons. Triggering an action does not press
    // the button, which is why AcCommandExecute checks it itself.
    const std::pair<QAction*, QToolButton*> transientActions[] = {{AcBoxZoom, BoxZoomButton},
                                                                  {AcClipCut, ClipCutButton},
                                                                  {AcClipCopy, ClipCopyButton},
                                                                  {AcClipPaste, ClipPasteButton}};
    for (const auto& [action, button] : transientActions)
        connect(action, &QAction::triggered, this, [this, button] { CommandButtonClick(button); });

    // QMenu::triggered passes on the chosen action, so one slot serves a whole menu and tells the
    // items apart by their tags.
    connect(LineTypePopupMenu, &QMenu::triggered, this, &TMainForm::LineTypeItem1Click);
    connect(BoldPopupMenu, &QMenu::triggered, this, &TMainForm::DotItem1Click);
    connect(ColorPopupMenu, &QMenu::triggered, this, &TMainForm::ColorItemClick);
    connect(ArrowPopupMenu, &QMenu::triggered, this, &TMainForm::ArrowItem0Click);
    connect(DimRoundPopupMenu, &QMenu::triggered, this, &TMainForm::DimRoundItem0Click);
    connect(TextSizeButton, &QToolButton::clicked, this, &TMainForm::TextSizeButtonClick);
    connect(FontComboBox, &QComboBox::currentIndexChanged, this, &TMainForm::FontComboBoxChange);
    // Connecting does not report the font already selected, so this first call puts it into
    // Note.Font.
    FontComboBoxChange();
}

void TMainForm::CommandButtonClick(QToolButton* button) {
    // Looks the tag up before anything is saved or cancelled, so a button without a command step
    // leaves the running command alone.
    if (!FindCommandStep(::Tag(button))) {
        // The command is not part of the program yet; the button keeps showing the current command.
        Ui().Beep();
        // The click has already toggled a checkable button, so its state is set again from the
        // running command. The test against 0 keeps a button with tag 0 from showing as pressed
        // while no command runs.
        button->setChecked(::Tag(button) == CommandCode && CommandCode != 0);
        return;
    }
    AcCommandExecute(button);
}

// Decides by the signs of the new tag and of CommandCode. Negative over negative cancels and
// starts nothing; negative over ordinary saves the ordinary command first; ordinary over negative
// releases the transient buttons; ordinary over ordinary goes straight to the start.
void TMainForm::AcCommandExecute(QToolButton* button) {
    const int tag = ::Tag(button);
    if (tag < 0) {
        if (CommandCode < 0) {
            // A second transient button cancels the running transient command.
            DrawForm->CancelTransientCommand();
            return;
        }
        DrawForm->SaveInterruptedCommand();
    } else if (CommandCode < 0) {
        ReleaseTransientButtons();
    }
    // Compares names so that choosing the same command again does not release its button. Under a
    // transient command the ordinary button is released too, and ResumeCommand presses it again.
    if (CommandButtonName != button->objectName())
        if (QToolButton* previous = FindButton(CommandButtonName)) previous->setChecked(false);
    button->setChecked(true);
    if (QWidget* view = DrawingView()) view->setFocus();
    // Recorded for ordinary commands alone. If a button with tag -1 interrupts one with tag 4000,
    // the name stays that of the 4000 button, and ResumeCommand takes CommandCode 4000 from it.
    if (tag >= 0) CommandButtonName = button->objectName();
    CommandStat->setText(button->toolTip());
    DrawForm->StartCommand(tag);
}

// Brings back the interrupted command once a transient one has ended; DrawForm calls it through
// the host built in DrawFormControls. Button, code and status text are set before DrawForm
// restores its own part. If no button has the remembered name, these three stay as they are and
// the rest still runs.
void TMainForm::ResumeCommand() {
    if (QToolButton* button = FindButton(CommandButtonName)) {
        button->setChecked(true);
        CommandCode = ::Tag(button);
        CommandStat->setText(button->toolTip());
    }
    DrawForm->RestoreInterruptedCommand();
    ReleaseTransientButtons();
}

void TMainForm::ReleaseTransientButtons() {
    for (QToolButton* button : {BoxZoomButton, ClipCutButton, ClipCopyButton, ClipPasteButton, SpoideButton})
        button->setChecked(false);
    // The origin button is down while the local-origin command runs; afterwards it shows whether the
    // local origin is on, also when that command was cancelled or another command took over.
    OriginButton->setChecked(DrawForm->LocalOriginOn);
}

void TMainForm::LineTypeItem1Click(QAction* item) {
    CurLineType = ::Tag(item);
    LineTypeButton->setIcon(item->icon());
}

void TMainForm::DotItem1Click(QAction* item) {
    CurLineWidth = ::Tag(item);
    DotButton->setIcon(item->icon());
}

void TMainForm::ColorItemClick(QAction* item) {
    CurColor = ::Tag(item);
    ColorButton->setIcon(item->icon());
}

// Unlike line type, width and colour, the arrow choice is kept twice: as the button's tag and in
// Dimension. Both must change together; DimRoundItem0Click follows the same pattern.
void TMainForm::ArrowItem0Click(QAction* item) {
    SetTag(ArrowButton, ::Tag(item));
    ArrowButton->setIcon(item->icon());
    Dimension.ArrowItem = ::Tag(item);
}

void TMainForm::DimRoundItem0Click(QAction* item) {
    SetTag(DimRoundButton, ::Tag(item));
    DimRoundButton->setIcon(item->icon());
    Dimension.Rounding = ::Tag(item);
}

namespace {

// Returns the first item with the tag, or null when the menu has none.
QAction* ItemWithTag(const QMenu* menu, int tag) {
    for (QAction* item : menu->actions())
        if (::Tag(item) == tag) return item;
    return nullptr;
}

} // namespace

// A value without a menu item leaves that attribute and its icon unchanged, while the other two
// are still applied.
void TMainForm::SetCurrentAttributes(int lineType, int lineWidth, int color) {
    if (QAction* item = ItemWithTag(LineTypePopupMenu, lineType)) LineTypeItem1Click(item);
    if (QAction* item = ItemWithTag(BoldPopupMenu, lineWidth)) DotItem1Click(item);
    if (QAction* item = ItemWithTag(ColorPopupMenu, color)) ColorItemClick(item);
}

// Sets the size from code without the range check that TextSizeButtonClick makes. Fifteen
// significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3.
void TMainForm::SetNoteSize(double size) {
    TextSizeButton->setText(QString::number(size, 'g', 15));
    Note.Size = size;
}

void TMainForm::TextSizeButtonClick() {
    std::string answer;
    if (!InputQueryNear(Codec::FromQString(Program::MsgCaption),
                        Codec::FromQString(Program::LangText(0x0400)), answer))
        return;
    double size = 0;
    // Both limits are accepted: 0.1 and 1000 pass, 0.05 and 1001 beep. Button text and Note.Size
    // are still untouched here, so a refused entry changes nothing.
    if (!ReadTypedNumber(Codec::ToQString(answer), size) || size < 0.1 || size > 1000) return Ui().Beep();
    char text[32];
    // Writes the shortest text that reads back as the same double, which fits easily in 32
    // characters. No terminating zero is written, so the length comes from the returned end
    // pointer.
    const auto [end, error] = std::to_chars(text, text + sizeof text, size);
    TextSizeButton->setText(QString::fromLatin1(text, int(end - text)));
    Note.Size = size;
}

void TMainForm::FontComboBoxChange() {
    Note.Font = Codec::FromQString(FontComboBox->ReadValue());
}

void TMainForm::ShowGridPitch(double pitch) {
    GridStat->setText(QStringLiteral("G ") + QString::fromStdString(Float3Text(pitch)));
}
