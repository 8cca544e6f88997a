#pragma once

#include "kernel/Edg.h"

// The tool path of a pocket: an ordered list of typed elements (plunges, retracts, rapid links, feed
// moves, contours to follow, and kinds the generators never make), a cursor that walks it element by
// element and edge by edge, and the links that join contours and paths into one path.

// The element kinds; the codes are stored as they stand.
enum PthElmKind : unsigned char {
    pePlunge = 0,
    peReplunge = 1, // a plunge after a rapid link between rings
    pePair2 = 2,
    peLift = 3,
    pePair4 = 4,
    peFeed = 5,  // a feed move at cutting depth from A to B
    peCtr = 6,   // follow the contour from its start to its end
    peRapid = 7, // at clearance height; no A on a path's first link, no B on its closing one
    pePair8 = 8,
    pePair13 = 13,
    peSeg14 = 14,
    peSeg15 = 15,
    pePntVal = 16,
    peText = 17,
    peUser = 18,
};

// The kinds the cursor reports for contour edges, and before its first step.
enum PthCurKind : unsigned char {
    pcLine = 10,
    pcArcCcw = 11,
    pcArcCw = 12,
    pcStart = 20,
};

// The contour flag of a contour taken into a path.
constexpr unsigned CtrUsed = 0x10;

// Element data records (KrnAlloc), one per kind group; every point but a segment's is optional.
struct PthPnt {
    Pnt P;
    unsigned char HasP = 0;
};
struct PthPair {
    Pnt A, B;
    unsigned char HasA = 0, HasB = 0;
};
struct PthSeg {
    Pnt A, B;
};
struct PthPntVal {
    Pnt P;
    double Value = 0.0;
    unsigned char HasP = 0;
};
struct PthText {
    char Text[128] = {};
    int Value = 0;
};
using PthRelease = void (*)(void*);
struct PthUser {
    int Tag = 0;
    void* UserData = nullptr;
    PthRelease Release = nullptr;
};

struct PthElm {
    unsigned char Kind = pePlunge;
    void* Data = nullptr; // owned; a Ctr for peCtr
};

struct Pth {
    Lst* Elms = nullptr;
    void* User = nullptr;
    PthRelease UserRelease = nullptr;
};

// A cursor over a path: the element, and inside a contour element the edge.
struct PthCur {
    LstNod* Node = nullptr;
    LstNod* EdgNode = nullptr;
    unsigned char Kind = pcStart;
    void* Data = nullptr; // the element's record, or the current edge's curve
    int Dir = -1;
};

Pth* CrePth();
void DelPth(Pth* pth);
void DelPthElm(PthElm* elm);

// Element constructors; null when an allocation fails. A null point leaves its flag 0.
PthElm* CrePthPlunge(const Pnt* p);
PthElm* CrePthReplunge(const Pnt* p);
PthElm* CrePthLift(const Pnt* p);
PthElm* CrePthPair2(const Pnt* a, const Pnt* b);
PthElm* CrePthPair4(const Pnt* a, const Pnt* b);
PthElm* CrePthFeed(const Pnt* a, const Pnt* b);
PthElm* CrePthRapid(const Pnt* a, const Pnt* b);
PthElm* CrePthPair8(const Pnt* a, const Pnt* b);
PthElm* CrePthPair13(const Pnt* a, const Pnt* b);
PthElm* CrePthCtr(Ctr* ctr); // owns the contour once made
PthElm* CrePthSeg14(const Pnt& a, const Pnt& b);
PthElm* CrePthSeg15(const Pnt& a, const Pnt& b);
PthElm* CrePthPntVal(const Pnt* p, double value);
PthElm* CrePthText(const char* text, int value); // at most 127 characters are kept
PthElm* CrePthUser(int tag, void* data, PthRelease release);

// Appenders: the element at the head (atHead set) or the tail; its node, null when nothing was added.
LstNod* AddPthPlunge(Pth* pth, unsigned char atHead, const Pnt* p);
LstNod* AddPthReplunge(Pth* pth, unsigned char atHead, const Pnt* p);
LstNod* AddPthLift(Pth* pth, unsigned char atHead, const Pnt* p);
LstNod* AddPthPair2(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b);
LstNod* AddPthPair4(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b);
LstNod* AddPthFeed(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b);
LstNod* AddPthRapid(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b);
LstNod* AddPthPair8(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b);
LstNod* AddPthPair13(Pth* pth, unsigned char atHead, const Pnt* a, const Pnt* b);
LstNod* AddPthCtr(Pth* pth, unsigned char atHead, Ctr* ctr);
LstNod* AddPthSeg14(Pth* pth, unsigned char atHead, const Pnt& a, const Pnt& b);
LstNod* AddPthSeg15(Pth* pth, unsigned char atHead, const Pnt& a, const Pnt& b);
LstNod* AddPthPntVal(Pth* pth, unsigned char atHead, const Pnt* p, double value);
LstNod* AddPthText(Pth* pth, unsigned char atHead, const char* text, int value);
LstNod* AddPthUser(Pth* pth, unsigned char atHead, int tag, void* data, PthRelease release);

int GetPthCnt(const Pth* pth);
// The element's start / end point: 1 and the point when it has one, else 0.
int GetPthElmStart(const PthElm* elm, Pnt* out);
int GetPthElmEnd(const PthElm* elm, Pnt* out);
int GetPthStart(const Pth* pth, Pnt* out);
int GetPthEnd(const Pth* pth, Pnt* out);
// Reverses the path: the order, every element's direction, plunges and retracts exchanged.
void RevPth(Pth* pth);

PthCur* CrePthCur();
void DelPthCur(PthCur* cur);
int BegPthCur(const Pth* pth, PthCur* cur); // -4 for a path without elements, else 1
int NxtPthCur(const Pth* pth, PthCur* cur); // 3 with an item, 1 at the end

// Appends the contour, led into by a retract, a rapid link and a plunge unless the path already ends
// at its entry; loc (with the entry point) makes the contour start there first. 1, or 0 when it cannot.
int AddPthCtrLink(Ctr* ctr, const Pnt* entry, const EdgLoc* loc, Pth* pth);
// Moves the second path's elements behind the first's, linked by a retract, a rapid link and a plunge
// unless the two meet. Returns 1.
int CatPth(Pth* pth, Pth* second);
// Ends the path with a retract and a closing rapid link unless it already ends so. Returns 1.
int EndPth(Pth* pth);
