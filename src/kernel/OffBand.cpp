/*
 * Builds closed outlines from a curve and its offset. The slot joins both offsets of a line with
 * half circles into a contour, while the band joins a curve and one offset with straight lines
 * into a region. Bands for a whole contour are made edge by edge, and an edge whose band fails is
 * left out of the list.
 */
#include "kernel/OffBand.h"

#include "kernel/CrvEdit.h"
#include "kernel/CrvOff.h"
#include "kernel/CtrNst.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

Ctr* CreLinSlot(const Pnt& s, const Pnt& e, double d) {
    Crv* line = CreLinCrv(s, e);
    if (!line) return nullptr;
    Crv* plus = OffCrv(line, d);
    Crv* minus = OffCrv(line, -d);
    if (!plus) plus = CpyCrv(line);
    if (!minus) minus = CpyCrv(line);
    DelCrv(line);
    Pnt ps, pe, ms, me;
    const bool ends = plus && minus && GetCrvStart(plus, &ps) && GetCrvEnd(plus, &pe) &&
                      GetCrvStart(minus, &ms) && GetCrvEnd(minus, &me);
    // The -d side runs back from e to s, so that the four edges chain into one closed outline.
    if (ends) RevCrv(minus);
    // With s (0,0), e (10,0) and d 1, the outline runs (0,-1), (10,-1), (10,1), (0,1) and back,
    // the arcs bridging the two ends.
    Crv* curves[4] = {plus, ends ? CreArcCrvBlg(pe, me, 1.0) : nullptr, minus,
                      ends ? CreArcCrvBlg(ms, ps, 1.0) : nullptr};
    Lst* edges = CreLst();
    Ctr* c = edges ? CreCtr(nullptr, edges) : nullptr;
    if (!c) DelLst(edges);
    bool ok = c != nullptr;
    // An added curve belongs to the contour, so its slot is cleared. After a failure the remaining
    // slots keep theirs for the deletion below.
    for (Crv*& x : curves) {
        ok = ok && x && AddCrvEdg(c, x, 1, 0, true);
        if (ok) x = nullptr;
    }
    for (Crv* x : curves) DelCrv(x);
    if (ok) return c;
    DelCtr(c);
    return nullptr;
}

Rgn* OffCrvBand(const Crv* curve, double d) {
    Crv* off = OffCrv(curve, d);
    Crv* copy = CpyCrv(curve);
    Pnt s, e, os, oe;
    Lst curves;
    Rgn* r = nullptr;
    if (off && copy && GetCrvStart(curve, &s) && GetCrvEnd(curve, &e) && GetCrvStart(off, &os) &&
        GetCrvEnd(off, &oe)) {
        Crv* parts[4] = {copy, CreLinCrv(e, oe), off, CreLinCrv(os, s)};
        copy = off = nullptr;
        // A curve that cannot be listed is freed at once, and the count then falls short of four.
        for (Crv* c : parts)
            if (!c || !AddLstTail(&curves, c)) DelCrv(c);
        if (curves.Count == 4) r = MakRgnCrvs(&curves, nullptr, 10.0 * KrnRes);
    }
    DelCrv(off);
    DelCrv(copy);
    ForLst<Crv>(&curves, DelCrv);
    return r;
}

Lst* OffCtrBands(const Ctr* ctr, double d) {
    Lst* bands = CreLst();
    for (LstNod* n = GetLstHead(ctr->Edges); n && bands; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        // Dir -1 runs against the curve, so the edge's right is the curve's left and the sign
        // flips.
        Rgn* r = OffCrvBand(e->Crv, e->Dir == -1 ? -d : d);
        if (r && !AddLstTail(bands, r)) {
            DelRgn(r);
            DelLstFn(bands, DelRgn);
            bands = nullptr;
        }
    }
    return bands;
}
