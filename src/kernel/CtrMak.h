#pragma once

#include "kernel/Edg.h"

// Contour and region builders from simple data, and two ways of turning open contours into closed
// ones: joining them end to end, and closing one against the horizontal line through its lowest point.

// Edge flags of the lines that close a contour against its lowest level.
constexpr unsigned EdgLvlSide = 0x2000; // every added line
constexpr unsigned EdgLvlBase = 0x200;  // the base line on the level

// The four corners of a rectangle a by b at the corner (null: the origin), turned by the angle; when a
// and b differ and the angle is no multiple of pi/2 it is a parallelogram: the unit square turned, then
// scaled by a in x and b in y.
Rgn* MakRectRgn(const Pnt* corner, double a, double b, double angle);
Rgn* MakPolyRgn(const Pnt* points, int n); // the closed polygon; null for fewer than two points
Rgn* MakCirRgn(const Pnt& centre, double radius);
Ctr* MakRectCtr(const Pnt& corner, double a, double b, double angle);
Ctr* MakPolyCtr(const Pnt* points, int n);
Ctr* MakCirCtr(const Pnt& centre, double radius);
// A copy with fillets of the radius at its joints; null when a fillet fails.
Ctr* CpyCtrFlt(const Ctr* ctr, double radius);

// Joins the contours that meet end to end into new contours, one per group, in group order. A contour
// joins only the first group it meets (at either end, reversed when needed); groups are never merged
// and joints are not healed. The input contours are consumed; the caller frees only its list.
Lst* JoinOpenCtrs(Lst* contours);
Lst* GrpCtrs(Lst* contours); // a list of groups, each a list of contours
void AddCtrGrp(Ctr* ctr, const Pnt& start, const Pnt& end, Lst* groups);
Ctr* CatCtrGrp(Lst* group); // the group's contour records are deleted

// The regions between the contour and the horizontal line through its lowest point, from one touch of
// that line to the next, each counter-clockwise (a closed contour: one region of its copy). The level
// is written to the caller's when given.
Lst* CloseCtrLevel(const Ctr* ctr, double* level);
// The next closed piece cut from the front of the edges, which must all be monotone in y.
Ctr* CloseCtrLevelOne(Lst* edges, double level);
