#pragma once

#include "kernel/CrvPrm.h"
#include "kernel/Pnt.h"

struct Edg;

// The intersection link: a place on one edge of a contour, kept in order in the contour's Links list
// (KrnAlloc, freed with KrnFree). The link functions belong to the intersection graph (CtrGrf.h); the
// contour code reads Edge and Pos only (MovCtrStart keeps the list in order along the contour).
struct Lnk {
    ::Pnt Pnt;
    Lnk* Partner = nullptr;
    Edg* Edge = nullptr;
    CrvPrm Pos;
    unsigned Status = 0;
    int Tag = -1;
};
