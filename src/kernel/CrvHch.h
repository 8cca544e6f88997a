#pragma once

#include "kernel/Crv.h"

struct ArcGeo;
struct BlgSeg;
struct LinGeo;

// Crossings of curves with a family of equally spaced parallel lines (the hatch lines of a zig-zag
// pocket). Line k of the family is the set of points X with (X - base) . n = k spacing, n being the
// left normal (-sin a, cos a) of the direction (cos a, sin a).

// A crossing (KrnAlloc; freed with DelHchPnt).
struct HchPnt {
    double X;
    double Y;
    double T;            // the curve parameter
    int J;               // 1 on a line; 0 on the first half of an arc, 1 on its second half
    void* Owner;         // the caller's, stored and not used
    unsigned char Inner; // strictly inside the range, not a tangential touch
};

HchPnt* CreHchPnt(double x, double y, double t, int j, void* owner, unsigned char inner);
void DelHchPnt(HchPnt* p);
HchPnt* AddHchPnt(Lst* list, double x, double y, double t, int j, void* owner, unsigned char inner);

// Appends the crossings of the curve over its range to lists[k] for the lines k = 0..count-1; returns
// the number appended, or -1 when a record cannot be allocated or the curve is neither line nor arc.
int IscCrvHch(const Crv* curve, const Pnt& base, double spacing, double cos, double sin, void* owner,
              Lst** lists, int count);
int IscLinHch(const LinGeo& rec, double t0, double t1, const Pnt& base, double spacing, double cos,
              double sin, void* owner, Lst** lists, int count);
int IscArcCrvHch(const ArcGeo& rec, double t0, double t1, const Pnt& base, double spacing, double cos,
                 double sin, void* owner, Lst** lists, int count);
int IscArcHch(const BlgSeg& seg, double t0, double t1, int j, const Pnt& base, double spacing, double cos,
              double sin, void* owner, Lst** lists, int count);
