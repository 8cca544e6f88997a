#pragma once

#include <array>

struct Vec3 {
    double X = 0, Y = 0, Z = 0;
};

// A three-dimensional affine map: the linear part in the first three columns, the translation in
// the last. Blocks, inserts and entity planes are placed with these, and the drawing is the xy plane.
struct CadAffine {
    std::array<std::array<double, 4>, 3> M{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

    Vec3 Apply(const Vec3& p) const;
    Vec3 Linear(const Vec3& v) const;
    // This map after `inner`: p -> this(inner(p)).
    CadAffine operator*(const CadAffine& inner) const;

    static CadAffine Translation(const Vec3& t);
    static CadAffine Scaling(const Vec3& s);
    static CadAffine RotationZ(double radians);
    // The plane of an entity with this extrusion direction into world coordinates (the arbitrary
    // axis rule of the DXF format); a zero direction counts as +z.
    static CadAffine ObjectPlane(const Vec3& extrusion);
};
