#include "nc/Ncview.h"
#include "support/ScriptedUi.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace test_support;

// An NC view with every run hook recorded, no delay between blocks and retract height 50.
struct NcRunTest : testing::Test {
    ScriptedUi ui;
    TNcForm form;
    std::string program;
    std::vector<int> caret;      // the blocks the caret was put on, from 1
    std::vector<int> progress;   // the progress bar's positions
    std::vector<NcPoint> labels; // the positions shown
    int progressMaximum = -1;
    bool stopAtM00 = false, stopAtM01 = false;
    // Runs inside the run's loop, once a block, with the line about to run.
    std::function<void(int line)> duringRun;

    NcRunTest() {
        form.Hooks.RetractHeight = [] { return 50.0; };
        form.Hooks.ProgramText = [this] { return program; };
        form.Hooks.ShowNextBlock = [this](int line) { caret.push_back(line); };
        form.Hooks.StartProgress = [this](int maximum) { progressMaximum = maximum; };
        form.Hooks.ShowProgress = [this](int position) {
            progress.push_back(position);
            if (duringRun && form.Running()) duringRun(position);
        };
        form.Hooks.ShowPosition = [this](const NcPoint& at) { labels.push_back(at); };
        form.Hooks.StopsAt = [this](int code) { return code == 0 ? stopAtM00 : stopAtM01; };
        form.Delay = 0;
        form.resize(200, 150);
    }
    void SetProgram(std::string text) {
        program = std::move(text);
        form.ProgramChanged();
    }
    double X() const { return form.Interpreter.PosX; }
};

TEST_F(NcRunTest, SingleStepsRunOneBlockEachAndTheLastReturnsToIdle) {
    SetProgram("G90G01X10.Y0.Z0.\nX20.\nX30.\n");
    form.StepBlock();
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(form.CurLine, 1);
    EXPECT_EQ(form.Interpreter.RunState, nsStep);
    EXPECT_EQ(progressMaximum, 3);
    form.StepBlock();
    EXPECT_EQ(X(), 20);
    // The caret stands on the block the next step runs; the labels follow every block but the last.
    EXPECT_EQ(caret, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(labels.size(), 2u);
    form.StepBlock();
    EXPECT_EQ(X(), 30);
    EXPECT_EQ(form.CurLine, 0);
    EXPECT_EQ(form.Interpreter.RunState, nsIdle);
    EXPECT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels.back().x, 20);

    // A step on an empty program reads an empty line and is idle again.
    SetProgram("");
    form.StepBlock();
    EXPECT_EQ(form.CurLine, 0);
    EXPECT_EQ(form.Interpreter.RunState, nsIdle);
}

TEST_F(NcRunTest, RunStopsAtM00AndM01OnlyWhenTheirButtonIsDown) {
    // The program's M line is line 2 (index 1); X1. to X3. mark where the run went.
    struct Case {
        const char* stop;
        bool m00Down, m01Down;
        int stoppedAt; // CurLine after the run, 0 when it ran to the end
        double x;
    };
    for (const Case c : {Case{"M00", true, false, 2, 1},
                         {"M00", false, true, 0, 3},
                         {"M01", false, true, 2, 1},
                         {"M01", true, false, 0, 3},
                         {"M05M00", true, true, 2, 1}}) {
        SCOPED_TRACE(c.stop);
        caret.clear();
        stopAtM00 = c.m00Down;
        stopAtM01 = c.m01Down;
        SetProgram(std::string("G90G01X1.Y0.Z0.\n") + c.stop + "\nX2.\nX3.\n");
        form.RunProgram();
        EXPECT_EQ(form.CurLine, c.stoppedAt);
        EXPECT_EQ(X(), c.x);
        EXPECT_FALSE(form.Running());
        if (c.stoppedAt != 0) {
            // Suspended with the caret on the stop's own block; the next run goes on after it.
            EXPECT_EQ(form.Interpreter.RunState, nsRun);
            EXPECT_EQ(caret.back(), 2);
            form.RunProgram();
            EXPECT_EQ(X(), 3);
        }
        EXPECT_EQ(form.CurLine, 0);
        EXPECT_EQ(form.Interpreter.RunState, nsIdle);
        EXPECT_EQ(caret.back(), 1);
        EXPECT_EQ(progress.back(), 0);
    }
}

TEST_F(NcRunTest, APassedStopDoesNotStopTheRunAtALaterBlock) {
    SetProgram("G90G01X1.Y0.Z0.\nM00\nX2.\nX3.\nX4.\n");
    // The button goes down two blocks after the M00 was passed.
    duringRun = [this](int line) { stopAtM00 = line == 3; };
    form.RunProgram();
    EXPECT_EQ(form.CurLine, 0);
    EXPECT_EQ(X(), 4);
}

TEST_F(NcRunTest, PauseSuspendsOneBlockLaterAndStopStartsAfresh) {
    SetProgram("G90G01X1.Y0.Z0.\nX2.\nX3.\nX4.\n");
    duringRun = [this](int line) {
        if (line == 1) form.PauseRun();
    };
    form.RunProgram();
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(form.CurLine, 2);
    EXPECT_EQ(form.Interpreter.RunState, nsRun);
    // A step goes on where the run stopped.
    duringRun = nullptr;
    form.StepBlock();
    EXPECT_EQ(X(), 3);
    form.StopRun();
    EXPECT_EQ(form.CurLine, 0);
    EXPECT_EQ(form.Interpreter.RunState, nsIdle);
    EXPECT_EQ(caret.back(), 1);
    EXPECT_EQ(progress.back(), 0);
    form.RunProgram();
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(labels.back().x, 4);

    // Pause with no run going on leaves the view idle, so that its tabs still change.
    form.PauseRun();
    EXPECT_EQ(form.Interpreter.RunState, nsIdle);
    EXPECT_TRUE(form.ViewTabChange(2));
}

TEST_F(NcRunTest, RunAndStepAreRefusedWhileARunIsGoingOn) {
    SetProgram("G90G01X1.Y0.Z0.\nX2.\nX3.\nX4.\n");
    duringRun = [this](int line) {
        if (line != 1) return;
        form.RunProgram();
        form.StepBlock();
    };
    form.RunProgram();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(X(), 4);
    // Each block ran once: the line numbers shown by the run follow one another.
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(NcRunTest, StopOrARedrawDuringARunEndsIt) {
    for (bool zoom : {false, true}) {
        SCOPED_TRACE(zoom);
        SetProgram("G90G01X1.Y0.Z0.\nX2.\nX3.\nX4.\n");
        duringRun = [this, zoom](int line) {
            if (line != 1) return;
            if (zoom)
                form.RedrawAll();
            else
                form.StopRun();
        };
        form.RunProgram();
        // The block after the pump in which it came is run; then the run is over.
        EXPECT_EQ(X(), 2);
        EXPECT_EQ(form.CurLine, 0);
        EXPECT_EQ(form.Interpreter.RunState, nsIdle);
    }
}

TEST_F(NcRunTest, LinesWithAPercentSignAreSkippedButWaitedFor) {
    SetProgram("%\nG90G01X1.Y0.Z0.\n%M00\n");
    stopAtM00 = true;
    form.Delay = 20;
    const auto start = std::chrono::steady_clock::now();
    form.RunProgram();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_EQ(form.CurLine, 0);
    EXPECT_EQ(X(), 1);
}

TEST_F(NcRunTest, AnEditTakesEffectAtTheNextStepEvenBeforeTheViewRedraws) {
    SetProgram("G90G01X1.Y0.Z0.\n");
    form.RedrawAll();
    SetProgram("G90G01X7.Y0.Z0.\nX8.\n");
    form.StepBlock();
    EXPECT_EQ(X(), 7);
}

} // namespace
