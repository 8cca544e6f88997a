/*
 * Builds and chains the maps that carry block and entity coordinates into the drawing. The
 * factories start from the identity that a default CadAffine holds and overwrite just the cells
 * they need. Products apply the rightmost factor first, so a placement is written with its last
 * step on the left.
 */
#include "files/dxf/CadAffine.h"

#include <cmath>

namespace {

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// Divides by the length with no check, so the vector must not be zero.
Vec3 Unit(const Vec3& v) {
    const double n = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    return {v.X / n, v.Y / n, v.Z / n};
}

} // namespace

Vec3 CadAffine::Apply(const Vec3& p) const {
    Vec3 r = Linear(p);
    r.X += M[0][3];
    r.Y += M[1][3];
    r.Z += M[2][3];
    return r;
}

Vec3 CadAffine::Linear(const Vec3& v) const {
    return {M[0][0] * v.X + M[0][1] * v.Y + M[0][2] * v.Z, M[1][0] * v.X + M[1][1] * v.Y + M[1][2] * v.Z,
            M[2][0] * v.X + M[2][1] * v.Y + M[2][2] * v.Z};
}

CadAffine CadAffine::operator*(const CadAffine& inner) const {
    CadAffine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) {
            // Column 3 holds the translation: the outer offset is added to the inner offset sent
            // through the outer linear part.
            double sum = j == 3 ? M[i][3] : 0;
            for (int k = 0; k < 3; ++k) sum += M[i][k] * inner.M[k][j];
            r.M[i][j] = sum;
        }
    return r;
}

CadAffine CadAffine::Translation(const Vec3& t) {
    CadAffine r;
    r.M[0][3] = t.X;
    r.M[1][3] = t.Y;
    r.M[2][3] = t.Z;
    return r;
}

CadAffine CadAffine::Scaling(const Vec3& s) {
    CadAffine r;
    r.M[0][0] = s.X;
    r.M[1][1] = s.Y;
    r.M[2][2] = s.Z;
    return r;
}

CadAffine CadAffine::RotationZ(double radians) {
    CadAffine r;
    const double c = std::cos(radians), s = std::sin(radians);
    r.M[0][0] = c;
    r.M[0][1] = -s;
    r.M[1][0] = s;
    r.M[1][1] = c;
    return r;
}

CadAffine CadAffine::ObjectPlane(const Vec3& extrusion) {
    const double length =
        std::sqrt(extrusion.X * extrusion.X + extrusion.Y * extrusion.Y + extrusion.Z * extrusion.Z);
    // The negated comparison also catches a NaN length; the result is then the identity.
    if (!(length > 1e-12) || !std::isfinite(length)) return {};
    const Vec3 n = Unit(extrusion);
    constexpr double Limit = 1.0 / 64;
    // Near the z axis the cross product with z would almost vanish, so y takes its place.
    // Extrusion (0, 0, -1) gives the x axis (-1, 0, 0) and the y axis (0, 1, 0): x is mirrored.
    const Vec3 ax =
        Unit(std::abs(n.X) < Limit && std::abs(n.Y) < Limit ? Cross({0, 1, 0}, n) : Cross({0, 0, 1}, n));
    const Vec3 ay = Unit(Cross(n, ax));
    CadAffine r;
    const Vec3 columns[3] = {ax, ay, n};
    for (int k = 0; k < 3; ++k) {
        r.M[0][k] = columns[k].X;
        r.M[1][k] = columns[k].Y;
        r.M[2][k] = columns[k].Z;
    }
    return r;
}
