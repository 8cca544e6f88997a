/*
 * Reworks contours edge by edge: moves a contour's start, splits, trims and cuts it, copies
 * sections, breaks edges at extremes and merges neighbours on one line or circle. A contour is a
 * list of edges in running order and a location is an edge with a curve parameter on it, so the
 * cutting methods find the edge's node, shorten the edge with SetEdgEnds and insert or drop nodes
 * around it. The variants taking a point project it onto the contour first and hand the resulting
 * location on. Trims, cuts and merges delete edges, so an edge pointer a caller holds may not
 * outlive them.
 */
#include "kernel/CtrEdit.h"

#include "kernel/ArcGeo.h"
#include "kernel/CrvQry.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrOff.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrRay.h"
#include "kernel/CtrXfm.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lnk.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// a lies before b in the edge's running direction, by more than KrnRes.
bool Before(const Edg* e, double a, double b) {
    // With Dir -1 the edge runs from high parameters to low ones: 7 then lies before 3. Parameters
    // within KrnRes of each other lie before one another in neither order.
    return e->Dir == -1 ? a > b + KrnRes : a < b - KrnRes;
}

// Whether nothing usable is left of an edge after a cut: it has no curve, or both its parameter
// span and its length are within KrnRes.
bool RngGone(const Edg* e) {
    // A piece of a long line keeps the whole line's parameters: a span of the resolution there is many
    // resolutions long, and a section that short may still be a piece of a walked loop.
    return !e->Crv ||
           (std::fabs(e->Crv->T1.T - e->Crv->T0.T) <= KrnRes && EdgLen(e, nullptr, nullptr) <= KrnRes);
}

// Deletes the edge and unlinks its node.
void DropEdg(Ctr* ctr, LstNod* n) {
    DelEdg(static_cast<Edg*>(n->Data));
    RmvLstNod(ctr->Edges, n);
}

// Deletes the edges from first (inclusive) up to stop (exclusive, null: to the end).
void DropEdgs(Ctr* ctr, LstNod* first, LstNod* stop) {
    for (LstNod* n = first; n && n != stop;) {
        // The next node is read first, since DropEdg unlinks n.
        LstNod* next = n->Next;
        DropEdg(ctr, n);
        n = next;
    }
}

// Rotates the link list to start at its first link on the earliest edge, in edge order, that has one.
void RotLinksToEdges(Ctr* ctr) {
    if (GetLstCnt(ctr->Links) == 0) return;
    // The links keep their cyclic order and only the head changes. With edges E1, E2, E3 and links
    // on E2 and E3, the list is turned to begin at its first link on E2.
    for (LstNod* e = GetLstHead(ctr->Edges); e; e = e->Next)
        for (LstNod* k = ctr->Links->Head; k; k = k->Next)
            if (static_cast<Lnk*>(k->Data)->Edge == e->Data) {
                RotLst(ctr->Links, k);
                return;
            }
}

// A new line edge from p to q; null when it cannot be made.
Edg* LinEdg(Ctr* owner, const Pnt& p, const Pnt& q, unsigned flags) {
    // The edge takes over the line; until there is an edge, the line has to be deleted here.
    Crv* line = CreLinCrv(p, q);
    if (!line) return nullptr;
    Edg* e = CreEdg(owner, line, 1);
    if (!e) {
        DelCrv(line);
        return nullptr;
    }
    e->Flags = flags;
    return e;
}

// Takes ownership of e: an edge that cannot be inserted is deleted. Null is ignored, so the result
// of a failed copy can be passed straight in.
void InsAft(Ctr* ctr, LstNod* n, Edg* e) {
    if (e && !InsLstAft(ctr->Edges, n, e)) DelEdg(e);
}

} // namespace

// Moving the start.

bool MovCtrStart(Ctr* ctr, const EdgLoc* loc) {
    // Without a location there is nothing to move, which counts as success. With one, an open
    // contour is refused, because turning its edge list round would put its gap in the middle.
    if (!loc || !loc->Edg) return true;
    if (!ctr || GetLstCnt(ctr->Edges) == 0 || !ctr->Closed) return false;
    Edg* e = loc->Edg;
    const CrvPrm u = loc->Prm;
    LstNod* n = FndLstNod(ctr->Edges, e);
    if (!n || !e->Crv) return false;
    // At the end of an edge the start becomes that of the next edge, so no split is needed.
    if (std::fabs(u.T - GetEdgEndPrm(e).T) <= KrnRes) {
        if (!n->Next) return true; // the end of the last edge already is the start
        n = n->Next;
    } else if (std::fabs(u.T - GetEdgStartPrm(e).T) > KrnRes) {
        // The copy becomes the part before the location and e keeps the part after it. For an edge
        // running from 0 to 10 and a location at 4, c gets 0 to 4 and e gets 4 to 10; turning the
        // list to e then makes c the last edge.
        Edg* c = CpyEdg(e);
        if (!c) return false;
        if (!InsLstBef(ctr->Edges, n, c)) {
            DelEdg(c);
            return false;
        }
        SetEdgEnds(e, &u, nullptr);
        SetEdgEnds(c, nullptr, &u);
        c->Owner = ctr;
        if (c->Joint == 4) c->Joint = 2;
        // The links before the location lie on the first piece now.
        ForLst<Lnk>(ctr->Links, [&](Lnk* k) {
            // A link within KrnRes of the location stays with e, at the new start.
            if (k->Edge == e && Before(e, k->Pos.T, u.T)) k->Edge = c;
        });
    }
    if (!RotLst(ctr->Edges, n)) return false;
    // Must follow the reassignment of links to c, because the links are looked up by their edge.
    RotLinksToEdges(ctr);
    return true;
}

bool MovCtrStartPnt(Ctr* ctr, const Pnt& p, bool withEnds, Pnt* foot) {
    EdgLoc loc;
    if (!PrjCtrPnt(ctr, p, withEnds, &loc, foot)) return false;
    return MovCtrStart(ctr, &loc);
}

// The edge is chosen in this order: the one given, else the one whose middle is nearest to p (the
// earlier on ties), else the first. It is then split at its middle by MovCtrStart, so the contour
// must be closed.
bool MovCtrStartMid(Ctr* ctr, Edg* edge, const Pnt* p) {
    if (!ctr) return false;
    Edg* e = edge;
    if (!e && p) {
        double best = 0.0;
        for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
            Pnt m;
            if (!GetEdgMid(static_cast<Edg*>(n->Data), &m)) continue;
            const double d = DstPnt(m, *p);
            if (!e || d < best) {
                e = static_cast<Edg*>(n->Data);
                best = d;
            }
        }
    }
    if (!e) e = GetCtrFirst(ctr);
    if (!e || !e->Crv) return false;
    // The middle in parameter, halfway between T0 and T1; the direction of the edge makes no
    // difference to it.
    CrvPrm mid{(e->Crv->T0.T + e->Crv->T1.T) / 2.0, 0};
    SetPrmJ(e->Crv, &mid);
    const EdgLoc loc{e, mid};
    return MovCtrStart(ctr, &loc);
}

// Turns the edge list only: no edge is split, Closed is not consulted and the link list keeps its
// order.
bool RotCtrEdg(Ctr* ctr, Edg* edge) {
    if (!ctr) return false;
    LstNod* n = FndLstNod(ctr->Edges, edge);
    return n && RotLst(ctr->Edges, n);
}

// Starts the contour at the beginning of the edge p projects to, not at the foot of p, so the
// edges stay whole.
bool MovCtrStartNearEdg(Ctr* ctr, const Pnt& p) {
    EdgLoc loc;
    return PrjCtrPnt(ctr, p, false, &loc, nullptr) && RotCtrEdg(ctr, loc.Edg);
}

// A location takes precedence over a point; with neither the result is a plain copy.
Ctr* CpyCtrAt(const Ctr* ctr, const Pnt* p, const EdgLoc* loc) {
    return loc ? CpyCtrAtLoc(ctr, *loc) : CpyCtrAtPnt(ctr, p);
}

Ctr* CpyCtrAtPnt(const Ctr* ctr, const Pnt* p) {
    Ctr* copy = CpyCtr(ctr, nullptr, nullptr);
    // A copy whose start cannot be moved to p is deleted rather than returned with the old start.
    if (copy && p && !MovCtrStartPnt(copy, *p, true, nullptr)) {
        DelCtr(copy);
        return nullptr;
    }
    return copy;
}

Ctr* CpyCtrAtLoc(const Ctr* ctr, const EdgLoc& loc) {
    Ctr* copy = CpyCtr(ctr, nullptr, nullptr);
    if (!copy || !loc.Edg) return copy;
    // The location names an edge of the source, so the matching edge of the copy has to be found
    // before the start can move there.
    const EdgLoc at{FndCtrEdgOrg(loc.Edg, copy), loc.Prm};
    if (!at.Edg || !MovCtrStart(copy, &at)) {
        DelCtr(copy);
        return nullptr;
    }
    return copy;
}

// Splitting and cutting.

Edg* SplCtrAtLoc(Ctr* ctr, const EdgLoc& loc) {
    Edg* e = loc.Edg;
    if (!ctr || !ctr->Closed || !e || !e->Crv) return nullptr;
    const CrvPrm u = loc.Prm;
    // At either end of the edge there is already a joint, and a split would leave an empty piece.
    if (std::fabs(u.T - GetEdgStartPrm(e).T) <= KrnRes || std::fabs(u.T - GetEdgEndPrm(e).T) <= KrnRes)
        return nullptr;
    LstNod* n = FndLstNod(ctr->Edges, e);
    if (!n) return nullptr;
    Edg* c = CpyEdg(e);
    if (!c) return nullptr;
    if (!InsLstBef(ctr->Edges, n, c)) {
        DelEdg(c);
        return nullptr;
    }
    c->Owner = ctr;
    // As in MovCtrStart the copy is the piece before the location and e the one after it, but here
    // the contour keeps its start. The returned edge belongs to the contour.
    SetEdgEnds(c, nullptr, &u);
    SetEdgEnds(e, &u, nullptr);
    return c;
}

Edg* SplCtrAtPnt(Ctr* ctr, const Pnt& p, Pnt* foot) {
    EdgLoc loc;
    // Null also when the foot falls on an end of an edge, where SplCtrAtLoc has nothing to split.
    if (!PrjCtrPnt(ctr, p, true, &loc, foot)) return nullptr;
    return SplCtrAtLoc(ctr, loc);
}

int TrimCtr(Ctr* ctr, Edg* a, const CrvPrm* pa, Edg* b, const CrvPrm* pb) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return ctr ? ctr->Closed : 0;
    // A missing edge means the contour's own end on that side, and the parameter given with it is
    // ignored.
    if (!a) {
        a = GetCtrFirst(ctr);
        pa = nullptr;
    }
    if (!b) {
        b = GetCtrLast(ctr);
        pb = nullptr;
    }
    LstNod* na = FndLstNod(ctr->Edges, a);
    if (!na) return ctr->Closed;
    // Keeps the stretch from a to b in list order. With E1 to E4, a = E2 and b = E3, E1 and E4 are
    // deleted and E2 and E3 are shortened.
    DropEdgs(ctr, ctr->Edges->Head, na);
    SetEdgEnds(a, pa, nullptr);
    // When a and b are the same edge, the test waits until its end has been cut too; dropping it
    // here would lose the node needed below.
    if (a != b && RngGone(a)) {
        DropEdg(ctr, na);
        na = nullptr;
    }
    // b is looked up afresh because it may have gone with the edges before a; the end of the
    // contour is then left as it is.
    if (LstNod* nb = FndLstNod(ctr->Edges, b)) {
        SetEdgEnds(b, nullptr, pb);
        DropEdgs(ctr, nb->Next, nullptr);
        if (RngGone(b)) DropEdg(ctr, nb);
    }
    if (ctr->Edges->Count == 0) {
        ctr->Closed = 0;
        return 0;
    }
    return UpdCtrClosed(ctr);
}

int TrimCtrClosed(Ctr* ctr, Edg* a, const CrvPrm* pa, Edg* b, const CrvPrm* pb) {
    if (ctr && ctr->Closed && a && a->Crv) {
        // Starting the contour at a makes a section that runs over the seam contiguous. With E1 to
        // E4, a = E4 and b = E1, the order becomes E4, E1, E2, E3, and the trim drops E2 and E3.
        // The move goes to a's start, not to pa, so that a is not split.
        const EdgLoc at{a, GetEdgStartPrm(a)};
        MovCtrStart(ctr, &at);
    }
    return TrimCtr(ctr, a, pa, b, pb);
}

void CutCtrSec(Ctr* ctr, Edg* a, const CrvPrm& ta, Edg* b, const CrvPrm& tb) {
    if (!ctr || !a || !b || !a->Crv || !b->Crv) return;
    LstNod* na = FndLstNod(ctr->Edges, a);
    LstNod* nb = FndLstNod(ctr->Edges, b);
    if (!na || !nb) return;
    Pnt p, q;
    // Both points and the flags are read before the cuts change the edges; they describe the line
    // that bridges the removed section.
    GetEdgPnt(a, ta, &p);
    GetEdgPnt(b, tb, &q);
    const bool apart = !EqPnt(p, q);
    const unsigned flags = a->Flags;
    if (a == b && Before(a, ta.T, tb.T)) {
        // The section lies inside one edge. For an edge from 0 to 10 cut from 3 to 7, the copy
        // takes 7 to 10 before a is shortened to 0 to 3. The line is inserted last, directly after
        // a, and so lands between the two.
        InsAft(ctr, na, CpyEdgRng(a, &tb, nullptr));
        SetEdgEnds(a, nullptr, &ta);
        if (apart) InsAft(ctr, na, LinEdg(ctr, p, q, flags));
    } else if (a == b) {
        // The section leaves the edge, goes round the contour and comes back to it, so what
        // remains is the part between tb and ta. Cut from 7 round to 3, the edge keeps 3 to 7 and
        // the other edges go.
        DropEdgs(ctr, ctr->Edges->Head, na);
        DropEdgs(ctr, na->Next, nullptr);
        SetEdgEnds(a, &tb, &ta);
        if (apart) InsAft(ctr, na, LinEdg(ctr, p, q, flags));
    } else if (CmpPos(a, ta, b, tb) < 0) {
        SetEdgEnds(a, nullptr, &ta);
        DropEdgs(ctr, na->Next, nb);
        SetEdgEnds(b, &tb, nullptr);
        if (apart) InsAft(ctr, na, LinEdg(ctr, p, q, flags));
    } else {
        // Here b comes first in the list, so the section runs over the seam: the edges before b
        // and after a go, and the line after a, now the last edge, leads back to b.
        DropEdgs(ctr, ctr->Edges->Head, nb);
        DropEdgs(ctr, na->Next, nullptr);
        SetEdgEnds(b, &tb, nullptr);
        SetEdgEnds(a, nullptr, &ta);
        if (apart) InsAft(ctr, na, LinEdg(ctr, p, q, flags));
    }
    // Edges cut down to nothing are dropped last, because a's node is the place where the line is
    // inserted.
    if (RngGone(a)) DropEdg(ctr, FndLstNod(ctr->Edges, a));
    if (b != a && RngGone(b)) DropEdg(ctr, FndLstNod(ctr->Edges, b));
}

bool CpyCtrSec(Edg* a, const CrvPrm* pa, Edg* b, const CrvPrm* pb, unsigned mark, Lst* out) {
    if (!b || !b->Owner || !out) return false;
    Ctr* ctr = b->Owner;
    // Equal parameters on an edge that is not closed make an empty section, and copying nothing
    // counts as success. On a closed edge they mean the full turn.
    if (a == b && pa && pb && std::fabs(pa->T - pb->T) <= KrnRes && !IsEdgClosed(a)) return true;
    // With one edge from 0 to 10, pa = 7 and pb = 3, the copies are 7 to 10 and then 0 to 3.
    if (ctr->Edges->Count == 1 && a == b && pa && pb && Before(a, pb->T, pa->T)) {
        // The section wraps round a closed curve.
        Edg* first = CpyEdgRng(a, pa, nullptr);
        if (first && !AddLstTail(out, first)) DelEdg(first);
        Edg* second = CpyEdgRng(a, nullptr, pb);
        if (second && !AddLstTail(out, second)) DelEdg(second);
        a->Flags |= mark;
        return true;
    }
    // When a and b are one edge and pb does not lie after pa, the first visit to b must not end
    // the walk. With E1, E2, E3 and a section on E2 from 7 round to 3, the copies are the rest of
    // E2, E3, E1 and the beginning of E2.
    const bool endsAtFirstVisit =
        a != b || Before(a, pa ? pa->T : GetEdgStartPrm(a).T, pb ? pb->T : GetEdgEndPrm(b).T);
    bool result = true;
    LstNod* n = a ? FndLstNod(ctr->Edges, a) : ctr->Edges->Head;
    if (!n) return false;
    bool second = false;
    for (int steps = 0; n && steps <= 2 * ctr->Edges->Count + 2; ++steps) {
        Edg* x = static_cast<Edg*>(n->Data);
        const bool ends = x == b && (second || endsAtFirstVisit);
        // An edge between a and b that already bears the mark is left out and the result becomes
        // false. The two end edges are exempt, since another section may have used a different
        // part of them.
        if (x != a && x != b && mark && (x->Flags & mark)) {
            result = false;
        } else {
            Edg* c = CpyEdg(x);
            if (!c) return result;
            if (x == a && !second && pa) SetEdgEnds(c, pa, nullptr);
            if (ends && pb) SetEdgEnds(c, nullptr, pb);
            bool whole = true;
            if (RngGone(c)) {
                DelEdg(c);
                whole = false;
            } else {
                // The copy is compared with its source: unchanged parameters mean that no end cut
                // has shortened it.
                whole = std::fabs(c->Crv->T0.T - x->Crv->T0.T) <= KrnRes &&
                        std::fabs(c->Crv->T1.T - x->Crv->T1.T) <= KrnRes;
                if (!AddLstTail(out, c)) {
                    DelEdg(c);
                    return result;
                }
            }
            // An end edge copied in part stays unmarked, so that its remaining part can still be
            // used. The mate is marked along with the edge.
            if (whole || (x != a && x != b)) {
                x->Flags |= mark;
                if (x->Mate) x->Mate->Flags |= mark;
            }
            if (second && x == a && whole) break; // came back round to a
        }
        if (ends) break;
        n = n->Next;
        if (!n) {
            // The walk passes the list's end once and goes on at the head; reaching the end again
            // stops it, even if b was not met.
            if (second) break;
            n = ctr->Edges->Head;
            second = true;
        }
    }
    return result;
}

Edg* SplEdgCir(Edg* edge, const CrvPrm* s, const CrvPrm* e) {
    if (!edge || !edge->Crv) return edge;
    const CrvPrm start = s ? *s : GetEdgStartPrm(edge);
    const CrvPrm end = e ? *e : GetEdgEndPrm(edge);
    // The two ends of a full circle's parameter range, which meet at the seam.
    const CrvPrm zero{0.0, 0}, two{2.0, 1};
    if (edge->Crv->Type == CrvArc && IsCrvClosed(edge->Crv) && Before(edge, end.T, start.T)) {
        // Across the seam: the part before it in running order is the new edge.
        Edg* piece = CpyEdgRng(edge, &start, edge->Dir == 1 ? &two : &zero);
        // With Dir 1, start 1.5 and end 0.5, the new edge covers 1.5 to 2 and the given one keeps
        // 0 to 0.5. With Dir -1 the seam is approached from the other side, so 0 and 2 swap
        // places. The new edge is put into no list here.
        SetEdgEnds(edge, edge->Dir == 1 ? &zero : &two, &end);
        return piece ? piece : edge;
    }
    SetEdgEnds(edge, s, e);
    return edge;
}

// Splitting at extremes.

Lst* SplEdgExt(const Edg* edge, int index) {
    if (!edge || !edge->Crv) return nullptr;
    Lst found;
    GetCrvExtPnts(edge->Crv, index, &found);
    const double s = GetEdgStartPrm(edge).T, t = GetEdgEndPrm(edge).T;
    std::vector<CrvPrm> cuts;
    ForLst<ExtPnt>(&found, [&](ExtPnt* x) {
        // Extremes at the edge's own ends are passed over, as a cut there would give an empty
        // piece.
        if (std::fabs(x->T - s) > KrnZero && std::fabs(x->T - t) > KrnZero) cuts.push_back({x->T, x->J});
        KrnFree(x);
    });
    // Null tells the caller that the edge can stay as it is.
    if (cuts.empty()) return nullptr;
    // The cuts are put in running order, so that the pieces follow one another as the edge runs.
    std::sort(cuts.begin(), cuts.end(),
              [edge](const CrvPrm& a, const CrvPrm& b) { return edge->Dir == -1 ? a.T > b.T : a.T < b.T; });
    Lst* pieces = CreLst();
    if (!pieces) return nullptr;
    const CrvPrm* prev = nullptr;
    // The loop goes one past the last cut, and a null bound stands for the edge's own end. Cuts at
    // 3 and 7 give three pieces: start to 3, 3 to 7 and 7 to end.
    for (std::size_t i = 0; i <= cuts.size(); ++i) {
        const CrvPrm* cur = i < cuts.size() ? &cuts[i] : nullptr;
        Edg* piece = CpyEdgRng(edge, prev, cur);
        if (piece && !AddLstTail(pieces, piece)) DelEdg(piece);
        prev = cur;
    }
    return pieces;
}

void SplCtrExtFlg(Ctr* ctr, int index, unsigned mask) {
    if (!ctr) return;
    for (LstNod* n = GetLstHead(ctr->Edges); n;) {
        // Taken before the pieces go in, so that the walk does not visit them.
        LstNod* next = n->Next;
        Edg* e = static_cast<Edg*>(n->Data);
        // A mask of 0 selects every edge.
        if (mask == 0 || (e->Flags & mask)) {
            if (Lst* pieces = SplEdgExt(e, index)) {
                bool all = true;
                for (LstNod* k = pieces->Head; k; k = k->Next) {
                    if (!all || !InsLstBef(ctr->Edges, n, k->Data)) {
                        DelEdg(static_cast<Edg*>(k->Data));
                        all = false;
                    }
                }
                // Frees the list alone; the pieces inserted belong to the contour now.
                DelLst(pieces);
                DropEdg(ctr, n);
            }
        }
        n = next;
    }
}

void SplCtrExt(Ctr* ctr, int index) {
    SplCtrExtFlg(ctr, index, 0);
}

void SplRgnExt(Rgn* rgn, int index) {
    if (rgn) ForLst<Ctr>(rgn->Contours, [index](Ctr* c) { SplCtrExt(c, index); });
}

void SplCtrExtAng(Ctr* ctr, double angle, unsigned mask) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return;
    Pnt c;
    // The centre is taken once, before turning: the way back must go round the same point to undo
    // the first turn.
    BoxCen(ctr->Box, &c);
    RotCtr(ctr, c, -angle);
    SplCtrExtFlg(ctr, 1, mask);
    RotCtr(ctr, c, angle);
}

// Merging and tidying.

bool MrgLinPair(Edg* a, Edg* b, int inside) {
    if (!a || !b || !a->Crv || !b->Crv || a->Crv->Type != CrvLine || b->Crv->Type != CrvLine) return false;
    if (((a->Flags & EdgBnd) && (b->Flags & EdgIsl)) || ((a->Flags & EdgIsl) && (b->Flags & EdgBnd)))
        return false;
    Pnt p, q, r, f;
    if (!GetEdgStart(a, &p) || !GetEdgEnd(a, &q) || !GetEdgEnd(b, &r)) return false;
    // A pair that returns to its own start would merge into a line without length.
    if (EqPnt(p, r)) return false;
    PrjPnt(p, r, q, &f);
    if (!EqPnt(f, q)) return false;
    Pnt pq, qr;
    // At a corner bent into the material, the straight line from p to r would push the boundary
    // outwards. Such a corner must lie within KrnRes of that line in x and y as well. With inside
    // 0 the product is 0 and this stricter test does not apply.
    const bool outwards = inside * CrsVec(*SubVec(q, p, &pq), *SubVec(r, q, &qr)) < 0;
    if (outwards && (std::fabs(f.x - q.x) > KrnRes || std::fabs(f.y - q.y) > KrnRes)) return false;
    SetEdgEndPnt(a, r);
    // The merged line keeps the flags both edges had. b is left untouched for the caller to drop.
    a->Flags &= b->Flags;
    return true;
}

bool MrgCtrLinsOnce(Ctr* ctr, int inside) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return true;
    bool none = true;
    for (LstNod* n = ctr->Edges->Head; n && n->Next;) {
        LstNod* y = n->Next;
        if (MrgLinPair(static_cast<Edg*>(n->Data), static_cast<Edg*>(y->Data), inside)) {
            // A merged edge is not tried again in the same pass: of five edges on one line the
            // first takes the second and the third takes the fourth. Callers therefore repeat
            // until the result is true, meaning nothing was merged.
            n = y->Next;
            DropEdg(ctr, y);
            none = false;
        } else {
            n = y;
        }
    }
    LstNod* last = ctr->Edges->Tail;
    LstNod* first = ctr->Edges->Head;
    // The pair across the seam is merged into the last edge, so the contour then starts at what
    // was its second edge.
    if (last != first && MrgLinPair(static_cast<Edg*>(last->Data), static_cast<Edg*>(first->Data), inside)) {
        DropEdg(ctr, first);
        return false;
    }
    return none;
}

void MrgRgnLins(Rgn* rgn) {
    if (!rgn) return;
    bool outer = true;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) {
        // The region lies left of a counter-clockwise outer contour and of a clockwise hole.
        const int orient = GetCtrOrient(c);
        // The first contour counts as the outer one. Orientation 0 on it gives 1 and so does
        // orientation 1 on a later one; the opposite directions give -1. Orientation 2 gives 0,
        // for no known side.
        const int inside = orient == 2 ? 0 : (orient == 0) == outer ? 1 : -1;
        outer = false;
        while (!MrgCtrLinsOnce(c, inside)) {
        }
    });
}

namespace {

// An arc edge's circle and its turn in running order: Sense 1 counter-clockwise, -1 clockwise.
struct RunArc {
    Pnt C;
    // Sweep is the size of the turn alone; its direction is held by Sense.
    double R = 0.0, Sweep = 0.0;
    int Sense = 0;
};

bool ArcOfEdg(const Edg* e, RunArc* out) {
    if (!e || !e->Crv || e->Crv->Type != CrvArc || ArcOf(e->Crv)->Degen) return false;
    double start = 0.0;
    int dir = 0;
    if (!GetArcCrvPrm(e->Crv, &out->C, &out->R, &start, &out->Sweep, &dir) || !(out->R > 0.0)) return false;
    // An arc and an edge that are both reversed cancel out and run counter-clockwise.
    out->Sense = (dir == 1) == (e->Dir == 1) ? 1 : -1;
    return true;
}

// Whether b, which follows a, goes on along a's circle the same way, the circles and the joint alike
// within tol.
bool GoesOnAlong(const Edg* a, const Edg* b, double tol) {
    RunArc x, y;
    Pnt e, s;
    return ArcOfEdg(a, &x) && ArcOfEdg(b, &y) && x.Sense == y.Sense && DstPnt(x.C, y.C) <= tol &&
           std::fabs(x.R - y.R) <= tol && GetEdgEnd(a, &e) && GetEdgStart(b, &s) && DstPnt(e, s) <= tol;
}

// The run of arcs as the fewest arcs of at most a half turn on the circle of its longest, from its start
// to its end, appended to out; the run's own edges where they are such arcs already, or memory runs out.
void PutArcRun(const std::vector<Edg*>& run, bool whole, std::vector<Edg*>* out) {
    RunArc longest;
    double turn = 0.0;
    // The count alone does not tell whether a rebuild is needed: arcs of 1.5 and 0.3 pi need two
    // arcs and are two, yet the first exceeds a half turn.
    bool wide = false;
    for (const Edg* e : run) {
        RunArc a;
        ArcOfEdg(e, &a);
        turn += a.Sweep;
        wide = wide || a.Sweep > std::numbers::pi + KrnRes;
        if (a.Sweep > longest.Sweep) longest = a;
    }
    // A full circle gets its exact turn instead of the sum of the measured sweeps.
    if (whole) turn = 2.0 * std::numbers::pi;
    // The small deduction keeps rounding from adding an arc: a turn a hair above pi still gives 1,
    // while 1.5 pi gives 2, each of 0.75 pi.
    const int count = std::max(1, static_cast<int>(std::ceil(turn / std::numbers::pi - 1e-9)));
    Pnt s, e;
    std::vector<Edg*> made;
    if ((wide || static_cast<int>(run.size()) != count) && GetEdgStart(run.front(), &s) &&
        GetEdgEnd(run.back(), &e)) {
        const double from = std::atan2(s.y - longest.C.y, s.x - longest.C.x), part = turn / count;
        for (int k = 0; k < count; ++k) {
            Crv* c = CreArcCrv(longest.C, longest.R, from + longest.Sense * k * part, part,
                               longest.Sense > 0 ? 1 : 0);
            Edg* x = c ? CreEdg(nullptr, c, 1) : nullptr;
            if (!x) {
                DelCrv(c);
                break;
            }
            x->Flags = run.front()->Flags;
            // A new edge bears only the flags shared by the whole run.
            for (const Edg* r : run) x->Flags &= r->Flags;
            x->Joint = JntSmooth;
            made.push_back(x);
        }
    }
    // This also catches a run that needed no rebuilding, as nothing was made for it. The old edges
    // are still intact here and are passed on unchanged.
    if (made.size() != static_cast<size_t>(count)) {
        for (Edg* x : made) DelEdg(x);
        out->insert(out->end(), run.begin(), run.end());
        return;
    }
    // The run keeps its ends where its neighbours meet it.
    SetEdgStartPnt(made.front(), s);
    // A whole circle ends where it starts, so setting the start is enough.
    if (!whole) SetEdgEndPnt(made.back(), e);
    // The last joint is the one to the following neighbour and is kept; those inside the run are
    // smooth.
    made.back()->Joint = run.back()->Joint;
    for (Edg* r : run) DelEdg(r);
    out->insert(out->end(), made.begin(), made.end());
}

} // namespace

void MrgCtrArcRuns(Ctr* ctr, double tol) {
    if (!ctr || GetLstCnt(ctr->Edges) < 2) return;
    std::vector<Edg*> edges;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) { edges.push_back(e); });
    const size_t n = edges.size();
    // A closed contour is taken from the start of a run round its seam; all of it may be one run.
    size_t begin = 0;
    bool whole = false;
    if (ctr->Closed) {
        while (begin < n && GoesOnAlong(edges[(begin + n - 1) % n], edges[begin], tol)) ++begin;
        // No break between arcs was found all the way round, so the contour is one circle and may
        // start anywhere. Otherwise begin is the first edge that does not continue its
        // predecessor: if E4 runs on into E1 but E1 not into E2, the order is E2, E3, E4, E1.
        whole = begin == n;
        if (whole) begin = 0;
    }
    std::vector<Edg*> rebuilt, run;
    for (size_t k = 0; k < n; ++k) {
        Edg* e = edges[(begin + k) % n];
        if (!run.empty() && !GoesOnAlong(run.back(), e, tol)) {
            PutArcRun(run, false, &rebuilt);
            run.clear();
        }
        RunArc a;
        if (ArcOfEdg(e, &a)) {
            run.push_back(e);
        } else {
            // The run is empty by now, because an edge that is not an arc continues nothing and
            // has flushed it above; the order is thus kept.
            rebuilt.push_back(e);
        }
    }
    if (!run.empty()) PutArcRun(run, whole, &rebuilt);
    // The edges live on in rebuilt, where replaced ones no longer appear.
    ClrLst(ctr->Edges);
    for (Edg* e : rebuilt) {
        e->Owner = ctr;
        if (!AddLstTail(ctr->Edges, e)) DelEdg(e);
    }
    UpdCtrBox(ctr);
}

void MrgRgnArcRuns(Rgn* rgn, double tol) {
    if (rgn) ForLst<Ctr>(rgn->Contours, [tol](Ctr* c) { MrgCtrArcRuns(c, tol); });
}

// True when something was merged, the reverse of MrgCtrLinsOnce. The pair across the seam is not
// tried.
bool MrgCtrHLinsOnce(Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return false;
    bool merged = false;
    for (LstNod* n = ctr->Edges->Head; n && n->Next;) {
        LstNod* ny = n->Next;
        Edg* x = static_cast<Edg*>(n->Data);
        Edg* y = static_cast<Edg*>(ny->Data);
        Pnt xs, xe, ye;
        const bool lines = x->Crv && y->Crv && x->Crv->Type == CrvLine && y->Crv->Type == CrvLine;
        // The start of x and the ends of both lines must share one height within KrnZero.
        if (!lines || !GetEdgStart(x, &xs) || !GetEdgEnd(x, &xe) || !GetEdgEnd(y, &ye) ||
            std::fabs(xs.y - xe.y) > KrnZero || std::fabs(xs.y - ye.y) > KrnZero) {
            n = ny;
            continue;
        }
        // Unlike MrgLinPair, the merged line takes the flags of both edges together.
        Edg* merged1 = LinEdg(ctr, xs, ye, x->Flags | y->Flags);
        if (!merged1) {
            n = ny;
            continue;
        }
        DelEdg(x);
        DelEdg(y);
        // The second node takes the new line and the first is removed. The walk goes on behind it,
        // so a longer run needs further passes.
        ny->Data = merged1;
        RmvLstNod(ctr->Edges, n);
        merged = true;
        n = ny->Next;
    }
    return merged;
}

// Each merge takes one edge away, so the repetition comes to an end.
bool MrgCtrHLins(Ctr* ctr) {
    bool any = false;
    while (MrgCtrHLinsOnce(ctr)) any = true;
    return any;
}

Ctr* CpyCtrOpenBase(const Ctr* ctr) {
    const Edg* base = FndCtrEdgFlg(ctr, 0x200);
    if (!base) return nullptr;
    // From the edge after the base line round to the edge before it.
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    LstNod* nb = FndLstNod(ctr->Edges, base);
    for (LstNod* n = nb->Next ? nb->Next : ctr->Edges->Head; n != nb;
         n = n->Next ? n->Next : ctr->Edges->Head) {
        Edg* c = CpyEdg(static_cast<Edg*>(n->Data));
        if (!c || !AddLstTail(edges, c)) {
            DelEdg(c);
            DelLstFn(edges, DelEdg);
            return nullptr;
        }
    }
    Ctr* copy = CreCtr(nullptr, edges);
    if (!copy) {
        DelLstFn(edges, DelEdg);
        return nullptr;
    }
    copy->Flags = ctr->Flags;
    // A copy of a copy points to the first source, not to the one in between.
    copy->Origin = ctr->Origin ? ctr->Origin : const_cast<Ctr*>(ctr);
    return copy;
}

Lst* SplCtrByRole(const Ctr* ctr) {
    Lst* out = CreLst();
    if (!out || !ctr) return out;
    Ctr* cur = nullptr;
    unsigned role = 0;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        // A new contour begins at an edge lacking the flag of the current role, and at every edge
        // while no role is known. Edges flagged EdgBnd, EdgBnd, EdgIsl, EdgIsl give two contours,
        // with roles 1 and 2.
        if (!cur || role == 0 || (role == 1 && !(e->Flags & EdgBnd)) || (role == 2 && !(e->Flags & EdgIsl))) {
            Lst* edges = CreLst();
            cur = edges ? CreCtr(nullptr, edges) : nullptr;
            if (!cur || !AddLstTail(out, cur)) {
                if (cur)
                    DelCtr(cur);
                else
                    DelLst(edges);
                return out;
            }
            // EdgBnd wins when both flags are set; an edge with neither keeps the previous role.
            role = (e->Flags & EdgBnd) ? 1 : (e->Flags & EdgIsl) ? 2 : role;
            cur->Flags |= role;
        }
        Edg* c = CpyEdg(e);
        if (c && !AddEdg(cur, c, false)) DelEdg(c);
    }
    return out;
}

// The curve parameters of the full intersections of the curve with the contour, more than KrnRes inside
// the curve's range.
static std::vector<CrvPrm> InnerHits(const Crv* curve, const Ctr* ctr) {
    std::vector<CrvPrm> ts;
    Lst hits;
    IscCtrCrv(ctr, curve, false, &hits);
    ForLst<EdgIsc>(&hits, [&](EdgIsc* h) {
        // The curve is the second partner of the intersection, so Pos2 is the position on it.
        const CrvPrm u = h->Rec->Pos2;
        if (u.T > curve->T0.T + KrnRes && u.T < curve->T1.T - KrnRes) ts.push_back(u);
        DelEdgIsc(h);
    });
    return ts;
}

void TrimCrvStartCtr(Crv* curve, const Ctr* ctr) {
    if (!curve || !ctr) return;
    const std::vector<CrvPrm> ts = InnerHits(curve, ctr);
    if (ts.empty()) return;
    // Cutting at the last hit leaves the part beyond the contour's final crossing: hits at 2 and 6
    // on a curve from 0 to 10 leave 6 to 10.
    SetCrvT0(curve, *std::max_element(ts.begin(), ts.end(), [](auto& a, auto& b) { return a.T < b.T; }));
}

void TrimCrvEndCtr(Crv* curve, const Ctr* ctr) {
    if (!curve || !ctr) return;
    const std::vector<CrvPrm> ts = InnerHits(curve, ctr);
    if (ts.empty()) return;
    // The counterpart cuts at the first hit: the same curve keeps 0 to 2.
    SetCrvT1(curve, *std::min_element(ts.begin(), ts.end(), [](auto& a, auto& b) { return a.T < b.T; }));
}

void AddGapLines(Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return;
    // Only a contour that was closed on entry has the gap from its last edge to its first bridged.
    const bool closed = ctr->Closed;
    for (LstNod* n = ctr->Edges->Head; n;) {
        LstNod* next = n->Next;
        LstNod* to = next ? next : closed ? ctr->Edges->Head : nullptr;
        Pnt e, s;
        // A single closed edge is its own successor and gets no line to itself.
        if (to && to != n && GetEdgEnd(static_cast<Edg*>(n->Data), &e) &&
            GetEdgStart(static_cast<Edg*>(to->Data), &s) && !EqPnt(e, s)) {
            Edg* line = LinEdg(ctr, e, s, 0);
            if (line) {
                if (InsLstAft(ctr->Edges, n, line))
                    BoxAddBox(&ctr->Box, line->Crv->Box);
                else
                    DelEdg(line);
            }
        }
        n = next;
    }
    UpdCtrClosed(ctr);
}

Ctr* CpyCtrGapLines(const Ctr* ctr) {
    Ctr* copy = CpyCtr(ctr, nullptr, nullptr);
    AddGapLines(copy);
    return copy;
}

Crv* MrgEdgRun(const Ctr* ctr, LstNod* node, double tol) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return nullptr;
    LstNod* n = node ? node : ctr->Edges->Head;
    const Edg* e = static_cast<const Edg*>(n->Data);
    if (!e->Crv) return nullptr;
    const bool line = e->Crv->Type == CrvLine;
    // Curves that are neither lines nor arcs are not merged: the result is a copy of the first
    // edge's curve alone.
    if (!line && e->Crv->Type != CrvArc) return CpyCrv(e->Crv);
    Pnt s, m, end;
    if (!GetEdgStart(e, &s) || !GetEdgEnd(e, &end)) return nullptr;
    // Together with the run's two ends, a point on the first arc settles which arc of the circle
    // is meant.
    if (!line) GetEdgMid(e, &m);
    constexpr double twoPi = 2.0 * std::numbers::pi;
    for (LstNod* cur = n;;) {
        LstNod* nxt = cur->Next ? cur->Next : ctr->Edges->Head;
        const Edg* a = static_cast<const Edg*>(cur->Data);
        const Edg* b = static_cast<const Edg*>(nxt->Data);
        Pnt ta, tb;
        bool goes = a->Crv && b->Crv && GetEdgEndTan(a, &ta) && GetEdgStartTan(b, &tb);
        if (goes) {
            // The turn at the joint, measured from a straight continuation.
            const double d = AngVec(ta, tb);
            // An angle just below a full turn is a small bend the other way: 6.2 counts as about
            // 0.08.
            goes = std::min(d, twoPi - d) <= tol;
        }
        if (goes) {
            if (line) {
                goes = b->Crv->Type == CrvLine;
            } else {
                Pnt ca, cb;
                goes = GetArcCrvCen(a->Crv, &ca) && GetArcCrvCen(b->Crv, &cb) && EqPnt(ca, cb);
            }
        }
        if (!goes) break;
        GetEdgEnd(b, &end);
        // Back at the first edge, the run takes in the whole contour and has no ends of its own,
        // so there is no curve to return.
        if (nxt == n) return nullptr;
        cur = nxt;
    }
    if (line) return CreLinCrv(s, end);
    // With start and end at one place, three points would not determine a circle, so it is built
    // from the centre instead.
    if (EqPnt(end, s)) {
        Pnt c;
        GetArcCrvCen(e->Crv, &c);
        return CreCirCrvPnt(c, s);
    }
    return CreArcCrv3Pnt(s, m, end);
}
