#pragma once

#include "display/AnnotationView.h"
#include "display/PreviewKinds.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class ImageCanvas;
struct TransferRecord;

// The symbol file name, relative to the symbol folder, that the symbol placement command is placing;
// the command sets it before it starts its band.
extern std::string PlaceSymbolName;

// The entity layer of the drawing view: every entity kind drawn in any pen, the screen marks, the full
// redraw with grid, paper outline, title frame and origin marks, and the not-XOR rubber bands, candidate
// marks and previews of the commands.
//
// The view paints only from its images. A full redraw goes into TempImage or straight into the screen
// image, and the off-screen result is copied into the screen image; everything else (highlights,
// bands, marks, the added entity) is drawn into the screen image at once. The window around the view
// only copies the screen image, so a not-XOR figure drawn twice leaves it exactly as it was.
class EntityView : public AnnotationView {
public:
    // Images of one pixel until the first FormResize; DrawCanvas draws on the screen image.
    EntityView(const CurrentAttributes& attributes, const ConfigSettings& settings);
    ~EntityView() override;

    // Besides the clip rectangle and the view centre, both images take the client size; a canvas
    // that drew on the old ones draws on the new ones. A size below one pixel counts as one.
    void FormResize(int clientWidth, int clientHeight);
    const QImage& ScreenImage() const { return screenImage_; }
    const QImage& TempImage() const { return tempImage_; }
    // The canvas of the screen image, where DrawCanvas returns after a full redraw.
    Canvas* ViewCanvas() const;

    // --- entities and marks ---
    // Draws the entity in pen (pcScreen erases, pcHit highlights; a trapped entity asked for any other
    // pen comes out in pcTrap) and stores in InView whether some of it lay in the view. Kinds without
    // a drawing are left alone, InView too.
    void DrawEntity(int index, int pen);
    // The point-entity circle in the current pen, sized by the settings' PointSize; false, drawing
    // nothing, outside the clip rectangle or for a PointSize other than 0-2.
    bool DrawPointMark(double x, double y);
    // A 10 x 10-pixel square filled white, outlined in pcHit.
    void DrawSquareMark(double x, double y);
    // A 6 x 6-pixel orange square outline.
    void DrawTargetMark(double x, double y);
    // A 4 x 4-pixel red filled square.
    void DrawCutMark(double x, double y);
    // An 8-pixel disc filled in the colour of pen.
    void DrawHoleMark(double x, double y, int pen);

    // --- full redraw ---
    // Repaints the view from the document: background, grid, paper outline and title frame, the other
    // layers (subdued unless the back-layer colour button is down), the current layer (even hidden),
    // the candidate marks, the chained contour, the active tab's origin mark and overlay, and at last
    // the running band at the input point. direct paints the screen image itself, otherwise TempImage,
    // which is then copied.
    void Refresh(bool direct) override;
    // Grid dots over the clip rectangle, none when they would stand closer than 3 pixels.
    void DrawGrid();
    // The current page's paper outline (when the settings show it) and its title-frame file, scaled into
    // the drawing, all in pen.
    void DrawTitleFrame(int pen);
    // The arrows of the local origin, or their erasure.
    void DrawLocalOriginMark(bool show);
    // The hollow block arrows of the machining origin, or their erasure.
    void DrawMachiningOriginMark(bool show);
    // The stage paths, hole numbers, mouse-mill bands and hole area of the CAM tab; drawn by the
    // machining layer, nothing here.
    virtual void DrawCamOverlay() {}

    // --- rubber bands and candidate marks ---
    // Not-XOR in the band pen, and back to copy (the window then shows the band).
    void BeginXor();
    void EndXor();
    // What was drawn into the screen image from outside the view's own routines is shown.
    void ScreenUpdated() { ScreenChanged(); }
    int PreviewKind = pkNone;
    std::array<tgXorMark, 8> XorMarks{};
    int XorMarkCount = 0;
    // The direction of the angle-line band, radians.
    double RubberAngle = 0;

    // Runs the band of PreviewKind at the input point with the erase and draw flags of flags; the fixed
    // parameters the start call stored stay.
    void UpdatePreview(uint8_t flags);
    // Removes the band and forgets its kind.
    void EndPreview();
    // Restores the kind of a band that EndPreview removed (a transient command ran meanwhile) and draws
    // it anew at the input point, so that the next move finds it on the screen.
    void ResumePreview(int kind);

    // The straight bands from the anchor the start call stored to (x, y).
    void PreviewLine(double x, double y, uint8_t flags);
    // Horizontal when the point lies further across than up or down, else vertical.
    void PreviewAxisLine(double x, double y, uint8_t flags);
    void PreviewRect(double x, double y, uint8_t flags);
    // As PreviewRect with a state of its own: the box zoom runs inside commands with rectangle bands.
    void PreviewZoomRect(double x, double y, uint8_t flags);
    // From the anchor along RubberAngle to the foot of the point.
    void PreviewAngleLine(double x, double y, uint8_t flags);

    // The not-XOR 8 x 8-pixel square at a snap point; drawn again at the same point, it is gone.
    void DrawSnapMark(double x, double y);
    // Forgets the marks without removing them from the screen.
    void ClearXorMarks();
    // Stores a mark; a ninth is ignored.
    void AddXorMark(int kind, double p1, double p2, double p3, double p4, double p5);
    // Draws all marks; a second call removes them.
    void DrawXorMarks();

    // --- shape previews ---
    // The through-points the curve commands have collected; the band uses the slot after the last one
    // for the cursor (none once all slots are taken).
    std::array<tgPoint, CurveBlockPoints> CurveInput{};
    int CurveInputCount = 0;
    bool CurveInputClosed = false;
    // The point of CurveInput the curve-edit band moves.
    int CurveEditIndex = 0;
    // Which point of a note the note-move band moves (0 the first).
    int NoteMovePoint = 0;
    // The entity the entity-copy bands show.
    tgDrawBase PreviewEntity{};

    void PreviewCurve(double x, double y, uint8_t flags);
    void PreviewCurveEdit(double x, double y, uint8_t flags);
    // The curve through the collected points (and the cursor slot unless withoutCursor), once.
    void PreviewCurvePoints(bool withoutCursor);
    // Whether (x, y) is exactly one of the collected curve points other than skip.
    bool OnCollectedPoint(double x, double y, int skip) const;
    void PreviewCircle(double x, double y, uint8_t flags);
    void PreviewToolCircle(double x, double y, double radius, uint8_t flags);
    // Flags 1 takes the first point, flags 10 the second and starts the band.
    void PreviewCircle3P(double x, double y, uint8_t flags);
    void PreviewRadius(double x, double y, double start, double end, uint8_t flags);
    void PreviewMovedCircle(double x, double y, double radius, double start, double end, uint8_t flags);
    // The arc from the first point through the second to the cursor; started as PreviewCircle3P.
    void PreviewArc3P(double x, double y, uint8_t flags);
    // The entity index is read by the start call only.
    void PreviewDimMove(double x, double y, int index, uint8_t flags);
    void PreviewNoteMove(double x, double y, int index, uint8_t flags);
    void PreviewSymbolPlace(double x, double y, double angle, double scale, uint8_t flags);
    void PreviewSymbolMove(double x, double y, int index, uint8_t flags);

    // --- paste preview ---
    // The transfer file's records moved by (ox, oy), each in the current pen colour with its own line
    // type and width, in the pen mode the caller set. Nothing when the file cannot be read.
    void PreviewClipboard(double ox, double oy);
    void PreviewPaste(double x, double y, uint8_t flags);

protected:
    void PaintEntity(int index, EntityPaint how) override;

    // Hooks for the layers above, which own the input, hover, contour and machining state and know the
    // main window. Without them the view has no input point, holds no entity, shows no local origin,
    // the buttons are up and the CAD tab is active.
    virtual void InputPoint(double& x, double& y) const {
        x = 0;
        y = 0;
    }
    // The entity a command holds (SelIndex), which the full redraw leaves to it; -1 none.
    virtual int HeldEntity() const { return -1; }
    // The local origin, and whether it is in force.
    virtual bool LocalOrigin(double& x, double& y) const {
        x = 0;
        y = 0;
        return false;
    }
    virtual tgPoint MachiningOrigin() const { return {}; }
    virtual bool GridSwitchDown() const { return false; }
    virtual bool BackLayerColorDown() const { return false; }
    // 0 CAD, 1 CAM.
    virtual int MainTabIndex() const { return 0; }
    // The view's own cursor is the pan cursor: the redraw leaves the cursor alone.
    virtual bool Panning() const { return false; }
    // The highlight of the contour being chained, while one is.
    virtual void DrawContourHighlight() {}
    // The mouse-mill band (kind pkMouseMill).
    virtual void MouseMillPreview(double /*x*/, double /*y*/, uint8_t /*flags*/) {}
    // The hover highlight and the crosshair are gone with a full redraw: forget them without erasing.
    virtual void ForgetHover() {}
    // The screen image changed: the window shows it anew.
    virtual void ScreenChanged() {}
    // A full redraw expands every symbol and annotation in view into the draw buffer: a layer above may
    // keep what it learns from each expansion (the picking layer keeps its bounds, so that the first
    // hover after a redraw need not expand them again).
    virtual void ExpansionsStarting() {}
    virtual void ExpansionDrawn(int /*index*/) {}

private:
    // What each band drew last; a start call overwrites it, nothing else clears it.
    struct Segment {
        double ax = 0, ay = 0, ex = 0, ey = 0;
    };
    struct Round {
        double cx = 0, cy = 0, r = 0, start = 0, end = 0;
    };
    struct ThreePoint {
        tgPoint first, second;
        Round last;
        bool noFigure = false;
    };

    // The drawing of the entity in the current pen: 1 when some of it lay in the view, 0 when none, -1
    // for a kind without a drawing.
    int DrawShape(const tgDrawBase& e);
    // Symbols and every annotation but the plain note are expanded into the draw buffer to be drawn.
    static bool DrawnThroughBuffer(const tgDrawBase& e);
    // The two passes of the full redraw over the current page.
    void DrawPageEntities();
    // Whether the entity lies wholly beyond an edge of the view, told cheaply from its geometry for the
    // most common kinds (false for the others): the redraw then spares its pen and its drawing, whose
    // InView would be 0.
    bool BeyondView(const tgDrawBase& e) const;
    // The pixel of a mark's centre.
    QPoint MarkCentre(double x, double y) const;
    void DrawPaperOutline(const tgPage& page, int pen);
    void DrawFrameFile(const tgPage& page, int pen);
    // Segments x1, y1, x2, y2 in pixels from the origin's screen point, y down.
    void DrawOriginArrows(double x, double y, bool show, std::span<const double[4]> yArrow,
                          std::span<const double[4]> xArrow);
    // One call of a straight band, a three-point band.
    void StraightBand(Segment& s, int kind, double x, double y, uint8_t flags);
    void ThreePointBand(ThreePoint& b, int kind, double x, double y, uint8_t flags);
    // The start call of an entity-copy band takes its copy of the entity; false for an index that is
    // no entity, when the call does nothing.
    bool StartEntityCopy(int kind, int index, uint8_t flags);
    // PreviewEntity as it is drawn, the plain note by its text, the others through the draw buffer.
    void DrawPreviewEntity();
    // The symbol of PreviewEntity's angle and scale at (x, y).
    void DrawPreviewSymbol(double x, double y, std::string_view name);
    void DrawPastedRecord(const TransferRecord& rec, double ox, double oy);
    void ReplaceImages(int width, int height);

    QImage screenImage_, tempImage_;
    std::unique_ptr<ImageCanvas> screenCanvas_, tempCanvas_;

    Segment lineBand_, axisBand_, rectBand_, zoomBand_, angleBand_;
    Round circleBand_, toolBand_, radiusBand_, movedBand_;
    ThreePoint circle3Band_, arc3Band_;
    std::string symbolName_;
    tgPoint placeLast_, moveLast_, pasteLast_;
};
