#pragma once

#include "core/ZVLine.h"
#include "document/PageRecord.h"

#include <array>
#include <cstdint>
#include <string_view>

class AnnotationView;
class ConfigSettings;

// Printer units are tenths of a millimetre on the paper, y downwards from its top edge.
constexpr double PrintUnitMm = 0.1;

// The paper sizes A0 .. A4 in millimetres, short side first.
constexpr double PaperShortMm[5] = {841, 594, 420, 297, 210};
constexpr double PaperLongMm[5] = {1189, 841, 594, 420, 297};

// The 13 dash lengths of the settings in tenths of a millimetre, truncated.
std::array<int, 13> PrintDashLengths(const ConfigSettings& settings);

// The printing side of the renderer: maps drawing coordinates of the current page onto the paper,
// turns pen codes into printer pens and strokes figures through the line-style painter, passing over
// what lies wholly off the paper. Every stroke starts its dash pattern afresh at a move.
class PrintPainter {
public:
    // The painter strokes on canvas, whose resolution (dots per inch) scales the dash lengths; the
    // paper, the scale and the offsets are the caller's to set before painting.
    PrintPainter(AnnotationView& view, const ConfigSettings& settings, Canvas& canvas, int pixelsPerInch);

    double UnitMm = PrintUnitMm;
    double PrintScale = 1; // paper millimetres per drawing unit
    double BaseY = 0;      // the paper height: where the page origin lies
    double ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0; // the paper
    TZVLine ZVLine;

    void ToPrintXY(double x, double y, double& px, double& py) const;
    // 1 left of the paper, 2 right of it, plus 4 above or 8 below; 0 on the paper, edges included.
    int PrintOutCode(double x, double y) const;
    // The pen of code (0-24) in a line type and width code; dimension pens take the dimension width
    // factor. It also becomes the view's current pen, which expansions stamp on their items.
    void SetPrintPen(int code, int lineType, int width, bool dimensionPens);

    // Device units.
    void PrintClipLine(double x1, double y1, double x2, double y2);
    void PrintPolyTo(double x, double y, bool move);
    void PrintCircleDevice(double cx, double cy, double r);
    void PrintArcDevice(double cx, double cy, double r, double start, double end);

    // Drawing units; angles in radians.
    void PrintLine(double x1, double y1, double x2, double y2);
    void PrintCircle(double cx, double cy, double r);
    void PrintArc(double cx, double cy, double r, double start, double end);
    void PrintEllipse(double cx, double cy, double rotation, double axis1, double axis2, double start,
                      double end);
    void PrintCurve(int block, int count, bool closed);
    // Heights in paper millimetres before the page's scales. The buffer's texts are in the settings
    // font, a note's in its own font or the settings font when it names none.
    void PrintBufText(double x, double y, double angle, double height, bool italic, std::string_view text);
    void PrintNoteText(double x, double y, double angle, double height, bool italic, std::string_view text,
                       std::string_view fontName);

    // The filled figures of the draw buffer, mapped; skipped when wholly off the paper.
    void PrintTriangle(const std::array<double, 8>& p, bool filled);
    void PrintDot(double cx, double cy, double r, bool filled);

    const tgPage& Page() const;
    const ConfigSettings& Settings() const { return settings_; }

private:
    void PrintText(double x, double y, double angle, double height, bool italic, std::string_view text,
                   std::string_view fontName);
    // Paints the filled figure's inside white or in the pen colour, its outline in the pen.
    void FillAndOutline(bool filled);

    AnnotationView& view_;
    const ConfigSettings& settings_;
    Canvas& canvas_;
    Color color_ = 0;
    int width_ = 1;
    double lastX_ = 0, lastY_ = 0;
};
