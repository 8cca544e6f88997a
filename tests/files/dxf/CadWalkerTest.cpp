// The CAD reader of DXF files: inserts within inserts, object planes, by-layer and by-block values,
// texts, and files that would expand without bound.
#include "DxfReadSupport.h"
#include "files/FileTestSupport.h"
#include "support/TestFiles.h"

#include "files/dxf/CadColors.h"
#include "files/dxf/CadWalker.h"
#include "files/dxf/DxfValues.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;
using Kind = CadEntity::Kind;

constexpr double Deg = std::numbers::pi / 180;

class CadWalker : public testing::Test {
protected:
    TempFolder folder;
    std::vector<CadEntity> entities;

    CadReadResult ReadText(const std::string& text) {
        const auto path = folder.Path() / "walk.dxf";
        WriteAll(path, text + "0\nEOF\n");
        return ReadCadDxf(path, entities);
    }
    void ReadOk(const std::string& text) { ASSERT_EQ(ReadText(text).Status, CadReadStatus::Read); }
};

// An insert inside a block is placed by its own matrix and then by the outer insert's.
TEST_F(CadWalker, NestedInsertsComposeTheirMatrices) {
    ReadOk(Section("BLOCKS", Block("INNER", "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n") +
                                 Block("OUTER", Insert("INNER", 10, 0, 90))) +
           Section("ENTITIES", Insert("OUTER", 100, 100, 0, 2, 2)));
    ASSERT_EQ(entities.size(), 1u);
    const CadEntity& e = entities[0];
    EXPECT_EQ(e.Type, Kind::Line);
    EXPECT_NEAR(e.X1, 120, 1e-9);
    EXPECT_NEAR(e.Y1, 100, 1e-9);
    EXPECT_NEAR(e.X2, 120, 1e-9);
    EXPECT_NEAR(e.Y2, 102, 1e-9);
}

// Arcs through mirrors and object planes keep their visible run: an arc of 30 to 120 degrees in an
// insert mirrored about the y axis runs from 60 to 150; one drawn in the plane seen from below
// (extrusion -z) from 0 to 90 runs from 90 to 180; one from 350 to 10 stays 20 degrees long.
TEST_F(CadWalker, ArcsKeepTheirRunThroughMirrorsAndPlanes) {
    const std::string arc30 = "0\nARC\n10\n0\n20\n0\n40\n5\n50\n30\n51\n120\n";
    ReadOk(Section("BLOCKS", Block("A", arc30)) +
           Section("ENTITIES", Insert("A", 0, 0, 0, -1, 1) +
                                   "0\nARC\n10\n0\n20\n0\n40\n5\n50\n0\n51\n90\n230\n-1\n"
                                   "0\nARC\n10\n0\n20\n0\n40\n5\n50\n350\n51\n10\n"
                                   "0\nCIRCLE\n10\n5\n20\n0\n40\n1\n230\n-1\n"));
    ASSERT_EQ(entities.size(), 4u);
    const double expected[3][2] = {{60, 150}, {90, 180}, {-10, 10}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entities[i].Type, Kind::Arc);
        EXPECT_NEAR(entities[i].Radius, 5, 1e-9);
        EXPECT_NEAR(entities[i].Start, expected[i][0] * Deg, 1e-9);
        EXPECT_NEAR(entities[i].End, expected[i][1] * Deg, 1e-9);
    }
    EXPECT_EQ(entities[3].Type, Kind::Circle);
    EXPECT_NEAR(entities[3].X1, -5, 1e-9);
}

// A circle in an insert scaled unevenly is an ellipse; a scaled text grows with its insert.
TEST_F(CadWalker, UnevenScalesMakeEllipsesAndScaleTexts) {
    ReadOk(Section("BLOCKS",
                   Block("C", "0\nCIRCLE\n10\n0\n20\n0\n40\n1\n0\nTEXT\n10\n0\n20\n0\n40\n2\n1\nM6\n")) +
           Section("ENTITIES", Insert("C", 0, 0, 0, 3, 2)));
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0].Type, Kind::Ellipse);
    EXPECT_NEAR(entities[0].Radius, 3, 1e-9);
    EXPECT_NEAR(entities[0].Ratio, 2.0 / 3, 1e-9);
    EXPECT_NEAR(entities[0].End - entities[0].Start, 2 * std::numbers::pi, 1e-9);
    EXPECT_EQ(entities[1].Type, Kind::Text);
    EXPECT_NEAR(entities[1].Height, 4, 1e-9);
}

// Layer "0" in a block takes the insert's layer; by-block colour and line type come from the insert,
// by-layer ones from the layer, whose negative colour (switched off) counts as positive.
TEST_F(CadWalker, ByLayerAndByBlockResolveThroughTheInsert) {
    const std::string layers = "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nRED\n62\n-1\n6\nCONTINUOUS\n0\nENDTAB\n";
    const std::string body = "0\nPOINT\n8\n0\n62\n0\n6\nBYBLOCK\n10\n1\n20\n1\n"
                             "0\nPOINT\n8\n0\n10\n2\n20\n2\n"
                             "0\nPOINT\n8\nRED\n62\n3\n10\n3\n20\n3\n";
    ReadOk(Section("TABLES", layers) + Section("BLOCKS", Block("B", body)) +
           Section("ENTITIES", Insert("B", 0, 0, 0, 1, 1, "8\nRED\n62\n5\n6\nDASHED\n")));
    ASSERT_EQ(entities.size(), 3u);
    for (const CadEntity& e : entities) EXPECT_EQ(e.Layer, "RED");
    EXPECT_EQ(ColorToPalette(entities[0].Rgb), 3); // the insert's blue
    EXPECT_EQ(entities[0].LineType, 1);
    EXPECT_EQ(ColorToPalette(entities[1].Rgb), 1); // the layer's red
    EXPECT_EQ(entities[1].LineType, 0);
    EXPECT_EQ(ColorToPalette(entities[2].Rgb), 2); // its own green
}

// A block that inserts itself is drawn once; blocks that multiply each other beyond any real drawing
// end the reading with TooLarge and nothing read.
TEST_F(CadWalker, SelfInsertsAndRunawayExpansionAreBounded) {
    ReadOk(Section("BLOCKS", Block("SELF", "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n" + Insert("SELF", 5, 5))) +
           Section("ENTITIES", Insert("SELF", 0, 0)));
    EXPECT_EQ(entities.size(), 1u);

    EXPECT_EQ(ReadText(RunawayInserts()).Status, CadReadStatus::TooLarge);
    EXPECT_TRUE(entities.empty());
}

// Outlines, polylines, texts and paper space.
TEST_F(CadWalker, OutlinesPolylinesAndTexts) {
    ReadOk(Section(
        "ENTITIES",
        // a triangle solid: three lines
        "0\nSOLID\n10\n0\n20\n0\n11\n4\n21\n0\n12\n0\n22\n3\n13\n0\n23\n3\n"
        // one vertex: nothing; a closed half-round slot: line, arc, line, arc
        "0\nLWPOLYLINE\n90\n1\n10\n0\n20\n0\n"
        "0\nLWPOLYLINE\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n42\n1\n10\n10\n20\n4\n10\n0\n20\n4\n42\n1\n"
        "0\nTEXT\n10\n1\n20\n2\n40\n3.5\n1\n%%c20 45%%d 100%%%\n"
        "0\nMTEXT\n10\n0\n20\n0\n40\n2\n1\n{\\fArial|b0;AB}\\PCD \\S1^2;\n"
        "0\nLINE\n67\n1\n10\n0\n20\n0\n11\n9\n21\n9\n"));
    std::vector<Kind> kinds;
    for (const CadEntity& e : entities) kinds.push_back(e.Type);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Line, Kind::Line, Kind::Line, Kind::Line, Kind::Arc, Kind::Line,
                                        Kind::Arc, Kind::Text, Kind::Text}));
    EXPECT_NEAR(entities[4].X1, 10, 1e-9);
    EXPECT_NEAR(entities[4].Y1, 2, 1e-9);
    EXPECT_NEAR(entities[4].Radius, 2, 1e-9);
    EXPECT_EQ(entities[7].Text, "\x83\xD3"
                                "20 45\xDF 100%");
    EXPECT_EQ(entities[8].Text, "AB CD 1/2");
}

// The diameter marks become φ, as %%c does; a character CP932 lacks becomes "?" and is told.
TEST(CadTexts, Utf8AndUnicodeCodesBecomeCp932) {
    const struct {
        std::string_view raw;
        bool utf8;
        std::string_view cp932, lost;
    } cases[] = {
        {"\xE5\x9B\xB3", false, "\x90\x7D", ""}, // 図
        {"\\U+56F3A", false,
         "\x90\x7D"
         "A",
         ""},
        {"\x90\x7D", false, "\x90\x7D", ""}, // CP932 stays
        {"\u2300"
         "6 \u00D8"
         "6 \u00F8"
         "6",
         true,
         "\x83\xD3"
         "6 \x83\xD3"
         "6 \x83\xD3"
         "6",
         ""},
        {"\\U+2300"
         "6",
         false,
         "\x83\xD3"
         "6",
         ""},
        {"M6\u2713 \u2713", true, "M6? ?", "\u2713\u2713"},
    };
    for (const auto& c : cases) {
        std::string lost;
        EXPECT_EQ(DxfTextToCp932(c.raw, c.utf8, lost), c.cp932) << c.raw;
        EXPECT_EQ(lost, c.lost) << c.raw;
    }
}

TEST(CadColors, IndexColoursReachTheirPens) {
    const std::pair<int, int> cases[] = {{1, 1},    {5, 3},    {7, 7},   {8, 0},   {9, 14},
                                         {12, 1},   {30, 10},  {40, 10}, {120, 6}, {181, 13},
                                         {250, 15}, {252, 14}, {11, -1}};
    for (const auto& [aci, pen] : cases) EXPECT_EQ(ColorToPalette(AciToRgb(aci)), pen) << aci;
    EXPECT_EQ(ColorToPalette(TrueColorToRgb(0x0000FF)), 3);
}

} // namespace
