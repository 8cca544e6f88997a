/*
 * Checks the bytes the LV1 writer produces and what saving does to the drawing and the disk. The
 * layout tests build the expected bytes by hand from hex text and small fixtures, so they do not
 * lean on the reader. Where one part of a file is wanted, it is cut out at a known offset or found
 * by encoding the drawing with and without an entity. The saving tests use a real folder and check
 * the old file, the modified mark and the message when writing fails.
 */
#include "core/LittleEndian.h"
#include "files/AllKinds.h"
#include "files/FileTestSupport.h"

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace test_support;

using Lv1Writer = DrawFileTest;

// The magic with its NUL takes 10 bytes and the settings block 1248, so the first page head is at
// 1258.
constexpr size_t PageListStart = 10 + 1248;

// Builds one page of 576 bytes: a head of 24 and 552 bytes of fields. The name may have at most
// 256 characters, because a longer one would make the unsigned padding count wrap around. Kind
// 1000 is 0x03e8 and appears as e8 03, low byte first.
Bytes PageHeadFixture(std::string_view name, int paper, int direction) {
    Bytes b;
    b.Hex("e803 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000"); // head of kind 1000
    b.Text(name).Zeros(256 - name.size()).Zeros(256);                     // name, no title frame
    b.I16(paper).I16(direction).Zeros(4);
    b.Hex("0000000000000000 0000000000000000"); // frame position
    b.Hex("000000000000f03f 000000000000f03f"); // drawing and dimension scale 1
    return b;
}

// A layer takes 288 bytes, a head and a name field of 264 bytes, eight more than a page name gets.
Bytes LayerFixture(std::string_view name) {
    Bytes b;
    b.Hex("e903 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000"); // head of kind 1001
    return b.Text(name).Zeros(264 - name.size());
}

// The kind is 9999, or 0x270f, and the rest of the head is zero. The same head closes a page's
// layers and the whole page list.
const char* const EndHead = "0f27 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000";

TEST_F(Lv1Writer, WritesMagicSettingsPageListAndALineByteForByte) {
    doc.DrawSettings[0] = 0x33; // the format word is written as 7 whatever it held
    doc.DrawSettings[5] = 0xab; // the rest is carried as it is
    doc.AddLine(4, 2, 3, 1, 2, 3, 4, false);

    Bytes expected;
    expected.Hex("4c4f5256455820563100");          // "LORVEX V1", NUL
    // The six bytes written out cover the format word and the byte set at index 5; zeros fill the
    // block up to 1248.
    expected.Hex("0700 000000ab").Zeros(1248 - 6); // settings block
    // The first end head closes the page and the second closes the list. Entities follow directly,
    // with no count before them.
    expected.Add(PageHeadFixture("Page0", 4, 1)).Add(LayerFixture("Layer0")).Hex(EndHead).Hex(EndHead);
    expected.Hex(
        "0100 0000 0000 0000 0200 0300 0000 0000 0000 0000 04000000"); // line, type 2, width 3, colour 4
    expected.Hex("000000000000f03f 0000000000000040 0000000000000840 0000000000001040");

    EXPECT_EQ(HexDump(EncodeDrawing(doc, DrawFileFormat::Lv1)), HexDump(expected.v));
    // Encoding changes the drawing itself: the format word in its settings is now 7, not just the
    // one in the file.
    EXPECT_EQ(doc.DrawSettings[0], 7);
}

TEST_F(Lv1Writer, EndsEachPageAndThePageListWithAnEndHead) {
    SetLayers({"Layer0", "Outline", "\x90\x94\x96\x40"}); // a layer named in double-byte characters
    doc.AddPage("Sheet2");
    doc.Pages[1].PaperSize = 2;
    doc.Pages[1].PaperDirection = 0;

    Bytes expected;
    expected.Add(PageHeadFixture("Page0", 4, 1));
    expected.Add(LayerFixture("Layer0")).Add(LayerFixture("Outline")).Add(LayerFixture("\x90\x94\x96\x40"));
    expected.Hex(EndHead);
    expected.Add(PageHeadFixture("Sheet2", 2, 0)).Add(LayerFixture("Layer0")).Hex(EndHead);
    // This second end head in a row ends the list; the one before it ended the second page.
    expected.Hex(EndHead);

    const std::vector<uint8_t> bytes = EncodeDrawing(doc, DrawFileFormat::Lv1);
    EXPECT_EQ(HexDump({bytes.begin() + PageListStart, bytes.end()}), HexDump(expected.v));
}

TEST_F(Lv1Writer, CutsLongNamesOnACharacterAndKeepsTheirNul) {
    // The field has 256 bytes and the last is kept for the NUL, so 255 remain: the 253 letters and
    // the first two-byte character. Filling all 256 would take half of the second character and
    // leave no NUL.
    std::string name(253, 'a');
    name += "\x82\xa0\x82\xa0"; // 257 bytes; the cut may not split the second character
    doc.Pages[0].Name = name;
    doc.Pages[0].FrameName = std::string(300, 'f');
    const std::vector<uint8_t> bytes = EncodeDrawing(doc, DrawFileFormat::Lv1);
    const uint8_t* record = bytes.data() + PageListStart + 24;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record)), name.substr(0, 255));
    EXPECT_EQ(record[255], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 256)), std::string(255, 'f'));
}

TEST_F(Lv1Writer, WritesEachKindsRecordByItsLayout) {
    for (const KindCase& c : AllKindCases()) {
        doc.NewDrawing("/drawings/Kinds.lv1");
        const int index = c.add(doc);
        ASSERT_GE(index, 0) << c.name;
        // Entities are written last, so encoding with the entity marked deleted gives exactly the
        // bytes that come before its record. Dropping that many from the full file leaves the
        // record alone.
        const std::vector<uint8_t> empty = [&] {
            doc.Entities[index].Deleted = 1;
            std::vector<uint8_t> bytes = EncodeDrawing(doc, DrawFileFormat::Lv1);
            doc.Entities[index].Deleted = 0;
            return bytes;
        }();
        const std::vector<uint8_t> bytes = EncodeDrawing(doc, DrawFileFormat::Lv1);
        const std::vector<uint8_t> record(bytes.begin() + static_cast<long>(empty.size()), bytes.end());
        EXPECT_EQ(HexDump(record), HexDump(ExpectedRecord(c, doc.Entities[index]).v)) << c.name;
    }
}

TEST_F(Lv1Writer, LeavesDeletedEntitiesOutAndKeepsTheCurrentIndexesOfBlocks) {
    const tgPoint points[] = {{0, 0}, {1, 1}};
    doc.AddCurve(1, 0, 1, points, false, false);
    doc.AddCurve(1, 0, 1, points, false, false);
    doc.AddLine(1, 0, 1, 0, 0, 5, 5, false);
    for (int i = 0; i < 3; ++i) doc.Entities[i].Deleted = 1;
    // With all three deleted, this is the size of everything before the entity list.
    const size_t entitiesStart = EncodeDrawing(doc, DrawFileFormat::Lv1).size();
    doc.Entities[1].Deleted = doc.Entities[2].Deleted = 0;

    const std::vector<uint8_t> bytes = EncodeDrawing(doc, DrawFileFormat::Lv1);
    // The curve takes a head, three 32-bit numbers and two points of 16 bytes, 68 in all; the line
    // takes 56. The next checks use the same sums, so the line's head is expected 68 bytes in.
    ASSERT_EQ(bytes.size(), entitiesStart + (24 + 12 + 2 * 16) + (24 + 32));
    // The curve written first is the second one, whose points are block 1 in memory.
    EXPECT_EQ(LoadI32(bytes.data() + entitiesStart + 24), 1);
    EXPECT_EQ(LoadI32(bytes.data() + entitiesStart + 28), 2);
    EXPECT_EQ(LoadI16(bytes.data() + entitiesStart + 24 + 12 + 32), ekLine);
}

TEST_F(Lv1Writer, SavingClearsModifiedAndReplacesTheFile) {
    doc.AddLine(1, 0, 1, 0, 0, 5, 5, false);
    doc.Modified = true;
    // The file already exists with other contents, so the save has to replace it rather than add
    // to it or write over its start.
    const auto path = folder / "part.lv1";
    PutFile(path, {1, 2, 3});

    EXPECT_TRUE(WriteLv1File(doc, path));
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(FileBytes(path), EncodeDrawing(doc, DrawFileFormat::Lv1));
    EXPECT_TRUE(ui.boxes.empty());
    // Nothing but the drawing is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(Lv1Writer, AFileThatCannotBeCreatedIsReportedAndTheDrawingStaysModified) {
    doc.Modified = true;
    EXPECT_FALSE(WriteLv1File(doc, folder / "missing" / "part.lv1"));
    EXPECT_TRUE(doc.Modified);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("保存に失敗しました！\n") +
                                    QString::fromStdString((folder / "missing" / "part.lv1").string()) +
                                    QStringLiteral("\n保存先のフォルダがありません。"));
    EXPECT_EQ(ui.beeps, 1);
}

// A disk that fills up halfway: the write fails after the file was created.
TEST_F(Lv1Writer, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas) {
    // At 56 bytes a line, 200 lines come to 11200 bytes, well past the limit of 4096 set below, so
    // the write fails after it has begun.
    for (int i = 0; i < 200; ++i) doc.AddLine(1, 0, 1, 0, 0, 5, i + 1, false);
    doc.Modified = true;
    const auto path = folder / "part.lv1";
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    PutFile(path, old);

    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the writer can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = WriteLv1File(doc, path);
    // The limit holds for the whole process, so it is lifted before any check, as the checks may
    // themselves write to files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(FileBytes(path), old);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("保存に失敗しました！\n") +
                                    QString::fromStdString(path.string()) +
                                    QStringLiteral("\nファイルが大きすぎて書き込めません。"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(Lv1Writer, ExportsLeaveModifiedAndTheJournalsAlone) {
    const int line = doc.AddLine(1, 0, 1, 0, 0, 5, 5, false);
    doc.PushUndo(uoAdd, line);
    doc.EndUndoGroup();
    // The drawing must be modified at this point, or the check after the exports would prove
    // nothing. Unlike WriteLv1File, the two exports may not clear the mark.
    ASSERT_TRUE(doc.Modified);
    EXPECT_TRUE(WriteQx7File(doc, folder / "part.qx7"));
    EXPECT_TRUE(WriteQx8File(doc, folder / "part.qx8"));
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.UndoCount, 1);
    EXPECT_EQ(doc.UndoGroup, 1);
}

} // namespace
