#include "kernel/CtrOff.h"

#include "kernel/ArcGeo.h"
#include "kernel/CrvMeas.h"
#include "kernel/CrvOff.h"
#include "kernel/CrvQry.h"
#include "kernel/CtrChn.h"
#include "kernel/CtrGrf.h"
#include "kernel/CtrIdx.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrLoop.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"
#include "kernel/OffOpt.h"
#include "kernel/OffPnt.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

// A point's coordinates bit for bit, to remember what was found there.
struct PntBits {
    std::uint64_t X, Y;
    explicit PntBits(const Pnt& p)
        : X(std::bit_cast<std::uint64_t>(p.x)), Y(std::bit_cast<std::uint64_t>(p.y)) {}
    bool operator==(const PntBits&) const = default;
};

struct PntBitsHash {
    std::size_t operator()(const PntBits& b) const {
        return std::hash<std::uint64_t>()(b.X * 0x9E3779B97F4A7C15ull ^ b.Y);
    }
};

// The state of one offset: the source (turned so that the offset lies on its right), the distance as a
// magnitude, the options, and the overrides of the copies and pieces, which are scratch.
struct OffWork {
    Ctr* Src = nullptr;
    double Dist = 0.0;
    const OffOpt* Opt = nullptr;
    Lst Ovr;
    Lst Pieces;
    // Whether a point lies on the offset, by the point: the stretch on either side of a link is sampled
    // from both its ends, at the same point, and the source stays as it is while the links are classified.
    mutable std::unordered_map<PntBits, bool, PntBitsHash> Valid;
    // Whether a source point much nearer than the distance may answer a sample without the full test.
    bool Quick = false;
    // The index of the source's edges, which the samples ask about many times.
    const CtrIdx* Idx = nullptr;

    ~OffWork() {
        ForLst<OffOvr>(&Ovr, DelOffOvr);
        ForLst<Ctr>(&Pieces, DelCtr);
    }
    // The distance of a copied edge or of a piece.
    double Of(const void* key) const {
        double d = Dist;
        FndOffDist(&Ovr, key, Dist, &d);
        return d;
    }
    bool Record(const void* key, double d) {
        return std::fabs(d - Dist) <= KrnZero || AddOffOvr(const_cast<void*>(key), nullptr, d, &Ovr);
    }
};

// Turns the contour back to the caller's direction however the offset ends.
struct RevGuard {
    Ctr* Ctr_ = nullptr;
    ~RevGuard() {
        if (Ctr_) RevCtr(Ctr_);
    }
};

bool IsCap(const Edg* e) {
    return e && (e->Flags & EdgCap);
}

int CurvSign(double k) {
    return std::fabs(k) <= KrnZero ? 0 : k > 0.0 ? 1 : -1;
}

double EdgCurv(const Edg* e, const CrvPrm& pos) {
    double k = 0.0;
    GetEdgCurv(e, pos, &k);
    return e->Dir == -1 ? -k : k;
}

// A reversal joint: the side on which the offsets overlap follows from the curvatures. Two edges straight
// at the joint, as the two sides of a sliver that run back along each other, overlap on neither side: their
// offsets part on either side, and the joint is rounded like one that turns left.
unsigned char ReversalKind(const Edg* a, const Edg* b) {
    const double k1 = EdgCurv(a, GetEdgEndPrm(a)), k2 = EdgCurv(b, GetEdgStartPrm(b));
    const int s1 = CurvSign(k1), s2 = CurvSign(k2);
    if (s1 == 0 && s2 == 0) return JntConvex;
    if (s1 >= 0 && s2 >= 0) return JntConcave;
    if (s1 >= 0) return std::fabs(k2) >= std::fabs(k1) ? JntConvex : JntConcave;
    if (s2 <= 0) return JntConvex;
    return std::fabs(k2) <= std::fabs(k1) ? JntConvex : JntConcave;
}

Edg* NewEdgCrv(Crv* c, int dir, unsigned flags) {
    Edg* e = c ? CreEdg(nullptr, c, dir) : nullptr;
    if (!e) {
        DelCrv(c);
        return nullptr;
    }
    e->Flags = flags;
    return e;
}

// The half-turn cap at an end of an open contour: at p from the direction a to b.
Edg* CapEdg(const Pnt& p, const Pnt& a, const Pnt& b) {
    Edg* e = NewEdgCrv(CreCrnCrv(p, a, b), 1, EdgCap);
    if (e) e->Joint = JntSmooth;
    return e;
}

bool AddPieceEdg(Ctr* piece, Edg* e) {
    const bool first = GetLstCnt(piece->Edges) == 0;
    if (!AddLstTail(piece->Edges, e)) return false;
    e->Owner = piece;
    if (e->Crv) {
        if (first)
            CpyBox(e->Crv->Box, &piece->Box);
        else
            BoxAddBox(&piece->Box, e->Crv->Box);
    }
    return true;
}

// Rounds the convex joint from a to b by corner edges appended to the piece; false when memory ran out.
// A convex joint turns left. Where the tangents reverse, rounding may leave their cross product below
// zero, and one corner would turn round the other way, through the material: two turns to the left, the
// first a quarter, go round instead.
bool AddCorners(Ctr* piece, const Edg* a, const Edg* b) {
    Pnt p, q, t1, t2;
    if (!GetEdgEndPntTan(a, &p, &t1) || !GetEdgStartPntTan(b, &q, &t2)) return false;
    UnitVec(t1, &t1);
    UnitVec(t2, &t2);
    Pnt m;
    MidPnt(p, q, &m);
    const bool bothBnd = (a->Flags & EdgBnd) && (b->Flags & EdgBnd);
    const bool anyIsl = (a->Flags & EdgIsl) || (b->Flags & EdgIsl);
    const Pnt left{-t1.y, t1.x};
    const bool reversed = CrsVec(t1, t2) < 0.0;
    const Pnt turns[][2] = {{t1, reversed ? left : t2}, {left, t2}};
    for (int i = 0; i < (reversed ? 2 : 1); ++i) {
        Edg* e = NewEdgCrv(CreCrnCrv(m, turns[i][0], turns[i][1]), 1, bothBnd ? EdgBnd : anyIsl ? EdgIsl : 0);
        if (e) e->Joint = JntSmooth;
        if (!e || !AddPieceEdg(piece, e)) {
            DelEdg(e);
            return false;
        }
    }
    return true;
}

Ctr* NewPiece(OffWork& w, Edg* first) {
    Lst* edges = CreLst();
    Ctr* c = edges ? CreCtr(nullptr, edges) : nullptr;
    if (!c) {
        DelLst(edges);
        return nullptr;
    }
    c->Origin = w.Src->Origin ? w.Src->Origin : w.Src;
    if (!AddLstTail(&w.Pieces, c)) {
        DelCtr(c);
        return nullptr;
    }
    if (!w.Record(c, w.Of(first)) || !AddPieceEdg(c, first)) return nullptr;
    return c;
}

// The copies of the source's edges, with caps at the ends of an open contour; false when memory ran out
// (the copies made are freed).
bool CopyEdges(OffWork& w, Lst* out) {
    const Ctr* src = w.Src;
    bool ok = true;
    ForLst<Edg>(src->Edges, [&](Edg* e) {
        if (!ok) return;
        Edg* c = CpyEdg(e);
        double d = w.Dist;
        ok = c && AddLstTail(out, c);
        if (!ok) {
            DelEdg(c);
            return;
        }
        c->Owner = nullptr;
        if (GetOffDist(w.Opt, e, w.Dist, &d)) ok = w.Record(c, d);
    });
    if (ok && !src->Closed && out->Count > 0) {
        Edg* first = static_cast<Edg*>(out->Head->Data);
        Edg* last = static_cast<Edg*>(out->Tail->Data);
        Pnt s, t, e, u;
        ok = GetEdgStartPntTan(first, &s, &t) && GetEdgEndPntTan(last, &e, &u) && UnitVec(t, &t) &&
             UnitVec(u, &u);
        Edg* head = ok ? CapEdg(s, {-t.x, -t.y}, t) : nullptr;
        Edg* tail = head ? CapEdg(e, u, {-u.x, -u.y}) : nullptr;
        ok = tail && InsLstAft(out, nullptr, head) && AddLstTail(out, tail) && w.Record(head, w.Of(first)) &&
             w.Record(tail, w.Of(last));
        if (!ok && !FndLstNod(out, head)) DelEdg(head);
        if (!ok && !FndLstNod(out, tail)) DelEdg(tail);
        if (ok) last->Joint = JntSmooth;
    }
    if (!ok) {
        ForLst<Edg>(out, DelEdg);
        ClrLst(out);
    }
    return ok;
}

// The point of a line edge at p, which lies on its carrier, made its start or end.
void CutLineAt(Edg* e, const Pnt& p, bool atEnd) {
    const CrvPrm pos{PrjPntLinGeo(*LinOf(e->Crv), p, nullptr), 0};
    SetEdgEnds(e, atEnd ? nullptr : &pos, atEnd ? &pos : nullptr);
}

// Where two lines turn towards the offset, at a concave joint or by less than the resolution at a smooth
// one, their offsets by d cross d tan(t/2) short of the joint's offsets, t the turn. What runs past the
// crossing lies within d of the other line: its ends do, one at the crossing and one at d from the joint,
// and so does all between, as the points within d of a line make a convex set. Cutting both copies back by
// that much leaves offsets that meet at the crossing, in one piece: a concave joint would otherwise leave
// the crossing to the links, which test both its sides against the whole source, and a smooth one an
// overlap that the links take for a shared stretch. False, with nothing cut, where the lines do not meet at
// one point, turn away from the offset or back on themselves, or a line would keep less than the kernel
// zero.
bool CutTurningLines(Edg* a, Edg* b, double d) {
    if (a->Crv->Type != CrvLine || b->Crv->Type != CrvLine) return false;
    Pnt p, q, u, v;
    if (!GetEdgEndPntTan(a, &p, &u) || !GetEdgStartPntTan(b, &q, &v) || DstPnt(p, q) > KrnRes ||
        !UnitVec(u, &u) || !UnitVec(v, &v))
        return false;
    const double turn = CrsVec(u, v);
    const double lean = 1.0 + DotVec(u, v); // 1 + cos t, which rounding may leave at zero or below
    if (!(d > 0.0) || !(turn < 0.0) || !(lean > 0.0)) return false;
    const double back = -d * turn / lean;
    Pnt s, t;
    if (!GetEdgStart(a, &s) || !GetEdgEnd(b, &t) || !(DstPnt(s, p) > back + KrnZero) ||
        !(DstPnt(q, t) > back + KrnZero))
        return false;
    CutLineAt(a, {p.x - back * u.x, p.y - back * u.y}, true);
    CutLineAt(b, {q.x + back * v.x, q.y + back * v.y}, false);
    return true;
}

// Cuts the copies into pieces at the concave joints and at changes of distance, rounding convex joints. Two
// lines whose offsets cross at a joint are cut back to the crossing instead, and the piece goes on.
bool RawPieces(OffWork& w) {
    Lst edges;
    if (!CopyEdges(w, &edges)) return false;
    if (edges.Count == 0) return true;
    bool ok = true;
    Ctr* cur = nullptr;
    Edg* prev = nullptr;
    for (LstNod* n = edges.Head; n; n = n->Next) {
        Edg* b = static_cast<Edg*>(n->Data);
        n->Data = nullptr; // the edge now belongs to a piece, or is freed here
        if (!ok) {
            DelEdg(b);
            continue;
        }
        if (!prev) {
            cur = NewPiece(w, b);
            ok = cur != nullptr;
            if (!ok) DelEdg(b);
            prev = b;
            continue;
        }
        const unsigned char kind = ClsOffJnt(prev, b);
        const bool sameDist = std::fabs(w.Of(prev) - w.Of(b)) <= KrnZero;
        const bool cut =
            (kind == JntConcave || kind == JntSmooth) && sameDist && CutTurningLines(prev, b, w.Of(b));
        if ((kind == JntConcave && !cut) || !sameDist) {
            cur = NewPiece(w, b);
            ok = cur != nullptr;
            if (!ok) DelEdg(b);
        } else {
            if (kind == JntConvex) {
                ok = AddCorners(cur, prev, b);
                prev->Joint = JntSmooth;
            }
            if (ok && !AddPieceEdg(cur, b)) ok = false;
            if (!ok) DelEdg(b);
        }
        prev = b;
    }
    if (ok && w.Src->Closed && edges.Count > 1) {
        Edg* last = prev;
        Edg* first = GetCtrFirst(static_cast<Ctr*>(w.Pieces.Head->Data));
        const unsigned char kind = ClsOffJnt(last, first);
        const bool sameDist = std::fabs(w.Of(last) - w.Of(first)) <= KrnZero;
        if (kind == JntConvex && sameDist) {
            ok = AddCorners(cur, last, first);
            last->Joint = JntSmooth;
        } else if ((kind == JntConcave || kind == JntSmooth) && sameDist) {
            CutTurningLines(last, first, w.Of(first));
        }
    }
    ForLst<Ctr>(&w.Pieces, [](Ctr* c) { UpdCtrClosed(c); });
    return ok;
}

// Appends the curve to the list; false, the curve freed, when it is null or cannot be listed.
bool PutCrv(Lst* curves, Crv* c) {
    if (c && AddLstTail(curves, c)) return true;
    DelCrv(c);
    return false;
}

// A round corner as the options want it: the arc itself, or with a pointed style the legs of its
// control polygon. Appended to the list; false when memory ran out. The arc is taken either way.
bool ArcOrLegs(const OffOpt* opt, Crv* arc, Lst* curves) {
    const unsigned char style = opt ? opt->CornerStyle : 0;
    if (style == 0) return PutCrv(curves, arc);
    Pnt pts[4];
    const int m = GetArcCtlPnts(arc, style == 1 ? 3 : 4, pts);
    DelCrv(arc);
    bool ok = true;
    for (int i = 0; i + 1 < m && ok; ++i) ok = PutCrv(curves, CreLinCrv(pts[i], pts[i + 1]));
    return ok;
}

// The new edges of one piece edge's offset by d, in running order; the number of curves made, or -1
// when memory ran out. A corner with a pointed style gives its legs, which count as one curve.
int OffEdg(const OffWork& w, const Edg* e, double d, Lst* out) {
    Lst curves;
    const double x = e->Dir == -1 ? -d : d;
    int n = 0;
    if (e->Crv->Type == CrvCorner) {
        Crv* arc = OffCrv(e->Crv, x);
        n = arc ? 1 : 0;
        if (arc && !ArcOrLegs(w.Opt, arc, &curves)) {
            ForLst<Crv>(&curves, DelCrv);
            return -1;
        }
    } else {
        n = OffCrvLst(e->Crv, x, &curves);
    }
    if (e->Dir == -1) RevLst(&curves);
    // A corner or cap is scratch: its offsets keep no link to it.
    Edg* origin = e->Crv->Type == CrvCorner || IsCap(e) ? nullptr
                  : e->Origin                           ? e->Origin
                                                        : const_cast<Edg*>(e);
    bool ok = true;
    Edg* last = nullptr;
    ForLst<Crv>(&curves, [&](Crv* c) {
        Edg* made = ok ? NewEdgCrv(c, e->Dir, e->Flags) : nullptr;
        if (!ok) DelCrv(c);
        ok = made && AddLstTail(out, made);
        if (made && !ok) DelEdg(made);
        if (made && ok) {
            made->Origin = origin;
            last = made;
        }
    });
    if (!ok) return -1;
    if (n == 1 && last) last->Joint = e->Joint;
    return n;
}

void SetPieceEdges(Ctr* piece, Lst* edges) {
    DelLstFn(piece->Edges, DelEdg);
    piece->Edges = edges;
    ForLst<Edg>(edges, [piece](Edg* e) { e->Owner = piece; });
    piece->Flags &= ~CtrHealed;
    UpdCtrBox(piece);
    UpdCtrClosed(piece);
}

// Whether a ends where b starts, within the tolerance.
bool Touch(const Edg* a, const Edg* b, double tol) {
    Pnt p, q;
    return GetEdgEnd(a, &p) && GetEdgStart(b, &q) && DstPnt(p, q) <= tol;
}

// Moves the run of touching edges that begins the list into run: it grows at its end by the list's first
// edge and, round the seam of a closed piece, at its start by the list's last. The offsets keep their
// order and direction: a short edge may end nearer to another edge's start than to the edge that follows
// it, and a run chained by the nearest ends would turn that edge round. False when memory ran out.
bool TakeRun(Lst* edges, double tol, Lst* run) {
    while (edges->Count > 0) {
        Edg* first = static_cast<Edg*>(edges->Head->Data);
        Edg* last = static_cast<Edg*>(edges->Tail->Data);
        const bool atEnd = run->Count == 0 || Touch(static_cast<Edg*>(run->Tail->Data), first, tol);
        const bool atStart = !atEnd && Touch(last, static_cast<Edg*>(run->Head->Data), tol);
        if (!atEnd && !atStart) break;
        if (!AddLstEnd(run, atEnd ? first : last, atStart)) return false;
        atEnd ? RmvLstHead(edges) : RmvLstTail(edges);
    }
    return true;
}

// Splits the offsets of a piece that lost or split a curve into runs of touching edges.
bool SplitRuns(OffWork& w, LstNod* node, Lst* edges) {
    Ctr* piece = static_cast<Ctr*>(node->Data);
    bool ok = true;
    Lst* last = nullptr;
    while (edges->Count > 0 && ok) {
        Lst* run = CreLst();
        ok = run != nullptr;
        if (!ok) break;
        ok = TakeRun(edges, KrnZero, run);
        if (!ok) {
            DelLstFn(run, DelEdg);
            break;
        }
        if (edges->Count == 0) {
            last = run;
            break;
        }
        Ctr* c = CreCtr(nullptr, run);
        ok = c && InsLstBef(&w.Pieces, node, c);
        if (!ok) {
            if (c)
                DelCtr(c);
            else
                DelLstFn(run, DelEdg);
            break;
        }
        c->Origin = piece;
        w.Record(c, w.Of(piece));
        CloseCtrX(c, 10.0 * KrnZero);
    }
    if (!ok) {
        ForLst<Edg>(edges, DelEdg);
        ClrLst(edges);
        DelLstFn(last, DelEdg);
        return false;
    }
    SetPieceEdges(piece, last ? last : CreLst());
    CloseCtrX(piece, 10.0 * KrnZero);
    return piece->Edges != nullptr;
}

// Offsets every piece by its distance; false when memory ran out.
bool OffPieces(OffWork& w) {
    bool broken = false;
    for (LstNod* n = w.Pieces.Head; n;) {
        LstNod* next = n->Next;
        Ctr* piece = static_cast<Ctr*>(n->Data);
        const double d = w.Of(piece);
        Lst* edges = CreLst();
        if (!edges) return false;
        bool allOne = true;
        for (LstNod* m = GetLstHead(piece->Edges); m; m = m->Next) {
            const int made = OffEdg(w, static_cast<Edg*>(m->Data), d, edges);
            if (made < 0) {
                DelLstFn(edges, DelEdg);
                return false;
            }
            allOne = allOne && made == 1;
        }
        if (allOne && !broken) {
            SetPieceEdges(piece, edges);
        } else {
            broken = true;
            if (edges->Count > 0) static_cast<Edg*>(edges->Tail->Data)->Joint = JntUnknown;
            const bool ok = SplitRuns(w, n, edges);
            DelLst(edges);
            if (!ok) return false;
        }
        if (GetLstCnt(piece->Edges) == 0) {
            RmvLstNod(&w.Pieces, n);
            DelCtr(piece);
        }
        n = next;
    }
    return true;
}

Pnt UnitOr(const Pnt& v) {
    Pnt u = v;
    UnitVec(v, &u);
    return u;
}

// Bridges the end of piece a (distance da) to the start of piece b (distance db).
// Appends the curves as edges of the contour with the role flags; false when memory ran out (the
// curves not taken are freed).
bool AddBridge(Ctr* c, Lst* curves, unsigned flags, bool atTail) {
    bool ok = true;
    while (curves->Count > 0) {
        Crv* x = static_cast<Crv*>(atTail ? curves->Head->Data : curves->Tail->Data);
        atTail ? RmvLstHead(curves) : RmvLstTail(curves);
        Edg* e = ok ? AddCrvEdg(c, x, 1, JntSmooth, atTail) : nullptr;
        if (e)
            e->Flags = flags;
        else
            DelCrv(x);
        ok = e != nullptr;
    }
    return ok;
}

bool JoinPair(const OffWork& w, Ctr* a, double da, Ctr* b, double db) {
    Pnt p, q, tA, tB;
    if (std::fabs(da - db) <= KrnZero || !GetCtrEndPntTan(a, &p, &tA) || !GetCtrStartPntTan(b, &q, &tB))
        return true;
    if (EqPnt(p, q)) return true;
    tA = UnitOr(tA);
    tB = UnitOr(tB);
    const double c = CrsVec(tA, tB), g = DotVec(tA, tB);
    const unsigned flags = GetCtrLast(a)->Flags & (EdgBnd | EdgIsl);
    Lst toA, toB;
    bool ok = true;
    if (std::fabs(c) <= KrnRes) {
        // On a tangent joint no corner lies between the two offsets: a line bridges them.
        ok = PutCrv(&toA, CreLinCrv(p, q));
    } else {
        const double m = std::fmin(da, db);
        const double u = ((m - da) * g + (db - m)) / c;
        const double v = -((m - da) + g * (m - db)) / c;
        if (u < -KrnRes || v < -KrnRes) return true;
        Pnt x, y;
        AddMulVec(p, tA, u, &x);
        AddMulVec(q, tB, -v, &y);
        if (u > KrnRes) ok = PutCrv(&toA, CreLinCrv(p, x));
        Crv* arc = std::fabs(db) <= std::fabs(da) ? CreArcCrvEndTan(x, y, tB) : CreArcCrvTan(x, tA, y);
        if (arc && ok)
            ok = ArcOrLegs(w.Opt, arc, &toA);
        else
            DelCrv(arc);
        ok = ok && arc;
        if (ok && v > KrnRes) ok = PutCrv(&toB, CreLinCrv(y, q));
    }
    if (!ok) {
        ForLst<Crv>(&toA, DelCrv);
        ForLst<Crv>(&toB, DelCrv);
        return false;
    }
    return AddBridge(a, &toA, flags, true) && AddBridge(b, &toB, flags, false);
}

bool JoinDistances(OffWork& w) {
    Lst& pcs = w.Pieces;
    bool ok = true;
    for (LstNod* n = pcs.Head; n && n->Next && ok; n = n->Next) {
        Ctr* a = static_cast<Ctr*>(n->Data);
        Ctr* b = static_cast<Ctr*>(n->Next->Data);
        ok = JoinPair(w, a, w.Of(a), b, w.Of(b));
    }
    if (ok && w.Src->Closed && pcs.Count >= 2) {
        Ctr* a = static_cast<Ctr*>(pcs.Tail->Data);
        Ctr* b = static_cast<Ctr*>(pcs.Head->Data);
        ok = JoinPair(w, a, w.Of(a), b, w.Of(b));
    }
    for (LstNod* n = pcs.Head; n && n->Next;) {
        Ctr* a = static_cast<Ctr*>(n->Data);
        Ctr* b = static_cast<Ctr*>(n->Next->Data);
        Pnt p, q;
        if (GetCtrEnd(a, &p) && GetCtrStart(b, &q) && EqPnt(p, q)) {
            CatCtr(a, b);
            RmvLstNod(&pcs, n->Next);
            DelCtr(b);
        } else {
            n = n->Next;
        }
    }
    return ok;
}

bool Has(const Lnk* k, unsigned bits) {
    return (k->Status & bits) != 0;
}

// Drops the links of a crossing found twice, once on each side of a joint of the piece. A twin that the
// other piece's clean-up dropped already leaves the link before it as the crossing's only one. Where one
// twin marks an end of a stretch shared with another piece, as where two offsets run along one line and
// one of them turns off it at a joint, that one stays: without it the shared stretch has no end there,
// and the loops on both sides of it are lost.
void DropJointTwins(Ctr* piece) {
    constexpr unsigned shared = LnkSameStart | LnkSameEnd | LnkOppStart | LnkOppEnd;
    for (bool clean = false; !clean;) {
        clean = true;
        for (LstNod* n = GetLstHead(piece->Links); n && n->Next; n = n->Next) {
            Lnk* k = static_cast<Lnk*>(n->Data);
            Lnk* m = static_cast<Lnk*>(n->Next->Data);
            Pnt joint;
            if (Has(k, LnkDropped) || Has(m, LnkDropped) || m->Edge == k->Edge ||
                NxtEdg(k->Edge) != m->Edge || !GetEdgEnd(k->Edge, &joint))
                continue;
            const double tol = 10.0 * KrnRes;
            if (DstPnt(k->Pnt, m->Pnt) <= tol && DstPnt(k->Pnt, joint) <= tol &&
                DstPnt(m->Pnt, joint) <= tol) {
                DropLink(Has(k, shared) && !Has(m, shared) ? m : k, true);
                clean = false;
            }
        }
        if (!DedupLinks(piece)) clean = false;
    }
}

bool ValidPnt(const OffWork& w, const Pnt& x) {
    const auto [at, added] = w.Valid.try_emplace(PntBits(x), false);
    if (added)
        at->second =
            !(w.Quick && OffSrcTooNear(x, w.Src, w.Dist, w.Idx)) && IsOffPnt(x, w.Src, w.Dist, w.Opt, w.Idx);
    return at->second;
}

// A sample of the stretch before (dir -1) or after (dir 1) the link. Where the stretch reaches over
// onto another edge, the middle of its longer end part: the joint point, or a point beside the link,
// would sit where the offset of an edge may just end, too near the link to tell its side.
bool SmpStretch(const LstNod* node, int dir, Pnt* out) {
    const Lnk* p = static_cast<const Lnk*>(node->Data);
    const LstNod* qn = OtherPlace(node, dir);
    EdgLoc far;
    if (qn) {
        const Lnk* q = static_cast<const Lnk*>(qn->Data);
        far = {q->Edge, q->Pos};
    } else if (!p->Edge->Owner->Closed) {
        // The stretch runs to the end of the open piece.
        Edg* e = dir < 0 ? GetCtrFirst(p->Edge->Owner) : GetCtrLast(p->Edge->Owner);
        far = {e, dir < 0 ? GetEdgStartPrm(e) : GetEdgEndPrm(e)};
    }
    if (far.Edg && far.Edg != p->Edge) {
        const EdgLoc a = dir < 0 ? far : EdgLoc{p->Edge, p->Pos};
        const EdgLoc b = dir < 0 ? EdgLoc{p->Edge, p->Pos} : far;
        const double tail = std::fabs(GetEdgEndPrm(a.Edg).T - a.Prm.T);
        const double head = std::fabs(b.Prm.T - GetEdgStartPrm(b.Edg).T);
        if (std::max(tail, head) > KrnRes) return GetSecEndMid(a, b, out);
    }
    return dir < 0 ? SmpBefore(node, out) : SmpAfter(node, out);
}

// Whether the stretch before (dir -1) or after (dir 1) the link runs to an end of its open piece that lies
// off the offset. The end link there will close the stretch off whatever its middle says: where a shallow
// crossing meets the piece a little before its end, the middle of the short stretch beyond lies within
// the kernel zero of the offset, and a link taken for having the offset on both sides would be dropped.
bool EndsOffOffset(const OffWork& w, const LstNod* node, int dir) {
    const Lnk* k = static_cast<const Lnk*>(node->Data);
    const Ctr* piece = k->Edge->Owner;
    if (piece->Closed || OtherPlace(node, dir)) return false;
    Edg* e = dir < 0 ? GetCtrFirst(piece) : GetCtrLast(piece);
    if (IsCap(e)) return false;
    const CrvPrm at = dir < 0 ? GetEdgStartPrm(e) : GetEdgEndPrm(e);
    Pnt p;
    if ((e == k->Edge && std::fabs(k->Pos.T - at.T) <= KrnRes) || !GetEdgPnt(e, at, &p)) return false;
    return !ValidPnt(w, p);
}

// The side of the stretch before (dir -1) or after (dir 1) the link: 1 at the offset distance, 0 not,
// 3 undetermined. Known sides are read, new ones set.
unsigned char OffSide(const OffWork& w, LstNod* node, int dir) {
    Lnk* k = static_cast<Lnk*>(node->Data);
    const unsigned zero = dir < 0 ? LnkBefore0 : LnkAfter0;
    const unsigned one = dir < 0 ? LnkBefore1 : LnkAfter1;
    if (Has(k, zero)) return 0;
    if (Has(k, one)) return 1;
    unsigned char side = 3;
    if (dir < 0 && (IsCap(k->Edge) || (LnkAtStart(k, KrnZero) && IsCap(PrvEdg(k->Edge))) ||
                    (LnkAtEnd(k, KrnZero) && IsCap(NxtEdg(k->Edge))))) {
        side = 1;
    } else if (EndsOffOffset(w, node, dir)) {
        side = 0;
    } else {
        Pnt s;
        if (SmpStretch(node, dir, &s)) side = ValidPnt(w, s) ? 1 : 0;
    }
    if (side <= 1) SetLinkStat(k, side == 0 ? zero : one);
    return side;
}

// The least offset distance of any edge: a point nearer than that to the source lies in the area that
// the offset clears away.
double LeastDist(const OffWork& w) {
    double least = w.Dist;
    if (w.Opt)
        ForLst<OffOvr>(w.Opt->Overrides, [&](OffOvr* o) { least = std::fmin(least, std::fabs(o->Dist)); });
    return least;
}

// Whether some point of the edge lies nearer to x than the bound.
bool EdgNearer(const Edg* e, const Pnt& x, double bound) {
    // A line's distances the short way, where none lies too near the bound to tell.
    double dst[3];
    const int n = LineDsts(e, x, dst);
    const auto below = [&](double v) { return v < bound - DstSlack(x, v); };
    const auto above = [&](double v) { return v > bound + DstSlack(x, v); };
    if (std::any_of(dst, dst + std::max(n, 0), below)) return true;
    if (n >= 0 && std::all_of(dst, dst + n, above)) return false;
    // An arc lies on its circle: a point as far from that as the bound needs no projection.
    if (e->Crv->Type == CrvArc && !ArcOf(e->Crv)->Degen) {
        Pnt c;
        const ArcGeo& arc = *ArcOf(e->Crv);
        const double r = BlgRad(arc);
        if (r > 0.0 && BlgCen(arc, &c) && std::fabs(DstPnt(c, x) - r) >= bound) return false;
    }
    CrvPrm u;
    Pnt q, s, t;
    return (PrjPntEdg(e, x, &u, &q) && DstPnt(q, x) < bound) ||
           (GetEdgStart(e, &s) && DstPnt(s, x) < bound) || (GetEdgEnd(e, &t) && DstPnt(t, x) < bound);
}

// Whether some point of the source lies nearer to x than the bound; edges whose box lies farther are
// passed over.
bool SrcNearer(const Ctr* src, const Pnt& x, double bound, const CtrIdx* index) {
    if (bound <= 0.0) return false;
    const auto gap = [&](const Box& b) { // squared
        const double dx = std::max({b.Xmin - x.x, x.x - b.Xmax, 0.0});
        const double dy = std::max({b.Ymin - x.y, x.y - b.Ymax, 0.0});
        return dx * dx + dy * dy;
    };
    const auto boxNearer = [&](const Box& b) { return gap(b) < bound * bound; };
    if (const CtrEdgIdx* idx = IdxOf(index, src)) {
        // Which edge answers does not matter: the first edge nearer ends the search. An edge counts, as in
        // a walk over the pieces, when the box of one of its pieces lies nearer (a tree that walks offers
        // the others too). The cells about x come first; their boxes are met farther by what a foot may
        // lie beyond an edge's end. Where they do not settle it, the pieces' tree is searched without an
        // order, skipping the edges met: along a spiky contour its groups' boxes are wide, but a search
        // that finds nothing nearer must open them all anyway.
        const unsigned search = NewIdxSearch(*idx);
        const double margin = KrnTolMul * KrnZero + KrnRes * idx->LongestLine;
        constexpr double inf = std::numeric_limits<double>::infinity();
        double reach = bound + margin;
        const bool settled = NearIdxRings(
            *idx, x, 0.0, [&](const Box& b) { return std::sqrt(gap(b)); },
            [&](int i) {
                if (idx->Met[i] == search) return;
                idx->Met[i] = search;
                if (AnyIdxPiece(*idx, i, boxNearer) && EdgNearer(idx->Edges[i], x, bound)) reach = -inf;
            },
            reach);
        if (settled || reach < 0.0) return reach < 0.0;
        return !idx->Pieces.Visit(boxNearer, [&](int j) {
            const int i = idx->PieceEdg[j];
            if (idx->Met[i] == search || !boxNearer(idx->Pieces.At(j))) return true;
            idx->Met[i] = search;
            return !EdgNearer(idx->Edges[i], x, bound);
        });
    }
    for (LstNod* n = GetLstHead(src->Edges); n; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        if (e->Crv && boxNearer(e->Crv->Box) && EdgNearer(e, x, bound)) return true;
    }
    return false;
}

// Whether x lies at r from a corner of the contour that is nearest to it: no point of the contour lies
// nearer than r, nor all of them farther, by more than the resolution.
bool AtCornerDist(const Ctr* ctr, const Pnt& x, double r, const CtrIdx* idx) {
    return !SrcNearer(ctr, x, r - KrnRes, idx) && SrcNearer(ctr, x, r + KrnRes, idx);
}

// The same, given the least distance h of a point of the contour from x. The searches answer by the
// boxes of the edges, which a foot may overreach by the resolution of a line's parameter, and by points
// computed another way: they are asked only where h lies that near a bound.
bool AtCornerDist(const Ctr* ctr, const Pnt& x, double r, double h, const CtrEdgIdx& edges,
                  const CtrIdx* idx) {
    const double lo = r - KrnRes, hi = r + KrnRes, near = KrnRes * edges.LongestLine + 1e-9 * (1.0 + r);
    if (std::fabs(h - lo) <= near || std::fabs(h - hi) <= near) return AtCornerDist(ctr, x, r, idx);
    return !(h < lo) && h < hi;
}

// Whether a sample of the stretch before (dir -1) or after (dir 1) the link lies at the offset distance:
// 1 yes, 0 no, 3 without a sample.
unsigned char SmpOffSide(const OffWork& w, const LstNod* node, int dir) {
    Pnt s;
    if (!SmpStretch(node, dir, &s)) return 3;
    return ValidPnt(w, s) ? 1 : 0;
}

// Whether the offset comes on or goes off at the link, by the sides sampled along its own piece.
bool OffSideChanges(const OffWork& w, const Lnk* k) {
    LstNod* node = GetLnkNod(k);
    if (!node) return false;
    const unsigned char before = OffSide(w, node, -1), after = OffSide(w, node, 1);
    return before <= 1 && after <= 1 && before != after;
}

void ClsOffLink(const OffWork& w, Ctr* piece, LstNod* node, double least) {
    Lnk* k = static_cast<Lnk*>(node->Data);
    if (Has(k, LnkDropped)) return;
    if (Has(k, LnkSameStart | LnkSameEnd)) {
        if (k->Partner) k->Partner->Status = Has(k, LnkSameStart) ? LnkOppStart : LnkOppEnd;
        return;
    }
    if (Has(k, LnkOppStart)) {
        OffSide(w, node, -1);
        return;
    }
    if (Has(k, LnkOppEnd)) {
        OffSide(w, node, 1);
        return;
    }
    // A crossing takes its sides from its tangents, and the joint of two pieces from their order; both
    // hold where the offset passes the link. A link nearer to the source than the offset distance lies
    // in or beside the area the offset clears away: a side that a sample finds off the offset is taken
    // from the sample, and with neither side on the offset the link stays, so that no stretch runs
    // through it.
    if (SrcNearer(w.Src, k->Pnt, least - KrnZero, w.Idx)) {
        const unsigned char before = SmpOffSide(w, node, -1), after = SmpOffSide(w, node, 1);
        if (before == 0) k->Status = (k->Status & ~(LnkCrossing | LnkBefore1)) | LnkBefore0;
        if (after == 0) k->Status = (k->Status & ~(LnkCrossing | LnkAfter1)) | LnkAfter0;
        if (before == 0 && after == 0) return;
    }
    if (piece->Closed && piece->Links->Count == 1) {
        DropLink(k, true);
        return;
    }
    const unsigned char before = OffSide(w, node, -1), after = OffSide(w, node, 1);
    if (before > 1 || before != after) return;
    // A crossing that is nothing to this piece is nothing to the other one either, but where several
    // offsets pass one point within the kernel zero, as where the source bends about a point at the
    // distance, the clean-up keeps one link of each piece there, paired as it comes: the other piece may
    // come onto the offset at its link, which then stays, unpaired, for its own side.
    if (k->Partner && OffSideChanges(w, k->Partner)) UnpairLink(k);
    DropLink(k, true);
}

// The link at the start (dir 1) or end (dir -1) of the piece's offset proper, the caps left out.
void AddOffEndLink(const OffWork& w, Ctr* piece, int dir) {
    Edg* e = nullptr;
    if (dir > 0) {
        for (LstNod* n = GetLstHead(piece->Edges); n && !e; n = n->Next)
            if (!IsCap(static_cast<Edg*>(n->Data))) e = static_cast<Edg*>(n->Data);
    } else {
        for (LstNod* n = GetLstTail(piece->Edges); n && !e; n = n->Prev)
            if (!IsCap(static_cast<Edg*>(n->Data))) e = static_cast<Edg*>(n->Data);
    }
    if (!e) return;
    const CrvPrm at = dir > 0 ? GetEdgStartPrm(e) : GetEdgEndPrm(e);
    // A dropped link goes with the purge: the end of a valid stretch needs a link of its own.
    LstNod* end = dir > 0 ? GetLstHead(piece->Links) : GetLstTail(piece->Links);
    while (end && Has(static_cast<Lnk*>(end->Data), LnkDropped)) end = dir > 0 ? end->Next : end->Prev;
    if (end) {
        Lnk* k = static_cast<Lnk*>(end->Data);
        if (k->Edge == e && std::fabs(k->Pos.T - at.T) <= KrnRes) return;
        // Only the edge beside it in the list: round the seam of a closed piece lies its other end link.
        const LstNod* en = GetEdgNod(e);
        const LstNod* bn = dir > 0 ? en->Prev : en->Next;
        const Edg* beside = bn ? static_cast<const Edg*>(bn->Data) : nullptr;
        if (beside && k->Edge == beside &&
            std::fabs(k->Pos.T - (dir > 0 ? GetEdgEndPrm(beside) : GetEdgStartPrm(beside)).T) <= KrnRes) {
            k->Edge = e;
            k->Pos = at;
            return;
        }
    }
    Pnt p;
    if (!GetEdgPnt(e, at, &p)) return;
    const bool valid = ValidPnt(w, p);
    const int kind = dir > 0 ? (valid ? LnkKindLeave : LnkKindEnter) : (valid ? LnkKindEnter : LnkKindLeave);
    AddLink(e, at, nullptr, {}, kind, &p);
}

void LinkPieces(OffWork& w) {
    Lst& pcs = w.Pieces;
    IscCtrLst(&pcs, true, w.Src->Closed != 0);
    ForLst<Ctr>(&pcs, DropJointTwins);
    // About one sample on either side of each link.
    std::size_t links = 0;
    ForLst<Ctr>(&pcs, [&links](Ctr* c) { links += GetLstCnt(c->Links); });
    w.Valid.reserve(2 * links);
    const double least = LeastDist(w);
    ForLst<Ctr>(&pcs, [&w, least](Ctr* c) {
        for (LstNod* n = GetLstHead(c->Links); n; n = n->Next) ClsOffLink(w, c, n, least);
    });
    ForLst<Ctr>(&pcs, [&w](Ctr* c) {
        AddOffEndLink(w, c, 1);
        AddOffEndLink(w, c, -1);
    });
    ForLst<Ctr>(&pcs, [](Ctr* c) { PurgeLinks(c, true); });
}

// The walked loops must not point back at the pieces, which go now.
void UnlinkPieces(const Lst& pieces, Lst* loops) {
    std::unordered_set<const Edg*> scratch;
    ForLst<Ctr>(&pieces, [&](Ctr* c) { ForLst<Edg>(c->Edges, [&](Edg* e) { scratch.insert(e); }); });
    ForLst<Ctr>(loops, [&](Ctr* c) {
        ForLst<Edg>(c->Edges, [&](Edg* e) {
            if (scratch.count(e->Origin)) e->Origin = nullptr;
        });
    });
}

} // namespace

unsigned char ClsOffJnt(Edg* a, const Edg* b) {
    unsigned char kind = JntSmooth;
    Pnt t1, t2;
    if (a->Crv->Type != CrvCorner && b->Crv->Type != CrvCorner && GetEdgEndTan(a, &t1) &&
        GetEdgStartTan(b, &t2) && UnitVec(t1, &t1) && UnitVec(t2, &t2)) {
        const double c = CrsVec(t1, t2);
        if (c > KrnRes)
            kind = JntConvex;
        else if (c < -KrnRes)
            kind = JntConcave;
        else if (std::fabs(c) < KrnRes && DotVec(t1, t2) < 0.0)
            kind = ReversalKind(a, b);
    }
    a->Joint = kind;
    return kind;
}

bool IsOffPnt(const Pnt& x, const Ctr* ctr, double d, const OffOpt* opt, const CtrIdx* idx) {
    const bool ownDists = GetLstCnt(opt ? opt->Overrides : nullptr) > 0;
    // Through the index, from the points the search may report, or the one it reports among them: the
    // search itself, over a long run of equally near points, would go through them all again. It is asked
    // only where those points leave the answer open.
    if (const CtrEdgIdx* edges = ownDists ? nullptr : IdxOf(idx, ctr)) {
        const OffFeet feet = FindOffFeet(*edges, x, d);
        const bool corner = feet.Corner && AtCornerDist(ctr, x, std::fabs(d), feet.Least, *edges, idx);
        if (!feet.Inside && (!feet.Corner || corner)) return true;
        if (!feet.On && (!feet.Corner || !corner)) return false;
    }
    EdgLoc loc;
    Pnt q, t;
    if (!PrjCtrPnt(ctr, x, true, &loc, &q, idx) || !GetEdgTan(loc.Edg, loc.Prm, &t) || !UnitVec(t, &t))
        return true;
    double de = d;
    GetOffDist(opt, loc.Edg, d, &de);
    if (AtOffsetOf(x, q, t, de)) return true;
    if (InsideCrv(loc.Edg->Crv, loc.Prm)) return false;
    // Of the points within the kernel zero of the nearest, the search takes the one most nearly square
    // to its edge: beside corners that may be a joint a little farther or nearer than the nearest one,
    // so the least distance decides. With distances of their own for some edges it tells nothing.
    const double r = std::fabs(de);
    if (ownDists) return std::fabs(DstPnt(x, q) - r) <= KrnRes;
    return AtCornerDist(ctr, x, r, idx);
}

bool OffQuickOk(const Ctr* ctr, const OffOpt* opt) {
    if (!ctr || GetLstCnt(opt ? opt->Overrides : nullptr) > 0) return false;
    // A line's derivative is its run from end to end; an arc's is never shorter than its chord. Either
    // must pass the unit vector's threshold everywhere, or the full test answers yes at the edge.
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Crv* c = static_cast<const Edg*>(n->Data)->Crv;
        if (c && c->Type == CrvLine) {
            const LinGeo& l = *LinOf(c);
            if (!(std::fabs(l.P1.x - l.P0.x) + std::fabs(l.P1.y - l.P0.y) > KrnRes)) return false;
        } else if (c && c->Type == CrvArc && !ArcOf(c)->Degen) {
            const ArcGeo& a = *ArcOf(c);
            if (!(std::hypot(a.X1 - a.X0, a.Y1 - a.Y0) > 2.0 * KrnRes)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool OffSrcTooNear(const Pnt& x, const Ctr* ctr, double d, const CtrIdx* idx) {
    // The nearest-point search offers the foot and the ends of each edge, at most 3n candidates for n
    // edges, a source point at distance h among them. A candidate taken in place of the best so far lies
    // at most the kernel zero farther, and the indexed search offers only those that follow the least
    // with gaps of at most 4 kernel zeros: the point found lies within h + 12n kernel zeros. IsOffPnt's
    // first test needs it at |d| less 1.5 kernel zeros and the rounding of the coordinates; its other
    // branches answer no once a source point lies nearer than |d| less the resolution.
    const double r = std::fabs(d);
    const double n = static_cast<double>(GetLstCnt(ctr->Edges));
    const double stray = (12.0 * n + 2.0) * KrnZero + KrnRes + 1e-14 * (r + std::fabs(x.x) + std::fabs(x.y));
    return SrcNearer(ctr, x, r - stray, idx);
}

namespace {

// Whether the edge, joined at its end (dir -1) or start (dir 1), keeps at least the bound from the source
// between the joint and the foot of the point where it ended before: a sample clears the part within r
// of it when no source point lies within the bound and r. Where the samples come that near the bound,
// each one that keeps it clears a part so short that the rest goes without saying.
bool ClearOfSrc(const OffWork& w, const Edg* e, const Pnt& was, int dir, double bound) {
    const CrvPrm joint = dir < 0 ? GetEdgEndPrm(e) : GetEdgStartPrm(e);
    CrvPrm foot;
    if (!PrjPntEdg(e, was, &foot, nullptr)) return true; // cut back short of it: nothing new
    const double len = EdgLen(e, &joint, &foot);
    double done = 0.0, r = KrnZero;
    while (done < len) {
        const double at = std::min(done + r, len);
        CrvPrm pos;
        Pnt x;
        if (!StepEdg(e, joint, &foot, at, dir, &pos) || !GetEdgPnt(e, pos, &x)) return false;
        const bool clear = !SrcNearer(w.Src, x, bound + r, w.Idx);
        if (!clear && r > KrnZero / 64.0) {
            r *= 0.5;
            continue;
        }
        if (!clear && SrcNearer(w.Src, x, bound, w.Idx)) return false;
        done = at + r;
        if (clear) r *= 2.0;
    }
    return true;
}

// Whether joining a to the edge b after it, across the gap between them, keeps the joined edges off the
// area the offset clears away: where a stretch of the offset was lost, the curves run on to their
// crossing through the source's material.
bool BridgeKeepsDist(const OffWork& w, const Edg* a, const Edg* b) {
    Pnt p, q;
    if (!GetEdgEnd(a, &p) || !GetEdgStart(b, &q)) return false;
    if (DstPnt(p, q) <= KrnZero) return true; // the joint moves no curve
    Edg* ja = CpyEdg(a);
    Edg* jb = CpyEdg(b);
    bool keeps = ja && jb;
    if (keeps) {
        JoinEdgs(ja, jb);
        const double bound = LeastDist(w) - KrnZero;
        keeps = ClearOfSrc(w, ja, p, -1, bound) && ClearOfSrc(w, jb, q, 1, bound);
    }
    DelEdg(ja);
    DelEdg(jb);
    return keeps;
}

// Whether the bridges at all the joints of the loop keep the distance.
bool JointsKeepDist(const OffWork& w, const Ctr* loop) {
    for (const LstNod* n = GetLstHead(loop->Edges); n; n = n->Next) {
        const LstNod* next = n->Next ? n->Next : loop->Edges->Head;
        if (next != n && !BridgeKeepsDist(w, static_cast<Edg*>(n->Data), static_cast<Edg*>(next->Data)))
            return false;
    }
    return true;
}

// An edge shorter than the kernel zero has no direction an offset could follow, also on a loop that
// took the healed mark from the contour it was offset from; once one goes, the joint it leaves is healed
// again. Longer edges stay: the healing would pull the joints of a ring off the area the tool centre may
// reach. Whether the contour needs that repair before it can be offset.
bool NeedsRepair(const Ctr* ctr) {
    const int count = GetLstCnt(ctr->Edges);
    bool repair = false;
    for (LstNod* n = GetLstHead(ctr->Edges); n && !repair; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        repair = count > 1 && IsEdgShort(e, KrnZero);
        if (repair || (ctr->Flags & CtrHealed) || count < 2) continue;
        Pnt end, start;
        const bool closing = !n->Next;
        if (!GetEdgEnd(e, &end) ||
            !GetEdgStart(static_cast<Edg*>(closing ? ctr->Edges->Head->Data : n->Next->Data), &start))
            continue;
        const double gap = DstPnt(end, start);
        repair = gap > KrnZero && (!closing || gap <= KrnTolMul * KrnZero);
    }
    return repair;
}

// The options with every override keyed to an edge of the contour moved onto the edge at its place in
// the copy; null when an allocation fails.
OffOpt* CpyOffOptTo(const OffOpt* opt, const Ctr* from, const Ctr* to) {
    OffOpt* mapped = CreOffOpt();
    if (!mapped) return nullptr;
    mapped->CornerStyle = opt->CornerStyle;
    bool ok = true;
    ForLst<OffOvr>(opt->Overrides, [&](OffOvr* o) {
        void* key = o->Key;
        for (LstNod *a = GetLstHead(from->Edges), *b = GetLstHead(to->Edges); a && b;
             a = a->Next, b = b->Next)
            if (a->Data == key) key = b->Data;
        if (key == from) key = const_cast<Ctr*>(to);
        ok = ok && AddOffOvrNew(key, &o->Pnt, o->Dist, &mapped->Overrides);
    });
    if (ok) return mapped;
    DelOffOpt(mapped);
    return nullptr;
}

// Whether an open loop left by the walk is a piece of the offset (its first edge's middle lies at the
// distance), rather than a leftover of stretches that lie nearer the contour.
bool HoldsOffset(const Ctr* loop, const Ctr* ctr, double d, const OffOpt* opt) {
    Pnt m;
    return GetCtrPnt(loop, &m, nullptr) && IsOffPnt(m, ctr, d, opt);
}

// The offset of a contour that needs no repair; it is turned round while the offset runs and turned back.
Lst* OffSoundCtr(Ctr* ctr, double d, const OffOpt* opt, Lst* out) {
    const double big = GetMaxOffDist(d, opt);
    Lst loops;
    if (std::fabs(big) <= KrnZero) {
        Ctr* copy = CpyCtr(ctr, nullptr, nullptr);
        if (!copy || !AddLstTail(&loops, copy)) {
            DelCtr(copy);
            return nullptr;
        }
    } else {
        RevGuard back;
        if (big < 0.0) {
            RevCtr(ctr);
            back.Ctr_ = ctr;
        }
        const CtrIdx indexed(ctr);
        OffWork w;
        w.Src = ctr;
        w.Idx = &indexed;
        w.Dist = std::fabs(d);
        w.Opt = opt;
        w.Quick = OffQuickOk(ctr, opt);
        if (!RawPieces(w) || !OffPieces(w)) return nullptr;
        if (opt && opt->Overrides && big > 0.0 && !JoinDistances(w)) return nullptr;
        LinkPieces(w);
        Lst stretches;
        MkStretchLst(&w.Pieces, OffRule, &stretches);
        WlkLoops(&stretches, &loops);
        JoinOpenLoops(&loops, nullptr, 1000.0 * KrnZero, 1000.0 * KrnZero,
                      [&](const Edg* a, const Edg* b) { return BridgeKeepsDist(w, a, b); });
        UnlinkPieces(w.Pieces, &loops);
        // The walk closes a loop across gaps within its reach, which the healing bridges; a loop whose
        // bridge would cut into the part stays open.
        ForLst<Ctr>(&loops, [&](Ctr* loop) {
            if (ctr->Closed && loop->Closed && !JointsKeepDist(w, loop)) loop->Closed = 0;
        });
    }
    Lst* result = out ? out : CreLst();
    if (!result) {
        ForLst<Ctr>(&loops, DelCtr);
        return nullptr;
    }
    for (LstNod* n = loops.Head; n; n = n->Next) {
        Ctr* loop = static_cast<Ctr*>(n->Data);
        Pnt s;
        if (std::fabs(big) > KrnZero) {
            if ((ctr->Closed && !loop->Closed) || !GetCtrStart(loop, &s) || !IsOffPnt(s, ctr, d, opt)) {
                if (ctr->Closed && !loop->Closed && HoldsOffset(loop, ctr, d, opt)) ++OffLoopsLeftOpen;
                DelCtr(loop);
                continue;
            }
            HealCtr(loop, KrnTolMul * KrnZero);
            loop->Origin = ctr->Origin ? ctr->Origin : ctr;
            loop->Flags |= ctr->Flags;
            if (big < 0.0) RevCtr(loop);
        }
        if (!AddLstTail(result, loop)) DelCtr(loop);
    }
    return result;
}

} // namespace

Lst* OffCtr(Ctr* ctr, double d, const OffOpt* opt, Lst* out) {
    if (!ctr) return out;
    if (!NeedsRepair(ctr)) return OffSoundCtr(ctr, d, opt, out);
    // The repair works on a copy, so that the caller's contour stays as it is.
    Ctr* copy = CpyCtr(ctr, nullptr, nullptr);
    OffOpt* mapped = copy && opt ? CpyOffOptTo(opt, ctr, copy) : nullptr;
    Lst* result = nullptr;
    if (copy && (mapped || !opt)) {
        copy->Flags &= ~CtrHealed;
        DelShortEdgs(copy->Edges, KrnZero);
        HealCtr(copy, KrnTolMul * KrnZero);
        result = OffSoundCtr(copy, d, mapped ? mapped : opt, out);
    }
    DelOffOpt(mapped);
    DelCtr(copy);
    return result;
}
