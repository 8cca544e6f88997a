#!/usr/bin/python3
"""Where each entity of a DXF file lies in world coordinates, as ezdxf reads it, one line each, in
the order the DXF import makes its drawing entities:

    LINE x1 y1 x2 y2
    POINT x y
    CIRCLE cx cy r
    ARC cx cy r sx sy ex ey              the ends the counter-clockwise run starts and ends at
    ELLIPSE cx cy a b sx sy ex ey        an elliptical arc likewise, a and b its half-axes
    ELLIPSE cx cy a b ux uy              a whole ellipse, (ux, uy) its major axis
    TEXT x y                             the insertion point

all less the $EXTMIN base point as the import moves them. Object planes (extrusion directions) are
turned into world coordinates by ezdxf's own OCS, inserts placed by ezdxf's own matrices (a MINSERT
copy by copy), circles and arcs under uneven scales made ellipses by ezdxf. The entities are those the
import takes: in the model space lines, points, circles, arcs, ellipses, solids (their four outline
edges), polylines (lines and arcs), texts, multi-line texts and the attributes following an insert;
inserts and dimensions through their blocks, whose ellipses and dimensions the import does not read.
Lines shorter than 0.001 and blank texts are left out, as the drawing refuses them.
"""
import math
import sys

import ezdxf
from ezdxf import recover
from ezdxf.math import ConstructionEllipse, Matrix44, Vec3, bulge_to_arc

MIN_LINE = 0.001
IN_BLOCKS = {"LINE", "POINT", "CIRCLE", "ARC", "SOLID", "LWPOLYLINE", "POLYLINE", "TEXT", "ATTRIB", "MTEXT"}
TOP_LEVEL = IN_BLOCKS | {"ELLIPSE"}


class World:
    """The rows of the drawing entities, each point through the matrix `m` of the inserts around it."""

    def __init__(self, bx, by):
        self.bx, self.by = bx, by
        self.rows = []

    def at(self, p, m=None):
        p = m.transform(p) if m else Vec3(p)
        return [p.x - self.bx, p.y - self.by]

    def emit(self, kind, numbers):
        self.rows.append(" ".join([kind] + [repr(float(v)) for v in numbers]))

    def line(self, a, b, m):
        a, b = m.transform(a), m.transform(b)
        if math.dist((a.x, a.y), (b.x, b.y)) >= MIN_LINE:
            self.emit("LINE", self.at(a) + self.at(b))

    def conic(self, e, m, whole, may_be_round):
        """An ellipse through the matrix as the drawing takes it: a circle or an arc where it is round
        and came of one."""
        e.transform(m)
        c, major, minor = e.center, e.major_axis, e.minor_axis
        a, b = math.hypot(major.x, major.y), math.hypot(minor.x, minor.y)
        start, end = e.start_point, e.end_point
        if e.extrusion.z < 0:  # seen from below: the run turns round
            start, end = end, start
        ends = self.at(start) + self.at(end)
        if may_be_round and abs(a - b) <= a * 1e-9:
            self.emit("CIRCLE" if whole else "ARC", self.at(c) + [a] + ([] if whole else ends))
        else:
            self.emit("ELLIPSE", self.at(c) + [a, b] + ([major.x, major.y] if whole else ends))

    def arc(self, centre, radius, extrusion, start, end, m, whole):
        if abs(radius) > 1e-12:
            self.conic(ConstructionEllipse.from_arc(centre, radius, extrusion, start, end), m, whole, True)

    def polyline(self, points, closed, ocs, m):
        """Segment by segment in the plane: (x, y, z, bulge) each, z in the plane's coordinates."""
        n = len(points)
        pairs = [(points[i - 1], points[i]) for i in range(1, n)]
        if closed and n > 1:
            pairs.append((points[-1], points[0]))
        for (x1, y1, z1, bulge), (x2, y2, _, _) in pairs:
            if bulge == 0 or (x1, y1) == (x2, y2):
                self.line(ocs.to_wcs(Vec3(x1, y1, z1)), ocs.to_wcs(Vec3(x2, y2, z1)), m)
                continue
            centre, start, end, radius = bulge_to_arc((x1, y1), (x2, y2), bulge)
            self.arc(Vec3(centre.x, centre.y, z1), radius, ocs.uz, math.degrees(start), math.degrees(end), m, False)


def visit(entity, m, world):
    """An entity of a kind the import takes, through the matrix."""
    kind, d = entity.dxftype(), entity.dxf
    if kind == "LINE":
        world.line(d.start, d.end, m)
    elif kind == "POINT":
        world.emit("POINT", world.at(d.location, m))
    elif kind in ("CIRCLE", "ARC"):
        if kind == "CIRCLE":
            world.arc(d.center, d.radius, d.extrusion, 0, 360, m, True)
        else:
            world.arc(d.center, d.radius, d.extrusion, d.start_angle, d.end_angle, m, False)
    elif kind == "ELLIPSE":
        sweep = (d.end_param - d.start_param) % (2 * math.pi)
        world.conic(entity.construction_tool(), m, sweep < 1e-9 or abs(sweep - 2 * math.pi) < 1e-9, False)
    elif kind == "SOLID":
        ocs = entity.ocs()
        v = [ocs.to_wcs(d.get(name)) for name in ("vtx0", "vtx1", "vtx3", "vtx2")]
        for i in range(4):
            world.line(v[i], v[(i + 1) % 4], m)
    elif kind == "LWPOLYLINE":
        points = [(x, y, d.elevation, b) for x, y, b in entity.get_points("xyb")]
        world.polyline(points, entity.closed, entity.ocs(), m)
    elif kind == "POLYLINE":
        if entity.is_2d_polyline:
            z = d.elevation.z
            points = [(v.dxf.location.x, v.dxf.location.y, z, v.dxf.bulge) for v in entity.vertices]
            world.polyline(points, entity.is_closed, entity.ocs(), m)
        elif entity.is_3d_polyline:
            points = [v.dxf.location for v in entity.vertices]
            for a, b in zip(points, points[1:] + (points[:1] if entity.is_closed else [])):
                world.line(a, b, m)
    elif kind in ("TEXT", "ATTRIB"):
        if d.text.strip():
            world.emit("TEXT", world.at(entity.ocs().to_wcs(d.insert), m))
    elif kind == "MTEXT":
        if entity.text.strip():
            world.emit("TEXT", world.at(d.insert, m))


def place(entity, m, world, kinds):
    """An entity of the kinds the import reads there, or an insert, through the matrix."""
    kind = entity.dxftype()
    if kind == "INSERT":
        expand(entity, m, world)
    elif kind in kinds:
        visit(entity, m, world)


def expand(insert, outer, world):
    """The insert's block, each copy of a MINSERT in turn, nested inserts within it likewise."""
    block = insert.block()
    if block is None:
        return
    for copy in insert.multi_insert() if insert.mcount > 1 else [insert]:
        m = copy.matrix44() * outer
        for entity in block:
            place(entity, m, world, IN_BLOCKS)


def top_level(entity, world):
    kind = entity.dxftype()
    one = Matrix44()
    if kind == "INSERT":
        expand(entity, one, world)
        for attrib in entity.attribs:
            visit(attrib, one, world)
    elif kind == "DIMENSION":
        block = entity.get_geometry_block()
        insert = entity.dxf.get("insert", None)
        m = Matrix44.translate(*entity.ocs().to_wcs(insert)) if insert else one
        for part in block or []:
            place(part, m, world, IN_BLOCKS)
    else:
        place(entity, one, world, TOP_LEVEL)


def base_component(v):
    return 0.0 if abs(v) < 0.00005 or abs(v) > 1e9 else v


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (ezdxf.DXFStructureError, KeyError):
        doc, _ = recover.readfile(path)
    ext = doc.header.get("$EXTMIN", (0, 0, 0))
    world = World(base_component(ext[0]), base_component(ext[1]))
    for entity in doc.modelspace():
        top_level(entity, world)
    print("\n".join(world.rows))


if __name__ == "__main__":
    main(sys.argv[1])
