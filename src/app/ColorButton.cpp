/*
 * Paints a push button filled with a settable colour. paintEvent narrows one rectangle step by
 * step, past the focus frame and the bevel, down to the area that takes the colour, the caption
 * and the owner's OnDrawButton drawing. SetColor only stores the value and schedules a repaint, so
 * it draws nothing itself.
 */
#include "app/ColorButton.h"

#include "platform/ImageCanvas.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {

// Red goes into the low byte: red 255, green 128, blue 0 gives 0x000080FF.
Color FromQColor(const QColor& c) {
    return Color(c.red()) | Color(c.green()) << 8 | Color(c.blue()) << 16;
}

} // namespace

TColorButton::TColorButton(QWidget* parent) : TColorButton(QString(), parent) {}

TColorButton::TColorButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), color_(FromQColor(QApplication::palette().color(QPalette::Base))) {}

void TColorButton::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void TColorButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect item = rect();
    QRect face = item;
    const bool pressed = isDown();
    const bool focused = hasFocus();
    // An auto-default button counts as default only while it has the focus; one set as default
    // counts without it.
    const bool isDefaultButton = isDefault() || (autoDefault() && focused);

    int state = 0;
    if (pressed) state |= Pressed;
    if (!isEnabled()) state |= Disabled;
    if (focused) state |= Focused;
    if (isDefaultButton) state |= Default;

    if (focused || isDefaultButton) {
        p.setPen(pal.color(QPalette::WindowText));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the given width and height, so both are
        // reduced to stay inside the face.
        p.drawRect(face.adjusted(0, 0, -1, -1));
        face.adjust(1, 1, -1, -1);
    }
    if (pressed) {
        p.setPen(pal.color(QPalette::Dark));
        p.setBrush(pal.color(QPalette::Button));
        p.drawRect(face.adjusted(0, 0, -1, -1));
        face.adjust(1, 1, -1, -1);
        // Shifts the face when pressed: on a focused 100 by 30 button it moves from (2, 2) to (3,
        // 3), still 96 by 26.
        face.translate(1, 1);
    } else {
        qDrawWinButton(&p, face, pal, false, nullptr);
        face.adjust(2, 2, -2, -2);
    }
    p.fillRect(face, ImageCanvas::ToQColor(color_));

    p.setBrush(Qt::NoBrush);
    if (!isEnabled()) {
        // Embossed: a light copy one pixel down and right under the shadowed text.
        p.setPen(pal.color(QPalette::Light));
        p.drawText(face.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text());
        p.setPen(pal.color(QPalette::Dark));
        p.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text());
    } else {
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text());
    }

    // Runs after the caption, so the owner can cover it; only the focus rectangle comes later.
    if (OnDrawButton) OnDrawButton(this, p, face, state);

    if (isDefaultButton && focused) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = item.adjusted(4, 4, -4, -4);
        option.backgroundColor = ImageCanvas::ToQColor(color_);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}
