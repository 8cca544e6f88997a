#include "core/ConfigSettings.h"
#include "document/Geometry.h"
#include "engine/DrawForm.h"
#include "platform/Codec.h"
#include "platform/Cursors.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <cctype>
#include <cstdlib>

namespace {

constexpr int ViewTabIndex = 2;
constexpr char32_t FullWidthBlank = U'\u3000';

bool Printable(char32_t c) {
    return c < 0x80 ? std::isprint(int(c)) != 0 : QChar::isPrint(c);
}

bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

bool Down(const QToolButton* button) {
    return button && button->isChecked();
}

} // namespace

void TDrawForm::SetUpInput() {
    setMouseTracking(true);
    // An input method composes while the view has the focus; what it commits is typed like keys.
    setAttribute(Qt::WA_InputMethodEnabled);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addAction(host_.AcEnd);
    PopupMenu1->addSeparator()->setObjectName("N1");
    PopupMenu1->addAction(host_.AcUndo);
    PopupMenu1->addAction(host_.AcRedo);
}

// --- keys ---

void TDrawForm::keyPressEvent(QKeyEvent* event) {
    if (typingForBox_ && !IsModifier(event->key())) {
        // A key the input method passes on while it composes nothing: the box takes the typing over,
        // with this key, and no composition is lost by the move of the focus. One it passes on in the
        // middle of a composition is none of the typing.
        if (composing_) return;
        QComboBox* box = host_.InputComboBox;
        box->setFocus();
        QKeyEvent key(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                      ushort(event->count()));
        QCoreApplication::sendEvent(box, &key);
        return;
    }
    FormKeyDown(event->key(), event->modifiers());
    FormKeyPress(event->text());
}

void TDrawForm::focusOutEvent(QFocusEvent* event) {
    typingForBox_ = false;
    composing_ = false;
    QWidget::focusOutEvent(event);
}

void TDrawForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    switch (key) {
    case Qt::Key_Backspace:
        CommandEvent(evBack);
        break;
    case Qt::Key_Escape:
        if (Command().CommandCode < 0) {
            CancelTransientCommand();
        } else {
            CommandEvent(evStart);
        }
        break;
    case Qt::Key_PageUp:
        ZoomAboutCentre(ViewScale * Config().ZoomFac);
        break;
    case Qt::Key_PageDown:
        ZoomAboutCentre(ViewScale / Config().ZoomFac);
        break;
    case Qt::Key_End:
        if (ContourState == 2) {
            ContourState = 0;
            CommandEvent(evContourLimit);
        } else {
            CommandEvent(evEnd);
        }
        break;
    case Qt::Key_Home:
        if (shift & Qt::ShiftModifier)
            FitView();
        else
            Refresh(true);
        break;
    case Qt::Key_Left:
        PanBy(Config().ScrollFac, 0, true);
        break;
    case Qt::Key_Up:
        PanBy(0, Config().ScrollFac, true);
        break;
    case Qt::Key_Right:
        PanBy(-Config().ScrollFac, 0, true);
        break;
    case Qt::Key_Down:
        PanBy(0, -Config().ScrollFac, true);
        break;
    case Qt::Key_Insert:
        if (ViewCursor == Cursors::Next) StepToNextCandidate();
        break;
    case Qt::Key_Delete:
        // As if the delete command's button were clicked.
        host_.DeleteKey();
        break;
    case Qt::Key_F1:
        host_.HelpKey();
        break;
    default:
        break;
    }
}

void TDrawForm::ZoomAboutCentre(double factor) {
    if (!SetViewScale(factor)) return;
    ShowScale();
    Refresh(true);
}

void TDrawForm::FitView() {
    PushViewUndo();
    FitToDrawing();
    Refresh(true);
}

void TDrawForm::PanBy(int dx, int dy, bool direct) {
    PushViewUndo();
    ViewOffsetX += dx;
    ViewOffsetY += dy;
    Refresh(direct);
}

void TDrawForm::FormKeyPress(const QString& text) {
    TypeCharacters(text, false);
}

void TDrawForm::TypeCharacters(const QString& text, bool fromInputMethod) {
    QComboBox* box = host_.InputComboBox;
    // Where the typing goes on: keys in the box, which takes the focus; an input method's text, whose
    // next composition may have begun already, in the view for the box (moving the focus would end
    // that composition).
    const auto typeInBox = [&] {
        if (fromInputMethod)
            typingForBox_ = true;
        else if (!box->hasFocus())
            box->setFocus();
    };
    for (qsizetype at = 0, next = 0; at < text.size(); at = next) {
        char32_t c = text[at].unicode();
        next = at + 1;
        if (QChar::isHighSurrogate(c) && next < text.size() && text[next].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[at], text[next++]);
        // The full-width blank hands the typing to the input box and types nothing.
        if (c == FullWidthBlank) {
            typeInBox();
            continue;
        }
        if (!Printable(c)) continue;
        if (InputFlags & ifYesNo) {
            if (c == 'y' || c == 'Y') CommandEvent(evYes);
            if (c == 'n' || c == 'N') CommandEvent(evNo);
        } else if (c == ' ' && Command().RepeatOn) {
            // Whatever the step expects, a blank repeats the value offered.
            InputValue = Command().RepeatValue;
            CommandEvent(evInput);
        } else if (InputFlags & (ifValue | ifPair | ifText)) {
            // The first character starts the typing in the box, which takes the rest: those typed
            // together with it here, and the keys that follow.
            box->setEditText(text.mid(c == ' ' ? next : at));
            typeInBox();
            if (QLineEdit* edit = box->lineEdit()) edit->end(false);
            return;
        }
    }
}

void TDrawForm::inputMethodEvent(QInputMethodEvent* event) {
    QLineEdit* edit = host_.InputComboBox->lineEdit();
    composing_ = !event->preeditString().isEmpty();
    event->accept();
    if (typingForBox_) {
        // The typing goes on in the box: what is committed is inserted there, what is composed shown.
        if (edit) QCoreApplication::sendEvent(edit, event);
        return;
    }
    if (edit && !event->commitString().isEmpty()) {
        // The composition shown in the box goes first: a text set in a box that shows one resets the
        // input method, which would drop the composition begun with this commit.
        QInputMethodEvent shownNoMore;
        QCoreApplication::sendEvent(edit, &shownNoMore);
    }
    TypeCharacters(event->commitString(), true);
    // What is being composed shows in the input box, where it goes once committed.
    if (edit && (event->preeditString().isEmpty() || (InputFlags & (ifValue | ifPair | ifText)))) {
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QCoreApplication::sendEvent(edit, &composing);
    }
}

QVariant TDrawForm::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method's window stands at the input box's caret, beside the composition.
    const QLineEdit* edit = host_.InputComboBox->lineEdit();
    if (edit && query == Qt::ImCursorRectangle) {
        QRect caret = edit->inputMethodQuery(query).toRect();
        caret.moveTopLeft(mapFromGlobal(edit->mapToGlobal(caret.topLeft())));
        return caret;
    }
    return QWidget::inputMethodQuery(query);
}

// --- mouse ---

void TDrawForm::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FormMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TDrawForm::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FormMouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TDrawForm::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FormMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TDrawForm::wheelEvent(QWheelEvent* event) {
    bool handled = false;
    FormMouseWheel(event->modifiers(), event->angleDelta().y(), event->globalPosition().toPoint(), handled);
    event->setAccepted(handled);
}

void TDrawForm::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    IgnoreNextMove = true;
    if (x < 0 || y < 0 || x > width() || y > height()) return;
    typingForBox_ = false; // the next character typed starts anew
    if (!hasFocus()) setFocus();
    switch (button) {
    case Qt::MiddleButton:
        PushViewUndo();
        SetViewCursor(crSizeAll);
        PanStartX = x;
        PanStartY = y;
        break;
    case Qt::RightButton:
        RightClick(x, y);
        break;
    case Qt::LeftButton:
        LeftClick(shift, x, y);
        break;
    default:
        break;
    }
}

void TDrawForm::RightClick(int x, int y) {
    if (InputFlags & ifYesNo)
        CommandEvent(evNo);
    else if (ViewCursor == Cursors::Next)
        StepToNextCandidate();
    else if (PickIndex != PickSnapPoint)
        PopupMenu1->popup(mapToGlobal(QPoint(x, y)));
}

void TDrawForm::LeftClick(Qt::KeyboardModifiers shift, int x, int y) {
    if (ContourState != 0) {
        ChainContour();
    } else if (InputFlags & ifYesNo) {
        CommandEvent(evYes);
    } else if (PickIndex == PickSnapPoint) {
        UnhighlightPick(); // removes the snap mark; the point is the input point
        CommandEvent(evSnap);
    } else if (InputFlags & ifFree) {
        // The exact point pressed, whatever the coordinate panes show.
        ScreenToWorld(x, y, InputX, InputY);
        PickIndex = PickNone;
        CommandEvent(evPoint);
    } else if (Down(host_.AutoPointCancelButton) && (shift & Qt::ControlModifier)) {
        if (SnapIntersection(x, y)) CommandEvent(evSnap);
    } else if ((InputFlags & ifSnap) && PickIndex == PickGridPoint) {
        PickIndex = PickNone;
        CommandEvent(evPoint);
    } else if (PickIndex >= 0) {
        UnhighlightPick(); // PickIndex goes on naming the picked entity
        CommandEvent(evPick);
    } else if (PickMask & pmEmptyClick) {
        CommandEvent(evPoint);
    } else {
        Ui().Beep();
    }
}

void TDrawForm::FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
    // A modal dialog or another program is in front.
    if (QApplication::activeWindow() != host_.MainWindow) return;
    if (x == LastMouseX && y == LastMouseY) return;
    LastMouseX = x;
    LastMouseY = y;
    if (IgnoreNextMove) {
        IgnoreNextMove = false;
        return;
    }
    if (Down(host_.CrossCursorButton)) DrawCrossCursor(2, x, y);

    if (buttons & Qt::MiddleButton) {
        // Pans in steps of at least 5 pixels, off-screen to avoid flicker.
        if (ViewCursor != crSizeAll) return;
        if (std::abs(x - PanStartX) < 5 && std::abs(y - PanStartY) < 5) return;
        PanBy(x - PanStartX, y - PanStartY, false);
        PanStartX = x;
        PanStartY = y;
        return;
    }

    double wx, wy;
    ScreenToWorld(x, y, wx, wy);
    TrackMouse(wx, wy);
    if (PickIndex == PickNone && !(shift & Qt::ShiftModifier)) {
        InputX = RoundOff(wx / GridPitch) * GridPitch;
        InputY = RoundOff(wy / GridPitch) * GridPitch;
    }
    ShowInputPoint();
    UpdatePreview(12);
}

void TDrawForm::ShowInputPoint() {
    host_.XPosStat->setText(QString::asprintf("X %.3f", InputX));
    host_.YPosStat->setText(QString::asprintf("Y %.3f", InputY));
}

void TDrawForm::FormMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    IgnoreNextMove = true;
    if (ViewCursor == crSizeAll) SetViewCursor(InputFlags & ifYesNo ? int(Cursors::Answer) : crArrow);
}

void TDrawForm::FormMouseWheel(Qt::KeyboardModifiers, int delta, QPoint screenPos, bool& handled) {
    if (host_.MainTab->currentIndex() == ViewTabIndex) return;
    handled = true;
    const QPoint m = mapFromGlobal(screenPos);
    if (m.x() < 0 || m.y() < 0 || m.x() > width() || m.y() > height()) return;
    // One zoom step per wheel event, whatever its size.
    double factor;
    if (delta > 0) {
        if (ViewScale > 10000) {
            Ui().Beep();
            return;
        }
        factor = ViewScale * Config().ZoomFac;
    } else {
        if (ViewScale < 1e-5) {
            Ui().Beep();
            return;
        }
        factor = ViewScale / Config().ZoomFac;
    }
    PushViewUndo();
    // The point under the pointer moves to the view centre, the zoom keeps it there, and it returns
    // under the pointer.
    const int dx = ViewCenterX - m.x(), dy = ViewCenterY - m.y();
    ViewOffsetX += dx;
    ViewOffsetY += dy;
    SetViewScale(factor);
    ViewOffsetX -= dx;
    ViewOffsetY -= dy;
    Refresh(true);
    ShowScale();
}

// --- crosshair ---

void TDrawForm::DrawCrossCursor(int mode, int x, int y) {
    if (mode == 0) {
        crossShown_ = false;
        return;
    }
    Canvas* canvas = ViewCanvas();
    canvas->SetPenMode(PenMode::NotXor);
    canvas->SetPen(0xC0C0C0, 1, PenStyle::Solid);
    auto cross = [&](int cx, int cy) {
        canvas->MoveTo(cx, 0);
        canvas->LineTo(cx, height());
        canvas->MoveTo(0, cy);
        canvas->LineTo(width(), cy);
    };
    if (crossShown_) cross(crossX_, crossY_);
    if (mode == 1 && crossShown_) {
        crossShown_ = false;
    } else {
        cross(x, y);
        crossX_ = x;
        crossY_ = y;
        crossShown_ = true;
    }
    canvas->SetPenMode(PenMode::Copy);
    update();
}

// --- the picking layer's window ---

SnapToggles TDrawForm::SnapSwitches() const {
    return {Down(host_.VertPointButton), Down(host_.CrossPointButton),  Down(host_.SidePointButton),
            Down(host_.PolePointButton), Down(host_.CenterPointButton), Down(host_.OnPointButton)};
}

bool TDrawForm::SnapReleased() const {
    return Down(host_.AutoPointCancelButton);
}

void TDrawForm::ShowHoverText(const std::string& text) {
    host_.InfoStat->setText(Codec::ToQString(text));
}

void TDrawForm::ForgetHover() {
    CommandEngine::ForgetHover();
    DrawCrossCursor(0, -1, -1);
}
