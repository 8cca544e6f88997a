#pragma once

#include "kernel/Crv.h"

// Offsets of single curves by a signed distance (positive to the right of the direction of travel),
// the ordering of curves into a chain by nearest ends, and the conversions between bulge polylines and
// single curves.

// A line moves, an arc becomes concentric (an arc that an inward offset collapses fails), a corner
// becomes the arc that rounds it; a polyline is not served here.
bool OffCrvTo(const Crv* curve, double x, Crv* target);
Crv* OffCrv(const Crv* curve, double x); // a polyline must give exactly one piece
int OffCrvLst(const Crv* curve, double x, Lst* list);
int OffPcvCrvLst(const Crv* curve, double x, Lst* list);
// The point and derivatives 1..n of the offset curve C + x N at the position (N the unit right normal).
bool EvlCrvOff(const Crv* curve, const CrvPrm& pos, int n, double x, Pnt* out);
bool GetCrvOffPnt(const Crv* curve, const CrvPrm& pos, double x, Pnt* out);

// Orders the curves into a chain by nearest ends. With endsOnly false a curve may also join by its
// other end (it is not reversed). The output may be the input list (null: a new list).
using CrvEndFn = bool (*)(const Crv*, Pnt*);
Lst* OrdCrvLstFn(Lst* list, CrvEndFn start, CrvEndFn end, bool endsOnly, Lst* out, double* gap, Crv** before,
                 Crv** after);
Lst* OrdCrvLst(Lst* list, CrvEndFn start, CrvEndFn end, bool endsOnly, Lst* out);
double GetCrvLstGap(const Lst* list, CrvEndFn start, CrvEndFn end, Crv** before, Crv** after);

// Polyline curves.
Crv* GetPcvCrvPiece(const Crv* curve, int i); // piece i from the segment that holds T0, or null
Lst* SplPcvCrv(const Crv* curve, Lst* list);
Crv* AddBlgSegPcv(Crv* curve, const Pnt& start, const Pnt& end, double bulge, double tol);
Crv* AddCrvPcv(Crv* curve, const Crv* piece, double tol);
Crv* ChnCrvPcv(Lst* curves, double tol);
Lst* ChnCrvPcvLst(Lst* curves, double tol, Lst* out);
Crv* AddPcvCrvArc3(Crv* curve, const Pnt& via, const Pnt& end);
Crv* AddPcvCrvArcCen(Crv* curve, const Pnt& centre, const Pnt& end);
Crv* AddPcvCrvTanArc(Crv* curve, const Pnt& end);
Crv* AddPcvCrvArcTan(Crv* curve, const Pnt& end, const Pnt& dir);
Crv* AddPcvCrvLin(Crv* curve, const Pnt& p);
Crv* AddPcvCrvTanLin(Crv* curve, const Pnt& p);
Crv* DelPcvCrvLast(Crv* curve);
Crv* ClsPcvCrv(Crv* curve);
