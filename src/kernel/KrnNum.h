#pragma once

struct CrvPrm;

// Small numeric routines shared by the kernel.

// Row i of the n x n table (row-major) gets the binomial coefficients C(i, 0..i); entries right of the
// diagonal are not written.
void BinTbl(int n, double* table);
double* CpyDbls(const double* source, int n, double* target);
int SwpDbls(double* a, double* b, int n);
double MaxAbs(const double* values, int n); // 1.0 for a null array
void OrdPair(double a, double b, double* min, double* max);
int SetPrmSeg(CrvPrm* prm); // J := T truncated towards zero; returns it

// The direction angle of (x, y) in [0, 2 pi); a result of atan2 within the resolution below 0 is kept.
double AngOfVec(double y, double x);
// Solves M x = b (M row-major) by Cramer's rule; false, x unwritten, when the matrix is singular.
bool Slv33(const double* m, const double* b, double* x);

// Roots, ascending, with their multiplicities (cleared first). The result is the number of roots
// written (0..2), or -1 when every t is a root.
int LinRoot(double a, double b, double* root, int* mult);
int QuadRoots(double a, double b, double c, double* roots, int* mults);
int BernRoots(double b0, double b1, double b2, double* roots, int* mults);
// The simple roots as they are, where BernRoots may take a root to an end or two close ones to a double
// one within a parameter tolerance: for a caller whose curve is long enough for that tolerance to move
// the point by more than the kernel zero. 0 when the roots are not real and apart.
int BernRootsAsIs(double b0, double b1, double b2, double* roots, int* mults);
// The root t of the Bernstein quadratic made exact by Newton's steps, where they keep it in 0..1; t as
// it is where the slope there is too flat to step by.
double PolishBernRoot(double b0, double b1, double b2, double t);

// The bulge arc: sweep 4 atan(b), parameter t in 0..1 of the rational quadratic form.
double BlgSweep(double b);
double BlgHalf(double b);
double BlgPrmAng(double t, double b);
double BlgAngPrm(double angle, double b);
double BlgSubBlg(double b, double t0, double t1);
