/*
 * Draws the previews of curves, circles, arcs and copies of entities, each as an erase of the old
 * figure followed by a draw of the new one. What the erase needs is kept between calls: the curve
 * points in CurveInput, circles and arcs in a band record, and moved entities in PreviewEntity,
 * with the last position beside it for symbols. Each function changes that state only after the
 * erase step. The entity previews work on a copy, so the entity in the document stays as it is
 * while the cursor moves.
 */
#include "display/BezierCurve.h"
#include "display/Circle3Points.h"
#include "display/EntityView.h"
#include "display/GeomPoints.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {} // namespace

// --- curves ---

bool EntityView::OnCollectedPoint(double x, double y, int skip) const {
    // The comparison is exact, so only a cursor on the very same coordinates counts. The skip
    // index leaves out the point being edited, which would otherwise match itself; -1 skips none.
    const int count = std::min(CurveInputCount, CurveBlockPoints);
    for (int i = 0; i < count; ++i)
        if (i != skip && CurveInput[i].X == x && CurveInput[i].Y == y) return true;
    return false;
}

// A cursor on a collected point leaves the curve as it is: its slot keeps the point drawn last. Erasing
// and drawing still happen, so that the band can be ended and brought back after a redraw wherever the
// cursor stands.
void EntityView::PreviewCurve(double x, double y, uint8_t flags) {
    // Below two collected points the function returns before it sets PreviewKind, so no curve band
    // starts.
    if (std::min(CurveInputCount, CurveBlockPoints) < 2) return;
    BeginXor();
    if (flags & pfStart) PreviewKind = pkCurve;
    if (flags & pfErase) PreviewCurvePoints(false);
    // The cursor goes into the slot just past the collected points and CurveInputCount is not
    // raised. With 3 points collected it occupies index 3, and the next draw overwrites it.
    if (flags & pfDraw) {
        // With every slot taken there is no cursor point: the band shows the collected curve.
        if (CurveInputCount < CurveBlockPoints && !OnCollectedPoint(x, y, -1))
            CurveInput[CurveInputCount] = {x, y};
        PreviewCurvePoints(false);
    }
    EndXor();
}

// Here the cursor replaces a collected point in place, so CurveInput itself holds the moved
// position, and ending the band does not put the old one back.
void EntityView::PreviewCurveEdit(double x, double y, uint8_t flags) {
    const int count = std::min(CurveInputCount, CurveBlockPoints);
    if (count < 2) return;
    BeginXor();
    if (flags & pfStart) PreviewKind = pkCurveEdit;
    if (flags & pfErase) PreviewCurvePoints(true);
    if (flags & pfDraw) {
        // An index outside the collected points moves nothing, but the curve is still drawn so
        // that erase and draw stay in step.
        if (CurveEditIndex >= 0 && CurveEditIndex < count && !OnCollectedPoint(x, y, CurveEditIndex))
            CurveInput[CurveEditIndex] = {x, y};
        PreviewCurvePoints(true);
    }
    EndXor();
}

// Builds the curve from CurveInput alone, so an erase matches the last draw only if the points,
// their count and CurveInputClosed have not changed since.
void EntityView::PreviewCurvePoints(bool withoutCursor) {
    const int count = std::clamp(CurveInputCount, 0, CurveBlockPoints);
    // With 3 collected points and a cursor n is 4. If the cursor lies within 0.1 of the third
    // point in both coordinates, n drops back to 3.
    int n = withoutCursor || count == CurveBlockPoints ? count : count + 1;
    // A last point on top of the one before it would give a kink: it is left out.
    if (n >= 2 && std::fabs(CurveInput[n - 2].X - CurveInput[n - 1].X) < 0.1 &&
        std::fabs(CurveInput[n - 2].Y - CurveInput[n - 1].Y) < 0.1)
        --n;
    if (n < 2) return;
    // The points are converted first and the curve is computed in screen coordinates, kept as
    // doubles so that the steps between them are not rounded here.
    std::array<tgPoint, CurveBlockPoints> screen;
    for (int i = 0; i < n; ++i) WorldToScreen(CurveInput[i].X, CurveInput[i].Y, screen[i].X, screen[i].Y);
    PolyStrokeTo(screen[0].X, screen[0].Y, true);
    for (int k = 0; k < CurveSpanCount(n, CurveInputClosed); ++k) {
        const BezierSpan span = CurveSpan(std::span(screen.data(), n), CurveInputClosed, k);
        // Each span becomes 20 straight pieces. The parameter runs from 0.05 to 1, as 0 is where
        // the pen already stands.
        for (int j = 1; j <= 20; ++j) {
            const tgPoint p = BezierPoint(span, j * 0.05);
            PolyStrokeTo(p.X, p.Y, false);
        }
    }
}

// --- circles and arcs ---

void EntityView::PreviewCircle(double x, double y, uint8_t flags) {
    // The centre stays at the start point and the radius follows the cursor: centre (0, 0) and
    // cursor (3, 4) give radius 5.
    Round& b = circleBand_;
    BeginXor();
    if (flags & pfStart) {
        b = {x, y, 0, 0, FullTurn};
        PreviewKind = pkCircle;
    }
    if (flags & pfErase) DrawArc(b.cx, b.cy, b.r, 0, FullTurn);
    if (flags & pfDraw) {
        b.r = Distance(b.cx, b.cy, x, y);
        DrawArc(b.cx, b.cy, b.r, 0, FullTurn);
    }
    EndXor();
}

// The radius is fixed by the start call and the centre follows the cursor. Later calls may pass
// any radius, as it is read only with pfStart.
void EntityView::PreviewToolCircle(double x, double y, double radius, uint8_t flags) {
    Round& b = toolBand_;
    BeginXor();
    if (flags & pfStart) {
        b = {x, y, radius, 0, FullTurn};
        PreviewKind = pkToolCircle;
    }
    if (flags & pfErase) DrawArc(b.cx, b.cy, b.r, 0, FullTurn);
    if (flags & pfDraw) {
        b.cx = x;
        b.cy = y;
        DrawArc(x, y, b.r, 0, FullTurn);
    }
    EndXor();
}

void EntityView::PreviewRadius(double x, double y, double start, double end, uint8_t flags) {
    Round& b = radiusBand_;
    BeginXor();
    if (flags & pfStart) {
        // The start call fixes the centre and both angles. The radius is 0 until the draw step
        // measures it to the cursor.
        b = {x, y, 0, start, end};
        PreviewKind = pkRadius;
    }
    if (flags & pfErase) DrawArc(b.cx, b.cy, b.r, b.start, b.end);
    if (flags & pfDraw) {
        b.r = Distance(b.cx, b.cy, x, y);
        DrawArc(b.cx, b.cy, b.r, b.start, b.end);
    }
    EndXor();
}

void EntityView::PreviewMovedCircle(double x, double y, double radius, double start, double end,
                                    uint8_t flags) {
    // The counterpart of PreviewRadius: radius and angles stay fixed while the centre moves.
    Round& b = movedBand_;
    BeginXor();
    if (flags & pfStart) {
        b = {x, y, radius, start, end};
        PreviewKind = pkMovedCircle;
    }
    if (flags & pfErase) DrawArc(b.cx, b.cy, b.r, b.start, b.end);
    if (flags & pfDraw) {
        b.cx = x;
        b.cy = y;
        DrawArc(x, y, b.r, b.start, b.end);
    }
    EndXor();
}

void EntityView::ThreePointBand(ThreePoint& b, int kind, double x, double y, uint8_t flags) {
    // The start call only stores the first point and returns, so other flags passed with it have
    // no effect. PreviewKind is set with the second point, before which there is no circle to
    // follow the cursor.
    if (flags & pfStart) {
        b.first = {x, y};
        b.noFigure = false;
        return;
    }
    BeginXor();
    if (flags & pfSecond) {
        b.second = {x, y};
        PreviewKind = kind;
    }
    // Draws the stored figure instead of computing it again, since the cursor has moved since
    // then.
    if ((flags & pfErase) && !b.noFigure) DrawArc(b.last.cx, b.last.cy, b.last.r, b.last.start, b.last.end);
    if (flags & pfDraw) {
        Round c{0, 0, 0, 0, FullTurn};
        // Collinear points give no figure, and the next erase draws none either.
        b.noFigure = !CalcCircle3Points(b.first.X, b.first.Y, b.second.X, b.second.Y, x, y, c.cx, c.cy, c.r);
        if (!b.noFigure) {
            if (kind == pkArc3P) {
                // From the first point through the second to the cursor.
                const double toFirst = QuadToAngle(QuadOfVector(c.cx, c.cy, b.first.X, b.first.Y));
                const double toCursor = QuadToAngle(QuadOfVector(c.cx, c.cy, x, y));
                // Arcs run counter-clockwise, so the ends are swapped when the cursor lies right
                // of the line from first to second. First (1, 0), second (0, 1) and cursor (-1, 0)
                // have the cursor on the left, and the arc runs from 0 to pi. With second (0, -1)
                // it lies on the right, and the arc starts at the cursor's angle pi.
                const bool left = IsLeftOfLine(b.first.X, b.first.Y, b.second.X, b.second.Y, x, y);
                c.start = left ? toFirst : toCursor;
                c.end = left ? toCursor : toFirst;
                NormalizeArc(c.start, c.end);
            }
            DrawArc(c.cx, c.cy, c.r, c.start, c.end);
            b.last = c;
        }
    }
    EndXor();
}

void EntityView::PreviewCircle3P(double x, double y, uint8_t flags) {
    ThreePointBand(circle3Band_, pkCircle3P, x, y, flags);
}

void EntityView::PreviewArc3P(double x, double y, uint8_t flags) {
    ThreePointBand(arc3Band_, pkArc3P, x, y, flags);
}

// --- entity copies ---

void EntityView::DrawPreviewEntity() {
    if (PreviewEntity.Kind == ekNote) {
        // In not-XOR this is the text's outline box.
        const auto g = PreviewEntity.Geometry<NoteGeom>();
        DrawBufText(g.X, g.Y, g.Angle, g.Height, GetText(PreviewEntity.Text1), g.Italic != 0);
        return;
    }
    // The entity is first expanded into the draw buffer and then rendered from it; if the
    // expansion reports failure, nothing is drawn.
    if (ExpandEntity(PreviewEntity, true)) RenderDrawBuf();
}

// The position comes from the caller, while angle and scale come from PreviewEntity. The final
// true keeps the current pen colour, because colours from the symbol's records would upset the
// not-XOR erase.
void EntityView::DrawPreviewSymbol(double x, double y, std::string_view name) {
    const auto g = PreviewEntity.Geometry<SymbolGeom>();
    ExpandSymbol(x, y, g.Angle, g.Scale, name, true);
    RenderDrawBuf();
}

// Copies the entity on the start call only. Later calls pass index -1 and return true, working on
// the copy already held. A start with an index outside the entities returns false, leaving kind
// and copy unchanged, and the caller draws nothing.
bool EntityView::StartEntityCopy(int kind, int index, uint8_t flags) {
    if (!(flags & pfStart)) return true;
    if (index < 0 || index >= EntityCount) return false;
    PreviewKind = kind;
    PreviewEntity = Entities[index];
    return true;
}

void EntityView::PreviewDimMove(double x, double y, int index, uint8_t flags) {
    BeginXor();
    if (StartEntityCopy(pkDimMove, index, flags)) {
        // The copy still has the geometry drawn last, so it must be drawn before SetGeomPoint
        // changes it.
        if (flags & pfErase) DrawPreviewEntity();
        if (flags & pfDraw) {
            SetGeomPoint(PreviewEntity, 0, {x, y}); // the text point
            DrawPreviewEntity();
        }
    }
    EndXor();
}

void EntityView::PreviewNoteMove(double x, double y, int index, uint8_t flags) {
    BeginXor();
    if (StartEntityCopy(pkNoteMove, index, flags)) {
        if (flags & pfErase) DrawPreviewEntity();
        if (flags & pfDraw) {
            // A plain note has one point, whichever is asked for; of the others a point they lack moves
            // nothing.
            if (PreviewEntity.Kind == ekNote)
                SetGeomPoint(PreviewEntity, 0, {x, y});
            else if (NoteMovePoint >= 0 && NoteMovePoint < BandPointCount(PreviewEntity.Kind))
                SetGeomPoint(PreviewEntity, NoteMovePoint, {x, y});
            DrawPreviewEntity();
        }
    }
    EndXor();
}

// Angle and scale are stored in PreviewEntity by the start call; the 0 and 1.0 that UpdatePreview
// passes are never read.
void EntityView::PreviewSymbolPlace(double x, double y, double angle, double scale, uint8_t flags) {
    BeginXor();
    if (flags & pfStart) {
        PreviewKind = pkSymbolPlace;
        PreviewEntity.Kind = ekSymbol;
        PreviewEntity.SetGeometry(SymbolGeom{x, y, angle, scale});
        // The name is copied so that a later change of PlaceSymbolName cannot make the erase draw
        // a different symbol from the one on the screen.
        symbolName_ = PlaceSymbolName;
    }
    if (flags & pfErase) DrawPreviewSymbol(placeLast_.X, placeLast_.Y, symbolName_);
    if (flags & pfDraw) {
        placeLast_ = {x, y};
        DrawPreviewSymbol(x, y, symbolName_);
    }
    EndXor();
}

void EntityView::PreviewSymbolMove(double x, double y, int index, uint8_t flags) {
    BeginXor();
    if (StartEntityCopy(pkSymbolMove, index, flags)) {
        const std::string& name = GetText(PreviewEntity.Text1);
        if (flags & pfErase) DrawPreviewSymbol(moveLast_.X, moveLast_.Y, name);
        if (flags & pfDraw) {
            // The position is kept beside the copy and not written into its geometry, as
            // DrawPreviewSymbol takes only angle and scale from there.
            moveLast_ = {x, y};
            DrawPreviewSymbol(x, y, name);
        }
    }
    EndXor();
}
