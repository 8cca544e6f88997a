#pragma once

#include "platform/Canvas.h"

#include <QPushButton>
#include <functional>

// A push button whose face shows a colour (0x00BBGGRR) under its caption.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    // The state word handed to OnDrawButton.
    enum State : int { Pressed = 0x1, Disabled = 0x4, Focused = 0x10, Default = 0x20 };
    // Called after the face is painted, with the face's rectangle and the state word, so that the
    // owner can draw over it.
    using TColorButtonEvent =
        std::function<void(TColorButton* sender, QPainter& painter, QRect face, int state)>;

    explicit TColorButton(QWidget* parent = nullptr);
    TColorButton(const QString& caption, QWidget* parent = nullptr);

    // The face colour; the system's window colour until set.
    Color color() const { return color_; }
    void SetColor(Color color);

    TColorButtonEvent OnDrawButton;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color color_;
};
