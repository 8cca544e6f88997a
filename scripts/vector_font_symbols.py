"""The marks of the stroke font that neither KanjiVG nor the Hershey fonts hold, drawn from simple strokes."""


def symbol_strokes(code, ch, hershey):
    return None
