#include "nc/Ncview.h"
#include "platform/UiService.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace {

// Clears `flag` when the scope ends, however it ends.
struct RunningFlag {
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    bool& flag_;
};

} // namespace

void TNcForm::StartFreshReplay() {
    StartReplay();
    if (Hooks.StartProgress) Hooks.StartProgress(program_.LineCount());
}

void TNcForm::ShowPosition() {
    if (Hooks.ShowPosition) Hooks.ShowPosition(Interpreter.Position());
}

void TNcForm::StepBlock() {
    // A step inside a run's message pump would run a block under the run's feet.
    if (running_) {
        Ui().Beep();
        return;
    }
    TakeProgram();
    if (CurLine == 0) {
        StartFreshReplay();
        if (Hooks.ShowNextBlock) Hooks.ShowNextBlock(1);
    }
    Interpreter.RunState = nsStep;
    Interpreter.RunLine(program_.Line(CurLine));
    painter_.Flush();
    update();
    ++CurLine;
    if (Interpreter.RunState != nsEnd && CurLine < program_.LineCount()) {
        if (Hooks.ShowProgress) Hooks.ShowProgress(CurLine);
        if (Hooks.ShowNextBlock) Hooks.ShowNextBlock(CurLine + 1);
        ShowPosition();
        return;
    }
    Interpreter.RunState = nsIdle;
    CurLine = 0;
}

void TNcForm::RunProgram() {
    if (running_) {
        Ui().Beep();
        return;
    }
    const RunningFlag running(running_);
    TakeProgram();
    if (CurLine == 0) StartFreshReplay();
    Interpreter.RunState = nsRun;
    for (int line = CurLine; line < program_.LineCount(); ++line) {
        CurLine = line;
        // Pause, Stop, the mouse and paints take their turn here, once a block.
        QCoreApplication::processEvents();
        if (Hooks.ShowProgress) Hooks.ShowProgress(line);
        if (Hooks.ShowNextBlock) Hooks.ShowNextBlock(line + 1);
        QThread::msleep(static_cast<unsigned long>(std::max(Delay, 0)));
        const std::string_view text = program_.Line(line);
        if (text.find('%') != std::string_view::npos) continue;
        Interpreter.RunLine(text);
        painter_.Flush();
        update();
        if (RunEndsAfter(line)) return;
        ShowPosition();
    }
    StopRun();
}

bool TNcForm::RunEndsAfter(int line) {
    switch (Interpreter.RunState) {
    case nsIdle: // Stop, or a redraw of the whole program
    case nsEnd:
        StopRun();
        return true;
    case nsPause:
        Interpreter.RunState = nsRun;
        CurLine = line + 1;
        return true;
    case nsM00:
    case nsM01: {
        const int code = Interpreter.RunState == nsM00 ? 0 : 1;
        // A stop passed by goes on as a plain run, so that a later toggle cannot stop at another block.
        Interpreter.RunState = nsRun;
        if (!Hooks.StopsAt || !Hooks.StopsAt(code)) return false;
        CurLine = line + 1;
        if (Hooks.ShowNextBlock) Hooks.ShowNextBlock(line + 1);
        return true;
    }
    default:
        return false;
    }
}

void TNcForm::StopRun() {
    CurLine = 0;
    Interpreter.RunState = nsIdle;
    if (Hooks.ShowProgress) Hooks.ShowProgress(0);
    if (Hooks.ShowNextBlock) Hooks.ShowNextBlock(1);
}

void TNcForm::PauseRun() {
    if (running_) Interpreter.RunState = nsPause;
}
