#!/usr/bin/python3
"""What a DXF file should become in the drawing, as ezdxf reads it.

Prints one line: the counts of lines, arcs, circles, points and texts, then the extents
(min x, min y, max x, max y) of their geometry (line ends, arc and circle outlines, points and
text insertion points), all less the $EXTMIN base point as the import moves them.

Inserts and dimensions are exploded into their block's entities, polylines into lines and arcs,
solids into their four outline edges (the drawing has no filled solid); texts are TEXT, MTEXT and
the attributes of inserts. Lines shorter than 0.001 are left out, as the drawing refuses them.
Entities the import does not take (ellipses, splines, hatches, traces, shapes) are not counted.
"""
import math
import sys

import ezdxf

MIN_LINE = 0.001


class Tally:
    def __init__(self):
        self.counts = {"LINE": 0, "ARC": 0, "CIRCLE": 0, "POINT": 0, "TEXT": 0}
        self.box = [math.inf, math.inf, -math.inf, -math.inf]

    def point(self, x, y):
        b = self.box
        b[0], b[1], b[2], b[3] = min(b[0], x), min(b[1], y), max(b[2], x), max(b[3], y)

    def line(self, a, b):
        if math.dist((a.x, a.y), (b.x, b.y)) < MIN_LINE:
            return
        self.counts["LINE"] += 1
        self.point(a.x, a.y)
        self.point(b.x, b.y)

    def arc(self, c, r, start, end):
        self.counts["ARC"] += 1
        start, end = math.radians(start), math.radians(end)
        while end < start:
            end += 2 * math.pi
        angles = [start, end]
        k = math.ceil(start / (math.pi / 2))
        while k * math.pi / 2 < end:
            angles.append(k * math.pi / 2)
            k += 1
        for a in angles:
            self.point(c.x + r * math.cos(a), c.y + r * math.sin(a))


def visit(entity, tally):
    kind = entity.dxftype()
    if kind == "LINE":
        tally.line(entity.dxf.start, entity.dxf.end)
    elif kind == "POINT":
        tally.counts["POINT"] += 1
        tally.point(entity.dxf.location.x, entity.dxf.location.y)
    elif kind == "CIRCLE":
        c, r = entity.dxf.center, entity.dxf.radius
        tally.counts["CIRCLE"] += 1
        tally.point(c.x - r, c.y - r)
        tally.point(c.x + r, c.y + r)
    elif kind == "ARC":
        tally.arc(entity.dxf.center, entity.dxf.radius, entity.dxf.start_angle, entity.dxf.end_angle)
    elif kind in ("TEXT", "MTEXT", "ATTRIB"):
        tally.counts["TEXT"] += 1
        tally.point(entity.dxf.insert.x, entity.dxf.insert.y)
    elif kind == "SOLID":
        v = [entity.dxf.vtx0, entity.dxf.vtx1, entity.dxf.vtx3, entity.dxf.vtx2]
        for i in range(4):
            tally.line(v[i], v[(i + 1) % 4])
    elif kind == "INSERT":
        for attrib in entity.attribs:
            visit(attrib, tally)
        for child in entity.virtual_entities():
            visit(child, tally)
    elif kind in ("DIMENSION", "LWPOLYLINE", "POLYLINE"):
        for child in entity.virtual_entities():
            visit(child, tally)


def base_component(v):
    return 0.0 if abs(v) < 0.00005 or abs(v) > 1e9 else v


def main(path):
    doc = ezdxf.readfile(path)
    tally = Tally()
    for entity in doc.modelspace():
        visit(entity, tally)
    ext = doc.header.get("$EXTMIN", (0, 0, 0))
    bx, by = base_component(ext[0]), base_component(ext[1])
    c = tally.counts
    b = tally.box
    print(c["LINE"], c["ARC"], c["CIRCLE"], c["POINT"], c["TEXT"],
          repr(b[0] - bx), repr(b[1] - by), repr(b[2] - bx), repr(b[3] - by))


if __name__ == "__main__":
    main(sys.argv[1])
