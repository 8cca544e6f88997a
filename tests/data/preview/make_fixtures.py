#!/usr/bin/env python3
"""Writes the preview panel's fixtures beside this script: one small file of every format the panel
previews, each field spelled out here. Run it again only to change a fixture, and update the
expectations in tests/files/drawing/CADPanelPreviewTest.cpp with it."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


def d(*values):
    return struct.pack('<%dd' % len(values), *values)


def f32(*values):
    return struct.pack('<%df' % len(values), *values)


def field(text, width):
    return text.encode('ascii').ljust(width, b'\0')


# Own, QX7 and QX8 drawings -------------------------------------------------------------------------

def head(kind, page=0, layer=0, line_type=0, width=1, lens=(0, 0, 0), color=0, size=24):
    out = struct.pack('<hhh', kind, page, layer)
    if size == 24:
        out += b'\0\0'
    out += struct.pack('<hhhhh', line_type, width, *lens)
    if size == 24:
        out += b'\0\0'
    return out + struct.pack('<i', color)


def page(name, frame, frame_x, frame_y, draw_scale, dim_scale, size):
    out = head(1000, size=size) + field(name, 256) + field(frame, 256)
    out += struct.pack('<hh', 3, 0) + b'\0' * 4 + d(frame_x, frame_y, draw_scale, dim_scale)
    out += head(1001, size=size) + field('L0', 264)
    return out + head(9999, size=size)


def drawing(magic, pages, records, size):
    out = field(magic, 10) + b'\0' * 1248
    for p in pages:
        out += page(*p, size=size)
    out += head(9999, size=size)
    for r in records:
        out += r
    return out


def text_record(kind, text, payload, size=24, **kw):
    body = text.encode('ascii') + b'\0'
    return head(kind, lens=(len(text), 0, 0), size=size, **kw) + body + payload


def options(*b):
    return bytes(b) + b'\0' * (8 - len(b))


# drawing.lv1: two pages; the first has the title frame frame.lvw at (10, 20), drawing scale 2,
# dimension scale 2. Page 0 holds a line, a circle, a closed curve of 3 points, a hatching of two
# segments, a linear dimension (arrows 6 and 11), an angle dimension, a note of size 3.5, a radius
# dimension shown as a leader (option word 4-7 set) and a symbol; page 1 holds one line.
lv1_records = [
    head(1, line_type=1, width=2, color=2) + d(0, 0, 100, 50),
    head(2, color=4) + d(50, 25, 10, 0, 2 * math.pi),
    head(6) + struct.pack('<iiB3x', 0, 3, 1) + d(0, 0, 20, 40, 40, 0),
    head(7) + struct.pack('<ii', 0, 2) + d(0, -10, 100, -10) + d(0, -20, 100, -20),
    text_record(16, '100', d(50, 70, 0, 50, 100, 50, math.pi / 2) + options(0, 6, 11)),
    text_record(22, '45', d(10, 10, 0, 0, 0, math.pi / 4, 0, 0) + options(6, 6)),
    text_record(32, 'AB', d(0, 60, 0, 3.5) + options()),
    text_record(19, 'R5', d(80, 80, 50, 25, 10, 0) + options(6, 1, 0, 0, 1)),
    text_record(4, 'bolt.lvs', d(0, 0, 0, 1)),
    head(1, page=1) + d(0, 0, 500, 500),
]
write('drawing.lv1', drawing('LORVEX V1', [('P1', 'frame.lvw', 10, 20, 2, 2), ('P2', '', 0, 0, 1, 1)],
                             lv1_records, 24))


def shape(kind, color=0, line_type=0, texts=(b'', b''), p=(0, 0, 0, 0, 0)):
    rec = struct.pack('<BBBBhhB7x', kind, color, line_type, 1, len(texts[0]), len(texts[1]), 0) + d(*p)
    for t in texts:
        if t:
            rec += t + b'\0'
    return rec


# frame.lvw: a line (0, 0)-(100, 0) and a text "T" of height 5 with the font name "F", at paper scale.
write('frame.lvw', field('LORVEX WK1', 11) + shape(1, p=(0, 0, 100, 0, 0)) +
      shape(32, texts=(b'T', b'F'), p=(0, 10, 0, 5, 0)))

# drawing.qx7 (20-byte heads): frame frame7.wk4 at (0, 0) drawing scale 1; a point, an arc and a line.
qx7_records = [
    head(0, color=3, size=20) + d(5, 5),
    head(3, size=20) + d(0, 0, 10, 0, math.pi / 2),
    head(1, size=20) + d(-10, -10, 20, 0),
]
write('drawing.qx7', drawing('ZVDRAW V7', [('P1', 'frame7.wk4', 0, 0, 1, 1)], qx7_records, 20))


def old48(kind, color=0, line_type=0, text=b'', p=(0, 0, 0, 0, 0)):
    rec = struct.pack('<BBBBh2x', kind, color, line_type, 0, len(text)) + d(*p)
    return rec + (text + b'\0' if kind == 32 and text else b'')


# frame7.wk4 ("ZVTITLE V7"): a line (0, 0)-(30, 0), a text record of length 0 (shows nothing) and a
# circle of radius 5 at (30, 30).
write('frame7.wk4', field('ZVTITLE V7', 11) + old48(1, p=(0, 0, 30, 0, 0)) + old48(32, p=(0, 0, 0, 5, 0)) +
      old48(2, p=(30, 30, 5, 0, 0)))

# drawing.qx8: frame frame8.wk8 ("ZVTITLE V8") at (100, 0) drawing scale 1, dimension scale 1; a
# foreign kind-25 record (skipped), a leader note and an arrow.
qx8_records = [
    head(25) + b'\0' * 56,
    text_record(33, 'N', d(0, 0, 10, 10) + options(9)),
    head(34) + d(0, 0, -10, 0, 0, 0, 0, 0) + options(6),
]
write('drawing.qx8', drawing('ZVDRAW V8', [('P1', 'frame8.wk8', 100, 0, 1, 1)], qx8_records, 24))
write('frame8.wk8', field('ZVTITLE V8', 11) + shape(1, p=(0, 0, 0, 40, 0)))

# QX4 --------------------------------------------------------------------------------------------------


def qx4_head(kind, page=0, line_code=0, color_code=0, count=0, form=0, width_code=0):
    bits = kind | page << 8 | line_code << 16 | color_code << 19 | count << 24 | form << 30 | width_code << 31
    return struct.pack('<I', bits)


def qx4_text(text):
    return bytes([len(text)]) + text.encode('ascii')


# drawing.qx4: the page-0 record (frame frame4.wk4 at (0, 0), drawing scale 1, dimension scale 2, page
# name "Main"); a line (0, 0)-(40, 30) with line code 1, colour code 3 and width bit; a kind-7 record
# with count 2; a linear dimension with cos 0, sin -1 and text "5"; a text "A" of height 3; a line on
# page 1; a kind-8 record, which ends the reading; a line that is never read.
qx4 = b'\0' * 1154
qx4 += qx4_head(255) + struct.pack('<BB2x', 3, 0) + d(0, 0, 1, 2) + struct.pack('<ii', 0, 0)
qx4 += qx4_text('frame4.wk4') + qx4_text('Main')
qx4 += qx4_head(1, line_code=1, color_code=3, width_code=1) + d(0, 0, 40, 30)
qx4 += qx4_head(7, count=2) + f32(0, 0, 0, 0) + f32(0, 5, 0, 0) + f32(10, 10, 0, 0) + f32(0, 5, 0, 0)
qx4 += qx4_head(16) + f32(20, -5, 0, 0, 40, 0, 0, -1) + b'\0' * 8 + struct.pack('<iii', 0, -1, -1)
qx4 += qx4_text('5')
qx4 += qx4_head(32) + f32(0, 20, 0, 3) + struct.pack('<i', 0) + qx4_text('A')
qx4 += qx4_head(1, page=1) + d(0, 0, 900, 900)
qx4 += qx4_head(8)
qx4 += qx4_head(1) + d(0, 0, -900, -900)
write('drawing.qx4', qx4)

# frame4.wk4 ("ZVTITLE V4"): a line (0, 0)-(0, 50) with line code 1, a text whose marker is -1, a text
# "Q" at (5, 5) of height 4, a circle of radius 2 at (50, 50).
frame4 = field('ZVTITLE V4', 11)
frame4 += struct.pack('<I', 1 | 1 << 16) + d(0, 0, 0, 50)
frame4 += struct.pack('<I', 32) + f32(0, 0, 0, 4) + struct.pack('<i', -1)
frame4 += struct.pack('<I', 32) + f32(5, 5, 0, 4) + struct.pack('<i', 0) + qx4_text('Q')
frame4 += struct.pack('<I', 2) + d(50, 50, 2, 0, 0)
write('frame4.wk4', frame4)

# Symbols ----------------------------------------------------------------------------------------------

# sym.lvs: a line of colour 0 from (-5, 0) to (5, 0), an arc of radius 3 from 0 to pi, a text "S".
write('sym.lvs', field('LORVEX SYM1', 12) + shape(1, p=(-5, 0, 5, 0, 0)) +
      shape(3, color=2, p=(0, 0, 3, 0, math.pi)) + shape(32, texts=(b'S', b''), p=(0, -4, 0, 2, 0)))

# sym.zs7 ("ZVSYMBOL V7"): a line of colour 3, line type 9 (shown solid), from (0, 0) to (8, 6); a text
# "Z" of height 1 at (0, 8).
write('sym.zs7', field('ZVSYMBOL V7', 12) + old48(1, color=3, line_type=9, p=(0, 0, 8, 6, 0)) +
      old48(32, text=b'Z', p=(0, 8, 0, 1, 0)))


def v1(word, p):
    return struct.pack('<H', word) + d(*p)


# sym1.zvs ("ZVSYMBOL V1"): word 0x0021, a line of line type 1, from (0, 0) to (4, 0); word 0x0012, a
# circle of line type 2 and radius 1 at (0, 0).
write('sym1.zvs', field('ZVSYMBOL V1', 12) + v1(0x0021, (0, 0, 4, 0, 0)) + v1(0x0012, (0, 0, 1, 0, 0)))


def v2(kind, line_type, p):
    return struct.pack('<BB2x', kind, line_type) + d(*p)


# sym2.zvs ("ZVSYMBOL V2"): an arc of radius 2 at (0, 0) from 0 to pi / 2, and a line (0, 0)-(0, -6).
write('sym2.zvs', field('ZVSYMBOL V2', 12) + v2(3, 4, (0, 0, 2, 0, math.pi / 2)) + v2(1, 0, (0, 0, 0, -6, 0)))
