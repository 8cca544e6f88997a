#pragma once

#include "document/EntityRecord.h"
#include "engine/CommandCodes.h"
#include "engine/CommandState.h"
#include "engine/ContourElm.h"
#include "engine/PickView.h"

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

// The command engine of the drawing form, on top of the display layers: the input state that every
// command step reads (typed values, points, the accepted input), the single entry CommandEvent through
// which every click, key and typed value reaches the current command's step function, the reset when a
// command (re)starts, the prompt line, and the automatic backup that counts the events. It needs no
// window: the drawing form fills the hooks below with the main window's controls.
//
// Step functions read and advance Command().CommandStep; what a command keeps between its steps goes
// into the command work area (Pick1Pt ... Pick2Index), which the engine never clears.
class CommandEngine : public PickView {
public:
    // The command state is held by the main window; it must outlive the engine.
    CommandEngine(const CurrentAttributes& attributes, CommandState& command, const ConfigSettings& settings);

    CommandState& Command() { return command_; }
    const CommandState& Command() const { return command_; }
    // The settings, which commands read at the moment of use.
    using PickView::Config;

    // Input state of the current step.
    double InputValue = 0;         // a typed number, or the repeat value re-entered
    double InputX = 0, InputY = 0; // the input point in world units (typed pair, snap point, click point)
    std::string InputText;         // a typed text or a chosen symbol file name (CP932)
    int PickMask = 0;              // TPickMask
    int InputFlags = 0;            // TInputFlags
    double BaseX = 0, BaseY = 0;   // the base point, valid while InputFlags has ifBase

    // The command work area: points and copies of elements taken by earlier steps of a command.
    tgPoint Pick1Pt, Pick2Pt;
    tgDrawBase Pick1Elem, Pick2Elem;
    int Pick1Index = -1, Pick2Index = -1;

    // The contour chaining: 0 idle, 1 chaining, 2 branch candidates shown.
    int ContourState = 0;
    // The working contour: the elements of the last chain picked, in run order, as the commands that
    // work on it have left them.
    static constexpr int ContourCapacity = 10000;
    std::vector<tgContourElm> Contour = std::vector<tgContourElm>(ContourCapacity);
    int ContourCount = 0;
    // The closed contours collected for a pocket, one after another.
    std::vector<tgContourElm> ContourSet;

    // The local origin: typed coordinate pairs on the CAD tab are taken relative to it while it is on.
    bool LocalOriginOn = false;
    double LocalOriginX = 0, LocalOriginY = 0;

    // The prompt line as last shown: the hint names the message id ("$2001").
    QString PromptHint, PromptText;
    // The view's cursor by its number (Cursors); 0 is the ordinary arrow.
    int ViewCursor = 0;

    // Events since the last automatic backup.
    int BackupCounter = 0;

    // What the machining layer does for the engine; it registers these at start-up, and without them
    // no contour is chained and there are no holes.
    struct MachiningHooks {
        // Chains the contour one click further: 20 closed, 21 open, 9999 the element limit, 22 the user
        // must click one of the branch candidates.
        int (*ExtendContour)(CommandEngine& form) = nullptr;
        // Highlights the chain and the branch candidates.
        void (*DrawContour)(CommandEngine& form) = nullptr;
        // Empties the hole list; true when it held holes.
        bool (*ClearHoles)() = nullptr;
        bool (*HasHoles)() = nullptr;
        // The CAM tab's part of a full redraw: stage paths, holes, mouse-mill bands, hole area.
        void (*DrawCamOverlay)(CommandEngine& form) = nullptr;
        // The NC zero, where the machining-origin mark stands.
        tgPoint (*MachiningOrigin)() = nullptr;
        // The mouse mill's rubber band.
        void (*MouseMillPreview)(CommandEngine& form, double x, double y, uint8_t flags) = nullptr;
        // Empties the stage list, once when the drawing form is created.
        void (*ClearStages)(CommandEngine& form) = nullptr;
    };
    static void SetMachiningHooks(const MachiningHooks& hooks);
    // A left click while a contour is chained: the chain grows, and the current command hears whether
    // it closed, ended open or reached the element limit. A command that has just started a chain calls
    // it to get the first extension at once.
    void ChainContour();

    // Passes the event to the current command's step function; a restart event (evStart) first resets
    // the input state. Every call counts towards the automatic backup, nested calls from inside a step
    // function included; each runs to its end before the caller goes on.
    void CommandEvent(int event);
    // The current command becomes code at step 0 and is started.
    void StartCommand(int code);

    // What the current step accepts. The base point changes only when flags has ifBase; a yes/no step
    // shows the answer cursor, any other the arrow.
    void SetInputFlags(int pickMask, int flags, double baseX, double baseY);
    // The prompt of a message id: its text, and the hint "$" + the id in four lower-case hex digits.
    void ShowPrompt(int msgId);
    // A prompt built at run time; the hint stays.
    void ShowStatusText(const QString& text);
    void SetViewCursor(int number);
    // Offers a value for repetition (its button shows it with up to five decimals) or withdraws the
    // offer, keeping the old value.
    void SetRepeatValue(bool on, double value);

    // A transient command interrupts the current one: its code, step, prompt, accepted input,
    // rubber-band kind and cursor are kept in the command state, and given back when it resumes.
    void SaveInterruptedCommand();
    void RestoreInterruptedCommand();

    // Ends a transient command and resumes the interrupted one where it stood, sending no event. The
    // main window also presses the interrupted command's button again.
    virtual void ResumeCommand() { RestoreInterruptedCommand(); }
    // Abandons the running transient command (Esc, a second transient button): its band goes, and the
    // interrupted command resumes.
    void CancelTransientCommand();
    // The local origin switched on at (x, y), or off with its place kept; the view shows its mark or
    // loses it at once, and LocalOriginChanged follows.
    void PlaceLocalOrigin(double x, double y);
    void RemoveLocalOrigin();
    // The local origin was switched on, moved or off: its button follows.
    virtual void LocalOriginChanged() {}
    // The attribute pick chose the current line type, width and colour, and the size of new notes; the
    // main window holds them and its attribute buttons show them.
    virtual void SetCurrentAttributes(int /*lineType*/, int /*lineWidth*/, int /*color*/) {}
    virtual void SetNoteSize(double /*size*/) {}

    // The settings the commands read (the symbol folder and colour), and the page's text enlargement.
    using EntityView::Config;
    using EntityView::PageDimScale;
    // The commands redraw the way the view does, and show the zoom they set.
    using EntityView::BackLayerColorDown;
    using EntityView::ShowScale;
    // The typed-input box's drop-down list: 0 none, 1 the quick texts of the settings.
    virtual void SetInputMode(int /*mode*/) {}
    // The keyboard focus goes to the typed-input box: the step waits for typing only.
    virtual void FocusInputBox() {}
    // Puts a text (CP932) into the typed-input box to be edited there: the box gets the focus and the
    // caret stands at the end of the text.
    virtual void EditInInputBox(const std::string& /*text*/) {}

    // The file the automatic backup writes: the drawing's file name in the sub-folder "BackUp" of the
    // drawing folder (a folder of that name in any case, when there is one).
    std::filesystem::path BackupPath() const;

    // Writes the backup in the program's own drawing format and reports a failure itself, leaving
    // Modified alone. The file layer puts its writer here at start-up; without one nothing is written.
    using BackupWriter = void (*)(DrawDocument& doc, const std::filesystem::path& path);
    static void SetBackupWriter(BackupWriter writer);

protected:
    // Hooks for the windows around the engine; an engine without windows shows nothing.
    virtual void ShowPromptPane(const QString& /*hint*/, const QString& /*text*/) {}
    virtual void ClearInputBox() {}
    virtual void ShowRepeatButton(bool /*enabled*/, const QString& /*caption*/) {}
    virtual void ApplyViewCursor(int /*number*/) {}

    void RestartCommand() override { CommandEvent(evStart); }
    void DrawContourHighlight() override;
    void DrawCamOverlay() override;
    tgPoint MachiningOrigin() const override;
    void MouseMillPreview(double x, double y, uint8_t flags) override;
    // The machining layer's stage list starts empty.
    void ResetMachiningStages();

    // The picking and display layers below read and set the input state through these.
    StepInput InputOfStep() const override { return {PickMask, InputFlags, BaseX, BaseY}; }
    void InputPoint(double& x, double& y) const override {
        x = InputX;
        y = InputY;
    }
    void SetInputPoint(double x, double y) override {
        InputX = x;
        InputY = y;
    }
    int CurrentCursor() const override { return ViewCursor; }
    void ChangeCursor(int number) override { SetViewCursor(number); }
    int HeldEntity() const override { return SelIndex; }
    bool LocalOrigin(double& x, double& y) const override {
        x = LocalOriginX;
        y = LocalOriginY;
        return LocalOriginOn;
    }

private:
    void ResetInput();
    void CountForBackup();

    CommandState& command_;
};
