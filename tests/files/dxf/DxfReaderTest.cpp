#include "DxfReadSupport.h"
#include "files/FileTestSupport.h"
#include "support/TestFiles.h"

#include "core/Program.h"
#include "document/Geometry.h"
#include "files/panel/CADPanelStore.h"

#include <numbers>

namespace {

using namespace test_support;
using std::numbers::pi;

class DxfRead : public testing::Test {
protected:
    TempFolder folder;
    PanelStore panel;
    QString error;

    bool Load(const std::string& text) {
        const auto path = folder / "part.dxf";
        WriteAll(path, text);
        return panel.LoadDXF(path, error);
    }
    const TDrawBase& At(int i) const { return panel.Entities[static_cast<size_t>(i)]; }
    TDPoint P(int index) const { return panel.PointAt(index); }
};

TEST_F(DxfRead, LayerTableGivesWhatEntitiesLeaveOpen) {
    ASSERT_TRUE(
        Load(DxfText({"0",  "SECTION",    "2",  "TABLES",   "0",  "TABLE",  "2",  "LAYER",  "0",  "LAYER",
                      "2",  "WALL",       "6",  "DASHED",   "62", "1",      "0",  "ENDTAB", "0",  "ENDSEC",
                      "0",  "SECTION",    "2",  "ENTITIES", "0",  "LINE",   "8",  "WALL",   "10", "0",
                      "20", "0",          "11", "5",        "21", "0",      "0",  "LINE",   "8",  "WALL",
                      "6",  "CONTINUOUS", "62", "3",        "10", "0",      "20", "1",      "11", "5",
                      "21", "1",          "0",  "LINE",     "8",  "NONE",   "10", "0",      "20", "2",
                      "11", "5",          "21", "2",        "0",  "ENDSEC", "0",  "EOF"})));
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(panel.EntityCount(), 3);
    EXPECT_EQ(panel.Layers()[0], "WALL"); // the table's layers come first
    EXPECT_EQ(At(0).LineType, 1);         // dashed, red from the layer
    EXPECT_EQ(At(0).Color, 2);
    EXPECT_EQ(At(1).LineType, 0); // explicit values beat the layer
    EXPECT_EQ(At(1).Color, 3);
    EXPECT_EQ(At(2).LineType, 0); // a layer missing from the table: solid, colour 0
    EXPECT_EQ(At(2).Color, 0);
}

// Every entity starts from nothing: a circle without a radius is no circle of the radius before it,
// a line without its second point does not end where the one before ended.
TEST_F(DxfRead, ValuesAreNotCarriedFromOneEntityToTheNext) {
    ASSERT_TRUE(Load(EntitiesOnly(DxfText({"0",  "CIRCLE", "10", "1", "20", "1",    "40", "5", "0",  "CIRCLE",
                                           "10", "9",      "20", "9", "0",  "LINE", "10", "1", "20", "2",
                                           "11", "3",      "21", "4", "0",  "LINE", "10", "7", "20", "8"}))));
    ASSERT_EQ(panel.EntityCount(), 3);
    EXPECT_EQ(At(0).Kind, pkCircle);
    EXPECT_EQ(At(1).Kind, pkLine);
    EXPECT_EQ(At(2).Kind, pkLine);
    EXPECT_DOUBLE_EQ(P(At(2).P2).X, 0); // from (7, 8) to the origin, not to (3, 4)
    EXPECT_DOUBLE_EQ(P(At(2).P2).Y, 0);
}

TEST_F(DxfRead, PolylinesCloseOnlyWithBitOneOfTheirFlags) {
    struct Case {
        const char* kind;
        const char* flags;
        int segments;
    };
    for (const Case c : {Case{"LWPOLYLINE", "1", 3}, Case{"LWPOLYLINE", "128", 2}, Case{"POLYLINE", "9", 3},
                         Case{"POLYLINE", "8", 2}}) {
        panel.Clear();
        const bool light = std::string_view(c.kind) == "LWPOLYLINE";
        const std::string vertices =
            light ? DxfText({"10", "0", "20", "0", "10", "4", "20", "0", "10", "4", "20", "3"})
                  : DxfText({"0",  "VERTEX", "10", "0",      "20", "0", "0",  "VERTEX", "10", "4",
                             "20", "0",      "0",  "VERTEX", "10", "4", "20", "3",      "0",  "SEQEND"});
        ASSERT_TRUE(Load(EntitiesOnly(DxfText({"0", c.kind, "8", "0", "70", c.flags}) + vertices)));
        EXPECT_EQ(panel.EntityCount(), c.segments) << c.kind << " " << c.flags;
    }
}

// A bulge of 1 from (0, 0) to (2, 0) is the half circle below the chord, -1 the one above it.
TEST_F(DxfRead, BulgesBecomeArcsOnTheirSide) {
    struct Case {
        const char* bulge;
        double middleY;
    };
    for (const Case c : {Case{"1", -1}, Case{"-1", 1}}) {
        panel.Clear();
        ASSERT_TRUE(Load(EntitiesOnly(DxfText({"0", "LWPOLYLINE", "90", "2", "70", "0", "10", "0", "20", "0",
                                               "42", c.bulge, "10", "2", "20", "0"}))));
        ASSERT_EQ(panel.EntityCount(), 1);
        const TDrawBase& arc = At(0);
        EXPECT_EQ(arc.Kind, pkArc);
        EXPECT_NEAR(P(arc.P1).X, 1, 1e-12);
        EXPECT_NEAR(P(arc.P1).Y, 0, 1e-12);
        EXPECT_NEAR(arc.Radius, 1, 1e-12);
        EXPECT_NEAR(arc.EndAngle - arc.StartAngle, pi, 1e-12) << c.bulge;
        const double middle = (arc.StartAngle + arc.EndAngle) / 2;
        EXPECT_NEAR(std::sin(middle), c.middleY, 1e-12) << c.bulge;
    }
}

// A block with an arc, a text, a point and a solid, placed at (10, 20) turned a quarter turn, twice
// as large, and once more mirrored in x.
std::string InsertFile(const char* xScale) {
    return DxfText({"0",  "SECTION", "2",  "BLOCKS", "0",  "BLOCK",   "2",  "B",        "10", "1",
                    "20", "1",       "0",  "ARC",    "10", "2",       "20", "1",        "40", "1",
                    "50", "0",       "51", "90",     "0",  "TEXT",    "10", "2",        "20", "1",
                    "40", "1",       "50", "0",      "1",  "M6",      "0",  "POINT",    "10", "1",
                    "20", "2",       "0",  "SOLID",  "10", "1",       "20", "1",        "11", "2",
                    "21", "1",       "12", "1",      "22", "2",       "13", "2",        "23", "2",
                    "0",  "ENDBLK",  "0",  "ENDSEC", "0",  "SECTION", "2",  "ENTITIES", "0",  "INSERT",
                    "2",  "B",       "10", "10",     "20", "20",      "41", xScale,     "42", "2",
                    "50", "90",      "0",  "ENDSEC", "0",  "EOF"});
}

TEST_F(DxfRead, InsertsPlaceEveryKindByTheirWholeTransform) {
    ASSERT_TRUE(Load(InsertFile("2")));
    ASSERT_EQ(panel.EntityCount(), 4);
    // The arc's centre (1, 0) from the base point becomes (10, 22); it runs from 90 to 180 degrees.
    EXPECT_NEAR(P(At(0).P1).X, 10, 1e-12);
    EXPECT_NEAR(P(At(0).P1).Y, 22, 1e-12);
    EXPECT_NEAR(At(0).Radius, 2, 1e-12);
    EXPECT_NEAR(At(0).StartAngle, pi / 2, 1e-12);
    EXPECT_NEAR(At(0).EndAngle, pi, 1e-12);
    EXPECT_NEAR(At(1).Angle, pi / 2, 1e-12); // the text turns and grows with the block
    EXPECT_NEAR(At(1).Height, 2, 1e-12);
    EXPECT_NEAR(P(At(2).P1).X, 8, 1e-12); // the point (0, 1) from the base
    EXPECT_NEAR(P(At(2).P1).Y, 20, 1e-12);
    EXPECT_NEAR(P(At(3).P3).X, 8, 1e-12); // the solid's far corner (1, 1) from the base
    EXPECT_NEAR(P(At(3).P3).Y, 22, 1e-12);

    panel.Clear();
    ASSERT_TRUE(Load(InsertFile("-2")));
    // Mirrored in x before the turn: the centre lands at (10, 18) and the arc runs from 180 to 270.
    EXPECT_NEAR(P(At(0).P1).X, 10, 1e-12);
    EXPECT_NEAR(P(At(0).P1).Y, 18, 1e-12);
    EXPECT_NEAR(At(0).Radius, 2, 1e-12);
    EXPECT_NEAR(At(0).StartAngle, pi, 1e-12);
    EXPECT_NEAR(At(0).EndAngle, 1.5 * pi, 1e-12);
}

TEST_F(DxfRead, DimensionsDrawTheirBlockInTheirColour) {
    ASSERT_TRUE(
        Load(DxfText({"0",  "SECTION",  "2",  "BLOCKS",    "0",  "BLOCK",  "2",  "*D1",    "10", "0",
                      "20", "0",        "0",  "LINE",      "62", "5",      "10", "0",      "20", "0",
                      "11", "4",        "21", "0",         "0",  "ENDBLK", "0",  "ENDSEC", "0",  "SECTION",
                      "2",  "ENTITIES", "0",  "DIMENSION", "2",  "*D1",    "8",  "DIM",    "62", "1",
                      "0",  "INSERT",   "2",  "NOWHERE",   "0",  "ENDSEC", "0",  "EOF"})));
    ASSERT_EQ(panel.EntityCount(), 1); // a block never defined adds nothing
    EXPECT_EQ(At(0).Color, 2);
    EXPECT_EQ(panel.LayerName(At(0).Layer), "DIM");
    EXPECT_DOUBLE_EQ(P(At(0).P2).X, 4);
}

TEST_F(DxfRead, TextsArriveAsCp932) {
    // Newer files are UTF-8; "φ10" and the Japanese word for hole.
    ASSERT_TRUE(Load(DxfText({"0",  "SECTION",  "2", "HEADER", "9", "$ACADVER",
                              "1",  "AC1027",   "0", "ENDSEC", "0", "SECTION",
                              "2",  "ENTITIES", "0", "TEXT",   "1", "%%c10 \xE7\xA9\xB4",
                              "40", "2.5",      "0", "MTEXT",  "1", "\\W0.8;ABC",
                              "40", "1",        "0", "ENDSEC"})));
    ASSERT_EQ(panel.EntityCount(), 2);
    EXPECT_EQ(At(0).Text, "\x83\xD3"
                          "10 \x8C\x8A");
    EXPECT_EQ(At(1).Text, "ABC");

    // Older files with $DWGCODEPAGE ANSI_932 keep their bytes; a trail byte 0x5C starts no code.
    panel.Clear();
    ASSERT_TRUE(Load(
        DxfText({"0", "SECTION",      "2",  "HEADER", "9", "$ACADVER", "1", "AC1015",   "9", "$DWGCODEPAGE",
                 "3", "ANSI_932",     "0",  "ENDSEC", "0", "SECTION",  "2", "ENTITIES", "0", "TEXT",
                 "1", "\x95\\U+00B0", "40", "2",      "0", "ENDSEC"})));
    ASSERT_EQ(panel.EntityCount(), 1);
    EXPECT_EQ(At(0).Text, "\x95\\U+00B0");
}

TEST_F(DxfRead, PaperSpaceIsLeftOutAndTheBasePointRead) {
    ASSERT_TRUE(
        Load(DxfText({"0",  "SECTION",  "2",  "HEADER",  "9",  "$EXTMIN", "10", "1000",   "20", "2000",
                      "30", "0",        "9",  "$EXTMAX", "10", "5",       "0",  "ENDSEC", "0",  "SECTION",
                      "2",  "ENTITIES", "0",  "POINT",   "67", "1",       "10", "1",      "20", "1",
                      "0",  "POINT",    "67", "0",       "10", "2",       "20", "2",      "0",  "ENDSEC"})));
    EXPECT_EQ(panel.BaseX, 1000);
    EXPECT_EQ(panel.BaseY, 2000);
    ASSERT_EQ(panel.EntityCount(), 1);
    EXPECT_DOUBLE_EQ(P(At(0).P1).X, 2);
}

TEST_F(DxfRead, FilesThatCannotBeReadAddNothingAndSayWhy) {
    panel.AddPoint(1, "kept", 5, 5);
    EXPECT_FALSE(panel.LoadDXF(folder / "missing.dxf", error));
    EXPECT_EQ(error, QString::fromStdString((folder / "missing.dxf").string()) + "Is Not Found...");

    // Line 14 holds the value that is no number; what the file added before it is taken back.
    EXPECT_FALSE(Load(EntitiesOnly(DxfText({"0", "POINT", "10", "1", "20", "1", "0", "LINE", "10", "x1"}))));
    EXPECT_EQ(error, "DXF Syntax Error Line is : 14");
    EXPECT_EQ(panel.EntityCount(), 1);
    EXPECT_EQ(panel.Layers(), std::vector<std::string>{"kept"});

    // Nothing after the EOF group is read.
    EXPECT_TRUE(Load(EntitiesOnly(DxfText({"0", "POINT", "10", "1", "20", "1"})) + "\x1A"));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(panel.EntityCount(), 2);

    // An empty file is no error and adds nothing.
    EXPECT_TRUE(Load(""));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(panel.EntityCount(), 2);
}

} // namespace

namespace {

// An insert inside a block lands where the outer insert puts the block; inserts that multiply each
// other beyond any real drawing refuse the file and leave nothing.
TEST_F(DxfRead, NestedInsertsFollowTheOuterInsertAndAreBounded) {
    ASSERT_TRUE(Load(Section("BLOCKS", Block("INNER", "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n") +
                                           Block("OUTER", Insert("INNER", 10, 0, 90))) +
                     Section("ENTITIES", Insert("OUTER", 100, 100, 0, 2, 2)) + "0\nEOF\n"));
    ASSERT_EQ(panel.EntityCount(), 1);
    EXPECT_NEAR(P(At(0).P1).X, 120, 1e-9);
    EXPECT_NEAR(P(At(0).P1).Y, 100, 1e-9);
    EXPECT_NEAR(P(At(0).P2).X, 120, 1e-9);
    EXPECT_NEAR(P(At(0).P2).Y, 102, 1e-9);

    panel.Clear();
    EXPECT_FALSE(Load(RunawayInserts()));
    EXPECT_EQ(error, Program::LangText(0x319));
    EXPECT_EQ(panel.EntityCount(), 0);
}

} // namespace
