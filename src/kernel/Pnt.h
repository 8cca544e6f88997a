#pragma once

#include <algorithm>
#include <cmath>

// The kernel's point, also used as a vector, and its axis-parallel bounding box. Functions that
// produce a point or a box write it through the caller's output pointer and return that pointer.

struct Pnt {
    double x = 0.0;
    double y = 0.0;
};

struct Box {
    double Xmin = 0.0;
    double Ymin = 0.0;
    double Xmax = 0.0;
    double Ymax = 0.0;
};

// A two-point record from KrnAlloc.
struct Seg2 {
    Pnt First;
    Pnt Second;
};
Seg2* CreSeg(const Pnt& first, const Pnt& second); // null when the allocation fails
void DelSeg(Seg2* seg);

Pnt* SetPnt(double x, double y, Pnt* out);
Pnt* CpyPnt(const Pnt& p, Pnt* out);
Pnt* ClrPnt(Pnt* out);
bool EqPnt(const Pnt& p, const Pnt& q); // equal within KrnZero in x and in y
bool IsZeroVec(const Pnt& v);
Pnt* AddVec(const Pnt& a, const Pnt& b, Pnt* out);
Pnt* SubVec(const Pnt& a, const Pnt& b, Pnt* out);
Pnt* NegVec(const Pnt& v, Pnt* out);
Pnt* MulVec(const Pnt& v, double s, Pnt* out);
Pnt* AddMulVec(const Pnt& p, const Pnt& v, double s, Pnt* out);
Pnt* AddMul2Vec(const Pnt& p, const Pnt& v, double s, const Pnt& w, double t, Pnt* out);
Pnt* LinVec(const Pnt& a, double s, const Pnt& b, double t, Pnt* out);
Pnt* LerpPnt(const Pnt& a, const Pnt& b, double t, Pnt* out);
Pnt* MidPnt(const Pnt& a, const Pnt& b, Pnt* out);
Pnt* RgtNrm(const Pnt& v, Pnt* out); // (v.y, -v.x)
Pnt* OffPntRgt(const Pnt& p, const Pnt& v, double s, Pnt* out);
double DotVec(const Pnt& a, const Pnt& b);
double CrsVec(const Pnt& a, const Pnt& b);
double LenVec(const Pnt& v);
double LenSqVec(const Pnt& v);
double LenL1Vec(const Pnt& v);
double DstPnt(const Pnt& p, const Pnt& q);
double DstSqPnt(const Pnt& p, const Pnt& q);
double DstL1Pnt(const Pnt& p, const Pnt& q);
int UnitVec(const Pnt& v, Pnt* out);       // 1 when written, 0 (out unwritten) for a too short vector
bool NrmL1Vec(const Pnt& v, Pnt* out);     // v divided by |v.x| + |v.y|
bool IsParVec(const Pnt& a, const Pnt& b); // parallel, anti-parallel or (nearly) zero
double SinVec(const Pnt& a, const Pnt& b);
double CosVec(const Pnt& a, const Pnt& b);
double AngVec(const Pnt& a, const Pnt& b); // counter-clockwise from a to b, in [0, 2 pi)
double DirAng(const Pnt& v);
bool InAngVec(const Pnt& a, const Pnt& b, const Pnt& c);
Pnt* RotVecCS(const Pnt& v, double cos, double sin, Pnt* out);
Pnt* RotVec(const Pnt& v, double angle, Pnt* out);
Pnt* RotPntCS(const Pnt& p, const Pnt& centre, double cos, double sin, Pnt* out);
Pnt* RotPnt(const Pnt& p, const Pnt& centre, double angle, Pnt* out);
Pnt* MirPnt(const Pnt& p, const Pnt& q, const Pnt& n, Pnt* out); // at the line through q, unit normal n
// The parameter of the foot of p on the line a -> b, and the foot when out is given; a and b differ.
double PrjPnt(const Pnt& a, const Pnt& b, const Pnt& p, Pnt* out);
int SidePnt(const Pnt& p, const Pnt& q, const Pnt& d); // 1 right of the line through q along d, -1 left
// u: the foot parameter of p on o -> a; v: its distance from that line over |a - o|, positive on the
// left. Returns the pointer to v.
double* LocPnt(const Pnt& o, const Pnt& a, const Pnt& p, double* u, double* v);

Box* BoxOfPnt(Box* out, const Pnt& p);
Box* BoxAddPnt(Box* box, const Pnt& p);
Box* BoxAddBox(Box* box, const Box& other);
Box* BoxOfPnts(const Pnt* points, int n, Box* out);
Box* BoxUni(const Box& a, const Box& b, Box* out);
Box* CpyBox(const Box& source, Box* target);
Box* BoxAtCen(Box* out, const Pnt* centre, double w, double h);
Pnt* BoxCen(const Box& box, Pnt* out);
Box* BoxGrow(Box* box, double d);
double BoxSize(const Box* box);
bool BoxOvlMrg(const Box& a, const Box& b, double m); // the boxes, each enlarged by m, meet
bool BoxOvl(const Box& a, const Box& b);
bool BoxOvlTol(const Box& a, const Box& b, double tol);
int PntInBox(const Box& box, const Pnt& p, double m);
// The distance from p to the box enlarged by m: 0 inside it. Inline: searches call it for every box.
inline double DstPntBox(const Pnt& p, const Box& box, double m) {
    const double dx = std::max({box.Xmin - m - p.x, p.x - box.Xmax - m, 0.0});
    const double dy = std::max({box.Ymin - m - p.y, p.y - box.Ymax - m, 0.0});
    return std::sqrt(dx * dx + dy * dy);
}
