#!/usr/bin/python3
"""What the CAD import should make of a DXF file, as ezdxf reads it.

Prints one line: the counts of points, lines, circles, arcs, ellipses and texts of the model space
with inserts and dimensions exploded into their blocks' entities (to any depth), polylines into
lines and arcs, solids, traces and 3D faces into their outline edges (three where the last two
corners coincide), and texts being TEXT, MTEXT, attributes and attribute definitions outside blocks.
An ellipse that is round counts as a circle or an arc. Lines shorter than 0.001 are left out, as the
drawing refuses them. Meshes, splines and hatches are not counted.
"""
import math
import sys

import ezdxf

MIN_LINE = 0.001
KINDS = ("POINT", "LINE", "CIRCLE", "ARC", "ELLIPSE", "TEXT")


def line(counts, a, b):
    if math.dist((a.x, a.y), (b.x, b.y)) >= MIN_LINE:
        counts["LINE"] += 1


def visit(entity, counts, top):
    kind = entity.dxftype()
    if kind == "LINE":
        line(counts, entity.dxf.start, entity.dxf.end)
    elif kind in ("POINT", "CIRCLE", "ARC"):
        counts[kind] += 1
    elif kind == "ELLIPSE":
        if abs(entity.dxf.ratio - 1) > 1e-9:
            counts["ELLIPSE"] += 1
        else:
            full = abs(abs(entity.dxf.end_param - entity.dxf.start_param) - 2 * math.pi) < 1e-9
            counts["CIRCLE" if full else "ARC"] += 1
    elif kind in ("TEXT", "MTEXT", "ATTRIB") or (kind == "ATTDEF" and top):
        counts["TEXT"] += 1
    elif kind in ("SOLID", "TRACE", "3DFACE"):
        v = [entity.dxf.vtx0, entity.dxf.vtx1, entity.dxf.vtx2, entity.dxf.get("vtx3", entity.dxf.vtx2)]
        ocs = entity.ocs() if kind != "3DFACE" else None
        if ocs:
            v = [ocs.to_wcs(p) for p in v]
        edges = [(0, 1), (1, 3)] + ([(3, 2), (2, 0)] if v[2] != v[3] else [(3, 0)])
        for i, j in edges:
            line(counts, v[i], v[j])
    elif kind == "INSERT":
        for attrib in entity.attribs:
            visit(attrib, counts, False)
        for child in entity.virtual_entities():
            visit(child, counts, False)
    elif kind == "DIMENSION":
        for child in entity.virtual_entities():
            visit(child, counts, False)
    elif kind == "LWPOLYLINE" or (kind == "POLYLINE" and not (entity.is_poly_face_mesh or entity.is_polygon_mesh)):
        for child in entity.virtual_entities():
            visit(child, counts, False)


def main(path):
    doc = ezdxf.readfile(path)
    counts = dict.fromkeys(KINDS, 0)
    for entity in doc.modelspace():
        visit(entity, counts, True)
    print(" ".join(str(counts[k]) for k in KINDS))


if __name__ == "__main__":
    main(sys.argv[1])
