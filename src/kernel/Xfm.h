#pragma once

struct Pnt;

// A plane affine transform: (x, y) maps to (A x + B y + C, D x + E y + F).
struct Xfm {
    double A = 1.0, B = 0.0, C = 0.0;
    double D = 0.0, E = 1.0, F = 0.0;
};

Xfm* CreXfm(); // a new identity from KrnAlloc; null when the allocation fails
Xfm* SetXfmId(Xfm* m);
void DelXfm(Xfm* m);
Xfm* CpyXfm(const Xfm& source, Xfm* target);
Pnt* XfmPnt(const Pnt& p, const Xfm& m, Pnt* out);
Pnt* XfmVec(const Pnt& v, const Xfm& m, Pnt* out);
Pnt* GetXfmMov(const Xfm& m, Pnt* out);
double GetXfmDet(const Xfm& m);
bool IsXfmOrient(const Xfm& m); // keeps the turning sense
bool IsXfmConf(const Xfm& m);   // maps circles to circles
// The two rows of N x M (M completed by the row 0 0 1); n and out hold two rows of three doubles each.
void MulXfmRows(const Xfm& m, const double* n, double* out);
Xfm* CatXfm(Xfm* m, const Xfm& n); // M := N x M (N applied after M); returns M
Xfm* PreCatXfm(Xfm* m, Xfm* n);    // N := N x M (M applied before N); returns M
Xfm* SetXfmMov(const Pnt& v, Xfm* out);
Xfm* SetXfmRot(const Pnt& centre, double angle, Xfm* out);
Xfm* SetXfmRotCS(const Pnt& centre, double cos, double sin, Xfm* out);
Xfm* SetXfmScl(const Pnt& centre, double sx, double sy, Xfm* out);
// The least-squares affine transform that maps p[i] onto q[(i + k) mod n]; false when the normal
// system is singular (when only the second row fails, A, B and C are already written).
bool FitXfm(const Pnt* p, const Pnt* q, int n, int k, Xfm* out);
