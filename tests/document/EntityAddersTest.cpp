/*
 * Calls the document's Add methods one after another and checks the record each one leaves in
 * doc.Entities. A test copies the record by the returned index, then compares its Kind, its
 * attributes, its text indexes and the raw Geom bytes at fixed offsets, so these tests pin the
 * byte layout of each entity kind. Doubles take 8 bytes and come first, option bytes follow them,
 * and the rest of the area has to be zero. Texts, curve points and hatch segments live in pools of
 * the document, and the record holds only their index. The fixture's doc, settings and attributes
 * are shared by the calls within a test, so earlier adds shift later indexes.
 */
#include "DocumentFixture.h"

#include "document/Geometry.h"
#include "platform/Codec.h"

#include <numbers>

namespace {

using namespace test_support;

using Adders = DocumentTest;

constexpr double TwoPi = 2 * std::numbers::pi;

// Every byte of the geometry area from `from` to its end is 0.
void ExpectZeroFrom(const tgDrawBase& e, int from) {
    for (int i = from; i < tgDrawBase::GeomSize; ++i) EXPECT_EQ(e.Geom[i], 0) << "byte " << i;
}

// A refused add returns -1 and leaves the counts alone. The limit for a line lies between the two
// lengths tried here, 0.0009 and 0.002, and the accepted line gets index 0 because the refused one
// used up no index.
TEST_F(Adders, RefuseShortLinesAndBlankNotesWithoutTakingASlot) {
    EXPECT_EQ(doc.AddLine(0, 0, 1, 0, 0, 0.0009, 0, false), -1);
    EXPECT_EQ(doc.EntityCount, 0);
    EXPECT_EQ(doc.AddLine(0, 0, 1, 0, 0, 0.002, 0, false), 0);

    // Appends the two-byte CP932 blank n times, so ideographic(3) is six bytes long. It is refused
    // although six ASCII blanks are accepted, which shows that byte length alone does not decide.
    const auto ideographic = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "\x81\x40";
        return text;
    };
    struct Case {
        std::string text;
        bool refused;
    };
    // Refusal covers runs of one to five blanks of the same kind. A sixth blank, or a mix of the
    // two kinds, makes the note count as text.
    const Case cases[] = {
        {"", true},
        {" ", true},
        {"     ", true},
        {ideographic(1), true},
        {ideographic(3), true},
        {ideographic(5), true},
        {"a", false},
        {"      ", false},                                // six blanks are not one of the blank patterns
        {std::string(" ").append(ideographic(1)), false}, // not " " + ...: a false -Wrestrict at -O3
        {ideographic(6), false},
    };
    for (const Case& c : cases) {
        // Both counts are read again on each pass because the accepted cases add entities and
        // texts to the same document.
        const int before = doc.EntityCount, texts = doc.TextCount;
        const int index = doc.AddNote(12, 0, 0, 0, 3.5, c.text, "", false, false);
        EXPECT_EQ(index == -1, c.refused) << '"' << c.text << '"';
        EXPECT_EQ(doc.EntityCount, before + (c.refused ? 0 : 1));
        // A refused note must not leave its text behind in the pool, where no entity would refer
        // to it.
        if (c.refused) {
            EXPECT_EQ(doc.TextCount, texts);
        }
    }
}

TEST_F(Adders, StampTheCurrentPageLayerAndAttributes) {
    doc.AddLayer("");
    // The current layer has to be set by hand, since AddLayer appends a layer without making it
    // current. Without this line the entity would be stamped with layer 0.
    doc.CurLayer = 1;
    const int i = doc.AddLine(4, 2, 3, 0, 0, 10, 0, false);
    const tgDrawBase e = doc.Entities[i];
    EXPECT_EQ(e.Kind, ekLine);
    EXPECT_EQ(e.Page, 0);
    EXPECT_EQ(e.Layer, 1);
    EXPECT_EQ(e.Color, 4);
    EXPECT_EQ(e.LineType, 2);
    EXPECT_EQ(e.LineWidth, 3);
    EXPECT_EQ(e.Text1, -1);
    EXPECT_EQ(e.Text2, -1);
    EXPECT_EQ(e.Text3, -1);
    // One sum covers seven flag fields, so a failure tells that some flag is set but not which
    // one.
    EXPECT_EQ(e.Trap + e.Deleted + e.InView + e.Mark + e.EndMark1 + e.EndMark2 + e.Reserved, 0);
    EXPECT_EQ(GeomDouble(e, 16), 10);
    // A line fills four doubles, X1, Y1, X2 and Y2 at offsets 0, 8, 16 and 24, so the unused area
    // starts at 32.
    ExpectZeroFrom(e, 32);
}

TEST_F(Adders, AttributesOutsideTheirTablesFallBack) {
    // With no current colour chosen, a bad colour falls back to the colour of the entity's class:
    // 0 for the line, 12 for the arrow and 3 for the dimension. These are the values LineColor,
    // TextColor and DimColor return by default. A bad line type becomes 0 and a bad width becomes
    // 1.
    attributes.CurColor = -1;
    const tgDrawBase line = doc.Entities[doc.AddLine(16, 7, 4, 0, 0, 1, 0, false)];
    EXPECT_EQ(line.Color, 0); // the automatic line colour
    EXPECT_EQ(line.LineType, 0);
    EXPECT_EQ(line.LineWidth, 1);
    EXPECT_EQ(doc.Entities[doc.AddCircle(-2, -1, 0, 0, 0, 1, false)].LineWidth, 1);
    EXPECT_EQ(doc.Entities[doc.AddArrow(255, 2, {0, 0}, {1, 1}, 1, false)].Color, 12);
    EXPECT_EQ(
        doc.Entities[doc.AddRadiusDim(300, 2, {}, {}, 1, 0, 1, false, false, "R1", "", "", false)].Color, 3);
}

TEST_F(Adders, GeometryKindsStoreTheirArgumentsInPlace) {
    const tgDrawBase point = doc.Entities[doc.AddPoint(3, 1.5, -2.5, false)];
    EXPECT_EQ(point.Kind, ekPoint);
    EXPECT_EQ(point.LineType, 0);
    EXPECT_EQ(point.LineWidth, 1);
    EXPECT_EQ(GeomDouble(point, 0), 1.5);
    EXPECT_EQ(GeomDouble(point, 8), -2.5);
    ExpectZeroFrom(point, 16);

    const tgDrawBase circle = doc.Entities[doc.AddCircle(0, 0, 1, 1, 2, 3, false)];
    EXPECT_EQ(circle.Kind, ekCircle);
    EXPECT_EQ(GeomDouble(circle, 16), 3);
    // A circle is stored like an arc, with a start angle of 0 and an end angle of a full turn
    // behind the centre and radius.
    EXPECT_EQ(GeomDouble(circle, 24), 0);
    EXPECT_EQ(GeomDouble(circle, 32), TwoPi);

    double start = 7, end = 1;
    // Normalizing the same angles here gives the exact doubles AddArc should have stored, so
    // EXPECT_EQ needs no tolerance. The start 7 becomes 7 - 2 pi, about 0.717, and the end stays
    // 1.
    NormalizeArc(start, end);
    const tgDrawBase arc = doc.Entities[doc.AddArc(0, 0, 1, 1, 2, 3, 7, 1, false)];
    EXPECT_EQ(arc.Kind, ekArc);
    EXPECT_EQ(GeomDouble(arc, 24), start);
    EXPECT_EQ(GeomDouble(arc, 32), end);
    EXPECT_LE(GeomDouble(arc, 24), GeomDouble(arc, 32));

    const tgDrawBase symbol = doc.Entities[doc.AddSymbol(1, 2, 0.5, 2, "NUT.LVS", false)];
    EXPECT_EQ(symbol.Color + symbol.LineType + symbol.LineWidth, 0);
    EXPECT_EQ(doc.GetText(symbol.Text1), "NUT.LVS");
    EXPECT_EQ(GeomDouble(symbol, 16), 0.5);
    EXPECT_EQ(GeomDouble(symbol, 24), 2);

    const tgDrawBase ellipse = doc.Entities[doc.AddEllipse(0, 0, 1, 1, 2, 0.3, 10, 4, 0.5, 6, false)];
    const double ellipseValues[] = {1, 2, 0.3, 10, 4, 0.5, 6};
    // The seven doubles sit at offsets 0 to 48, which is why the zero tail of an ellipse begins at
    // 56.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(GeomDouble(ellipse, 8 * k), ellipseValues[k]);
    ExpectZeroFrom(ellipse, 56);
}

TEST_F(Adders, CurvesAndHatchesGetBlocksOfTheirOwn) {
    const std::vector<tgPoint> points = {{0, 0}, {10, 5}, {20, 0}};
    const int c = doc.AddCurve(0, 0, 1, points, true, false);
    const tgDrawBase curve = doc.Entities[c];
    // The curve record holds the block index as an int at 0, the point count at 4 and the flag
    // byte at 8. The points themselves are in doc.Curves.
    EXPECT_EQ(GeomInt(curve, 0), 0);
    EXPECT_EQ(GeomInt(curve, 4), 3);
    EXPECT_EQ(curve.Geom[8], 1);
    ExpectZeroFrom(curve, 9);
    ASSERT_EQ(doc.Curves.size(), 1u);
    EXPECT_EQ(doc.Curves[0][1].X, 10);
    // Three points use entries 0 to 2, so entry 3 shows that the block goes on past them and is
    // zero there.
    EXPECT_EQ(doc.Curves[0][3].X, 0);

    // Checks the capacity from both sides: one point too many is refused without leaving a block
    // behind, while exactly CurveBlockPoints points are accepted.
    const std::vector<tgPoint> tooMany(CurveBlockPoints + 1);
    EXPECT_EQ(doc.AddCurve(0, 0, 1, tooMany, false, false), -1);
    EXPECT_EQ(doc.Curves.size(), 1u);
    EXPECT_NE(doc.AddCurve(0, 0, 1, std::span(tooMany).first(CurveBlockPoints), false, false), -1);

    const tgP2Array segments = {{0, 0, 1, 1}, {2, 2, 3, 3}};
    const int h = doc.AddHatch(0, 0, 1, segments, true);
    EXPECT_EQ(GeomInt(doc.Entities[h], 0), 0);
    EXPECT_EQ(GeomInt(doc.Entities[h], 4), 2);
    EXPECT_EQ(doc.Hatches.at(0)[1].X2, 3);
    EXPECT_EQ(doc.Entities[h].InView, 0); // drawn, but offered for picking only after a full redraw
    // Stops the test here if nothing was painted, because back() on an empty vector is undefined.
    ASSERT_FALSE(doc.paints.empty());
    EXPECT_EQ(doc.paints.back().index, h);
}

TEST_F(Adders, DimensionsStoreOptionBytesAndTextsInPlace) {
    const tgDrawBase linear = doc.Entities[doc.AddLinearDim(2, 2, {1, 2}, {3, 4}, {5, 6}, 0.5, -15, 9, 1,
                                                            true, true, true, "25", "-0.1", "+0.2", false)];
    EXPECT_EQ(linear.Kind, ekLinearDim);
    EXPECT_EQ(linear.LineType, 0);
    EXPECT_EQ(linear.LineWidth, 2);
    // The three points were given as the numbers 1 to 6, so each double must equal its position
    // plus one. A swapped pair of coordinates would show up at once.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(GeomDouble(linear, 8 * k), k + 1);
    EXPECT_EQ(GeomDouble(linear, 48), 0.5);
    // Geom holds unsigned bytes, so -15 is stored as 241 and the cast to int8_t turns it back.
    EXPECT_EQ(static_cast<int8_t>(linear.Geom[56]), -15);
    EXPECT_EQ(linear.Geom[57], 9);
    EXPECT_EQ(linear.Geom[58], 1);
    EXPECT_EQ(linear.Geom[59], 1);
    EXPECT_EQ(linear.Geom[60], 1);
    EXPECT_EQ(linear.Geom[61], 1);
    ExpectZeroFrom(linear, 62);
    EXPECT_EQ(doc.GetText(linear.Text1), "25");
    EXPECT_EQ(doc.GetText(linear.Text2), "-0.1"); // lower tolerance
    EXPECT_EQ(doc.GetText(linear.Text3), "+0.2"); // upper tolerance

    struct OptionBytes {
        const char* what;
        int index;
        TEntityKind kind;
        std::vector<std::pair<int, int>> bytes; // offset, value
        // Offset of the first byte behind the last option byte of the kind, from which the area
        // must be zero.
        int zeroFrom;
    };
    // The Add calls run while this table is built, so the entities exist before the loop starts.
    // Checks after the loop pick cases by position, so a new case belongs at the end. The diameter
    // text is split into two literals because a hex escape takes in the hex digits that follow it
    // and would swallow the 10.
    const OptionBytes cases[] = {
        {"diameter",
         doc.AddDiameterDim(3, 1, {}, {}, 5, 4, 7, true,
                            "\x83\xD3"
                            "10",
                            "", "", false),
         ekDiameterDim,
         {{40, 4}, {41, 7}, {42, 1}},
         43},
        {"leader",
         doc.AddLeaderDim(3, 1, {}, {}, 5, 6, 2, false, "R5", "", "", false),
         ekLeaderDim,
         {{40, 6}, {41, 2}, {42, 0}},
         43},
        {"radius",
         doc.AddRadiusDim(3, 1, {}, {}, 5, 1.5, 3, true, true, "R5", "", "", false),
         ekRadiusDim,
         {{48, 3}, {49, 1}, {50, 1}},
         51},
        {"chamfer",
         doc.AddChamferDim(3, 1, {}, {}, {}, 5, true, "C1", "", "", false),
         ekChamferDim,
         {{48, 5}, {49, 1}},
         50},
        {"angle",
         doc.AddAngleDim(3, 1, {}, {}, 0.1, 1.2, 2, 3, 1, 2, true, false, true, "60", "", "", false),
         ekAngleDim,
         {{64, 1}, {65, 2}, {66, 1}, {67, 0}, {68, 1}},
         69},
        {"coordinate",
         doc.AddCoordDim(3, 1, {}, {}, 6, true, "X10", "Y20", false),
         ekCoordDim,
         {{32, 6}, {33, 1}},
         34},
        {"leader note",
         doc.AddLeaderNote(12, 1, {}, {}, "note", 4, true, false),
         ekLeaderNote,
         {{32, 4}, {33, 1}},
         34},
        {"balloon", doc.AddBalloon(12, 1, {}, {}, 4, "1", 2, true, false), ekBalloon, {{40, 2}, {41, 1}}, 42},
        {"arrow", doc.AddArrow(12, 1, {}, {}, 7, false), ekArrow, {{64, 7}}, 65},
    };
    for (const OptionBytes& c : cases) {
        SCOPED_TRACE(c.what);
        // An add that was refused gives -1, which must not be used as an index on the next line.
        ASSERT_GE(c.index, 0);
        const tgDrawBase e = doc.Entities[c.index];
        EXPECT_EQ(e.Kind, c.kind);
        EXPECT_EQ(e.LineType, 0);
        for (const auto& [offset, value] : c.bytes) EXPECT_EQ(e.Geom[offset], value) << "byte " << offset;
        ExpectZeroFrom(e, c.zeroFrom);
    }

    const tgDrawBase radius = doc.Entities[cases[2].index];
    EXPECT_EQ(GeomDouble(radius, 32), 5);
    EXPECT_EQ(GeomDouble(radius, 40), 1.5);
    const tgDrawBase angle = doc.Entities[cases[4].index];
    // The two points take bytes 0 to 31, the four doubles 0.1, 1.2, 2 and 3 follow at 32, 40, 48
    // and 56, and the option bytes start at 64.
    EXPECT_EQ(GeomDouble(angle, 32), 0.1);
    EXPECT_EQ(GeomDouble(angle, 56), 3);
    const tgDrawBase coord = doc.Entities[cases[5].index];
    // A coordinate dimension leaves Text1 empty and keeps its two texts in Text2 and Text3.
    EXPECT_EQ(coord.Text1, -1);
    EXPECT_EQ(doc.GetText(coord.Text2), "X10");
    EXPECT_EQ(doc.GetText(coord.Text3), "Y20");
    EXPECT_EQ(doc.GetText(doc.Entities[cases[7].index].Text1), "1");
    EXPECT_EQ(GeomDouble(doc.Entities[cases[7].index], 32), 4);
}

TEST_F(Adders, ArrowsKeepTheirKneesInOrder) {
    const tgDrawBase two = doc.Entities[doc.AddArrow2(0, 1, {1, 2}, {3, 4}, {5, 6}, 1, false)];
    const tgDrawBase three = doc.Entities[doc.AddArrow3(0, 1, {1, 2}, {3, 4}, {5, 6}, {7, 8}, 200, false)];
    EXPECT_EQ(two.Kind, ekArrow2);
    EXPECT_EQ(three.Kind, ekArrow3);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(GeomDouble(two, 8 * k), k + 1);
    // Offset 48 is where the three-knee arrow keeps its fourth point, so it must stay zero when
    // there are only three points.
    EXPECT_EQ(GeomDouble(two, 48), 0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(GeomDouble(three, 8 * k), k + 1);
    EXPECT_EQ(three.Geom[64], 200); // an arrow code the program does not know is kept
}

TEST_F(Adders, NotesStoreTheirFontOnlyWhenItIsNotTheSettingsFont) {
    // AddNote recognizes the settings font in its CP932 form, so the UTF-8 name has to be
    // converted before it is passed.
    const std::string settingsFont = Codec::Utf8ToCp932(settings.Font);
    const int plain = doc.AddNote(12, 1, 2, 0.5, 3.5, "ABC", settingsFont, true, false);
    const tgDrawBase e = doc.Entities[plain];
    EXPECT_EQ(e.LineType + e.LineWidth, 0);
    EXPECT_EQ(doc.GetText(e.Text1), "ABC");
    // The settings font is not stored with the note: -1 stands for it, while the other font below
    // gets a text entry.
    EXPECT_EQ(e.Text2, -1);
    EXPECT_EQ(e.Text3, -1);
    EXPECT_EQ(GeomDouble(e, 24), 3.5);
    EXPECT_EQ(e.Geom[32], 1);
    ExpectZeroFrom(e, 33);

    const int other = doc.AddNote(12, 1, 2, 0, 3.5, "ABC", "Noto Sans Mono", false, false);
    EXPECT_EQ(doc.GetText(doc.Entities[other].Text2), "Noto Sans Mono");
}

TEST_F(Adders, DrawOnlyWhenAsked) {
    const int quiet = doc.AddCircle(0, 0, 1, 0, 0, 5, false);
    EXPECT_TRUE(doc.paints.empty());
    EXPECT_EQ(doc.Entities[quiet].InView, 0);

    const int shown = doc.AddBalloon(12, 1, {}, {5, 5}, 2, "3", 1, false, true);
    ASSERT_EQ(doc.paints.size(), 1u);
    EXPECT_EQ(doc.paints[0].index, shown);
    EXPECT_EQ(doc.paints[0].how, RecordingDocument::EntityPaint::Own);
    // The balloon is marked as in view as soon as it is drawn, unlike the hatch above, which stays
    // at 0.
    EXPECT_EQ(doc.Entities[shown].InView, 1);
}

} // namespace
