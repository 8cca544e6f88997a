/*
 * Creates the drawing's entities, one function for each kind, and shares the steps that are the
 * same for all kinds. An adder refuses input it will not keep, takes a stamped slot with checked
 * colour, line type and width, stores its texts, copies a filled geometry layout into the record
 * and ends in Shown, which paints on request. The order matters: refusals come before the slot is
 * taken, and painting comes after texts and geometry are in place. The slot is addressed by index
 * throughout, because storing a text or another entity can move the tables. Nothing here writes to
 * the undo journal, so a command has to record the returned index itself.
 */
#include "document/DrawDocument.h"

#include "core/ConfigSettings.h"
#include "document/Geometry.h"
#include "platform/Codec.h"

#include <algorithm>
#include <numbers>

namespace {

// Attribute values come from commands and from imported files; a value outside its table would
// index past the pens, so it falls back.
uint8_t ColorOr(int color, int fallback) {
    // The fallback is clamped as well, so the result is a palette index whatever the current
    // attributes or settings hold: ColorOr(7, 20) gives 7, ColorOr(-1, 3) gives 3 and ColorOr(16,
    // 20) gives 15.
    return static_cast<uint8_t>((color >= 0 && color <= 15) ? color : std::clamp(fallback, 0, 15));
}
// Out-of-range values become 0 and are not clamped to the nearest: line type 7 turns solid, not 6.
uint8_t LineTypeOrSolid(int lineType) {
    return static_cast<uint8_t>((lineType >= 0 && lineType <= 6) ? lineType : 0);
}
// Zero is out of range here, so the width 0 of symbols and notes has to be passed to
// NewStampedEntity directly.
uint8_t WidthOrThin(int width) {
    return static_cast<uint8_t>((width >= 1 && width <= 3) ? width : 1);
}

// A note of nothing but 1 to 5 blanks, or 1 to 5 ideographic blanks, would be invisible.
bool IsBlankNote(std::string_view text) {
    if (text.empty()) return true;
    // Tells whether text is 1 to 5 copies of unit and nothing else. The count is in units, not
    // bytes: ten bytes can be five ideographic blanks, while six ASCII blanks are one too many and
    // count as a visible note.
    const auto repeats = [&](std::string_view unit) {
        // The remainder test comes first, so the loop below compares whole units only; three bytes
        // can never be a run of the two-byte blank.
        if (text.size() % unit.size() != 0 || text.size() / unit.size() > 5) return false;
        for (size_t i = 0; i < text.size(); i += unit.size())
            if (text.substr(i, unit.size()) != unit) return false;
        return true;
    };
    // The two blanks are tested apart, so a text mixing both sorts matches neither and is kept.
    // The second unit is the ideographic blank in CP932, the encoding of the pool texts.
    return repeats(" ") || repeats("\x81\x40");
}

} // namespace

// Colour, line type and width are narrowed without a check, so callers pass them through the
// helpers above or give constants. Returns -1 with nothing stamped when no slot could be had; each
// adder passes that on.
int DrawDocument::NewStampedEntity(TEntityKind kind, int color, int lineType, int width) {
    const int index = NewEntity();
    if (index < 0) return -1;
    // The reference is taken only after NewEntity, which may have moved the table.
    tgDrawBase& e = Entities[index];
    e.Kind = kind;
    e.Page = static_cast<int16_t>(CurPage);
    e.Layer = static_cast<int16_t>(CurLayer);
    e.Color = static_cast<uint8_t>(color);
    e.LineType = static_cast<uint8_t>(lineType);
    e.LineWidth = static_cast<uint8_t>(width);
    // A fresh slot is all zero, and 0 is a valid pool index: without this line an entity with no
    // texts would refer to the first text of the pool.
    e.Text1 = e.Text2 = e.Text3 = -1;
    return index;
}

// Puts three texts into the pool and links them to the entity. An empty text, or one that could
// not be stored, leaves its link at -1 and the entity stays.
void DrawDocument::SetTexts(int index, std::string_view text1, std::string_view text2,
                            std::string_view text3) {
    // All three texts are added before the entity is referenced, since the tables may move in
    // AddText.
    const int t1 = AddText(text1);
    const int t2 = AddText(text2);
    const int t3 = AddText(text3);
    tgDrawBase& e = Entities[index];
    e.Text1 = t1;
    e.Text2 = t2;
    e.Text3 = t3;
}

// The last step of an adder: painting reads the finished record and stores InView. Without draw,
// InView keeps the 0 of the new slot until something else paints the entity.
int DrawDocument::Shown(int index, bool draw) {
    if (draw) PaintEntity(index, EntityPaint::Own);
    return index;
}

int DrawDocument::AddPoint(int color, double x, double y, bool draw) {
    // A point takes no line type or width from the caller; it is stamped solid and thin.
    const int i = NewStampedEntity(ekPoint, ColorOr(color, LineColor()), 0, 1);
    if (i < 0) return -1;
    Entities[i].SetGeometry(PointGeom{x, y});
    return Shown(i, draw);
}

bool DrawDocument::KeepsLine(double x1, double y1, double x2, double y2) {
    // The test is a negated "less than" on purpose: a NaN distance makes the comparison false and
    // the line is kept, whereas ">= 0.001" would refuse it. Ends 0.0005 apart are refused, ends
    // 0.002 apart kept.
    return !(Distance(x1, y1, x2, y2) < 0.001); // a line with an end that is no number is not refused here
}

bool DrawDocument::KeepsNote(std::string_view text) {
    return !IsBlankNote(text);
}

int DrawDocument::AddLine(int color, int lineType, int width, double x1, double y1, double x2, double y2,
                          bool draw) {
    // Tested before a slot is taken, because slots are never reused and a refused line would leave
    // an empty one behind.
    if (!KeepsLine(x1, y1, x2, y2)) return -1;
    const int i =
        NewStampedEntity(ekLine, ColorOr(color, LineColor()), LineTypeOrSolid(lineType), WidthOrThin(width));
    if (i < 0) return -1;
    Entities[i].SetGeometry(LineGeom{x1, y1, x2, y2});
    return Shown(i, draw);
}

int DrawDocument::AddCircle(int color, int lineType, int width, double cx, double cy, double r, bool draw) {
    const int i = NewStampedEntity(ekCircle, ColorOr(color, LineColor()), LineTypeOrSolid(lineType),
                                   WidthOrThin(width));
    if (i < 0) return -1;
    // A circle uses the layout of an arc with a full sweep, so code reading ArcGeom can treat both
    // kinds alike.
    Entities[i].SetGeometry(ArcGeom{cx, cy, r, 0.0, FullTurn});
    return Shown(i, draw);
}

int DrawDocument::AddArc(int color, int lineType, int width, double cx, double cy, double r, double start,
                         double end, bool draw) {
    const int i =
        NewStampedEntity(ekArc, ColorOr(color, LineColor()), LineTypeOrSolid(lineType), WidthOrThin(width));
    if (i < 0) return -1;
    // Works on the local copies of the angles, so it must run before the geometry is built from
    // them; the caller's values stay as they were.
    NormalizeArc(start, end);
    Entities[i].SetGeometry(ArcGeom{cx, cy, r, start, end});
    return Shown(i, draw);
}

int DrawDocument::AddSymbol(double x, double y, double angle, double scale, std::string_view fileName,
                            bool draw) {
    // A symbol has no colour, line type or width of its own; all three are stamped 0.
    const int i = NewStampedEntity(ekSymbol, 0, 0, 0);
    if (i < 0) return -1;
    SetTexts(i, fileName, {}, {});
    Entities[i].SetGeometry(SymbolGeom{x, y, angle, scale});
    return Shown(i, draw);
}

int DrawDocument::AddEllipse(int color, int lineType, int width, double cx, double cy, double rotation,
                             double axis1, double axis2, double start, double end, bool draw) {
    const int i = NewStampedEntity(ekEllipse, ColorOr(color, LineColor()), LineTypeOrSolid(lineType),
                                   WidthOrThin(width));
    if (i < 0) return -1;
    // Unlike in AddArc, the angles are stored exactly as given.
    Entities[i].SetGeometry(EllipseGeom{cx, cy, rotation, axis1, axis2, start, end});
    return Shown(i, draw);
}

int DrawDocument::AddCurve(int color, int lineType, int width, std::span<const tgPoint> points, bool closed,
                           bool draw) {
    // Guards the copy below, which would run past the fixed block: 100 points are kept, 101
    // refused. An empty span passes and gives a curve with Count 0.
    if (points.size() > CurveBlockPoints) return -1;
    const int i =
        NewStampedEntity(ekCurve, ColorOr(color, LineColor()), LineTypeOrSolid(lineType), WidthOrThin(width));
    if (i < 0) return -1;
    // The curve gets a block of its own, appended at the end, so its index is the new size minus
    // one. With 3 points, entries 0 to 2 are filled and the other 97 stay at 0, 0; Count tells
    // readers where to stop.
    tgP100& block = Curves.emplace_back();
    std::copy(points.begin(), points.end(), block.begin());
    CurveGeom g;
    g.Block = static_cast<int32_t>(Curves.size() - 1);
    g.Count = static_cast<int32_t>(points.size());
    g.Closed = closed ? 1 : 0;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddHatch(int color, int lineType, int width, const tgP2Array& segments, bool draw) {
    const int i =
        NewStampedEntity(ekHatch, ColorOr(color, LineColor()), LineTypeOrSolid(lineType), WidthOrThin(width));
    if (i < 0) return -1;
    // The list is copied into the drawing, so the caller keeps its own. The geometry repeats the
    // segment count, which must follow if the list is ever changed.
    Hatches.push_back(segments);
    Entities[i].SetGeometry(
        HatchGeom{static_cast<int32_t>(Hatches.size() - 1), static_cast<int32_t>(segments.size())});
    // Painting stores InView, so the reset below has to come after it; in the opposite order the
    // flag would be set again.
    Shown(i, draw);
    // A hatching is not offered for hover picking until the next full redraw.
    Entities[i].InView = 0;
    return i;
}

int DrawDocument::AddLinearDim(int color, int width, tgPoint text, tgPoint p1, tgPoint p2, double direction,
                               int8_t oblique, uint8_t arrow1, uint8_t arrow2, bool hideExt1, bool hideExt2,
                               bool italic, std::string_view text1, std::string_view text2,
                               std::string_view text3, bool draw) {
    const int i = NewStampedEntity(ekLinearDim, ColorOr(color, DimColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    SetTexts(i, text1, text2, text3);
    LinearDimGeom g;
    g.TextX = text.X, g.TextY = text.Y, g.X1 = p1.X, g.Y1 = p1.Y, g.X2 = p2.X, g.Y2 = p2.Y;
    // The two angles differ in unit: direction is in radians, oblique in whole degrees.
    g.Direction = direction;
    g.Oblique = oblique;
    g.Arrow1 = arrow1, g.Arrow2 = arrow2;
    g.HideExt1 = hideExt1, g.HideExt2 = hideExt2, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

// Diameter and leader dimensions share one layout and differ in the stamped kind alone, so a
// change here affects both.
int DrawDocument::AddDiameterLike(TEntityKind kind, int color, int width, tgPoint text, tgPoint centre,
                                  double r, uint8_t arrow1, uint8_t arrow2, bool italic,
                                  std::string_view text1, std::string_view text2, std::string_view text3,
                                  bool draw) {
    const int i = NewStampedEntity(kind, ColorOr(color, DimColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    SetTexts(i, text1, text2, text3);
    DiameterDimGeom g;
    g.TextX = text.X, g.TextY = text.Y, g.CX = centre.X, g.CY = centre.Y, g.R = r;
    g.Arrow1 = arrow1, g.Arrow2 = arrow2, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddDiameterDim(int color, int width, tgPoint text, tgPoint centre, double r, uint8_t arrow1,
                                 uint8_t arrow2, bool italic, std::string_view text1, std::string_view text2,
                                 std::string_view text3, bool draw) {
    return AddDiameterLike(ekDiameterDim, color, width, text, centre, r, arrow1, arrow2, italic, text1, text2,
                           text3, draw);
}

int DrawDocument::AddLeaderDim(int color, int width, tgPoint text, tgPoint centre, double r, uint8_t arrow1,
                               uint8_t arrow2, bool italic, std::string_view text1, std::string_view text2,
                               std::string_view text3, bool draw) {
    return AddDiameterLike(ekLeaderDim, color, width, text, centre, r, arrow1, arrow2, italic, text1, text2,
                           text3, draw);
}

int DrawDocument::AddRadiusDim(int color, int width, tgPoint text, tgPoint centre, double r,
                               double startOffset, uint8_t arrow, bool throughCentre, bool italic,
                               std::string_view text1, std::string_view text2, std::string_view text3,
                               bool draw) {
    const int i = NewStampedEntity(ekRadiusDim, ColorOr(color, DimColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    SetTexts(i, text1, text2, text3);
    RadiusDimGeom g;
    g.TextX = text.X, g.TextY = text.Y, g.CX = centre.X, g.CY = centre.Y, g.R = r,
    g.StartOffset = startOffset;
    // The flag becomes the number 1 or 0; Form 1 is the line through the centre.
    g.Arrow = arrow, g.Form = throughCentre, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddChamferDim(int color, int width, tgPoint text, tgPoint a, tgPoint b, uint8_t arrow,
                                bool italic, std::string_view text1, std::string_view text2,
                                std::string_view text3, bool draw) {
    const int i = NewStampedEntity(ekChamferDim, ColorOr(color, DimColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    SetTexts(i, text1, text2, text3);
    ChamferDimGeom g;
    g.TextX = text.X, g.TextY = text.Y, g.X1 = a.X, g.Y1 = a.Y, g.X2 = b.X, g.Y2 = b.Y;
    g.Arrow = arrow, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddAngleDim(int color, int width, tgPoint text, tgPoint centre, double start, double end,
                              double ext1, double ext2, uint8_t arrow1, uint8_t arrow2, bool hideExt1,
                              bool hideExt2, bool italic, std::string_view text1, std::string_view text2,
                              std::string_view text3, bool draw) {
    const int i = NewStampedEntity(ekAngleDim, ColorOr(color, DimColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    SetTexts(i, text1, text2, text3);
    AngleDimGeom g;
    g.TextX = text.X, g.TextY = text.Y, g.CX = centre.X, g.CY = centre.Y;
    g.Start = start, g.End = end, g.Ext1 = ext1, g.Ext2 = ext2;
    g.Arrow1 = arrow1, g.Arrow2 = arrow2, g.HideExt1 = hideExt1, g.HideExt2 = hideExt2, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddCoordDim(int color, int width, tgPoint text, tgPoint measured, uint8_t arrow,
                              bool italic, std::string_view lower, std::string_view upper, bool draw) {
    const int i = NewStampedEntity(ekCoordDim, ColorOr(color, DimColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    // The empty first text makes AddText return -1, which keeps Text1 unused while the two lines
    // go to their places.
    SetTexts(i, {}, lower, upper);
    CoordDimGeom g;
    g.TextX = text.X, g.TextY = text.Y, g.X = measured.X, g.Y = measured.Y;
    g.Arrow = arrow, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddNote(int color, double x, double y, double angle, double height, std::string_view text,
                          std::string_view fontName, bool italic, bool draw) {
    if (!KeepsNote(text)) return -1;
    const int i = NewStampedEntity(ekNote, ColorOr(color, TextColor()), 0, 0);
    if (i < 0) return -1;
    // A note without a font of its own is drawn with the settings font, so that font is not stored.
    const bool settingsFont = fontName == Codec::Utf8ToCp932(settings_.Font);
    // The settings font is converted to CP932 before the comparison, because fontName is in that
    // encoding. The match is byte for byte, so a name differing only in case is stored as a font
    // of its own. An empty fontName also ends as -1, the settings font.
    SetTexts(i, text, settingsFont ? std::string_view{} : fontName, {});
    NoteGeom g;
    g.X = x, g.Y = y, g.Angle = angle, g.Height = height, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddLeaderNote(int color, int width, tgPoint text, tgPoint tip, std::string_view note,
                                uint8_t arrow, bool italic, bool draw) {
    const int i = NewStampedEntity(ekLeaderNote, ColorOr(color, TextColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    // There is no blank test as in AddNote: a leader with an empty note is still created, with
    // Text1 at -1.
    SetTexts(i, note, {}, {});
    LeaderNoteGeom g;
    g.TextX = text.X, g.TextY = text.Y, g.TipX = tip.X, g.TipY = tip.Y;
    g.Arrow = arrow, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

// Stamps and stores an arrow whose geometry the caller has filled in; the texts stay at -1. The
// colour falls back to the text class, not the line class.
int DrawDocument::AddArrowKind(TEntityKind kind, int color, int width, const ArrowGeom& g, bool draw) {
    const int i = NewStampedEntity(kind, ColorOr(color, TextColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}

int DrawDocument::AddArrow(int color, int width, tgPoint tail, tgPoint tip, uint8_t arrow, bool draw) {
    // The knee fields stay 0, yet the whole layout is stored: the three arrow kinds have the same
    // payload size, and the kind tells how many knees count.
    ArrowGeom g;
    g.TailX = tail.X, g.TailY = tail.Y, g.TipX = tip.X, g.TipY = tip.Y, g.Arrow = arrow;
    return AddArrowKind(ekArrow, color, width, g, draw);
}

int DrawDocument::AddArrow2(int color, int width, tgPoint tail, tgPoint tip, tgPoint knee, uint8_t arrow,
                            bool draw) {
    ArrowGeom g;
    g.TailX = tail.X, g.TailY = tail.Y, g.TipX = tip.X, g.TipY = tip.Y;
    g.Knee1X = knee.X, g.Knee1Y = knee.Y, g.Arrow = arrow;
    return AddArrowKind(ekArrow2, color, width, g, draw);
}

int DrawDocument::AddArrow3(int color, int width, tgPoint tail, tgPoint tip, tgPoint knee1, tgPoint knee2,
                            uint8_t arrow, bool draw) {
    ArrowGeom g;
    g.TailX = tail.X, g.TailY = tail.Y, g.TipX = tip.X, g.TipY = tip.Y;
    // Knee1 is the one next to the tip, so the line runs tail, knee2, knee1, tip; swapping the two
    // arguments would cross the path.
    g.Knee1X = knee1.X, g.Knee1Y = knee1.Y, g.Knee2X = knee2.X, g.Knee2Y = knee2.Y, g.Arrow = arrow;
    return AddArrowKind(ekArrow3, color, width, g, draw);
}

int DrawDocument::AddBalloon(int color, int width, tgPoint centre, tgPoint tip, double r,
                             std::string_view text, uint8_t arrow, bool italic, bool draw) {
    const int i = NewStampedEntity(ekBalloon, ColorOr(color, TextColor()), 0, WidthOrThin(width));
    if (i < 0) return -1;
    // The balloon's text is Text1; an empty one leaves -1 and the balloon is still created.
    SetTexts(i, text, {}, {});
    BalloonGeom g;
    g.CX = centre.X, g.CY = centre.Y, g.TipX = tip.X, g.TipY = tip.Y, g.R = r;
    g.Arrow = arrow, g.Italic = italic;
    Entities[i].SetGeometry(g);
    return Shown(i, draw);
}
