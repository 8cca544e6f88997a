#pragma once

#include "kernel/Edg.h"
#include "kernel/Lnk.h"

// The intersection graph of contours: every place where two contours meet is a pair of partner links,
// one on each contour, kept in order along the contour's Links. A link's status tells what lies before
// and after it along its contour: the stretch on the left (side 0, the material side) or the right
// (side 1) of the other contour or region, or a stretch shared with it.

// Link status bits.
enum LnkStat : unsigned {
    LnkCrossing = 0x1, // a crossing whose sides are not known yet
    LnkBefore0 = 0x2,
    LnkBefore1 = 0x4,
    LnkAfter0 = 0x8,
    LnkAfter1 = 0x10,
    LnkSameStart = 0x20, // a stretch shared with the other contour, both running the same way
    LnkSameEnd = 0x40,
    LnkOppStart = 0x80, // a shared stretch, the two running opposite ways
    LnkOppEnd = 0x100,
    LnkDropped = 0x200, // removed by the next purge
};

// Link kinds of AddLink: the status of the new link and of its partner.
enum LnkKind : int {
    LnkKindCross = 1,       // Crossing, Crossing
    LnkKindLeave = 2,       // Before0 After1, Before1 After0
    LnkKindEnter = 4,       // Before1 After0, Before0 After1
    LnkKindEnterStart = 8,  // as LnkKindEnter
    LnkKindLeaveStart = 16, // as LnkKindLeave
    LnkKindSameStart = 32,  // SameStart, SameStart
    LnkKindSameEnd = 64,    // SameEnd, SameEnd
    LnkKindOppStart = 128,  // OppStart, OppEnd
    LnkKindOppEnd = 256,    // OppEnd, OppStart
};

// Join marks of a contour pair: 1 the second continues the first, 2 the first continues the second.
constexpr int JoinNext = 1;
constexpr int JoinPrev = 2;

// Links: making, ordering, walking and freeing.
// A new link on the edge, and its partner on the other edge when given, with the statuses of the kind;
// the point is copied, or evaluated at each position. Null, and nothing added, when memory runs out.
Lnk* AddLink(Edg* edge, const CrvPrm& pos, Edg* other, const CrvPrm& otherPos, int kind, const Pnt* point);
// Two partner links with the caller's statuses (points evaluated when null), each inserted by CmpPos;
// at one place a link goes before one lacking Crossing while it has it (with crossingTie), or before one
// with Before0 while it has Before1. Place 1 puts both at the heads of their lists, 2 at the tails.
// Null when memory runs out.
Lnk* AddLinkPair(Edg* a, const CrvPrm& pa, const Pnt* pntA, Edg* b, const CrvPrm& pb, const Pnt* pntB,
                 unsigned statA, unsigned statB, bool crossingTie, int place);
// 1 when a lies before b along their contour, -1 after, 0 at one place (also across a joint).
int CmpLnkOrd(const Lnk* a, const Lnk* b);
// Inserts before the first link that the link precedes, else at the end; false when memory runs out.
bool InsLnkSrt(Ctr* ctr, Lnk* link);
// Sets side or shared bits; side bits clear the Crossing bit.
void SetLinkStat(Lnk* link, unsigned bits);
void DropLink(Lnk* link, bool withPartner);
// The link and its partner part: each stays on its contour without the other.
void UnpairLink(Lnk* link);
// Frees the dropped links; their partners lose them, and with the flag are freed too.
void PurgeLinks(Ctr* ctr, bool withPartner);
void FreeLinkPair(Lnk* link);
void FreeCtrLinks(Ctr* ctr);
void FreeRgnLinks(Rgn* rgn);
// The following / preceding link of its contour: round the ends on a closed contour, null on an open one.
Lnk* NextLink(const Lnk* link);
Lnk* PrevLink(const Lnk* link);
// The points agree within KrnZero and b lies on a's edge or on the edge after it.
bool SameLinkPos(const Lnk* a, const Lnk* b);
// Both links lie at one place of one edge: no longer a stretch apart than the resolution.
bool LnkOnePlace(const Lnk* a, const Lnk* b);
// The node of the link in its contour's Links; null when it has none.
LstNod* GetLnkNod(const Lnk* link);
// The link sits at its edge's start / end: the parameters agree within tol.
bool LnkAtStart(const Lnk* link, double tol);
bool LnkAtEnd(const Lnk* link, double tol);

// Links from intersections. The scratch list holds curve intersection records and is emptied after
// every edge pair. Each returns the number of link pairs made.
int IscEdgPair(Edg* a, Edg* b, int marks, bool plain, Lst* scratch);
int IscCtrPair(Ctr* a, Ctr* b, int marks, bool plain, Lst* scratch); // a contour with itself too
int IscCtrWith(Ctr* ctr, const Lst* contours, Lst* scratch);
int IscRgnPair(Rgn* a, Rgn* b);
// Every pair of the list (each with itself with the flag); consecutive contours are joined at their
// common end, the last with the first when closed is set or they meet.
int IscCtrLst(const Lst* contours, bool withSelf, bool closed);

// Clean-up; each is true when nothing was removed.
bool DedupLinks(Ctr* ctr);
bool DropZeroShared(Ctr* ctr);
void CleanRgnLinks(Rgn* rgn);

// Classification.
unsigned char SideRgn(const Rgn* rgn, const Pnt& p); // 0 left, 1 right, 2 on, 3 undetermined
unsigned char SideCtr(const Ctr* ctr, const Pnt& p);
// The nearest link of the list in the direction (-1 before, 1 after) that is at another place than the
// node's; none past the list's ends.
const LstNod* OtherPlace(const LstNod* node, int dir);
// A sample point of the stretch before / after the link; false when there is none.
bool SmpBefore(const LstNod* node, Pnt* out);
bool SmpAfter(const LstNod* node, Pnt* out);
void ClsRgnLinks(Rgn* a, Rgn* b);           // the stretches of each region against the other
void ClsCtrLinks(Ctr* ctr, const Rgn* rgn); // both sides of every link; null region: the partners' contours
void AddEndLinks(Ctr* ctr, const Rgn* rgn); // the ends of an open contour
void AddEndLinksSelf(Ctr* ctr);             // the ends of a loop for the merge
void BoolGraph(Rgn* a, Rgn* b);
