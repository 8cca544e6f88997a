#pragma once

#include "kernel/Crv.h"

#include <cstdio>

struct BlgSeg;

// Queries of one curve through the dispatch by type, over the curve's range.

// The arc queries; false, and nothing written, for a curve that is not an arc. Every output may be
// null. The start angle belongs to the point at T0, the sweep is the unsigned angle of the whole
// range and the direction the turning sense of the record (0 for a collapsed arc).
bool GetArcCrvPrm(const Crv* curve, Pnt* centre, double* radius, double* startAng, double* sweep, int* dir);
bool GetArcCrvCen(const Crv* curve, Pnt* out);
bool GetArcCrvRad(const Crv* curve, double* out);
bool GetArcCrvDir(const Crv* curve, int* out);
bool GetArcCrvAng0(const Crv* curve, double* out);
bool GetArcCrvSwp(const Crv* curve, double* out);
bool GetArcCrvAngAt(const Crv* curve, const CrvPrm& pos, double* out);
bool GetArcCrvPrmAt(const Crv* curve, double angle, CrvPrm* out);

double GetCrvLen(const Crv* curve);
bool GetCrvCurv(const Crv* curve, const CrvPrm& pos, double* out);
// The foot of the point on the curve inside its range; the position's J follows the curve's type.
bool PrjPntCrv(const Crv* curve, const Pnt& p, CrvPrm* pos, Pnt* foot);
// As PrjPntCrv, but a line takes the foot on its whole carrier.
bool PrjPntCrvFree(const Crv* curve, const Pnt& p, CrvPrm* pos, Pnt* foot);
bool NearPntCrv(const Crv* curve, const Pnt& p, double dist, CrvPrm* pos, double* outDist);
int GetCrvExtPnts(const Crv* curve, int axis, Lst* list);
// The greatest (sign 1) or least (sign -1) coordinate along the axis over the curve's range.
bool GetCrvExtVal(const Crv* curve, int axis, int sign, double* out);
bool GetCrvBlgSeg(const Crv* curve, Pnt* start, Pnt* end, double* bulge);
// n points evenly spaced in parameter from start (T0 when null) to end (T1 when null), with the first
// derivative at both ends.
bool SmpCrv(const Crv* curve, const CrvPrm* start, const double* end, int n, Pnt* points, Pnt* startDer,
            Pnt* endDer);

// Polyline curves.
int GetPcvCrvCnt(const Crv* curve);
bool GetPcvCrvSeg(const Crv* curve, int i, BlgSeg* out);
bool GetPcvCrvSegEnds(const Crv* curve, int i, Pnt* start, Pnt* end, double* bulge);

// Debug dumps (to standard output when file is null).
void DmpCrv(const Crv* curve, std::FILE* file);
void DmpArcCrv(const Crv* curve, std::FILE* file);
