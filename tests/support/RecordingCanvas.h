#pragma once

#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace test_support {

// A canvas that draws nothing and logs every call as one line of text, e.g. "LineTo 10 20". It keeps
// the pen mode and position as a real canvas would.
class RecordingCanvas final : public Canvas {
public:
    std::vector<std::string> calls;

    void SetPen(Color color, int width, PenStyle style) override;
    void SetPenMode(PenMode mode) override;
    void SetBrush(Color color, bool hollow) override;
    void SetFont(const FontSpec& font) override;
    void SetTextColor(Color color) override;
    PenMode GetPenMode() const override { return mode_; }
    QPoint PenPosition() const override { return position_; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Polygon(const std::vector<QPoint>& points) override;
    void TextOut(int x, int y, const QString& text) override;

private:
    void Log(std::string line) { calls.push_back(std::move(line)); }

    PenMode mode_ = PenMode::Copy;
    QPoint position_;
};

} // namespace test_support
