"""The marks of the stroke font that neither KanjiVG nor the Hershey fonts hold, drawn from simple strokes.

Coordinates are in the cell, 0..95 x 0..100 with y up; marks are centred on (47, 51). `draw(ch)` gives the
strokes of a character that the sources hold (None otherwise), for the marks built from letters, digits,
kana and kanji.
"""
import math
import unicodedata

CX, CY = 47, 51


def arc(cx, cy, r, start=0, sweep=360, n=32, ry=None):
    """Points on a circle (or an ellipse with ry) from start through sweep degrees."""
    ry = r if ry is None else ry
    steps = max(2, round(n * abs(sweep) / 360))
    return [(cx + r * math.cos(math.radians(start + sweep * i / steps)),
             cy + ry * math.sin(math.radians(start + sweep * i / steps))) for i in range(steps + 1)]


def dot(x, y):
    return arc(x, y, 3, n=8)


def hatch(outline, step=3.5):
    """Horizontal strokes that fill a closed outline (even-odd), for the black marks."""
    ys = [y for _, y in outline]
    strokes = []
    y = min(ys) + step / 2
    while y < max(ys):
        xs = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                    for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1])
                    if (y0 <= y < y1) or (y1 <= y < y0))
        strokes += [[(xs[i], y), (xs[i + 1], y)] for i in range(0, len(xs) - 1, 2)]
        y += step
    return strokes


def closed(points):
    return list(points) + [points[0]]


def filled(points):
    return [closed(points)] + hatch(points)


def mirror(strokes):
    return [[(2 * CX - x, y) for x, y in s] for s in strokes]


def turn(strokes, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [[(CX + (x - CX) * c - (y - CY) * s, CY + (x - CX) * s + (y - CY) * c) for x, y in st]
            for st in strokes]


def place(strokes, box, source=(0, 0, 95, 100)):
    """Strokes drawn in the source part of a cell, moved and scaled into box; both are (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    u0, v0, u1, v1 = source
    return [[(x0 + (x - u0) * (x1 - x0) / (u1 - u0), y0 + (y - v0) * (y1 - y0) / (v1 - v0)) for x, y in s]
            for s in strokes]


# A Latin glyph's ink takes about the middle 70 of the cell's 95 units: its part of the cell in a text.
LATIN_PART = (8, 0, 78, 100)


def text(draw, chars, box):
    """Characters side by side in box, Latin letters and digits in narrower cells than kana and kanji."""
    sources = [LATIN_PART if ch.isascii() else (0, 0, 95, 100) for ch in chars]
    widths = [u1 - u0 for u0, _, u1, _ in sources]
    x0, y0, x1, y1 = box
    unit = (x1 - x0) / sum(widths)
    strokes, x = [], x0
    for ch, source, w in zip(chars, sources, widths):
        strokes += place(draw(ch) or [], (x, y0, x + unit * w, y1), source)
        x += unit * w
    return strokes


def rows(draw, lines, box):
    """Lines of characters stacked in box, the first on top."""
    x0, y0, x1, y1 = box
    h = (y1 - y0) / len(lines)
    return [s for i, line in enumerate(lines) for s in text(draw, line, (x0, y1 - (i + 1) * h, x1, y1 - i * h))]


def arrow_right():
    return [[(8, 51), (86, 51)], [(66, 66), (86, 51), (66, 36)]]


def double_arrow_right():
    return [[(8, 62), (74, 62)], [(8, 40), (74, 40)], [(62, 78), (88, 51), (62, 24)]]


def star(filled_in):
    points = [(CX + (38 if i % 2 == 0 else 15) * math.sin(math.radians(36 * i)),
               CY - 3 + (38 if i % 2 == 0 else 15) * math.cos(math.radians(36 * i))) for i in range(10)]
    return filled(points) if filled_in else [closed(points)]


def subset(bar):
    """⊂, with the bar of ⊆ under it when bar."""
    top, bottom = (88, 34) if bar else (84, 18)
    mid, r = (top + bottom) / 2, (top - bottom) / 2
    strokes = [[(82, top)] + arc(50, mid, r, 90, 180) + [(82, bottom)]]
    return strokes + ([[(14, 16), (82, 16)]] if bar else [])


def element():
    return [[(80, 84)] + arc(48, 51, 33, 90, 180) + [(80, 18)], [(15, 51), (80, 51)]]


def union():
    return [[(16, 88)] + arc(47, 46, 31, 180, 180) + [(78, 88)]]


def chevron(tip_x, reach, top=88, bottom=14):
    return [(tip_x + reach, top), (tip_x, (top + bottom) / 2), (tip_x + reach, bottom)]


def less_equal():
    return [chevron(16, 62, 90, 40), [(16, 28), (78, 28)], [(16, 14), (78, 14)]]


def integral(x=47):
    return [[(x + 26, 88), (x + 19, 94), (x + 11, 90), (x + 7, 76), (x - 6, 24), (x - 10, 11), (x - 18, 8),
             (x - 25, 14)]]


def lemniscate(a=36, gap=0.0):
    """∞; with a gap (radians) its right-hand loop stays open, which draws ∝."""
    t0, t1 = -math.pi / 2 + gap, 3 * math.pi / 2 - gap
    points = []
    for i in range(49):
        t = t0 + (t1 - t0) * i / 48
        d = 1 + math.sin(t) ** 2
        points.append((CX - a * math.cos(t) / d * (1 if gap == 0 else -1), CY + a * math.sin(t) * math.cos(t) / d))
    return [points]


def wave(y, sign=1, amplitude=10):
    return [[(10 + 75 * i / 24, y + sign * amplitude * math.sin(2 * math.pi * i / 24)) for i in range(25)]]


def three_dots(up):
    top, bottom = (72, 26) if up else (26, 72)
    return [dot(CX, top), dot(CX - 24, bottom), dot(CX + 24, bottom)]


def circled(draw, chars):
    width = 34 if len(chars) == 1 and chars.isascii() else 52
    return [arc(CX, CY, 44, 90, 360, 40)] + text(draw, chars, (CX - width / 2, CY - 26, CX + width / 2, CY + 26))


def shapes(draw):
    """Each mark and a function that draws it."""
    circle = [arc(CX, CY, 38)]
    square = [(14, 18), (80, 18), (80, 84), (14, 84)]
    triangle = [(10, 16), (84, 16), (47, 88)]
    diamond = [(47, 92), (86, 51), (47, 10), (8, 51)]
    geta = [(12, 58), (82, 58), (82, 72), (12, 72)]
    lenticular = [(74, 94), (46, 94), (38, 80), (38, 22), (46, 8), (74, 8), (58, 24), (58, 78)]
    corner = [(72, 94), (42, 94), (42, 26)]
    white_corner = [(78, 94), (36, 94), (36, 20), (48, 20), (48, 82), (78, 82)]
    shell = [(64, 94), (48, 84), (48, 18), (64, 8)]
    return {
        "´": lambda: [[(56, 94), (40, 76)]],
        "¨": lambda: [dot(33, 88), dot(61, 88)],
        "￣": lambda: [[(8, 94), (86, 94)]],
        "〃": lambda: [[(36, 92), (28, 72)], [(56, 92), (48, 72)]],
        "〇": lambda: circle,
        "∥": lambda: [[(38, 92), (38, 10)], [(56, 92), (56, 10)]],
        "…": lambda: [dot(17, 18), dot(47, 18), dot(77, 18)],
        "‥": lambda: [dot(30, 18), dot(64, 18)],
        "〔": lambda: [shell],
        "〕": lambda: mirror([shell]),
        "〈": lambda: [chevron(34, 28, 94, 8)],
        "〉": lambda: mirror([chevron(34, 28, 94, 8)]),
        "《": lambda: [chevron(26, 28, 94, 8), chevron(44, 28, 94, 8)],
        "》": lambda: mirror([chevron(26, 28, 94, 8), chevron(44, 28, 94, 8)]),
        "「": lambda: [corner],
        "」": lambda: turn([corner], 180),
        "『": lambda: [closed(white_corner)],
        "』": lambda: turn([closed(white_corner)], 180),
        "【": lambda: filled(lenticular),
        "】": lambda: mirror(filled(lenticular)),
        "±": lambda: [[(47, 88), (47, 36)], [(14, 62), (80, 62)], [(14, 18), (80, 18)]],
        "≠": lambda: [[(14, 64), (80, 64)], [(14, 38), (80, 38)], [(64, 90), (30, 12)]],
        "≦": less_equal,
        "≧": lambda: mirror(less_equal()),
        "∞": lemniscate,
        "∝": lambda: lemniscate(gap=0.55),
        "∴": lambda: three_dots(True),
        "∵": lambda: three_dots(False),
        "♂": lambda: [arc(38, 38, 24), [(55, 55), (84, 84)], [(62, 84), (84, 84), (84, 62)]],
        "♀": lambda: [arc(47, 64, 24), [(47, 40), (47, 8)], [(28, 22), (66, 22)]],
        "°": lambda: [arc(24, 84, 9, n=16)],
        "′": lambda: [[(50, 94), (38, 70)]],
        "″": lambda: [[(40, 94), (28, 70)], [(62, 94), (50, 70)]],
        "℃": lambda: [arc(18, 84, 8, n=16)] + place(draw("C"), (22, 0, 100, 100)),
        "￥": lambda: draw("Y") + [[(24, 46), (62, 46)], [(24, 32), (62, 32)]],
        "￠": lambda: draw("c") + [[(43, 86), (43, 6)]],
        "￡": lambda: [[(72, 80), (62, 90), (50, 90), (40, 80), (38, 60), (40, 30), (30, 18), (20, 16),
                       (80, 16)], [(20, 52), (64, 52)]],
        "§": lambda: place(draw("S"), (12, 36, 82, 100)) + place(draw("S"), (12, 0, 82, 64)),
        "☆": lambda: star(False),
        "★": lambda: star(True),
        "○": lambda: circle,
        "●": lambda: filled(arc(CX, CY, 38)[:-1]),
        "◎": lambda: circle + [arc(CX, CY, 22)],
        "◯": lambda: [arc(CX, CY, 46, n=40)],
        "◇": lambda: [closed(diamond)],
        "◆": lambda: filled(diamond),
        "□": lambda: [closed(square)],
        "■": lambda: filled(square),
        "△": lambda: [closed(triangle)],
        "▲": lambda: filled(triangle),
        "▽": lambda: turn([closed(triangle)], 180),
        "▼": lambda: turn(filled(triangle), 180),
        "※": lambda: [[(18, 80), (76, 22)], [(18, 22), (76, 80)], dot(47, 84), dot(47, 18), dot(14, 51),
                      dot(80, 51)],
        "〒": lambda: [[(14, 86), (80, 86)], [(14, 64), (80, 64)], [(47, 64), (47, 10)]],
        "→": arrow_right,
        "←": lambda: turn(arrow_right(), 180),
        "↑": lambda: turn(arrow_right(), 90),
        "↓": lambda: turn(arrow_right(), -90),
        "〓": lambda: filled(geta) + filled([(x, y - 30) for x, y in geta]),
        "∈": element,
        "∋": lambda: mirror(element()),
        "⊂": lambda: subset(False),
        "⊃": lambda: mirror(subset(False)),
        "⊆": lambda: subset(True),
        "⊇": lambda: mirror(subset(True)),
        "∪": union,
        "∩": lambda: turn(union(), 180),
        "∧": lambda: [[(14, 14), (47, 88), (80, 14)]],
        "∨": lambda: [[(14, 88), (47, 14), (80, 88)]],
        "￢": lambda: [[(12, 62), (80, 62), (80, 38)]],
        "⇒": double_arrow_right,
        "⇔": lambda: [[(20, 62), (74, 62)], [(20, 40), (74, 40)], [(62, 78), (88, 51), (62, 24)],
                      [(32, 78), (6, 51), (32, 24)]],
        "∀": lambda: [[(12, 90), (47, 12), (82, 90)], [(26, 60), (68, 60)]],
        "∃": lambda: [[(14, 88), (78, 88), (78, 14), (14, 14)], [(24, 51), (78, 51)]],
        "∠": lambda: [[(80, 86), (12, 16), (84, 16)]],
        "⊥": lambda: [[(47, 88), (47, 16)], [(10, 16), (84, 16)]],
        "⌒": lambda: [arc(CX, 26, 42, 25, 130)],
        "∂": lambda: [arc(42, 34, 22, 0, 360, 28), [(64, 34), (64, 60), (56, 80), (42, 90), (26, 84)]],
        "∇": lambda: turn([closed([(14, 16), (80, 16), (47, 88)])], 180),
        "≡": lambda: [[(14, 76), (80, 76)], [(14, 51), (80, 51)], [(14, 26), (80, 26)]],
        "≒": lambda: [[(14, 62), (80, 62)], [(14, 40), (80, 40)], dot(20, 82), dot(74, 20)],
        "≪": lambda: [chevron(8, 40, 86, 16), chevron(40, 40, 86, 16)],
        "≫": lambda: mirror([chevron(8, 40, 86, 16), chevron(40, 40, 86, 16)]),
        "√": lambda: [[(8, 50), (22, 58), (38, 10), (58, 92), (90, 92)]],
        "∽": lambda: wave(CY, -1),
        "∫": integral,
        "∬": lambda: integral(34) + integral(62),
        "∮": lambda: integral() + [arc(CX, CY, 12, n=16)],
        "∑": lambda: [[(80, 88), (14, 88), (50, 51), (14, 14), (80, 14)]],
        "∟": lambda: [[(14, 88), (14, 14), (84, 14)]],
        "⊿": lambda: [closed([(10, 14), (84, 14), (84, 84)])],
        "\u212b": lambda: place(draw("A"), (0, 0, 95, 80)) + [arc(43, 90, 7, n=16)],  # Å, the angstrom sign
        "‰": lambda: place(draw("%"), (-6, 0, 72, 100)) + [arc(80, 24, 8, n=16)],
        "♯": lambda: [[(36, 92), (32, 10)], [(62, 92), (58, 10)], [(14, 58), (82, 70)],
                      [(14, 30), (82, 42)]],
        "♭": lambda: [[(30, 94), (30, 12)], [(30, 12), (56, 34), (64, 48), (58, 58), (44, 56), (30, 44)]],
        "♪": lambda: filled(arc(34, 24, 14, 0, 360, 16, 9)[:-1]) + [[(47, 24), (47, 92)],
                                                                     [(47, 92), (70, 72), (74, 52)]],
        "†": lambda: [[(47, 94), (47, 8)], [(20, 68), (74, 68)]],
        "‡": lambda: [[(47, 94), (47, 8)], [(20, 72), (74, 72)], [(20, 30), (74, 30)]],
        "¶": lambda: [[(54, 92), (54, 8)], [(72, 92), (72, 8)], [(80, 92), (40, 92), (26, 84), (22, 70),
                                                                 (28, 58), (40, 52), (54, 52)]],
        "〝": lambda: [[(26, 94), (38, 72)], [(44, 94), (56, 72)]],
        "〟": lambda: [[(42, 30), (54, 8)], [(60, 30), (72, 8)]],
        "№": lambda: text(draw, "N", (4, 16, 60, 94)) + text(draw, "o", (52, 16, 90, 76)) + [[(60, 20), (84, 20)]],
    }


def symbol_strokes(ch, draw):
    """The strokes of a mark in the cell, or None when it is not drawn here."""
    drawn = shapes(draw).get(ch)
    if drawn:
        return drawn()
    name = unicodedata.name(ch, "")
    folded = unicodedata.normalize("NFKC", ch)
    if name.startswith("CIRCLED"):
        return circled(draw, folded)
    if name.startswith("ROMAN NUMERAL"):
        return text(draw, folded, (4, 17, 90, 94))
    if name.startswith("SQUARE") and folded.isascii():
        return text(draw, folded, (2, 20, 93, 80))
    if name.startswith("SQUARE ERA NAME"):
        return text(draw, folded, (4, 14, 90, 88))
    if name.startswith("SQUARE"):
        # The katakana words of the unit signs: two lines, the longer first.
        half = (len(folded) + 1) // 2
        return rows(draw, [folded[:half], folded[half:]], (4, 4, 90, 96))
    if name.startswith("PARENTHESIZED"):
        return text(draw, folded, (0, 10, 95, 92))
    if folded.isascii() and len(folded) > 1:
        return text(draw, folded, (2, 20, 93, 80))
    return None
