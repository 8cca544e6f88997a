/*
 * Keeps the view's image in step with the program, the window size and the mouse. Each redraw goes
 * through StartReplay, lets the interpreter draw through painter_, flushes the waiting lines and
 * asks Qt for a paint. CurLine and Interpreter.RunState are shared by all of it: a full replay
 * resets both to idle, a partial one keeps the run going.
 */
#include "nc/Ncview.h"

#include "platform/ImageCanvas.h"
#include "platform/UiService.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

TNcForm* NcForm = nullptr;

TNcForm::TNcForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("noname.nc"));
    setFocusPolicy(Qt::ClickFocus);
    // With no interval the timer fires once control is back in the event loop, so several changes
    // in one event cost a single redraw.
    programSync_.setSingleShot(true);
    programSync_.setInterval(0);
    connect(&programSync_, &QTimer::timeout, this, [this] {
        // SetProgramText clears the flag but leaves the timer running, so a timeout may find
        // nothing to take.
        if (!programChanged_) return;
        TakeProgram();
        Redraw();
    });
    ReplaceImage();
    ResetView();
}

TNcForm::~TNcForm() = default;

void TNcForm::ReplaceImage() {
    // A canvas paints into its image until it is gone: end it before the image changes.
    painter_.SetCanvas(nullptr, 0, 0);
    canvas_.reset();
    // At least one pixel each way, since a QImage of no size is null and cannot be painted on.
    image_ = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    canvas_ = std::make_unique<ImageCanvas>(image_);
    painter_.SetCanvas(canvas_.get(), image_.width(), image_.height());
}

void TNcForm::SetProgramText(std::string cp932) {
    // The text given here replaces a change still waiting, which would otherwise be fetched over
    // it.
    programChanged_ = false;
    program_.SetText(std::move(cp932));
    Redraw();
}

void TNcForm::ProgramChanged() {
    programChanged_ = true;
    programSync_.start();
}

void TNcForm::TakeProgram() {
    if (!programChanged_) return;
    programChanged_ = false;
    // The caller redraws with the new text, so the waiting timeout would only repeat that.
    programSync_.stop();
    program_.SetText(Hooks.ProgramText ? Hooks.ProgramText() : std::string());
}

void TNcForm::ResetView() {
    View.ResetView(width(), height());
}

void TNcForm::SetViewAngles(double a, double b) {
    View.SetViewAngles(a, b);
    painter_.ForgetProjection();
}

bool TNcForm::ViewTabChange(int index) {
    if (Interpreter.RunState != nsIdle) {
        Ui().Beep();
        return false;
    }
    ViewTabIndex = index;
    const NcTabAngles angles = TabViewAngles(index);
    SetViewAngles(angles.a, angles.b);
    Redraw();
    return true;
}

void TNcForm::StartReplay() {
    // Comes first because RedrawAll reads the line count after this method returns.
    TakeProgram();
    Interpreter.RunState = nsRun;
    Interpreter.StartReplay(Hooks.RetractHeight ? Hooks.RetractHeight() : 0);
    // The background covers the previous picture, so it has to be drawn before any path line.
    painter_.DrawAxes();
}

void TNcForm::RedrawAll() {
    StartReplay();
    Interpreter.RunLines(program_, program_.LineCount(), true);
    painter_.Flush();
    // A paused run ends here too: the next step begins at the first line.
    CurLine = 0;
    Interpreter.RunState = nsIdle;
    update();
}

void TNcForm::RedrawToCurrent() {
    StartReplay();
    Interpreter.RunLines(program_, CurLine, false);
    painter_.Flush();
    // The replayed lines may have left another state, but the run is still under way.
    Interpreter.RunState = nsRun;
    // CurLine counts from 0 and the hook from 1: with CurLine at 4 the caret goes to block 5.
    if (Hooks.ShowNextBlock) Hooks.ShowNextBlock(CurLine + 1);
    update();
}

void TNcForm::Redraw() {
    if (CurLine != 0)
        RedrawToCurrent();
    else
        RedrawAll();
}

void TNcForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void TNcForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the clip rectangle follows the size, so a panned origin survives resizing.
    View.SetClipRect(width(), height());
    ReplaceImage();
    Redraw();
}

void TNcForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The view shows again with its tab; the program's name and the view's centre are set only once.
    if (!shownBefore_) {
        shownBefore_ = true;
        if (Hooks.ProgramExtension) setWindowTitle(QStringLiteral("noname.") + Hooks.ProgramExtension());
        ResetView();
    }
    Redraw();
}

void TNcForm::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) return;
    if (!hasFocus()) setFocus();
    // The cursor's shape also marks the drag: mouseMoveEvent turns or pans only while it sees the
    // shape set here, so a drag begun elsewhere has no effect.
    if (event->button() == Qt::LeftButton) setCursor(Qt::PointingHandCursor);
    if (event->button() == Qt::MiddleButton) setCursor(Qt::SizeAllCursor);
    LastMouseX = at.x();
    LastMouseY = at.y();
}

void TNcForm::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.x() == LastMouseX && at.y() == LastMouseY) return;
    const int dx = at.x() - LastMouseX, dy = at.y() - LastMouseY;
    bool moved = false;
    if (event->buttons() & Qt::MiddleButton) {
        // The early return below leaves the last position alone, so moves of 3 and 3 pixels pan by
        // 6.
        if (cursor().shape() == Qt::SizeAllCursor) {
            // Small moves add up until they make a step worth a redraw.
            if (std::abs(dx) < 5 && std::abs(dy) < 5) return;
            View.Pan(dx, dy);
            moved = true;
        }
    } else if (event->buttons() & Qt::LeftButton) {
        // Outside the widget nothing turns, yet the last position still follows the mouse, so the
        // view does not jump when it comes back.
        if (cursor().shape() == Qt::PointingHandCursor && at.x() >= 0 && at.x() <= width() && at.y() >= 0 &&
            at.y() <= height()) {
            View.Rotate(dx, dy);
            painter_.ForgetProjection();
            moved = true;
        }
    }
    if (moved) {
        if (Interpreter.RunState != nsIdle)
            RedrawToCurrent();
        else
            RedrawAll();
    }
    LastMouseX = at.x();
    LastMouseY = at.y();
}

void TNcForm::mouseReleaseEvent(QMouseEvent*) {
    unsetCursor();
}

// A zoom ends a run or a pause: the redraw starts the program afresh.
void TNcForm::wheelEvent(QWheelEvent* event) {
    // Accepted even if nothing zooms, so that the wheel does not go on to the parent widget.
    event->accept();
    // Only the sign counts: a large delta still zooms by one step. A purely sideways scroll gives
    // 0.
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    if (!View.WheelZoom(delta > 0)) {
        Ui().Beep();
        return;
    }
    RedrawAll();
}
