/*
 * Checks how drawings are written to and read from the QX7 and QX8 formats, with the Lv1 format as
 * the yardstick. The tests fill the fixture's `doc`, encode it to bytes, and either compare those
 * bytes with a hand-built layout or read them into `other` and compare the two drawings. Both
 * drawings, the settings and the message boxes collected in `ui` belong to the fixture, so tests
 * that loop over cases reset what an earlier pass left behind. Several tests rely on entity
 * records being the last thing in a file, with nothing after them.
 */
#include "core/Program.h"
#include "files/AllKinds.h"
#include "files/FileTestSupport.h"

namespace {

using namespace test_support;

using QxFormat = DrawFileTest;

// A head of 20 bytes, like every QX7 head below: ten little-endian words, the first 0x270F and the
// rest zero. Two of them stand between the layer and the first entity.
const char* const Qx7EndHead = "0f27 0000 0000 0000 0000 0000 0000 0000 0000 0000";

TEST_F(QxFormat, Qx7HeadsHaveNoReservedWords) {
    doc.AddLine(4, 2, 3, 1, 2, 3, 4, false);

    Bytes expected;
    expected.Hex("5a5644524157205637 00"); // "ZVDRAW V7", NUL
    expected.Hex("0700").Zeros(1246);
    expected.Hex("e803 0000 0000 0000 0000 0000 0000 0000 0000 0000");
    // Text fields have a fixed width: the 5 letters of "Page0" and 251 zeros fill 256 bytes.
    expected.Text("Page0").Zeros(251).Zeros(256).Hex("0400 0100 00000000").Zeros(16);
    expected.Hex("000000000000f03f 000000000000f03f");
    expected.Hex("e903 0000 0000 0000 0000 0000 0000 0000 0000 0000").Text("Layer0").Zeros(258);
    expected.Hex(Qx7EndHead).Hex(Qx7EndHead);
    // The line's head is eight 16-bit words and one 32-bit number. AddLine's 2 and 3 land in the
    // fourth and fifth words, and its colour 4 fills the last four bytes. The four coordinates
    // follow as doubles.
    expected.Hex("0100 0000 0000 0200 0300 0000 0000 0000 04000000");
    expected.Hex("000000000000f03f 0000000000000040 0000000000000840 0000000000001040");

    EXPECT_EQ(HexDump(EncodeDrawing(doc, DrawFileFormat::Qx7)), HexDump(expected.v));
}

TEST_F(QxFormat, Qx7RecordsOfEveryKindAreTheOwnRecordsWithShortHeads) {
    for (const KindCase& c : AllKindCases()) {
        doc.NewDrawing("/drawings/Kinds.lv1");
        const int index = c.add(doc);
        // A deleted entity is not written, so the size of this encoding is the offset at which the
        // entity's record starts once it is live again. That lets the record be cut out without
        // knowing the length of what precedes it.
        doc.Entities[index].Deleted = 1;
        const size_t start = EncodeDrawing(doc, DrawFileFormat::Qx7).size();
        doc.Entities[index].Deleted = 0;
        const std::vector<uint8_t> bytes = EncodeDrawing(doc, DrawFileFormat::Qx7);
        EXPECT_EQ(HexDump({bytes.begin() + static_cast<long>(start), bytes.end()}),
                  HexDump(ExpectedRecord(c, doc.Entities[index], 20).v))
            << c.name;
    }
}

TEST_F(QxFormat, Qx8IsTheOwnFileUnderAnotherMagic) {
    for (const KindCase& c : AllKindCases()) c.add(doc);
    std::vector<uint8_t> qx8 = EncodeDrawing(doc, DrawFileFormat::Qx8);
    std::vector<uint8_t> lv1 = EncodeDrawing(doc, DrawFileFormat::Lv1);
    // The explicit length 10 keeps the closing NUL, which a plain C string would drop.
    EXPECT_EQ(std::string(qx8.begin(), qx8.begin() + 10), std::string("ZVDRAW V8\0", 10));
    // With the magic overwritten, the comparison covers every remaining byte.
    std::copy(lv1.begin(), lv1.begin() + 10, qx8.begin());
    EXPECT_EQ(qx8, lv1);
}

// One page on A4 with own symbol names: the older formats carry it whole.
TEST_F(QxFormat, AOnePageDrawingRoundTripsThroughBothFormats) {
    doc.Pages[0].Layers.push_back({"Holes", 1});
    for (const KindCase& c : AllKindCases()) c.add(doc);
    for (DrawFileFormat format : {DrawFileFormat::Qx7, DrawFileFormat::Qx8}) {
        // Starting afresh keeps the QX7 pass from leaving entities or a caption that would satisfy
        // the QX8 checks.
        other.NewDrawing("/drawings/Other.lv1");
        const std::vector<uint8_t> written = RoundTrip(format);
        EXPECT_EQ(LiveEntities(other), LiveEntities(doc));
        EXPECT_EQ(EncodeDrawing(other, format), written);
        EXPECT_EQ(other.Caption, "/drawings/Read.lv1");
        EXPECT_FALSE(other.Modified);
    }
}

TEST_F(QxFormat, OnlyTheFirstPageIsReadOnPaperOfA3AtLeast) {
    struct Case {
        DrawFileFormat format;
        int paper, read;
    };
    // In the QX formats paper numbers below 3 come back as 3 and 4 stays 4; Lv1 keeps even 1.
    const Case cases[] = {
        {DrawFileFormat::Qx7, 1, 3}, {DrawFileFormat::Qx7, 4, 4}, {DrawFileFormat::Qx8, 0, 3},
        {DrawFileFormat::Qx8, 3, 3}, {DrawFileFormat::Lv1, 1, 1},
    };
    doc.AddLine(1, 0, 1, 0, 0, 5, 5, false);
    // New entities go to the current page, so the next two lines belong to "Second". A QX reading
    // therefore keeps one entity of three.
    doc.CurPage = doc.AddPage("Second");
    doc.AddLine(2, 0, 1, 0, 0, 6, 6, false);
    doc.AddLine(3, 0, 1, 0, 0, 7, 7, false);
    for (const Case& c : cases) {
        doc.Pages[0].PaperSize = static_cast<uint8_t>(c.paper);
        RoundTrip(c.format);
        EXPECT_EQ(other.Pages[0].PaperSize, c.read) << Traits(c.format).Tag << " paper " << c.paper;
        const bool own = c.format == DrawFileFormat::Lv1;
        EXPECT_EQ(other.Pages.size(), own ? 2u : 1u) << Traits(c.format).Tag;
        EXPECT_EQ(other.EntityCount, own ? 3 : 1) << Traits(c.format).Tag;
        EXPECT_EQ(other.Entities[0].Color, 1);
    }
}

TEST_F(QxFormat, TitleFramesAndSymbolsAreRenamedToTheOwnFiles) {
    struct Case {
        DrawFileFormat format;
        std::string frame, readFrame, symbol, readSymbol;
    };
    // Each QX format renames only its own frame extension, in either letter case: .wk8 for QX8,
    // .wk4 for QX7. Symbols get .LVS in place of their extension, or appended if they have none.
    // In the third case 0x5C is the second byte of a CP932 character, not a folder separator; in
    // the fourth the dot belongs to the folder "a.b", so "c" has no extension to replace. Lv1
    // changes neither name.
    const Case cases[] = {
        {DrawFileFormat::Qx8, "frame.wk8", "frame.lvw", "bolt.zs7", "bolt.LVS"},
        {DrawFileFormat::Qx7, "frame.WK4", "frame.lvw", "nut", "nut.LVS"},
        {DrawFileFormat::Qx8, "frame.wk4", "frame.wk4", "sub\\\x83\x5c.zs8", "sub\\\x83\x5c.LVS"},
        {DrawFileFormat::Qx7, "frame.wk8", "frame.wk8", "a.b\\c", "a.b\\c.LVS"},
        {DrawFileFormat::Lv1, "frame.wk8", "frame.wk8", "bolt.zs7", "bolt.zs7"},
    };
    for (const Case& c : cases) {
        doc.NewDrawing("/drawings/Frames.lv1");
        doc.Pages[0].FrameName = c.frame;
        doc.AddSymbol(0, 0, 0, 1, c.symbol, false);
        RoundTrip(c.format);
        EXPECT_EQ(other.Pages[0].FrameName, c.readFrame) << c.frame;
        EXPECT_EQ(other.GetText(other.Entities[0].Text1), c.readSymbol) << c.symbol;
    }
}

TEST_F(QxFormat, Qx8DropsItsForeignKindsAndReadsOnAfterThem) {
    doc.AddLine(1, 0, 1, 0, 0, 5, 5, false);
    const std::vector<uint8_t> base = EncodeDrawing(doc, DrawFileFormat::Qx8);
    Bytes line;
    line.Head(ekLine, 0, 0, 0, 1, 0, 0, 0, 2).Add(Doubles({1, 2, 3, 4}));

    // Each pair is a kind and the size of its body in bytes. The reader has to know that size to
    // find the next record.
    for (const auto& [kind, size] : {std::pair{25, 56}, {39, 56}, {48, 64}, {49, 64}, {50, 64}, {64, 48}}) {
        Bytes file;
        file.v = base;
        // The text "abc" and its NUL lie between head and body, so the reader must step over both
        // before it reaches the line. Finding the line intact proves the skipped length was right.
        file.Head(kind, 0, 0, 0, 1, 3, 0, 0, 1).Text("abc").U8(0).Zeros(static_cast<size_t>(size)).Add(line);
        ui.boxes.clear();
        ASSERT_TRUE(ReadDrawingBytes(other, settings, file.v, DrawFileFormat::Qx8, "/drawings/Foreign.qx8"))
            << kind;
        EXPECT_TRUE(ui.boxes.empty());
        ASSERT_EQ(other.EntityCount, 2) << kind;
        EXPECT_EQ(other.Entities[1].Color, 2);
        EXPECT_EQ(other.Entities[1].Geometry<LineGeom>().X2, 3) << kind;
        // The text of a dropped record must not stay behind in the text table.
        EXPECT_EQ(other.TextCount, 0);

        // The same record cut short is refused, and QX7 and own files do not know the kind at all.
        file.v.resize(file.v.size() - line.v.size() - 1);
        // The resize took off the whole line and one byte more, so the foreign record itself is
        // now incomplete. Dropping a kind does not excuse a short body.
        EXPECT_FALSE(ReadDrawingBytes(other, settings, file.v, DrawFileFormat::Qx8, "/drawings/Cut.qx8"));
        std::vector<uint8_t> qx7 = EncodeDrawing(doc, DrawFileFormat::Qx7);
        Bytes foreign;
        // The body is complete here, so the fault can only come from the kind and not from a
        // truncated record.
        foreign.Head(kind, 0, 0, 0, 1, 0, 0, 0, 1, 20).Zeros(static_cast<size_t>(size));
        qx7.insert(qx7.end(), foreign.v.begin(), foreign.v.end());
        DrawFileContent content;
        const DrawFileProblem problem = DecodeDrawing(qx7, DrawFileFormat::Qx7, settings, content);
        EXPECT_EQ(problem.fault, DrawFileProblem::UnknownKind) << kind;
    }
    ui.boxes.clear();
    const std::vector<uint8_t> cut(base.begin(), base.end() - 1);
    EXPECT_FALSE(ReadDrawingBytes(other, settings, cut, DrawFileFormat::Qx8, "/drawings/Cut.qx8"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.startsWith("QX8 Read Erroe...\n"));
}

TEST_F(QxFormat, EntitiesOfLaterPagesAreReadWholeAndDropped) {
    doc.AddPage("Second");
    doc.Pages[1].DimScale = NAN; // what is dropped is not looked at
    doc.CurPage = 1;
    for (const KindCase& c : AllKindCases()) c.add(doc); // every kind's record must be stepped over
    // The NaN coordinate sits on the second page, so it must not cause the file to be refused.
    ASSERT_GE(doc.AddLine(5, 0, 1, NAN, 0, 5, 5, false), 0);
    doc.CurPage = 0;
    // Added last, this line is written after all the records to be dropped. It is read correctly
    // only if each of them was stepped over by its exact length.
    doc.AddLine(5, 0, 1, 0, 0, 5, 5, false);
    RoundTrip(DrawFileFormat::Qx7);
    ASSERT_EQ(other.EntityCount, 1);
    EXPECT_EQ(other.Entities[0].Color, 5);
    EXPECT_EQ(other.TextCount, 0);
    EXPECT_TRUE(other.Curves.empty());
    EXPECT_TRUE(other.Hatches.empty());
}

TEST_F(QxFormat, AQx7FileCutAtAnyByteIsReadWholeOrRefused) {
    for (const KindCase& c : AllKindCases()) c.add(doc);
    const std::vector<uint8_t> full = EncodeDrawing(doc, DrawFileFormat::Qx7);
    std::vector<size_t> boundaries;
    for (int n = 0; n <= doc.EntityCount; ++n) {
        // For each n only the first n entities are live, so boundaries[n] is the file size with n
        // entities. The last round, with n equal to EntityCount, makes them all live again.
        for (int i = 0; i < doc.EntityCount; ++i) doc.Entities[i].Deleted = i >= n;
        boundaries.push_back(EncodeDrawing(doc, DrawFileFormat::Qx7).size());
    }
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
        DrawFileContent content;
        const DrawFileProblem problem = DecodeDrawing(part, DrawFileFormat::Qx7, settings, content);
        const auto boundary = std::find(boundaries.begin(), boundaries.end(), cut);
        // QX7 has no closing mark after the entities, so a cut exactly between two records looks
        // like a complete, shorter file. A cut at boundaries[2], for instance, must give two
        // entities without a fault. Any other cut, including an empty file or one ending inside
        // the heads, is Truncated.
        if (boundary != boundaries.end()) {
            EXPECT_FALSE(problem) << "cut at " << cut;
            EXPECT_EQ(content.Entities.size(), static_cast<size_t>(boundary - boundaries.begin()));
        } else {
            EXPECT_EQ(problem.fault, DrawFileProblem::Truncated) << "cut at " << cut;
        }
    }
}

TEST_F(QxFormat, AWrongMagicIsRefusedByTheOtherFormats) {
    const std::vector<uint8_t> lv1 = EncodeDrawing(doc, DrawFileFormat::Lv1);
    EXPECT_FALSE(ReadDrawingBytes(other, settings, lv1, DrawFileFormat::Qx8, "/drawings/x.qx8"));
    EXPECT_FALSE(ReadDrawingBytes(other, settings, EncodeDrawing(doc, DrawFileFormat::Qx8),
                                  DrawFileFormat::Qx7, "/drawings/x.qx7"));
    // One box for each refusal, in the order of the two calls.
    ASSERT_EQ(ui.boxes.size(), 2u);
    // Another program's file is no drawing of the format; the format's other version is.
    EXPECT_EQ(ui.boxes[0].text,
              Program::LangText(0x031D) + QStringLiteral("\n/drawings/x.qx8\n") + Program::LangText(0x031F));
    EXPECT_EQ(ui.boxes[1].text,
              Program::LangText(0x031D) + QStringLiteral("\n/drawings/x.qx7\nバージョンが違います。"));
    // A refused file leaves the caption of the drawing it was to be read into as it was.
    EXPECT_EQ(other.Caption, "/drawings/Other.lv1");
}

} // namespace
