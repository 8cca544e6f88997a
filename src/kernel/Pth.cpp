/*
 * Builds tool paths as lists of typed elements, walks them with a cursor, reverses them and joins
 * them. A CrePth function makes the data record and wraps it in an element, and the matching
 * AddPth function hangs that element into the path's list, which then owns it. The element's Kind
 * alone tells what Data points to, so deletion, end point queries, reversal and the cursor all
 * branch on it before casting. AddPthCtrLink, CatPth and EndPth ask GetPthEnd where the path
 * stands and add the lift, rapid and plunge needed from there.
 */
#include "kernel/Pth.h"

#include "kernel/ArcGeo.h"
#include "kernel/CtrEdit.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Placement new gives the raw block its member defaults. The records are later released with
// KrnFree and no destructor call, so T must not hold members that need one.
template <class T> T* NewRec() {
    void* block = KrnAlloc(sizeof(T));
    return block ? new (block) T : nullptr;
}

// Takes over data and frees it when the element cannot be made. Null data stands for a failed
// record allocation, so callers pass their result on unchecked.
PthElm* NewElm(unsigned char kind, void* data) {
    if (!data) return nullptr;
    PthElm* e = NewRec<PthElm>();
    if (!e) {
        KrnFree(data);
        return nullptr;
    }
    e->Kind = kind;
    e->Data = data;
    return e;
}

PthElm* PntElm(unsigned char kind, const Pnt* p) {
    PthPnt* r = NewRec<PthPnt>();
    if (r && p) {
        r->P = *p;
        r->HasP = 1;
    }
    return NewElm(kind, r);
}

PthElm* PairElm(unsigned char kind, const Pnt* a, const Pnt* b) {
    PthPair* r = NewRec<PthPair>();
    if (r && a) {
        r->A = *a;
        r->HasA = 1;
    }
    if (r && b) {
        r->B = *b;
        r->HasB = 1;
    }
    return NewElm(kind, r);
}

PthElm* SegElm(unsigned char kind, const Pnt& a, const Pnt& b) {
    PthSeg* r = NewRec<PthSeg>();
    if (r) *r = {a, b};
    return NewElm(kind, r);
}

// The kinds whose Data is a PthPnt; the cast in GetPthElmStart relies on this list.
bool IsPnt(unsigned char kind) {
    return kind == pePlunge || kind == peReplunge || kind == peLift;
}

// The kinds whose Data is a PthPair. A new kind made through PairElm must be listed here, or its
// end points are not found and RevPth does not swap them.
bool IsPair(unsigned char kind) {
    return kind == pePair2 || kind == pePair4 || kind == peFeed || kind == peRapid || kind == pePair8 ||
           kind == pePair13;
}

// Takes over the element: if it cannot be added, it is deleted here together with what it owns, so
// callers have nothing to clean up.
LstNod* Put(Pth* pth, unsigned char atHead, PthElm* e) {
    if (!e) return nullptr;
    LstNod* n = pth && pth->Elms ? AddLstEnd(pth->Elms, e, atHead != 0) : nullptr;
    if (!n) DelPthElm(e);
    return n;
}

PthElm* ElmOf(const LstNod* n) {
    return static_cast<PthElm*>(n->Data);
}

bool Differ(const Pnt& a, const Pnt& b) {
    return std::fabs(a.x - b.x) > KrnZero || std::fabs(a.y - b.y) > KrnZero;
}

// The cursor kind of a contour edge.
unsigned char EdgKind(const Edg* e) {
    if (e->Crv->Type == CrvLine) return pcLine;
    if (e->Crv->Type != CrvArc) return peCtr;
    int turn = GetArcGeoDir(*ArcOf(e->Crv));
    // The turn belongs to the curve, and an edge that runs against its curve sees it mirrored: a
    // positive turn with Dir -1 is reported as pcArcCw.
    if (e->Dir != 1) turn = -turn;
    return turn > 0 ? pcArcCcw : turn < 0 ? pcArcCw : pcLine;
}

} // namespace

Pth* CrePth() {
    Pth* p = NewRec<Pth>();
    if (!p) return nullptr;
    p->Elms = CreLst();
    if (!p->Elms) {
        KrnFree(p);
        return nullptr;
    }
    return p;
}

void DelPth(Pth* pth) {
    if (!pth) return;
    DelLstFn(pth->Elms, DelPthElm);
    // User data without a release function is left alone here, unlike that of a peUser element,
    // which then goes to KrnFree.
    if (pth->User && pth->UserRelease) pth->UserRelease(pth->User);
    KrnFree(pth);
}

void DelPthElm(PthElm* elm) {
    if (!elm) return;
    if (elm->Kind == peCtr) {
        DelCtr(static_cast<Ctr*>(elm->Data));
    } else if (elm->Kind == peUser) {
        PthUser* u = static_cast<PthUser*>(elm->Data);
        // Release is called even for null UserData. Without a Release the data is passed to
        // KrnFree, so it must have come from KrnAlloc.
        if (u && u->Release)
            u->Release(u->UserData);
        else if (u && u->UserData)
            KrnFree(u->UserData);
        KrnFree(u);
    } else {
        KrnFree(elm->Data);
    }
    KrnFree(elm);
}

PthElm* CrePthPlunge(const Pnt* p) {
    return PntElm(pePlunge, p);
}
PthElm* CrePthReplunge(const Pnt* p) {
    return PntElm(peReplunge, p);
}
PthElm* CrePthLift(const Pnt* p) {
    return PntElm(peLift, p);
}
PthElm* CrePthPair2(const Pnt* a, const Pnt* b) {
    return PairElm(pePair2, a, b);
}
PthElm* CrePthPair4(const Pnt* a, const Pnt* b) {
    return PairElm(pePair4, a, b);
}
PthElm* CrePthFeed(const Pnt* a, const Pnt* b) {
    return PairElm(peFeed, a, b);
}
PthElm* CrePthRapid(const Pnt* a, const Pnt* b) {
    return PairElm(peRapid, a, b);
}
PthElm* CrePthPair8(const Pnt* a, const Pnt* b) {
    return PairElm(pePair8, a, b);
}
PthElm* CrePthPair13(const Pnt* a, const Pnt* b) {
    return PairElm(pePair13, a, b);
}
PthElm* CrePthCtr(Ctr* ctr) {
    if (!ctr) return nullptr;
    // NewElm is not used because it would free the contour's block on failure; here the contour
    // stays with the caller until the element exists.
    PthElm* e = NewRec<PthElm>();
    if (!e) return nullptr;
    e->Kind = peCtr;
    e->Data = ctr;
    return e;
}
PthElm* CrePthSeg14(const Pnt& a, const Pnt& b) {
    return SegElm(peSeg14, a, b);
}
PthElm* CrePthSeg15(const Pnt& a, const Pnt& b) {
    return SegElm(peSeg15, a, b);
}
PthElm* CrePthPntVal(const Pnt* p, double value) {
    PthPntVal* r = NewRec<PthPntVal>();
    if (r) {
        r->Value = value;
        if (p) {
            r->P = *p;
            r->HasP = 1;
        }
    }
    return NewElm(pePntVal, r);
}
PthElm* CrePthText(const char* text, int value) {
    PthText* r = NewRec<PthText>();
    if (r) {
        // The copy stops one byte short of the array, and that last byte keeps its initial zero,
        // so the text is terminated even when cut.
        if (text) std::strncpy(r->Text, text, sizeof r->Text - 1);
        r->Value = value;
    }
    return NewElm(peText, r);
}
PthElm* CrePthUser(int tag, void* data, PthRelease release) {
    PthUser* r = NewRec<PthUser>();
    if (r) *r = {tag, data, release};
    return NewElm(peUser, r);
}

LstNod* AddPthPlunge(Pth* pth, unsigned char atHead, const Pnt* p) {
    return Put(pth, atHead, CrePthPlunge(p));
}
LstNod* AddPthReplunge(Pth* pth, unsigned char atHead, const Pnt* p) {
    return Put(pth, atHead, CrePthReplunge(p));
}
LstNod* AddPthLift(Pth* pth, unsigned char atHead, const Pnt* p) {
    return Put(pth, atHead, CrePthLift(p));
}
LstNod* AddPthPair2(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b) {
    return Put(pth, atHead, CrePthPair2(a, b));
}
LstNod* AddPthPair4(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b) {
    return Put(pth, atHead, CrePthPair4(a, b));
}
LstNod* AddPthFeed(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b) {
    return Put(pth, atHead, CrePthFeed(a, b));
}
LstNod* AddPthRapid(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b) {
    return Put(pth, atHead, CrePthRapid(a, b));
}
LstNod* AddPthPair8(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b) {
    return Put(pth, atHead, CrePthPair8(a, b));
}
LstNod* AddPthPair13(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b) {
    return Put(pth, atHead, CrePthPair13(a, b));
}
LstNod* AddPthCtr(Pth* pth, unsigned char atHead, Ctr* ctr) {
    PthElm* e = CrePthCtr(ctr);
    // Put is bypassed because its DelPthElm would delete the contour along with the element.
    LstNod* n = e && pth && pth->Elms ? AddLstEnd(pth->Elms, e, atHead != 0) : nullptr;
    // The contour stays the caller's when it could not be taken.
    if (!n) KrnFree(e);
    return n;
}
LstNod* AddPthSeg14(Pth* pth, unsigned char atHead, const Pnt& a, const Pnt& b) {
    return Put(pth, atHead, CrePthSeg14(a, b));
}
LstNod* AddPthSeg15(Pth* pth, unsigned char atHead, const Pnt& a, const Pnt& b) {
    return Put(pth, atHead, CrePthSeg15(a, b));
}
LstNod* AddPthPntVal(Pth* pth, unsigned char atHead, const Pnt* p, double value) {
    return Put(pth, atHead, CrePthPntVal(p, value));
}
LstNod* AddPthText(Pth* pth, unsigned char atHead, const char* text, int value) {
    return Put(pth, atHead, CrePthText(text, value));
}
LstNod* AddPthUser(Pth* pth, unsigned char atHead, int tag, void* data, PthRelease release) {
    return Put(pth, atHead, CrePthUser(tag, data, release));
}

int GetPthCnt(const Pth* pth) {
    return pth ? GetLstCnt(pth->Elms) : 0;
}

int GetPthElmStart(const PthElm* elm, Pnt* out) {
    // A lift reports no point, not even as an end, since GetPthElmEnd comes here for it; searches
    // for a path's start or end pass over it.
    if (IsPnt(elm->Kind) && elm->Kind != peLift) {
        const PthPnt* r = static_cast<const PthPnt*>(elm->Data);
        if (r->HasP) *out = r->P;
        return r->HasP;
    }
    if (IsPair(elm->Kind)) {
        const PthPair* r = static_cast<const PthPair*>(elm->Data);
        if (!r->HasA && !r->HasB) return 0;
        *out = r->HasA ? r->A : r->B;
        return 1;
    }
    if (elm->Kind == peCtr) return GetCtrStart(static_cast<const Ctr*>(elm->Data), out) ? 1 : 0;
    return 0;
}

int GetPthElmEnd(const PthElm* elm, Pnt* out) {
    if (IsPair(elm->Kind)) {
        const PthPair* r = static_cast<const PthPair*>(elm->Data);
        if (!r->HasA && !r->HasB) return 0;
        *out = r->HasB ? r->B : r->A;
        return 1;
    }
    if (elm->Kind == peCtr) return GetCtrEnd(static_cast<const Ctr*>(elm->Data), out) ? 1 : 0;
    return GetPthElmStart(elm, out);
}

int GetPthStart(const Pth* pth, Pnt* out) {
    for (LstNod* n = pth ? GetLstHead(pth->Elms) : nullptr; n; n = n->Next)
        if (GetPthElmStart(ElmOf(n), out)) return 1;
    return 0;
}

int GetPthEnd(const Pth* pth, Pnt* out) {
    // Searches backwards past elements without an end point, so the result may come from an
    // element before the tail.
    for (LstNod* n = pth ? GetLstTail(pth->Elms) : nullptr; n; n = n->Prev)
        if (GetPthElmEnd(ElmOf(n), out)) return 1;
    return 0;
}

void RevPth(Pth* pth) {
    if (!pth || !pth->Elms) return;
    RevLst(pth->Elms);
    ForLst<PthElm>(pth->Elms, [](PthElm* e) {
        // Both plunge kinds become lifts, while a lift becomes pePlunge, so a second reversal does
        // not bring peReplunge back.
        if (e->Kind == pePlunge || e->Kind == peReplunge) {
            e->Kind = peLift;
        } else if (e->Kind == peLift) {
            e->Kind = pePlunge;
        } else if (IsPair(e->Kind)) {
            PthPair* r = static_cast<PthPair*>(e->Data);
            std::swap(r->A, r->B);
            // The flags travel with the points: a closing rapid that has only A becomes one that
            // has only B, the form of a path's first link.
            std::swap(r->HasA, r->HasB);
        } else if (e->Kind == peCtr) {
            RevCtr(static_cast<Ctr*>(e->Data));
        }
    });
}

PthCur* CrePthCur() {
    return NewRec<PthCur>();
}

void DelPthCur(PthCur* cur) {
    KrnFree(cur);
}

int BegPthCur(const Pth* pth, PthCur* cur) {
    if (GetPthCnt(pth) == 0) return -4;
    *cur = PthCur{};
    return 1;
}

int NxtPthCur(const Pth* pth, PthCur* cur) {
    // The edges of the current contour are used up before the next element is taken. A plunge, a
    // contour of two edges and a lift give four steps returning 3, then a 1. Node is null after
    // that 1, so another call would start over at the head.
    if (cur->EdgNode) cur->EdgNode = cur->EdgNode->Next;
    if (!cur->EdgNode) {
        cur->Node = cur->Node ? cur->Node->Next : GetLstHead(pth ? pth->Elms : nullptr);
        if (!cur->Node) return 1;
        if (ElmOf(cur->Node)->Kind == peCtr)
            cur->EdgNode = GetLstHead(static_cast<Ctr*>(ElmOf(cur->Node)->Data)->Edges);
    }
    const PthElm* e = ElmOf(cur->Node);
    cur->Kind = e->Kind;
    if (e->Kind == peCtr) {
        if (cur->EdgNode) {
            const Edg* edge = static_cast<const Edg*>(cur->EdgNode->Data);
            cur->Data = edge->Crv;
            cur->Dir = edge->Dir;
            cur->Kind = EdgKind(edge);
        }
    } else if (e->Kind != peText && e->Kind != peUser) {
        // Text and user elements leave Data as the previous step set it, so Kind must be looked at
        // before Data is used.
        cur->Data = e->Data;
    }
    return 3;
}

int AddPthCtrLink(Ctr* ctr, const Pnt* entry, const EdgLoc* loc, Pth* pth) {
    ctr->Flags |= CtrUsed;
    if (loc && !MovCtrStart(ctr, loc)) return 0;
    Pnt in;
    // An entry point counts only together with loc; otherwise the contour's own start is the place
    // to link to.
    if (loc && entry)
        in = *entry;
    else if (!GetCtrStart(ctr, &in))
        return 0;
    Pnt end;
    if (GetPthEnd(pth, &end)) {
        // With the path ending at (0, 0) and the contour starting at (10, 0), this adds a lift at
        // (0, 0), a rapid between the two and a plunge at (10, 0).
        if (Differ(end, in)) {
            AddPthLift(pth, 0, &end);
            AddPthRapid(pth, 0, &end, &in);
            AddPthPlunge(pth, 0, &in);
        }
    } else {
        AddPthRapid(pth, 0, nullptr, &in);
        AddPthPlunge(pth, 0, &in);
    }
    // Not taken, the contour stays the caller's.
    return AddPthCtr(pth, 0, ctr) ? 1 : 0;
}

int CatPth(Pth* pth, Pth* second) {
    Pnt end, start;
    // Both points are taken before any link is added, since the link itself moves the end of the
    // first path. The first path must exist, while the second may be null or empty; a missing
    // point leaves its side of the link open.
    const bool hasEnd = GetPthEnd(pth, &end) != 0, hasStart = GetPthStart(second, &start) != 0;
    if (!(hasEnd && hasStart && !Differ(end, start))) {
        AddPthLift(pth, 0, hasEnd ? &end : nullptr);
        AddPthRapid(pth, 0, hasEnd ? &end : nullptr, hasStart ? &start : nullptr);
        AddPthPlunge(pth, 0, hasStart ? &start : nullptr);
    }
    // Only the elements change hands; the second path's own record is not freed here.
    if (second && second->Elms) CatLst(pth->Elms, second->Elms);
    return 1;
}

int EndPth(Pth* pth) {
    Pnt end;
    if (GetPthCnt(pth) == 0 || !GetPthEnd(pth, &end)) return 1;
    const unsigned char last = ElmOf(pth->Elms->Tail)->Kind;
    // A rapid at the tail counts as already closed, so a second call adds nothing.
    if (last == peRapid) return 1;
    // After a feed that ends at (5, 0) this adds a lift there and then a rapid with A (5, 0) and
    // no B; after a lift only the rapid is added.
    if (last != peLift) AddPthLift(pth, 0, &end);
    AddPthRapid(pth, 0, &end, nullptr);
    return 1;
}
