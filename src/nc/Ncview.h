#pragma once

#include "nc/NcInterpreter.h"
#include "nc/NcProgram.h"
#include "nc/NcViewPainter.h"
#include "nc/NcViewport.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class ImageCanvas;

// What the NC view asks of the main window.
struct NcViewHooks {
    // The retract height of the CAM tab: where every replay starts.
    std::function<double()> RetractHeight;
    // The editor's program as CP932 text.
    std::function<std::string()> ProgramText;
    // The NC program's file extension, for the caption "noname." + extension.
    std::function<QString()> ProgramExtension;
    // Puts the editor's caret on the block (counted from 1) that a replay runs next.
    std::function<void(int line)> ShowNextBlock;
    // The progress bar of a run: its range from 0 at a fresh start, then its position.
    std::function<void(int maximum)> StartProgress;
    std::function<void(int position)> ShowProgress;
    // The simulated tool position after a block of a step or a run.
    std::function<void(const NcPoint& position)> ShowPosition;
    // Whether a run stops at M00 (code 0) or M01 (code 1).
    std::function<bool(int code)> StopsAt;
};

// The NC view: the tool path of the NC program, docked into the VIEW tab, in one of four fixed
// projections that the mouse can turn, pan and zoom. Every redraw replays the program into an
// off-screen image; a paint only copies that image. Its caption is the NC program's file name.
class TNcForm : public QWidget {
    Q_OBJECT
public:
    explicit TNcForm(QWidget* parent = nullptr);
    ~TNcForm() override;

    // The program as CP932 text, one block a line; the view redraws it.
    void SetProgramText(std::string cp932);
    // The editor's text has changed: the view takes it (through Hooks.ProgramText) and redraws once
    // the changes of the current event are done, or at once when a replay starts before that.
    void ProgramChanged();

    void ResetView();
    void SetViewAngles(double a, double b);
    // False, with a beep, while a replay is under way: the tab must then go back to ViewTabIndex.
    bool ViewTabChange(int index);
    // Replays the whole program from its start, up to the block that ends it.
    void RedrawAll();
    // Replays the lines before CurLine, the ones a stepped or paused run has already drawn.
    void RedrawToCurrent();

    // Runs the block at CurLine and moves on by one; the end of the program makes the view idle.
    void StepBlock();
    // Runs blocks from CurLine, waiting Delay milliseconds before each and keeping the window alive,
    // until the program ends, Stop or Pause is pressed or an M00 or M01 stops it. Step and Run are
    // refused (with a beep) while a run is going on.
    void RunProgram();
    // Asks the run that is going on to suspend after its next block; nothing else hears it.
    void PauseRun();
    // Back to idle, the caret on the first block and the progress at 0: the next step or run starts
    // the program afresh.
    void StopRun();
    bool Running() const { return running_; }
    // Milliseconds waited before each line of a run.
    int Delay = 20;
    const QImage& ViewImage() const { return image_; }

    NcViewHooks Hooks;
    NcViewport View;

private:
    // The interpreter draws through the painter, which must therefore come first.
    NcViewPainter painter_{View};

public:
    NcInterpreter Interpreter{painter_};
    int ViewTabIndex = 0;
    int LastMouseX = 0, LastMouseY = 0;
    // The next line a stepped or paused run executes; 0 when no run is under way.
    int CurLine = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The redraw that keeps what a run has drawn so far.
    void Redraw();
    void StartReplay();
    void ReplaceImage();
    // Takes the editor's text when it has changed since the view last took it.
    void TakeProgram();
    // The start of a step or a run at line 0: a cleared view and the progress bar set to the program.
    void StartFreshReplay();
    void ShowPosition();
    // Whether the state the last block left ends the run; fixes CurLine and the state when it does.
    bool RunEndsAfter(int line);
    bool running_ = false;
    bool shownBefore_ = false;

    NcProgram program_;
    bool programChanged_ = false;
    QTimer programSync_;
    QImage image_;
    std::unique_ptr<ImageCanvas> canvas_;
};

extern TNcForm* NcForm;
