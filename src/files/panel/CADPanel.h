#pragma once

#include "files/panel/CADPanelStore.h"
#include "platform/Canvas.h"

#include <QFont>
#include <QPointF>
#include <QWidget>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A light viewer of its own entity store: a grid, every stored kind in its colour and pen style, wheel
// zoom about the pointer, middle-button pan, a world-coordinate hint and a popup item that fits the
// view. It previews drawing, title-frame and symbol files for the open dialogs and holds imports.
// One drawing unit is Scale/0.28 pixels; y runs upwards.
class TCADPanel : public QWidget, public PanelStore {
    Q_OBJECT

public:
    explicit TCADPanel(QWidget* owner = nullptr);

    bool MouseAction = true; // wheel zoom, pan and hint; without it every resize fits the view
    bool ShowGrid = true;
    Color GridColor = 0xC0C0C0;
    double Scale = 1.0;
    std::filesystem::path TitlePath; // the folder of title-frame files

    // The drawing rectangle in pixels: the client area within the bevel.
    double ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0;
    double GridPitch = 10.0; // drawing units between grid lines
    int CenterX = 0, CenterY = 0;
    int OffsetX = 0, OffsetY = 0; // pan, pixels
    int DragX = 0, DragY = 0;     // last pointer position of a middle-button pan
    bool WheelPhase = false;      // every second wheel message zooms

    // Dimension sizes in drawing units, from DimScale.
    double DimScale = 1.0;
    double ArrowOut = 0, ExtGap = 0, ExtOver = 0, CharWidth = 0, TextLift = 0, ArrowHalf = 0, ArrowLen = 0;
    void WriteDimScale(double D);

    void ScreenToWorld(double SX, double SY, double& X, double& Y) const;
    void WorldToScreen(double X, double Y, double& SX, double& SY) const;
    void ScreenToGrid(double SX, double SY, double& X, double& Y) const;
    // Sets the scale keeping the world point at the view centre; beeps and refuses beyond 1e-5 .. 1e4.
    bool ZoomAt(double S);
    // Fits the view to the stored entities.
    void ZoomExtents();
    void AutoScale();
    // Colour codes 2 .. 16 of the palette; every other code is black.
    static Color PaletteColor(int Code);

    void Paint(Canvas& canvas);

    // Outline text: a line of text in TTFont as straight lines of the store (CADPanelOutlineText.cpp).
    QFont TTFont{QStringLiteral("Arial"), 28};
    int Precision = 5;    // chords per quadratic piece of an outline, 1 to 10
    int TTInterval = 120; // character pitch in percent of the ink width, 50 to 150
    int TTXfac = 100;     // horizontal scale in percent, 50 to 150
    int TTYfac = 100;     // vertical scale in percent, 50 to 150
    void WriteTTFont(const QFont& Font) { TTFont = Font; }
    // Values outside the ranges above are ignored.
    void WritePrecision(int Value);
    void WriteTTInterval(int Value);
    void WriteTTXfac(int Value);
    void WriteTTYfac(int Value);
    // Lays Text out from x = 0 on the base line y = 0 as lines of layer "0": every glyph at its own
    // outline coordinates / 10 times the scales, the next one TTInterval of its ink width further on.
    // A character without an outline (a blank) moves on by its advance. Leaves TTFont at 1024 points,
    // the size whose em is the outlines' 1365 device units.
    void AddOutlineText(const QString& Text);

    // Previews of drawing files: the first page with its title frame, every entity on the layer
    // "Page0" (QX4: the page's name). The caller has cleared the store. A file that cannot be read or
    // is damaged adds nothing, and the result is false; ErrorText says why where it is asked for.
    bool LoadLv1(const std::filesystem::path& FileName);
    bool LoadQX7(const std::filesystem::path& FileName);
    bool LoadQX8(const std::filesystem::path& FileName, QString& ErrorText);
    bool LoadQX4(const std::filesystem::path& FileName, bool FirstPageOnly, QString& ErrorText);

    // Title frames from TitlePath, placed by the page's frame position and drawing scale; a missing,
    // foreign or damaged file adds nothing.
    void LoadTitleFrame(std::string_view FrameName, double FrameX, double FrameY, double DrawScale);
    void LoadZvTitleV7(std::string_view FrameName, double FrameX, double FrameY, double DrawScale);
    void LoadZvTitleV7V8(std::string_view FrameName, double FrameX, double FrameY, double DrawScale);
    void LoadZvTitleV4(std::string_view FrameName, double FrameX, double FrameY, double DrawScale,
                       std::string_view LayerName);
    // Symbol files, shown as stored; a missing, foreign or damaged file adds nothing.
    void LoadLvsSymbol(const std::filesystem::path& FileName);
    void LoadZs7Symbol(const std::filesystem::path& FileName);
    void LoadZvsSymbol(const std::filesystem::path& FileName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr int BevelWidth = 1;

    // Painting, in screen pixels as doubles until a line is clipped.
    int OutCode(double SX, double SY) const;
    void ClipLine(double X1, double Y1, double X2, double Y2);
    void PolyPoint(bool Start, double SX, double SY);
    void DrawGrid();
    void DrawEntity(const TDrawBase& e);
    void DrawPoint(double X, double Y);
    void DrawLine(double X1, double Y1, double X2, double Y2);
    void DrawLine(TDPoint a, TDPoint b) { DrawLine(a.X, a.Y, b.X, b.Y); }
    void DrawCircle(double CX, double CY, double R);
    void DrawArc(double CX, double CY, double R, double Start, double End);
    bool OutsideView(double sx, double sy, double r) const;
    void DrawEllipse(double CX, double CY, double Rot, double A, double B, double Start, double End);
    void DrawSolid(TDPoint P1, TDPoint P2, TDPoint P3, TDPoint P4);
    void DrawPolygon(const TArrayDPoint& list);
    void FillPolygon(std::vector<QPointF> corners);
    void DrawCurve(const TArrayDPoint& list, bool Closed);
    void DrawText(std::string_view Text, double X, double Y, double Angle, double Height);

    // Dimensions, notes, arrows and balloons.
    void DrawHead(uint8_t Code, TDPoint tip, TDPoint u, double slashAngle);
    void DrawArrowLine(uint8_t Code, TDPoint A, TDPoint B);
    double TextAngle(TDPoint A, TDPoint B, bool& flipped) const;
    double DrawDimLine(uint8_t Arrow1, uint8_t Arrow2, TDPoint F1, TDPoint F2, TDPoint P, double TextLen);
    void DrawDimText(std::string_view Text, TDPoint P, double a);
    void DrawAngleArc(uint8_t Arrow1, uint8_t Arrow2, TDPoint C, double S, double E, TDPoint P, double h);
    void DrawDim8(const TDrawBase& e);
    void DrawDim9(const TDrawBase& e);
    void DrawDim10(const TDrawBase& e);
    void DrawDim11(const TDrawBase& e);
    void DrawDim12(const TDrawBase& e);
    void DrawDim13(const TDrawBase& e);
    void DrawLeaderNote(const TDrawBase& e);
    void DrawBalloon(const TDrawBase& e);
    double TextLength(std::string_view text) const { return static_cast<double>(text.size()) * CharWidth; }

    Canvas* canvas_ = nullptr; // while painting
    Color penColor_ = 0;
    double polyX_ = 0, polyY_ = 0; // the polyline's previous point
};
