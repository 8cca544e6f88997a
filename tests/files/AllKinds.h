/*
 * Pairs a way to add one entity to a drawing with the texts and payload bytes that its file record
 * must contain. AllKindCases builds the table; running a case's add on a document gives the index
 * of the new entity, and ExpectedRecord joins the case and that entity into one record of head,
 * texts and payload. The payloads are written out as literal numbers rather than taken from the
 * entity, so a change of field order or width shows up as a mismatch.
 */
#pragma once

#include "FileTestSupport.h"

#include <functional>
#include <numbers>

namespace test_support {

// One entity of every kind, each with the payload bytes that the file must hold for it: texts and
// payload spelled out by the layout of the kind, with small whole numbers that are easy to read.
struct KindCase {
    const char* name;
    // Goes into the head that ExpectedRecord builds, so it has to be the kind that add gives the
    // entity.
    int kind;
    std::function<int(DrawDocument&)> add; // adds the entity, returns its index
    // At most three, because ExpectedRecord copies the sizes into an array of three. An empty
    // string keeps the place of an unused text before a used one; texts left off the end count as
    // length 0.
    std::vector<std::string> texts;        // first, second, third
    Bytes payload;
};

// Fills an entity field by field for the cases that set up a geometry struct themselves, and
// returns its index as the other cases' calls do. The geometry type is deduced, so one helper
// serves both LeaderTextDimGeom and MarkNoteGeom.
inline int AddRaw(DrawDocument& d, int kind, const auto& geometry, std::string_view text1) {
    const int i = d.NewEntity();
    tgDrawBase& e = d.Entities[i];
    e.Kind = static_cast<uint8_t>(kind);
    e.Color = 3;
    e.LineWidth = 1;
    e.Page = static_cast<int16_t>(d.CurPage);
    e.Layer = static_cast<int16_t>(d.CurLayer);
    e.Text1 = d.AddText(text1);
    // An index of -1 stands for no text, in step with the cases that list only a first text.
    e.Text2 = e.Text3 = -1;
    e.SetGeometry(geometry);
    return i;
}

// Appends the values in the order given; the result can be extended by chained calls, as the cases
// with trailing bytes do.
inline Bytes Doubles(std::initializer_list<double> values) {
    Bytes b;
    for (double v : values) b.F64(v);
    return b;
}

inline std::vector<KindCase> AllKindCases() {
    constexpr double turn = 2 * std::numbers::pi;
    std::vector<KindCase> cases;
    cases.push_back(
        {"point", ekPoint, [](DrawDocument& d) { return d.AddPoint(1, 1, 2, false); }, {}, Doubles({1, 2})});
    cases.push_back({"line",
                     ekLine,
                     [](DrawDocument& d) { return d.AddLine(4, 2, 3, 1, 2, 3, 4, false); },
                     {},
                     Doubles({1, 2, 3, 4})});
    // The call passes no angles, yet the payload has five values like the arc's: after 1, 2, 3
    // comes a full turn from 0 to 2π.
    cases.push_back({"circle",
                     ekCircle,
                     [](DrawDocument& d) { return d.AddCircle(5, 1, 2, 1, 2, 3, false); },
                     {},
                     Doubles({1, 2, 3, 0, turn})});
    cases.push_back({"arc",
                     ekArc,
                     [](DrawDocument& d) { return d.AddArc(6, 3, 1, 1, 2, 3, 0.5, 2, false); },
                     {},
                     Doubles({1, 2, 3, 0.5, 2})});
    cases.push_back({"symbol",
                     ekSymbol,
                     [](DrawDocument& d) { return d.AddSymbol(1, 2, 0.5, 2, "bolt.LVS", false); },
                     {"bolt.LVS"},
                     Doubles({1, 2, 0.5, 2})});
    cases.push_back({"ellipse",
                     ekEllipse,
                     [](DrawDocument& d) { return d.AddEllipse(2, 4, 1, 1, 2, 0.5, 4, 3, 0.25, 1.5, false); },
                     {},
                     Doubles({1, 2, 0.5, 4, 3, 0.25, 1.5})});
    // The length varies with the points: a count of 3 and the bytes 01 00 00 00 stand before the
    // six coordinates.
    cases.push_back({"curve",
                     ekCurve,
                     [](DrawDocument& d) {
                         const tgPoint points[] = {{1, 2}, {3, 4}, {5, 6}};
                         return d.AddCurve(3, 0, 1, points, true, false);
                     },
                     {},
                     Bytes().I32(0).I32(3).Hex("01 000000").Add(Doubles({1, 2, 3, 4, 5, 6}))});
    // Two lines of four coordinates give a count of 2 and eight doubles, with no flag bytes
    // between them as the curve has.
    cases.push_back({"hatching",
                     ekHatch,
                     [](DrawDocument& d) {
                         return d.AddHatch(9, 0, 1, {{1, 2, 3, 4}, {5, 6, 7, 8}}, false);
                     },
                     {},
                     Bytes().I32(0).I32(2).Add(Doubles({1, 2, 3, 4, 5, 6, 7, 8}))});
    // The small fields follow the doubles as single bytes: -15 becomes f1 in two's complement (256
    // - 15 = 241), then 1, 2, true, false, true become 01 02 01 00 01. Two zero bytes fill the
    // tail up to eight. The empty second text still takes a place in the list, so that "+0.1"
    // counts as the third.
    cases.push_back({"linear dimension",
                     ekLinearDim,
                     [](DrawDocument& d) {
                         return d.AddLinearDim(3, 2, {1, 2}, {3, 4}, {5, 6}, 0.5, -15, 1, 2, true, false,
                                               true, "10", "", "+0.1", false);
                     },
                     {"10", "", "+0.1"},
                     Doubles({1, 2, 3, 4, 5, 6, 0.5}).Hex("f1 01 02 01 00 01 0000")});
    // The text is given as raw bytes outside ASCII, and its last byte, 5c, is also the code of a
    // backslash. All four bytes must reach the file unchanged.
    cases.push_back(
        {"diameter dimension",
         ekDiameterDim,
         [](DrawDocument& d) {
             return d.AddDiameterDim(3, 1, {1, 2}, {3, 4}, 5, 1, 2, true, "\x83\x93\x83\x5c", "", "", false);
         },
         {"\x83\x93\x83\x5c"},
         Doubles({1, 2, 3, 4, 5}).Hex("01 02 01 0000000000")});
    cases.push_back({"leader dimension",
                     ekLeaderDim,
                     [](DrawDocument& d) {
                         return d.AddLeaderDim(3, 1, {1, 2}, {3, 4}, 5, 3, 0, false, "R5", "", "", false);
                     },
                     {"R5"},
                     Doubles({1, 2, 3, 4, 5}).Hex("03 00 00 0000000000")});
    cases.push_back(
        {"radius dimension",
         ekRadiusDim,
         [](DrawDocument& d) {
             return d.AddRadiusDim(3, 1, {1, 2}, {3, 4}, 5, 0.5, 2, true, false, "R5", "", "", false);
         },
         {"R5"},
         Doubles({1, 2, 3, 4, 5, 0.5}).Hex("02 01 00 0000000000")});
    cases.push_back({"chamfer dimension",
                     ekChamferDim,
                     [](DrawDocument& d) {
                         return d.AddChamferDim(3, 1, {1, 2}, {3, 4}, {5, 6}, 4, true, "C1", "", "", false);
                     },
                     {"C1"},
                     Doubles({1, 2, 3, 4, 5, 6}).Hex("04 01 000000000000")});
    // Eight doubles, then 1, 2, false, true, false as 01 02 00 01 00 and three zero bytes.
    cases.push_back({"angle dimension",
                     ekAngleDim,
                     [](DrawDocument& d) {
                         return d.AddAngleDim(3, 1, {1, 2}, {3, 4}, 0.5, 1.5, 2, 3, 1, 2, false, true, false,
                                              "45", "", "", false);
                     },
                     {"45"},
                     Doubles({1, 2, 3, 4, 0.5, 1.5, 2, 3}).Hex("01 02 00 01 00 000000")});
    // Only the second and third texts are in use, so the list starts with an empty string and the
    // lengths come out as 0, 2, 2.
    cases.push_back({"coordinate dimension",
                     ekCoordDim,
                     [](DrawDocument& d) {
                         return d.AddCoordDim(3, 1, {1, 2}, {3, 4}, 1, true, "X3", "Y4", false);
                     },
                     {"", "X3", "Y4"},
                     Doubles({1, 2, 3, 4}).Hex("01 01 000000000000")});
    cases.push_back({"leader text dimension",
                     ekLeaderTextDim,
                     [](DrawDocument& d) {
                         LeaderTextDimGeom g;
                         g.TextX = 1, g.TextY = 2, g.LeaderX = 3, g.LeaderY = 4, g.KneeX = 5, g.KneeY = 6;
                         g.Italic = 1;
                         return AddRaw(d, ekLeaderTextDim, g, "A");
                     },
                     {"A"},
                     Doubles({1, 2, 3, 4, 5, 6}).Hex("01 00000000000000")});
    cases.push_back(
        {"note",
         ekNote,
         [](DrawDocument& d) { return d.AddNote(12, 1, 2, 0.5, 2.5, "Note", "IPAGothic", true, false); },
         {"Note", "IPAGothic"},
         Doubles({1, 2, 0.5, 2.5}).Hex("01 00000000000000")});
    cases.push_back({"leader note",
                     ekLeaderNote,
                     [](DrawDocument& d) {
                         return d.AddLeaderNote(12, 2, {1, 2}, {3, 4}, "L", 2, true, false);
                     },
                     {"L"},
                     Doubles({1, 2, 3, 4}).Hex("02 01 000000000000")});
    // The three arrow kinds share one payload size, eight doubles and an eight-byte tail. Knees
    // that a kind lacks are written as zeros: four here, two for one knee, none for two knees.
    cases.push_back({"arrow",
                     ekArrow,
                     [](DrawDocument& d) {
                         return d.AddArrow(12, 1, {1, 2}, {3, 4}, 1, false);
                     },
                     {},
                     Doubles({1, 2, 3, 4, 0, 0, 0, 0}).Hex("01 00000000000000")});
    cases.push_back({"arrow with one knee",
                     ekArrow2,
                     [](DrawDocument& d) {
                         return d.AddArrow2(12, 1, {1, 2}, {3, 4}, {5, 6}, 2, false);
                     },
                     {},
                     Doubles({1, 2, 3, 4, 5, 6, 0, 0}).Hex("02 00000000000000")});
    cases.push_back({"arrow with two knees",
                     ekArrow3,
                     [](DrawDocument& d) {
                         return d.AddArrow3(12, 1, {1, 2}, {3, 4}, {5, 6}, {7, 8}, 3, false);
                     },
                     {},
                     Doubles({1, 2, 3, 4, 5, 6, 7, 8}).Hex("03 00000000000000")});
    cases.push_back({"balloon",
                     ekBalloon,
                     [](DrawDocument& d) {
                         return d.AddBalloon(12, 1, {1, 2}, {3, 4}, 5, "7", 1, true, false);
                     },
                     {"7"},
                     Doubles({1, 2, 3, 4, 5}).Hex("01 01 000000000000")});
    // SubType 2 and Arrow 1 become the bytes 02 01; the rest of the tail is zero.
    cases.push_back({"mark note",
                     ekMarkNote,
                     [](DrawDocument& d) {
                         MarkNoteGeom g;
                         g.TextX = 1, g.TextY = 2, g.TipX = 3, g.TipY = 4, g.KneeX = 5, g.KneeY = 6;
                         g.SubType = 2, g.Arrow = 1;
                         return AddRaw(d, ekMarkNote, g, "M");
                     },
                     {"M"},
                     Doubles({1, 2, 3, 4, 5, 6}).Hex("02 01 00 0000000000")});
    return cases;
}

// The whole record the file holds for the entity: head, texts with their NULs, payload.
inline Bytes ExpectedRecord(const KindCase& c, const tgDrawBase& e, int headSize = 24) {
    int lengths[3] = {0, 0, 0};
    for (size_t i = 0; i < c.texts.size(); ++i) lengths[i] = static_cast<int>(c.texts[i].size());
    Bytes b;
    // The kind and the text lengths come from the case, while page, layer, line type, width and
    // colour are read from the entity, so cases need not repeat them. The lengths leave out the
    // closing NUL.
    b.Head(c.kind, e.Page, e.Layer, e.LineType, e.LineWidth, lengths[0], lengths[1], lengths[2], e.Color,
           headSize);
    // An empty text adds no bytes, not even a NUL. For "10", "" and "+0.1" the lengths are 2, 0, 4
    // and the text part takes 3 + 0 + 5 = 8 bytes.
    for (const std::string& text : c.texts)
        if (!text.empty()) b.Text(text).U8(0);
    return b.Add(c.payload);
}

} // namespace test_support
