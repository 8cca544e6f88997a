/*
 * Receives every event for the drawing form's commands and hands it to the step function found for
 * the current command code. A negative event first wipes the input state, so the step function
 * starts from step 0 with nothing picked. Around that entry sit the prompt, cursor and repeat
 * value that steps set, and a one-level save and restore that lets a transient command interrupt
 * another. Contour and hole work goes through optional machining hooks, each tested before it is
 * called. Each event also advances a counter that triggers the automatic backup.
 */
#include "engine/CommandEngine.h"

#include "core/BackupFolder.h"
#include "core/ConfigSettings.h"
#include "core/Helpers.h"
#include "core/Program.h"
#include "engine/CommandTable.h"
#include "platform/Cursors.h"

namespace {

// Both are shared by all engines and stay empty until the static setters fill them.
CommandEngine::BackupWriter backupWriter = nullptr;
CommandEngine::MachiningHooks machining;

} // namespace

void CommandEngine::SetBackupWriter(BackupWriter writer) {
    backupWriter = writer;
}

void CommandEngine::SetMachiningHooks(const MachiningHooks& hooks) {
    machining = hooks;
}

CommandEngine::CommandEngine(const CurrentAttributes& attributes, CommandState& command,
                             const ConfigSettings& settings)
    : PickView(attributes, settings), command_(command) {}

// The event is counted after the step function returns, so events raised inside a step are counted
// before the outer one. A code without a step function does nothing but still counts.
void CommandEngine::CommandEvent(int event) {
    FocusView();
    if (event < 0) ResetInput();
    if (const CommandStepFunction step = FindCommandStep(command_.CommandCode)) step(*this, event);
    CountForBackup();
}

// Results 20, 21 and 9999 are passed on as the events of the same number; for 22 the command hears
// nothing and the backup counter stays as it is.
void CommandEngine::ChainContour() {
    if (!machining.ExtendContour) return;
    switch (machining.ExtendContour(*this)) {
    case evContourClosed:
        CommandEvent(evContourClosed);
        break;
    case evContourOpen:
        CommandEvent(evContourOpen);
        break;
    case evContourLimit:
        CommandEvent(evContourLimit);
        break;
    default:
        break; // the user chooses a branch first
    }
}

void CommandEngine::DrawContourHighlight() {
    if (ContourState != 0 && machining.DrawContour) machining.DrawContour(*this);
}

void CommandEngine::DrawCamOverlay() {
    if (machining.DrawCamOverlay) machining.DrawCamOverlay(*this);
}

tgPoint CommandEngine::MachiningOrigin() const {
    return machining.MachiningOrigin ? machining.MachiningOrigin() : tgPoint{};
}

void CommandEngine::MouseMillPreview(double x, double y, uint8_t flags) {
    if (machining.MouseMillPreview) machining.MouseMillPreview(*this, x, y, flags);
}

void CommandEngine::ResetMachiningStages() {
    if (machining.ClearStages) machining.ClearStages(*this);
}

// The code must be set before the event: the reset tests it to decide about the holes, and the
// dispatch looks the step function up by it.
void CommandEngine::StartCommand(int code) {
    command_.CommandCode = code;
    command_.CommandStep = 0;
    CommandEvent(evStart);
}

void CommandEngine::ResetInput() {
    // The band and the candidate marks come off first: drawn again over an entity repainted in the
    // meantime, they would leave its pixels inverted.
    EndPreview();
    if (XorMarkCount != 0) {
        DrawXorMarks();
        ClearXorMarks();
    }
    UnhighlightPick();
    // The held element is repainted before its index is dropped below; the range test covers an
    // index the entity list no longer reaches.
    if (SelIndex >= 0 && SelIndex < EntityCount) PaintEntity(SelIndex, EntityPaint::Own);
    PickIndex = SelIndex2 = SelIndex = -1;
    ClearInputBox();
    SetInputMode(0);
    SetRepeatValue(false, 0);
    command_.CommandStep = 0;
    ContourState = 0;
    // The hole marks of the CAM overlay go with their list.
    if (command_.CommandCode > 0 && machining.ClearHoles && machining.ClearHoles()) Refresh(false);
    if (DrawCanvas) DrawCanvas->SetPenMode(PenMode::Copy);
}

void CommandEngine::SetInputFlags(int pickMask, int flags, double baseX, double baseY) {
    PickMask = pickMask;
    InputFlags = flags;
    if (flags & ifBase) {
        BaseX = baseX;
        BaseY = baseY;
    }
    SetViewCursor(flags & ifYesNo ? Cursors::Answer : 0);
}

void CommandEngine::ShowPrompt(int msgId) {
    PromptHint = QString::asprintf("$%.04x", msgId);
    PromptText = Program::LangText(msgId);
    ShowPromptPane(PromptHint, PromptText);
}

void CommandEngine::ShowStatusText(const QString& text) {
    PromptText = text;
    ShowPromptPane(PromptHint, PromptText);
}

void CommandEngine::SetViewCursor(int number) {
    ViewCursor = number;
    ApplyViewCursor(number);
}

// An old mark goes with a full redraw: drawn again in the background colour, it would cut into
// whatever it crossed.
void CommandEngine::PlaceLocalOrigin(double x, double y) {
    // Read before the flag is set: only an origin that was already on has an old mark to remove.
    const bool moved = LocalOriginOn;
    LocalOriginOn = true;
    LocalOriginX = x;
    LocalOriginY = y;
    if (moved)
        Refresh(true);
    else
        DrawLocalOriginMark(true);
    LocalOriginChanged();
}

void CommandEngine::RemoveLocalOrigin() {
    const bool shown = LocalOriginOn;
    LocalOriginOn = false;
    if (shown) Refresh(true);
    LocalOriginChanged();
}

void CommandEngine::SetRepeatValue(bool on, double value) {
    command_.RepeatOn = on;
    // Withdrawing the offer skips this, so the 0 passed by the reset does not overwrite the last
    // value.
    if (on) command_.RepeatValue = value;
    ShowRepeatButton(on, on ? QString::fromStdString(FloatText(value, 5)) : QString());
}

// There is a single slot, so a second save before the restore would overwrite the first command's
// state.
void CommandEngine::SaveInterruptedCommand() {
    command_.SavedCode = command_.CommandCode;
    command_.SavedStep = command_.CommandStep;
    command_.SavedPromptHint = PromptHint;
    command_.SavedPrompt = PromptText;
    command_.SavedPickMask = PickMask;
    command_.SavedInputFlags = InputFlags;
    command_.SavedPreviewKind = PreviewKind;
    command_.SavedCursor = ViewCursor;
}

void CommandEngine::RestoreInterruptedCommand() {
    command_.CommandCode = command_.SavedCode;
    command_.CommandStep = command_.SavedStep;
    PromptHint = command_.SavedPromptHint;
    PromptText = command_.SavedPrompt;
    ShowPromptPane(PromptHint, PromptText);
    // The mask and flags are set directly, because SetInputFlags would also choose a cursor; the
    // saved one is put back below.
    PickMask = command_.SavedPickMask;
    InputFlags = command_.SavedInputFlags;
    ResumePreview(command_.SavedPreviewKind);
    SetViewCursor(command_.SavedCursor);
    // The transient command's redraws lost the hole marks.
    if (machining.HasHoles && machining.HasHoles()) Refresh(false);
}

void CommandEngine::CancelTransientCommand() {
    // The transient command's band must go first, since resuming starts the interrupted command's
    // own band.
    EndPreview();
    ResumeCommand();
}

void CommandEngine::CountForBackup() {
    // With a count of 50, events 1 to 50 only count; the 51st resets the counter and writes. The
    // reset comes before the name test, so an unnamed drawing waits a full round again.
    if (++BackupCounter <= Config().AutoSaveCount) return;
    BackupCounter = 0;
    // A drawing that is not yet named has nothing to be backed up under.
    if (!backupWriter || Caption.filename().empty()) return;
    const std::filesystem::path path = BackupPath();
    std::error_code ec;
    // The error code keeps a failure to create the folder from throwing; the writer is called
    // regardless and reports its own failure.
    std::filesystem::create_directories(path.parent_path(), ec);
    // A backup is no save: closing still asks about the changes.
    backupWriter(*this, path);
}

std::filesystem::path CommandEngine::BackupPath() const {
    return BackupFolder(Config().Lv1Folder) / Caption.filename();
}
