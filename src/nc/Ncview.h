#pragma once

#include "nc/NcInterpreter.h"
#include "nc/NcProgram.h"
#include "nc/NcViewPainter.h"
#include "nc/NcViewport.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class ImageCanvas;

// What the NC view asks of the main window.
struct NcViewHooks {
    // The retract height of the CAM tab: where every replay starts.
    std::function<double()> RetractHeight;
    // The NC program's file extension, for the caption "noname." + extension.
    std::function<QString()> ProgramExtension;
    // Puts the editor's caret on the block (counted from 1) that a replay runs next.
    std::function<void(int line)> ShowNextBlock;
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

    void ResetView();
    void SetViewAngles(double a, double b);
    // False, with a beep, while a replay is under way: the tab must then go back to ViewTabIndex.
    bool ViewTabChange(int index);
    // Replays the whole program from its start, up to the block that ends it.
    void RedrawAll();
    // Replays the lines before CurLine, the ones a stepped or paused run has already drawn.
    void RedrawToCurrent();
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

    NcProgram program_;
    QImage image_;
    std::unique_ptr<ImageCanvas> canvas_;
};

extern TNcForm* NcForm;
