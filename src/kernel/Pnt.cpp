/*
 * Does the kernel's plane arithmetic: vector sums, rotations, projections and side tests, and the
 * building and overlap testing of bounding boxes. The functions share no state. Point results go
 * out through SetPnt, which takes finished coordinates by value, so out may be the same object as
 * an input. Tests against zero use the absolute limits KrnZero and KrnRes, except that IsParVec
 * scales its limit by the lengths. A box around points starts from one of them and grows, which
 * relies on its minimum never exceeding its maximum.
 */
#include "kernel/Pnt.h"

#include "kernel/KrnMem.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"

#include <cmath>

Seg2* CreSeg(const Pnt& first, const Pnt& second) {
    auto* seg = static_cast<Seg2*>(KrnAlloc(sizeof(Seg2)));
    if (seg) *seg = {first, second};
    return seg;
}

void DelSeg(Seg2* seg) {
    KrnFree(seg);
}

Pnt* SetPnt(double x, double y, Pnt* out) {
    *out = {x, y};
    return out;
}
Pnt* CpyPnt(const Pnt& p, Pnt* out) {
    *out = p;
    return out;
}
Pnt* ClrPnt(Pnt* out) {
    return SetPnt(0.0, 0.0, out);
}

bool EqPnt(const Pnt& p, const Pnt& q) {
    return std::fabs(p.x - q.x) <= KrnZero && std::fabs(p.y - q.y) <= KrnZero;
}
bool IsZeroVec(const Pnt& v) {
    return std::fabs(v.x) <= KrnZero && std::fabs(v.y) <= KrnZero;
}

Pnt* AddVec(const Pnt& a, const Pnt& b, Pnt* out) {
    return SetPnt(a.x + b.x, a.y + b.y, out);
}
Pnt* SubVec(const Pnt& a, const Pnt& b, Pnt* out) {
    return SetPnt(a.x - b.x, a.y - b.y, out);
}
Pnt* NegVec(const Pnt& v, Pnt* out) {
    return SetPnt(-v.x, -v.y, out);
}
Pnt* MulVec(const Pnt& v, double s, Pnt* out) {
    return SetPnt(s * v.x, s * v.y, out);
}
Pnt* AddMulVec(const Pnt& p, const Pnt& v, double s, Pnt* out) {
    return SetPnt(p.x + s * v.x, p.y + s * v.y, out);
}
Pnt* AddMul2Vec(const Pnt& p, const Pnt& v, double s, const Pnt& w, double t, Pnt* out) {
    return SetPnt(p.x + s * v.x + t * w.x, p.y + s * v.y + t * w.y, out);
}
Pnt* LinVec(const Pnt& a, double s, const Pnt& b, double t, Pnt* out) {
    return SetPnt(s * a.x + t * b.x, s * a.y + t * b.y, out);
}
Pnt* LerpPnt(const Pnt& a, const Pnt& b, double t, Pnt* out) {
    return LinVec(a, 1.0 - t, b, t, out);
}
Pnt* MidPnt(const Pnt& a, const Pnt& b, Pnt* out) {
    return SetPnt((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, out);
}
Pnt* RgtNrm(const Pnt& v, Pnt* out) {
    return SetPnt(v.y, -v.x, out);
}
// The shift is s times the length of v, so s is a distance only for a unit v: from the origin, v
// (0, 1) and s 2 give (2, 0).
Pnt* OffPntRgt(const Pnt& p, const Pnt& v, double s, Pnt* out) {
    return SetPnt(p.x + s * v.y, p.y - s * v.x, out);
}

double DotVec(const Pnt& a, const Pnt& b) {
    return a.x * b.x + a.y * b.y;
}
double CrsVec(const Pnt& a, const Pnt& b) {
    return a.x * b.y - a.y * b.x;
}
double LenVec(const Pnt& v) {
    return std::hypot(v.x, v.y);
}
double LenSqVec(const Pnt& v) {
    return v.x * v.x + v.y * v.y;
}
double LenL1Vec(const Pnt& v) {
    return std::fabs(v.x) + std::fabs(v.y);
}
double DstPnt(const Pnt& p, const Pnt& q) {
    return std::hypot(p.x - q.x, p.y - q.y);
}
double DstSqPnt(const Pnt& p, const Pnt& q) {
    return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
}
double DstL1Pnt(const Pnt& p, const Pnt& q) {
    return std::fabs(p.x - q.x) + std::fabs(p.y - q.y);
}

int UnitVec(const Pnt& v, Pnt* out) {
    // Scaling by the sum of the absolute coordinates first keeps hypot away from overflow.
    const double s = std::fabs(v.x) + std::fabs(v.y);
    // The negated comparison refuses a NaN sum as well as a too short vector.
    if (!(s > KrnRes)) return 0;
    const Pnt u{v.x / s, v.y / s};
    const double len = std::hypot(u.x, u.y);
    SetPnt(u.x / len, u.y / len, out);
    return 1;
}

bool NrmL1Vec(const Pnt& v, Pnt* out) {
    const double s = std::fabs(v.x) + std::fabs(v.y);
    if (s <= KrnZero) return false;
    SetPnt(v.x / s, v.y / s, out);
    return true;
}

bool IsParVec(const Pnt& a, const Pnt& b) {
    // The limit grows with both vectors, so scaling one does not change the answer; a zero vector
    // compares 0 with 0 and counts as parallel.
    return std::fabs(a.x * b.y - a.y * b.x) <=
           (std::fabs(a.x) + std::fabs(a.y)) * KrnRes * (std::fabs(b.x) + std::fabs(b.y));
}

// Neither vector may be zero, since the product of the lengths is the divisor.
double SinVec(const Pnt& a, const Pnt& b) {
    return CrsVec(a, b) / (LenVec(a) * LenVec(b));
}
double CosVec(const Pnt& a, const Pnt& b) {
    return DotVec(a, b) / (LenVec(a) * LenVec(b));
}
double AngVec(const Pnt& a, const Pnt& b) {
    return AngOfVec(CrsVec(a, b), DotVec(a, b));
}

double DirAng(const Pnt& v) {
    Pnt u;
    if (!UnitVec(v, &u)) return 0.0;
    return AngOfVec(u.y, u.x);
}

bool InAngVec(const Pnt& a, const Pnt& b, const Pnt& c) {
    const double e = CrsVec(a, b);
    // c must lie strictly within the turn of less than half a circle from a to b: with a (1, 0)
    // and b (0, 1), c (1, 1) passes and c (-1, -1) fails.
    if (e > 0.0) return CrsVec(a, c) > 0.0 && CrsVec(c, b) > 0.0;
    if (e < 0.0) return CrsVec(a, c) < 0.0 && CrsVec(c, b) < 0.0;
    // Parallel or opposite a and b bound no such turn, and any c is accepted.
    return true;
}

Pnt* RotVecCS(const Pnt& v, double cos, double sin, Pnt* out) {
    return SetPnt(v.x * cos - v.y * sin, v.x * sin + v.y * cos, out);
}
Pnt* RotVec(const Pnt& v, double angle, Pnt* out) {
    return RotVecCS(v, std::cos(angle), std::sin(angle), out);
}
Pnt* RotPntCS(const Pnt& p, const Pnt& centre, double cos, double sin, Pnt* out) {
    Pnt r;
    RotVecCS({p.x - centre.x, p.y - centre.y}, cos, sin, &r);
    return SetPnt(centre.x + r.x, centre.y + r.y, out);
}
Pnt* RotPnt(const Pnt& p, const Pnt& centre, double angle, Pnt* out) {
    return RotPntCS(p, centre, std::cos(angle), std::sin(angle), out);
}

Pnt* MirPnt(const Pnt& p, const Pnt& q, const Pnt& n, Pnt* out) {
    // k is minus twice the signed distance from the line, which holds only for a unit n: p (3, 2),
    // q (0, 0) and n (0, 1) give k -4 and the image (3, -2).
    const double k = -2.0 * ((p.x - q.x) * n.x + (p.y - q.y) * n.y);
    return SetPnt(p.x + k * n.x, p.y + k * n.y, out);
}

double PrjPnt(const Pnt& a, const Pnt& b, const Pnt& p, Pnt* out) {
    const Pnt d{b.x - a.x, b.y - a.y};
    // t is not clamped to the segment: a (0, 0), b (4, 0) and p (6, 3) give 24 / 16 = 1.5 and the
    // foot (6, 0).
    const double t = (d.x * (p.x - a.x) + d.y * (p.y - a.y)) / LenSqVec(d);
    if (out) SetPnt(a.x + t * d.x, a.y + t * d.y, out);
    return t;
}

int SidePnt(const Pnt& p, const Pnt& q, const Pnt& d) {
    // h is the distance from the line times the length of d, so KrnZero acts as a distance only
    // when d is a unit vector.
    const double h = (p.x - q.x) * d.y - (p.y - q.y) * d.x;
    if (h > KrnZero) return 1;
    if (h < -KrnZero) return -1;
    return 0;
}

double* LocPnt(const Pnt& o, const Pnt& a, const Pnt& p, double* u, double* v) {
    const Pnt d{a.x - o.x, a.y - o.y};
    const Pnt e{p.x - o.x, p.y - o.y};
    const double c = DotVec(d, d);
    *u = DotVec(d, e) / c;
    *v = (d.x * e.y - d.y * e.x) / c;
    return v;
}

Box* BoxOfPnt(Box* out, const Pnt& p) {
    *out = {p.x, p.y, p.x, p.y};
    return out;
}

// The else branches need a box whose minimum does not exceed its maximum, as BoxOfPnt makes it;
// one point then cannot lie beyond both sides of an axis.
Box* BoxAddPnt(Box* box, const Pnt& p) {
    if (p.x < box->Xmin)
        box->Xmin = p.x;
    else if (p.x > box->Xmax)
        box->Xmax = p.x;
    if (p.y < box->Ymin)
        box->Ymin = p.y;
    else if (p.y > box->Ymax)
        box->Ymax = p.y;
    return box;
}

Box* BoxAddBox(Box* box, const Box& other) {
    if (other.Xmin < box->Xmin) box->Xmin = other.Xmin;
    if (other.Ymin < box->Ymin) box->Ymin = other.Ymin;
    if (other.Xmax > box->Xmax) box->Xmax = other.Xmax;
    if (other.Ymax > box->Ymax) box->Ymax = other.Ymax;
    return box;
}

Box* BoxOfPnts(const Pnt* points, int n, Box* out) {
    // The first point is read without a check, so n must be at least 1.
    BoxOfPnt(out, points[0]);
    for (int i = 1; i < n; ++i) BoxAddPnt(out, points[i]);
    return out;
}

// out may be a but not b, because b is read only after out has been overwritten.
Box* BoxUni(const Box& a, const Box& b, Box* out) {
    const Box u = a;
    *out = u;
    return BoxAddBox(out, b);
}

Box* CpyBox(const Box& source, Box* target) {
    *target = source;
    return target;
}

Box* BoxAtCen(Box* out, const Pnt* centre, double w, double h) {
    // A null centre stands for the origin, and a negative size counts as its absolute value, which
    // keeps the box's sides in order.
    const Pnt c = centre ? *centre : Pnt{};
    *out = {c.x - std::fabs(w) / 2.0, c.y - std::fabs(h) / 2.0, c.x + std::fabs(w) / 2.0,
            c.y + std::fabs(h) / 2.0};
    return out;
}

Pnt* BoxCen(const Box& box, Pnt* out) {
    return SetPnt((box.Xmin + box.Xmax) / 2.0, (box.Ymin + box.Ymax) / 2.0, out);
}

// A negative d shrinks the box and turns it inside out once it exceeds half a side.
Box* BoxGrow(Box* box, double d) {
    box->Xmin -= d;
    box->Ymin -= d;
    box->Xmax += d;
    box->Ymax += d;
    return box;
}

double BoxSize(const Box* box) {
    if (!box) return 0.0;
    return std::fabs(box->Xmin - box->Xmax) + std::fabs(box->Ymin - box->Ymax);
}

bool BoxOvlMrg(const Box& a, const Box& b, double m) {
    // The gap along each axis is compared with m once: the spans 0 to 1 and 1.5 to 2 meet at m 0.5
    // but not at 0.4. Touching counts as meeting.
    return !(b.Xmin - m > a.Xmax || a.Xmin - m > b.Xmax || b.Ymin - m > a.Ymax || a.Ymin - m > b.Ymax);
}
bool BoxOvl(const Box& a, const Box& b) {
    return BoxOvlMrg(a, b, KrnZero);
}
bool BoxOvlTol(const Box& a, const Box& b, double tol) {
    return BoxOvlMrg(a, b, tol + KrnZero);
}

int PntInBox(const Box& box, const Pnt& p, double m) {
    return box.Xmin - m <= p.x && p.x <= box.Xmax + m && box.Ymin - m <= p.y && p.y <= box.Ymax + m ? 1 : 0;
}
