/*
 * Shows the content of the transfer file as an XOR band that follows the cursor. PreviewPaste
 * erases the band by drawing it a second time at the remembered position, then draws it at the new
 * one. Each drawing reads the file afresh, so an erase relies on getting the same records as the
 * draw before it.
 */
#include "display/EntityView.h"
#include "display/GeomPoints.h"
#include "display/TransferFile.h"
#include "document/Geometry.h"
#include "platform/RegularFile.h"

#include <cstring>

void EntityView::PreviewClipboard(double ox, double oy) {
    const FileHandle file = OpenRegularFile(TransferFilePath());
    if (!file) return;
    TransferRecord rec;
    // Any result other than a record ends the preview, with the records read so far already drawn.
    while (ReadTransferRecord(file.get(), rec) == TransferRead::Record) {
        if (!FiniteNumbers(rec)) continue; // nowhere to show it
        // The file's attribute codes are range-checked like those of the drawing files.
        SetPen(pcXor, rec.LineType >= ltSolid && rec.LineType <= ltConstruction ? rec.LineType : int(ltSolid),
               rec.Width >= lwThin && rec.Width <= lwThick ? rec.Width : int(lwThin));
        DrawPastedRecord(rec, ox, oy);
    }
}

void EntityView::DrawPastedRecord(const TransferRecord& rec, double ox, double oy) {
    tgDrawBase e;
    std::memcpy(e.Geom, rec.Geom, sizeof e.Geom);
    // Only the positions move with the cursor; radii, angles and heights in the same bytes stay as
    // they were copied.
    for (int k = 0; k < BandPointCount(rec.Kind); ++k) {
        const tgPoint p = GeomPoint(e, k);
        SetGeomPoint(e, k, {p.X + ox, p.Y + oy});
    }
    const std::string& s1 = rec.Text[0];
    const std::string& s2 = rec.Text[1];
    const std::string& s3 = rec.Text[2];
    switch (rec.Kind) {
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        DrawLine(g.X1, g.Y1, g.X2, g.Y2);
        return;
    }
    case ekCircle: {
        const auto g = e.Geometry<ArcGeom>();
        DrawArc(g.CX, g.CY, g.R, 0, FullTurn);
        return;
    }
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        DrawArc(g.CX, g.CY, g.R, g.Start, g.End);
        return;
    }
    case ekNote: {
        const auto g = e.Geometry<NoteGeom>();
        DrawNoteText(g.X, g.Y, g.Angle, g.Height, s1, s2, g.Italic != 0);
        return;
    }
    default:
        e.Kind = rec.Kind;
        // The other kinds go through the draw buffer, which is rendered only when the expansion
        // reports success.
        if (ExpandEntity(e, s1, s2, s3, true)) RenderDrawBuf();
        return;
    }
}

void EntityView::PreviewPaste(double x, double y, uint8_t flags) {
    BeginXor();
    if (flags & pfStart) {
        PreviewKind = pkPaste;
        pasteLast_ = {x, y};
    }
    // The erase must come before the draw, which overwrites pasteLast_ with the new position.
    if (flags & pfErase) PreviewClipboard(pasteLast_.X, pasteLast_.Y);
    if (flags & pfDraw) {
        PreviewClipboard(x, y);
        pasteLast_ = {x, y};
    }
    EndXor();
}
