#pragma once

#include "kernel/Crv.h"
#include "kernel/CtrMak.h"
#include "kernel/CtrRay.h"
#include "kernel/Edg.h"
#include "kernel/Lst.h"
#include "kernel/Pth.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace test_support {

struct CtrDeleter {
    void operator()(Ctr* c) const { DelCtr(c); }
};
using CtrPtr = std::unique_ptr<Ctr, CtrDeleter>;

struct RgnDeleter {
    void operator()(Rgn* r) const { DelRgn(r); }
};
using RgnPtr = std::unique_ptr<Rgn, RgnDeleter>;

// A new contour of the curves, each running forward (or as the direction says), in order.
inline Ctr* CrvCtr(std::initializer_list<Crv*> curves, std::initializer_list<int> dirs = {}) {
    Ctr* c = CreCtr(nullptr, CreLst());
    auto d = dirs.begin();
    for (Crv* x : curves) AddCrvEdg(c, x, d != dirs.end() ? *d++ : 1, 0, true);
    return c;
}

// A new contour of line edges through the points; closed: back to the first point.
inline Ctr* PolyCtr(const std::vector<Pnt>& pts, bool closed = true) {
    Ctr* c = CreCtr(nullptr, CreLst());
    const std::size_t n = closed ? pts.size() : pts.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        AddCrvEdg(c, CreLinCrv(pts[i], pts[(i + 1) % pts.size()]), 1, 0, true);
    return c;
}

// The unit square (0,0)-(1,1), counter-clockwise from the origin.
inline Ctr* UnitSquare() {
    return PolyCtr({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

// The square with its lower left corner at (x0, y0), counter-clockwise from there.
inline Ctr* SquareCtr(double x0, double y0, double size) {
    return PolyCtr({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
}

// The same square as a region, made as the program makes a rectangle.
inline Rgn* SquareRgn(double x0, double y0, double size) {
    const Pnt corner{x0, y0};
    return MakRectRgn(&corner, size, size, 0.0);
}

// The list's i-th contour, null past the last.
inline Ctr* CtrAt(const Lst* list, int i) {
    LstNod* n = GetLstHead(list);
    while (n && i-- > 0) n = n->Next;
    return n ? static_cast<Ctr*>(n->Data) : nullptr;
}

inline Ctr* CtrAt(const Rgn* r, int i) {
    return CtrAt(r->Contours, i);
}

// How many of the contour's edges have curves of the type.
inline int CountType(const Ctr* c, unsigned char type) {
    int n = 0;
    ForLst<Edg>(c->Edges, [&](Edg* e) { n += e->Crv->Type == type; });
    return n;
}

// A region of the outer contour and the holes, turned the ways a region's contours run.
inline Rgn* RgnWithHoles(Ctr* outer, const std::vector<Ctr*>& holes) {
    Lst* contours = CreLst();
    SetCtrOrient(outer, 1);
    AddLstTail(contours, outer);
    for (Ctr* h : holes) {
        SetCtrOrient(h, 0);
        AddLstTail(contours, h);
    }
    return NewRgn(contours);
}

inline std::vector<Edg*> EdgesOf(const Ctr* c) {
    std::vector<Edg*> v;
    ForLst<Edg>(c->Edges, [&](Edg* e) { v.push_back(e); });
    return v;
}

inline Pnt EdgStart(const Edg* e) {
    Pnt p;
    GetEdgStart(e, &p);
    return p;
}

inline Pnt EdgEnd(const Edg* e) {
    Pnt p;
    GetEdgEnd(e, &p);
    return p;
}

// Lists that free their items with themselves.
struct CtrList {
    Lst list;
    ~CtrList() { ForLst<Ctr>(&list, DelCtr); }
};

// A list of contours made by the code under test, which the list frees with itself.
struct LoopList {
    Lst* list = nullptr;
    ~LoopList() { DelLstFn(list, DelCtr); }
    int Count() const { return GetLstCnt(list); }
    Ctr* At(int i) const { return CtrAt(list, i); }
};

struct PthPtr {
    Pth* p = CrePth();
    ~PthPtr() { DelPth(p); }
};

struct EdgList {
    Lst list;
    ~EdgList() { ForLst<Edg>(&list, DelEdg); }
};

struct EdgIscList {
    Lst list;
    ~EdgIscList() { ForLst<EdgIsc>(&list, DelEdgIsc); }
};

} // namespace test_support
