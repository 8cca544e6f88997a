/*
 * Writes small symbol files into a temporary folder, expands them through the view and checks the
 * entries that arrive in its draw buffer. SymbolBytes builds the bytes, Write stores them below
 * the symbol folder, and ExpandSymbol finds the file, then places, turns and scales its records.
 * An expansion starts the buffer afresh, so a test sees the latest symbol only. The pen set
 * beforehand matters, because special pens override the colours of the records. Damaged records,
 * unusable files and rereading within a pass are covered too.
 */
#include "AnnotationFixture.h"
#include "ShapeRecordBytes.h"

#include "display/SymbolFile.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// Symbol file bytes, written little-endian as the symbol commands write them.
class SymbolBytes : public ShapeRecordBytes {
public:
    SymbolBytes() : ShapeRecordBytes("LORVEX SYM1") {}

    // Returns the object so that records can be chained in file order; the base class's AddRecord
    // returns nothing.
    SymbolBytes& Record(uint8_t kind, uint8_t color, uint8_t type, uint8_t width,
                        std::initializer_list<double> p, int16_t textLength = 0, int16_t fontLength = 0,
                        uint8_t slant = 0) {
        AddRecord(kind, color, type, width, p, textLength, fontLength, slant);
        return *this;
    }
    SymbolBytes& Line(uint8_t color, uint8_t type, uint8_t width, double x1, double y1, double x2,
                      double y2) {
        return Record(1, color, type, width, {x1, y1, x2, y2, 0});
    }
    // The lengths in the record leave out the terminators, which AddStrings writes. An empty
    // string has length 0 and adds no bytes at all, not even a terminator, so the next record
    // follows directly.
    SymbolBytes& Text(double x, double y, double angle, double height, const std::string& text,
                      const std::string& font, uint8_t slant) {
        Record(32, 0, 0, 0, {x, y, angle, height, 0}, int16_t(text.size()), int16_t(font.size()), slant);
        AddStrings(text, font);
        return *this;
    }
};

class SymbolTest : public AnnotationTest {
protected:
    // The folder member is already constructed when this body runs, and it outlives the test body,
    // so the path stays valid throughout.
    SymbolTest() { settings.SymbolFolder = folder.path().toStdString(); }

    // Writes the file at the path below the symbol folder, creating its folders.
    void Write(const std::string& relative, const std::string& bytes) {
        // The relative path may name subfolders, as in "Parts/Bolt.LVS".
        const std::filesystem::path path = std::filesystem::path(settings.SymbolFolder) / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the test expands the symbol. Binary mode keeps them from being translated as
        // text.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string InFolder(const std::string& name) const { return settings.SymbolFolder + "/" + name; }

    QTemporaryDir folder;
};

TEST_F(SymbolTest, RecordsArePlacedTurnedAndScaled) {
    Write("bolt.lvs", SymbolBytes().Line(5, ltDash, 3, 0, 0, 10, 0).Line(2, ltSolid, 1, 1, 0, 1, 1).bytes);
    view.SetPen(0, ltSolid, 1);
    view.ExpandSymbol(100, 50, 0, 2, "BOLT.LVS", false);
    // Points are scaled, then moved: (1, 1) * 2 + (100, 50) = (102, 52).
    EXPECT_TRUE(BufferIs({{dbLine, {100, 50, 120, 50}}, {dbLine, {102, 50, 102, 52}}}));
    EXPECT_EQ(view.DrawBuf[0].Color, 5);
    EXPECT_EQ(view.DrawBuf[0].LineType, ltDash);
    EXPECT_EQ(view.DrawBuf[0].LineWidth, 3);
    // The pen fields hold the last record's values.
    EXPECT_EQ(view.PenColor, 2);
    EXPECT_EQ(view.PenLineType, ltSolid);

    view.ExpandSymbol(100, 50, pi / 2, 2, "Bolt.lvs", false);
    // A quarter turn takes the scaled (2, 2) to (-2, 2), hence the end at (98, 52).
    EXPECT_TRUE(BufferIs({{dbLine, {100, 50, 100, 70}}, {dbLine, {100, 52, 98, 52}}}));
    view.ExpandSymbol(5, 5, pi / 2, 2, "bolt.lvs", false);
    EXPECT_TRUE(BufferIs({{dbLine, {5, 5, 5, 25}}, {dbLine, {5, 7, 3, 7}}}));
}

TEST_F(SymbolTest, ArcAnglesTurnWithTheSymbolAndTextsKeepTheirWorldHeight) {
    Write("ARC.LVS", SymbolBytes()
                         .Record(3, 1, 0, 1, {0, 0, 1, 0, pi})
                         .Record(3, 1, 0, 1, {0, 0, 1, 5, 9})
                         .Record(2, 1, 0, 1, {1, 1, 3, 0, 2 * pi})
                         .bytes);
    view.ExpandSymbol(0, 0, 7, 1, "ARC.LVS", false);
    // Both shifted angles come back by a turn, because the end passed 2 pi.
    ASSERT_EQ(view.DrawBufCount, 3);
    // Turned by 7, the arc from 0 to pi would run from 7 to 10.14. Taking one full turn off both
    // ends keeps its sweep of pi and gives 0.717 to 3.858; reducing the end alone would change the
    // arc.
    EXPECT_NEAR(view.DrawBuf[0].P[3], 7 - 2 * pi, 1e-9);
    EXPECT_NEAR(view.DrawBuf[0].P[4], 7 + pi - 2 * pi, 1e-9);
    EXPECT_NEAR(view.DrawBuf[0].P[3], 0.7168146928204138, 1e-9);
    // An unturned symbol keeps the stored angles, whatever their range.
    view.ExpandSymbol(10, 20, 0, 3, "ARC.LVS", false);
    // The angles 5 and 9 stay although 9 is more than a full turn. The circle's centre is (1, 1) *
    // 3 + (10, 20) and its radius 3 * 3.
    EXPECT_TRUE(BufferIs({{dbArc, {10, 20, 3, 0, pi}}, {dbArc, {10, 20, 3, 5, 9}}, {dbCircle, {13, 23, 9}}}));

    Write("NOTE.LVS", SymbolBytes().Text(1, 0, 0.5, 3, "ABC", "Serif", 1).Text(0, 0, 0, 3, "", "", 0).bytes);
    // Text height is also divided by the page's DimScale: 3 * 2 / 0.5 = 12. The angles simply add
    // up, 0.5 + 0.25 = 0.75.
    view.Pages[view.CurPage].DimScale = 0.5;
    view.ExpandSymbol(10, 10, 0.25, 2, "NOTE.LVS", false);
    EXPECT_TRUE(BufferIs({{dbText, {10 + 2 * std::cos(0.25), 10 + 2 * std::sin(0.25), 0.75, 12}, "ABC"},
                          {dbText, {10, 10, 0.25, 12}, ""}}));
    EXPECT_EQ(view.DrawBuf[0].Text2, "Serif");
    EXPECT_EQ(view.DrawBuf[0].Italic, 1);
    EXPECT_EQ(view.DrawBuf[1].Text2, "");
}

TEST_F(SymbolTest, SpecialPensAndPreviewsKeepTheirColour) {
    Write("two.lvs", SymbolBytes().Line(5, ltDash, 2, 0, 0, 1, 0).Line(9, ltDot, 3, 0, 0, 0, 1).bytes);
    struct Case {
        int pen;
        bool keep;
        int first, second;
    };
    // An ordinary pen such as 3 gives way to the records' colours 5 and 9, while pcHit, pcTrap,
    // pcScreen and pcBackPage replace both. pcXor does so only when the call asks to keep the
    // colour.
    const Case cases[] = {
        {3, false, 5, 9},
        {pcHit, false, pcHit, pcHit},
        {pcTrap, false, pcTrap, pcTrap},
        {pcScreen, false, pcScreen, pcScreen},
        {pcBackPage, false, pcBackPage, pcBackPage},
        {pcXor, false, 5, 9},
        {pcXor, true, pcXor, pcXor},
    };
    for (const Case& c : cases) {
        // The pen is set again for each case because an expansion leaves the pen fields at the
        // last record's values.
        view.SetPen(c.pen, ltSolid, 1);
        view.ExpandSymbol(0, 0, 0, 1, "two.lvs", c.keep);
        ASSERT_EQ(view.DrawBufCount, 2);
        EXPECT_EQ(view.DrawBuf[0].Color, c.first) << c.pen << " " << c.keep;
        EXPECT_EQ(view.DrawBuf[1].Color, c.second) << c.pen << " " << c.keep;
        // Line types and widths are always the records' own.
        EXPECT_EQ(view.DrawBuf[0].LineType, ltDash);
        EXPECT_EQ(view.DrawBuf[1].LineWidth, 3);
    }
}

TEST_F(SymbolTest, MissingFilesAndFilesOfOtherKindsShowTheirPath) {
    // The replaced header has the same 12 bytes in length and the record after it is valid, so the
    // header alone must turn the file away.
    Write("old.lvs",
          std::string("ZVSYMBOL V2\0", 12) + SymbolBytes().Line(1, 0, 1, 0, 0, 5, 0).bytes.substr(12));
    Write("short.lvs", "LORVEX");
    std::filesystem::create_directories(InFolder("folder.lvs"));
    view.SetPen(4, ltSolid, 1);
    for (const char* name : {"none.lvs", "old.lvs", "short.lvs", "folder.lvs"}) {
        // Drops the canvas calls recorded so far, so that the check at the end of the loop sees
        // this expansion only.
        Take();
        view.ExpandSymbol(7, 8, 1.0, 2, name, false);
        // The path stands in for the symbol at its insertion point, upright and 3.2 high: neither
        // the angle of 1.0 nor the scale of 2 is applied. With no record to give a colour, it
        // takes the pen's.
        EXPECT_TRUE(BufferIs({{dbText, {7, 8, 0, 3.2}, InFolder(name)}})) << name;
        EXPECT_EQ(view.DrawBuf[0].Color, 4);
        EXPECT_TRUE(Take().empty()) << name; // nothing drawn behind the caller's back
    }
}

TEST_F(SymbolTest, BadRecordBytesAreRangeChecked) {
    // This is the colour that replaces numbers out of range; both 200 and 16 end up as 6.
    settings.AutoPenLine = 6;
    SymbolBytes file;
    file.Line(200, 9, 0, 0, 0, 1, 0) // colour, type and width out of range
        .Line(16, ltConstruction, 4, 0, 0, 2, 0)
        .Record(7, 1, 0, 1, {9, 9, 9, 9, 9}) // no kind: skipped
        .Record(32, 1, 0, 1, {0, 0, 0, 2, 0}, -3, -1)
        .Line(1, 0, 1, 0, 0, 3, 0);
    Write("bad.lvs", file.bytes);
    view.SetPen(0, ltSolid, 1);
    view.ExpandSymbol(0, 0, 0, 1, "bad.lvs", false);
    // The last line proves that reading stays in step: the unknown kind is passed over as one
    // whole record, and negative text lengths count as no strings. ASSERT is used because the
    // checks below index the buffer.
    ASSERT_TRUE(BufferIs({{dbLine, {0, 0, 1, 0}},
                          {dbLine, {0, 0, 2, 0}},
                          {dbText, {0, 0, 0, 2}, ""},
                          {dbLine, {0, 0, 3, 0}}}));
    EXPECT_EQ(view.DrawBuf[0].Color, 6);
    EXPECT_EQ(view.DrawBuf[0].LineType, ltSolid);
    EXPECT_EQ(view.DrawBuf[0].LineWidth, lwThin);
    EXPECT_EQ(view.DrawBuf[1].Color, 6);
    EXPECT_EQ(view.DrawBuf[1].LineType, ltConstruction);
    EXPECT_EQ(view.DrawBuf[1].LineWidth, lwThin);

    // A text longer than a record may carry ends the reading; so does a file cut short.
    SymbolBytes tooLong;
    // The 301 bytes that follow match the announced length of 300 plus a terminator, so only the
    // limit can stop the reading. The line after them is valid but must not appear, while the one
    // before the text stays.
    tooLong.Line(1, 0, 1, 0, 0, 1, 0).Record(32, 1, 0, 1, {0, 0, 0, 2, 0}, 300, 0);
    tooLong.bytes += std::string(301, 'A');
    tooLong.Line(1, 0, 1, 0, 0, 2, 0);
    Write("long.lvs", tooLong.bytes);
    view.ExpandSymbol(0, 0, 0, 1, "long.lvs", false);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 1, 0}}}));

    SymbolBytes cut;
    cut.Line(1, 0, 1, 0, 0, 1, 0).Text(0, 0, 0, 2, "ABCDEF", "", 0);
    // Three bytes less leave 4 of the 7 that "ABCDEF" and its terminator need. The record itself
    // is complete, but without its whole string the text is not added.
    Write("cut.lvs", cut.bytes.substr(0, cut.bytes.size() - 3));
    view.ExpandSymbol(0, 0, 0, 1, "cut.lvs", false);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 1, 0}}}));
}

TEST_F(SymbolTest, RecordsWithNumbersThatAreInfiniteOrNoNumberArePassedOver) {
    const double nan = std::nan(""), inf = INFINITY;
    SymbolBytes file;
    // Only numbers that the kind uses can rule a record out. The dropped text still has its 3 + 6
    // string bytes read past; otherwise the records behind it would be read 9 bytes out of place.
    file.Line(1, 0, 1, 0, nan, 1, 0)
        .Record(2, 1, 0, 1, {0, 0, inf, 0, 0})   // circle radius
        .Record(3, 1, 0, 1, {0, 0, 5, 0, -inf})  // arc end
        .Text(0, 0, 0, nan, "AB", "Serif", 0)    // text height; its strings are read past
        .Record(2, 1, 0, 1, {0, 0, 4, nan, nan}) // a circle's angles are not used
        .Record(1, 1, 0, 1, {0, 0, 0, 6, nan})   // nor a line's fifth number
        .Line(1, 0, 1, 0, 0, 3, 0);
    Write("odd.lvs", file.bytes);
    view.SetPen(0, ltSolid, 1);
    view.ExpandSymbol(0, 0, 0, 1, "odd.lvs", false);
    EXPECT_TRUE(BufferIs({{dbCircle, {0, 0, 4}}, {dbLine, {0, 0, 0, 6}}, {dbLine, {0, 0, 3, 0}}}));
}

TEST_F(SymbolTest, NamesAreFoundWhateverTheirCaseOnDisk) {
    Write("Parts/Bolt.LVS", SymbolBytes().Line(1, 0, 1, 0, 0, 1, 0).bytes);
    const std::filesystem::path found = std::filesystem::path(settings.SymbolFolder) / "Parts" / "Bolt.LVS";
    for (const char* name : {"Parts/Bolt.LVS", "PARTS\\BOLT.LVS", "parts/bolt.lvs"}) {
        // The result is the path as spelled on disk, not as asked for, and a backslash in the name
        // separates folders just as a slash does.
        EXPECT_EQ(FindFileAnyCase(settings.SymbolFolder, name), found) << name;
        view.ExpandSymbol(0, 0, 0, 1, name, false);
        EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 1, 0}}})) << name;
    }
    EXPECT_EQ(FindFileAnyCase(settings.SymbolFolder, "parts"), std::nullopt); // a folder is no symbol
    EXPECT_EQ(FindFileAnyCase(settings.SymbolFolder, "parts/nut.lvs"), std::nullopt);
    EXPECT_EQ(FindFileAnyCase(settings.SymbolFolder, ""), std::nullopt);
}

// A redraw of thousands of symbols reads each file once; a file saved meanwhile shows from the next
// pass on, and outside a pass every expansion reads its file.
TEST_F(SymbolTest, APassReadsEachFileOnceAndAfterItFilesAreReadAgain) {
    const std::string along = SymbolBytes().Line(1, 0, 1, 0, 0, 1, 0).bytes;
    const std::string across = SymbolBytes().Line(1, 0, 1, 0, 0, 0, 1).bytes;
    Write("bolt.lvs", along);
    {
        const AnnotationView::SymbolFilePass pass(view);
        // Both objects end at the closing brace, the inner one first.
        const AnnotationView::SymbolFilePass inner(view); // a pass within a pass ends with the outer one
        // These two calls fix what the pass remembers: the contents of one file and the absence of
        // the other. Both are changed on disk right after.
        view.ExpandSymbol(0, 0, 0, 1, "bolt.lvs", false);
        view.ExpandSymbol(0, 0, 0, 1, "nut.lvs", false);
        Write("bolt.lvs", across);
        Write("nut.lvs", along);
        // The second round shows that using a remembered result, found or missing, does not use it
        // up.
        for (int twice = 0; twice < 2; ++twice) {
            view.ExpandSymbol(0, 0, 0, 1, "bolt.lvs", false);
            EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 1, 0}}}));
            view.ExpandSymbol(0, 0, 0, 1, "nut.lvs", false);
            // A missing file is remembered like a found one, so nut.lvs still shows its path
            // although it exists by now.
            EXPECT_TRUE(BufferIs({{dbText, {0, 0, 0, 3.2}, InFolder("nut.lvs")}}));
        }
    }
    // The pass is over, so both files are read anew and the line written meanwhile appears.
    view.ExpandSymbol(0, 0, 0, 1, "bolt.lvs", false);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 0, 1}}}));
    view.ExpandSymbol(0, 0, 0, 1, "nut.lvs", false);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 1, 0}}}));
    // No pass is open here, so a change between two expansions must show at once.
    Write("bolt.lvs", along);
    view.ExpandSymbol(0, 0, 0, 1, "bolt.lvs", false);
    EXPECT_TRUE(BufferIs({{dbLine, {0, 0, 1, 0}}}));
}

TEST_F(SymbolTest, ASymbolEntityExpandsFromItsStoredFields) {
    Write("mark.lvs", SymbolBytes().Line(1, 0, 1, 0, 0, 1, 0).bytes);
    const int index = view.AddSymbol(3, 4, 0, 5, "MARK.LVS", false);
    // Leaves an entry in the buffer that ExpandEntity has to clear away; the check below expects
    // the symbol's line alone.
    view.AddDrawBuf(dbLine, {});
    EXPECT_TRUE(view.ExpandEntity(view.Entities[index], false));
    // From the stored position (3, 4) and scale 5, the unit line ends at x = 3 + 5 * 1 = 8.
    EXPECT_TRUE(BufferIs({{dbLine, {3, 4, 8, 4}}}));
}

} // namespace
