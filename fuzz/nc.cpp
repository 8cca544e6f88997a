// Feeds the bytes to the NC view as a program: every line is prepared, parsed and executed, and the
// tool path is projected, clipped and drawn at the creation angles and the angles of each view-plane
// tab. A segment that reaches the canvas outside the clip rectangle aborts.
#include "nc/NcInterpreter.h"
#include "nc/NcProgram.h"
#include "nc/NcViewPainter.h"
#include "nc/NcViewport.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int Width = 320, Height = 240;

// A canvas that draws nothing and checks where the path's lines go.
class BoundsCanvas final : public Canvas {
public:
    bool triad = true; // the triad is neither scaled nor clipped
    void SetPen(Color, int, PenStyle) override {}
    void SetPenMode(PenMode) override {}
    void SetBrush(Color, bool) override {}
    void SetFont(const FontSpec&) override {}
    void SetTextColor(Color) override {}
    PenMode GetPenMode() const override { return PenMode::Copy; }
    QPoint PenPosition() const override { return at_; }
    void MoveTo(int x, int y) override { Check(x, y); }
    void LineTo(int x, int y) override { Check(x, y); }
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Polygon(const std::vector<QPoint>&) override {}
    void TextOut(int, int, const QString&) override {}

private:
    void Check(int x, int y) {
        if (!triad && (x < 1 || x > Width - 2 || y < 1 || y > Height - 2)) std::abort();
        at_ = QPoint(x, y);
    }
    QPoint at_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NcProgram program;
    program.SetText(std::string(reinterpret_cast<const char*>(data), size));
    NcViewport view;
    view.ResetView(Width, Height);
    BoundsCanvas canvas;
    NcViewPainter painter(view);
    painter.SetCanvas(&canvas, Width, Height);
    NcInterpreter nc(painter);
    for (int tab = -1; tab < 4; ++tab) {
        if (tab >= 0) view.SetViewAngles(TabViewAngles(tab).a, TabViewAngles(tab).b);
        canvas.triad = true;
        painter.DrawAxes();
        canvas.triad = false;
        nc.RunState = nsRun;
        nc.StartReplay(50);
        nc.RunLines(program, program.LineCount(), true);
        painter.Flush();
        if (nc.Block.WordCount > NcBlock::MaxWords) std::abort();
    }
    return 0;
}
