/*
 * Checks the reading of LV1 drawings: a drawing held in doc is encoded, its bytes are sometimes
 * spoiled, and they are decoded into a second drawing, other, whose entities and state are
 * compared along with the message boxes collected in ui. Two outcomes of damage are told apart. A
 * file that is cut short or unusable before its entity list is refused and other stays as it was,
 * while a fault inside the entity list keeps the records before it and is told in one message. The
 * fixtures share doc, other, bytes and ui between the cases of a test, so loops renew what the
 * previous case changed.
 */
#include "core/Program.h"
#include "files/AllKinds.h"
#include "files/FileTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <sys/stat.h>

namespace {

using namespace test_support;

using Lv1Reader = DrawFileTest;

// A full circle in radians, about 6.2832; the arc test takes its limits from it.
constexpr double Turn = 2 * std::numbers::pi;

// Where the message of a damaged file says it broke, and what it kept.
QString Lv1BreakText(const QString& detail, size_t offset, long kept) {
    // The arg calls bind to the literal and not to the sum, so a percent marker inside detail
    // would stay untouched. The offset fills %1 and the count %2.
    return detail + QStringLiteral("（ファイルの先頭から %1 バイトの位置）。\n要素 %2 個を読み込みました。"
                                   "それより後は読み込んでいません。")
                        .arg(offset)
                        .arg(kept);
}

// Where the entity records of d's file begin: the size of the file with its first n entities, for n
// from 0 to all of them (the file's end).
std::vector<size_t> Lv1RecordStarts(DrawDocument& d) {
    // The writer leaves deleted entities out, so marking everything from n on and encoding again
    // measures the file up to where record n begins. The result holds EntityCount + 1 offsets. For
    // one line on a page with one layer they are 2170 and 2226, since a line takes a head of 24
    // bytes and four doubles.
    std::vector<size_t> starts;
    for (int n = 0; n <= d.EntityCount; ++n) {
        for (int i = 0; i < d.EntityCount; ++i) d.Entities[i].Deleted = i >= n;
        starts.push_back(EncodeDrawing(d, DrawFileFormat::Lv1).size());
    }
    // This clears the mark on every entity, so the drawing has to come in with none deleted; one
    // that was deleted would be live afterwards.
    for (int i = 0; i < d.EntityCount; ++i) d.Entities[i].Deleted = 0;
    return starts;
}

// Pages on two sheets with several layers and one entity of every kind on each.
void BuildDrawing(DrawDocument& d) {
    d.Pages[0].Layers.push_back({"Outline", 1});
    d.Pages[0].FrameName = "a3frame.lvw";
    d.Pages[0].FrameX = 10.5;
    d.Pages[0].DrawScale = 2;
    // The add calls below are given no page or layer, so the current ones must be set before them.
    // The index returned by AddPage plays the same part for the second round.
    d.CurLayer = 1;
    for (const KindCase& c : AllKindCases()) c.add(d);
    d.CurPage = d.AddPage("Detail");
    d.Pages[1].DimScale = 0.5;
    for (const KindCase& c : AllKindCases()) c.add(d);
    // Callers that add more entities afterwards start again from the first page.
    d.CurPage = 0;
}

TEST_F(Lv1Reader, RoundTripsEveryKindByteForByte) {
    BuildDrawing(doc);
    // One nonzero byte inside the settings block shows that the block is carried through. The two
    // blocks can be compared whole although the writer sets byte 0 to 7, because it makes that
    // change in doc as well.
    doc.DrawSettings[100] = 0x5a;
    const std::vector<uint8_t> written = RoundTrip();

    EXPECT_EQ(LiveEntities(other), LiveEntities(doc));
    EXPECT_EQ(other.Pages.size(), 2u);
    EXPECT_EQ(other.Pages[0].FrameName, "a3frame.lvw");
    EXPECT_EQ(other.Pages[0].FrameX, 10.5);
    EXPECT_EQ(other.Pages[0].DrawScale, 2);
    EXPECT_EQ(other.Pages[1].Name, "Detail");
    EXPECT_EQ(other.Pages[1].DimScale, 0.5);
    EXPECT_EQ(other.Pages[0].Layers[1].Name, "Outline");
    EXPECT_EQ(other.DrawSettings, doc.DrawSettings);
    // Encoding what was read has to give the same bytes, which also covers fields not named above.
    // This holds because nothing was deleted: the reader numbers blocks from 0 and the writer
    // stores the numbers in memory, so a gap in doc's blocks would make the two files differ.
    EXPECT_EQ(EncodeDrawing(other, DrawFileFormat::Lv1), written);
}

TEST_F(Lv1Reader, GivesADenseFreshDrawingWithOnlyItsFirstPageShown) {
    BuildDrawing(doc);
    const tgPoint points[] = {{0, 0}, {1, 1}};
    // This is the third curve, after one on each page, so the curves hold blocks 0 to 2. Once the
    // first is deleted the file carries blocks 1 and 2, and reading them as 0 and 1 proves the
    // renumbering.
    doc.AddCurve(1, 0, 1, points, false, false);
    doc.Entities[0].Deleted = 1;
    doc.Entities[6].Deleted = 1; // the first curve
    // The target gets an entity, the modified mark and an undo step beforehand, so the checks
    // below show that reading clears what was there and does not merely find it empty.
    other.AddLine(1, 0, 1, 0, 0, 1, 1, false);
    other.Modified = true;
    other.UndoCount = 0;
    other.PushUndo(uoAdd, 0);
    other.EndUndoGroup();
    other.statusTexts.clear();
    RoundTrip();

    const int live = static_cast<int>(LiveEntities(doc).size());
    EXPECT_EQ(other.EntityCount, live);
    for (int i = 0; i < other.EntityCount; ++i) EXPECT_FALSE(other.Entities[i].Deleted);
    // Curves and hatchings get blocks numbered from 0 in file order: the curves held blocks 1 and 2.
    std::vector<int> blocks;
    for (int i = 0; i < other.EntityCount; ++i)
        if (other.Entities[i].Kind == ekCurve)
            blocks.push_back(other.Entities[i].Geometry<CurveGeom>().Block);
    EXPECT_EQ(blocks, (std::vector<int>{0, 1}));
    EXPECT_EQ(other.Curves.size(), 2u);
    EXPECT_EQ(other.Hatches.size(), 2u);

    EXPECT_EQ(other.Caption, "/drawings/Read.lv1");
    EXPECT_EQ(other.CurPage, 0);
    EXPECT_EQ(other.CurLayer, 0);
    EXPECT_TRUE(other.Pages[0].Visible);
    EXPECT_FALSE(other.Pages[1].Visible);
    EXPECT_FALSE(other.Modified);
    EXPECT_EQ(other.UndoCount + other.RedoCount + other.UndoGroup, 0);
    // The count is shown once the drawing is in, not for every entity read.
    ASSERT_FALSE(other.statusTexts.empty());
    EXPECT_LE(other.statusTexts.size(), 2u);
    EXPECT_EQ(other.statusTexts.back(), EntityCountText(live));
    EXPECT_EQ(other.tabs.size(), 2u);
}

// A file changed in one record of the drawing below, read with the reader's own rules.
class Lv1Values : public Lv1Reader {
protected:
    // The first entity is the one under test because each case calls NewDrawing on doc before
    // adding to it. The reference points into other, so the next round trip changes what it shows.
    const tgDrawBase& ReadBack() {
        RoundTrip();
        return other.Entities[0];
    }
};

TEST_F(Lv1Values, ArcsOfAWholeTurnOrMoreBecomeACircle) {
    struct Case {
        double start, end, readStart, readEnd;
    };
    // The sweep decides, not the end angle. From 0 to 7 is more than a turn, and from -1 to Turn -
    // 1 is exactly one, so both read as 0 to Turn. From 1 to 5 sweeps 4 and stays, and so does a
    // sweep short of a turn by 1e-9, which rules out a tolerance that wide.
    const Case cases[] = {
        {0, 7, 0, Turn}, {-1, Turn - 1, 0, Turn}, {1, 5, 1, 5}, {0, Turn - 1e-9, 0, Turn - 1e-9}};
    for (const Case& c : cases) {
        doc.NewDrawing("/drawings/Arc.lv1");
        const int i = doc.AddArc(1, 0, 1, 0, 0, 5, 0, 1, false);
        // The angles are set over the added arc's geometry, so the record is written from the
        // case's own values and the change can be put down to the reader.
        doc.Entities[i].SetGeometry(ArcGeom{0, 0, 5, c.start, c.end});
        const ArcGeom g = ReadBack().Geometry<ArcGeom>();
        EXPECT_EQ(g.Start, c.readStart) << c.start << ".." << c.end;
        EXPECT_EQ(g.End, c.readEnd) << c.start << ".." << c.end;
    }
}

TEST_F(Lv1Values, NoteHeightsAreCutToFourDecimals) {
    struct Case {
        double height, read;
    };
    // The cut goes toward zero: 2.50009 loses its last digit, and -1.23456 becomes -1.2345 where
    // rounding or a floor would give -1.2346. The value 0.57 guards against a plain truncation,
    // because 0.57 * 10000 in doubles lies just below 5700 and would come out as 0.5699.
    for (const Case& c : {Case{2.50009, 2.5}, Case{-1.23456, -1.2345}, Case{0.57, 0.57}, Case{3.5, 3.5}}) {
        doc.NewDrawing("/drawings/Note.lv1");
        doc.AddNote(1, 0, 0, 0, c.height, "N", "", false, false);
        EXPECT_EQ(ReadBack().Geometry<NoteGeom>().Height, c.read) << c.height;
    }
}

TEST_F(Lv1Values, ColourConversionsFollowTheSettings) {
    struct Case {
        bool white, black;
        int stored, read;
    };
    // WhiteConvert replaces colour 7 and BlackConvert colour 0, each with AutoPenLine, here 3. The
    // last two cases cross the switches to show that neither touches the other's colour, and
    // colour 5 passes through with both on.
    const Case cases[] = {
        {true, true, 7, 3},   {true, true, 0, 3},  {true, true, 5, 5},  {false, false, 7, 7},
        {false, false, 0, 0}, {true, false, 0, 0}, {false, true, 7, 7},
    };
    settings.AutoPenLine = 3;
    for (const Case& c : cases) {
        settings.WhiteConvert = c.white;
        settings.BlackConvert = c.black;
        doc.NewDrawing("/drawings/Colour.lv1");
        doc.AddLine(c.stored, 0, 1, 0, 0, 5, 5, false);
        EXPECT_EQ(ReadBack().Color, c.read) << c.stored << " white " << c.white << " black " << c.black;
    }
}

// Bytes of a valid one-line drawing, to be spoiled by the tests.
class Lv1Damage : public Lv1Reader {
public:
    Lv1Damage() {
        doc.AddLine(4, 2, 3, 1, 2, 3, 4, false);
        Reset();
    }

    // The one-line file again, and a modified one-line drawing to read it into.
    void Reset() {
        bytes = EncodeDrawing(doc, DrawFileFormat::Lv1);
        // The line is the last record, so its head is found by stepping back over four doubles (32
        // bytes) and the head itself (24 bytes): 2226 - 56 = 2170.
        lineHead = bytes.size() - 24 - 32;
        ResetOther();
        ui.boxes.clear();
        ui.beeps = 0;
    }
    void ResetOther() {
        other.NewDrawing("/drawings/Other.lv1");
        other.AddLine(1, 0, 1, 0, 0, 1, 1, false);
        // A successful read clears the modified mark, so setting it here lets ExpectUntouched
        // notice a read that replaced the drawing.
        other.Modified = true;
    }

    std::vector<uint8_t> bytes;
    size_t lineHead;

    void PutI16(size_t at, int v) {
        // The low byte goes first, and a negative number is stored in two's complement: -1 becomes
        // ff ff.
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void PutI32(size_t at, int v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    void PutF64(size_t at, double v) {
        const std::vector<uint8_t> le = Bytes().F64(v).v;
        std::copy(le.begin(), le.end(), bytes.begin() + static_cast<long>(at));
    }
    // The path differs from the caption given in ResetOther, so the caption tells afterwards
    // whether the drawing was replaced.
    bool Read() { return ReadDrawingBytes(other, settings, bytes, DrawFileFormat::Lv1, "/drawings/Bad.lv1"); }
    void ExpectUntouched() {
        EXPECT_EQ(other.Caption, "/drawings/Other.lv1");
        EXPECT_EQ(other.EntityCount, 1);
        EXPECT_TRUE(other.Modified);
        EXPECT_EQ(other.Entities[0].Kind, ekLine);
    }
};

TEST_F(Lv1Damage, AWrongMagicIsRefusedButAMissingNulIsNot) {
    // The magic is nine characters, at bytes 0 to 8, with the NUL at byte 9. Spoiling the NUL
    // still reads; changing the last character, the version digit, refuses the file.
    bytes[9] = 'x';
    EXPECT_TRUE(Read());
    // The first read succeeded and replaced other, so both the bytes and the target must be
    // renewed before the refusal is tested.
    Reset();

    bytes[8] = '2';
    EXPECT_FALSE(Read());
    ExpectUntouched();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              Program::LangText(0x031D) + QStringLiteral("\n/drawings/Bad.lv1\nバージョンが違います。"));
    EXPECT_GE(ui.beeps, 1);
}

// Lengths and counts that no writer writes end the reading at their record: the records before it
// are kept, and the message says why and where.
TEST_F(Lv1Damage, ALengthOrCountOutOfRangeIsWhereTheFileBreaks) {
    // Reset encodes the same drawing again for each case, so this offset, 2226, stays right
    // through the loop.
    const size_t curveStart = bytes.size(); // a curve record appended after the line
    struct Case {
        const char* name;
        std::function<void(Lv1Damage&)> spoil;
        DrawFileProblem::Fault fault;
        int value;
        size_t offset;
        long kept;
    };
    const Case cases[] = {
        {"text of 1024 bytes",
         [](Lv1Damage& t) {
             t.PutI16(t.lineHead + 12, 1024);
             // The text is really present, 1024 characters and a NUL, so that the length itself is
             // the fault and not a file that ends too soon.
             t.bytes.insert(t.bytes.begin() + static_cast<long>(t.lineHead) + 24, 1025, 'a');
         },
         DrawFileProblem::TextLength, 1024, lineHead, 0},
        {"negative text length", [](Lv1Damage& t) { t.PutI16(t.lineHead + 14, -1); },
         DrawFileProblem::TextLength, -1, lineHead, 0},
        {"curve of 101 points",
         [](Lv1Damage& t) {
             Bytes curve;
             // All 101 points follow at 16 bytes each, for the same reason: the count has to be
             // refused although its data is complete.
             curve.Head(ekCurve, 0, 0, 0, 1, 0, 0, 0, 1).I32(0).I32(101).I32(0).Zeros(101 * 16);
             t.bytes.insert(t.bytes.end(), curve.v.begin(), curve.v.end());
         },
         DrawFileProblem::CurveCount, 101, curveStart, 1},
        {"curve of -1 points",
         [](Lv1Damage& t) {
             Bytes curve;
             curve.Head(ekCurve, 0, 0, 0, 1, 0, 0, 0, 1).I32(0).I32(-1).I32(0);
             t.bytes.insert(t.bytes.end(), curve.v.begin(), curve.v.end());
         },
         DrawFileProblem::CurveCount, -1, curveStart, 1},
        {"hatching of -2 segments",
         [](Lv1Damage& t) {
             Bytes hatch;
             hatch.Head(ekHatch, 0, 0, 0, 1, 0, 0, 0, 1).I32(0).I32(-2);
             t.bytes.insert(t.bytes.end(), hatch.v.begin(), hatch.v.end());
         },
         DrawFileProblem::HatchCount, -2, curveStart, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.spoil(*this);
        DrawFileContent content;
        // A break in the entity list is no refusal, so the returned problem is empty and the fault
        // is found in content.Gaps.Break. Its offset is that of the record's head, not of the bad
        // field: both text cases report 2170 although the lengths lie 12 and 14 bytes further on.
        EXPECT_FALSE(DecodeDrawing(bytes, DrawFileFormat::Lv1, settings, content));
        EXPECT_EQ(content.Gaps.Break.fault, c.fault);
        EXPECT_EQ(content.Gaps.Break.value, c.value);
        EXPECT_EQ(content.Gaps.Break.offset, c.offset);

        ASSERT_TRUE(Read());
        EXPECT_EQ(other.EntityCount, c.kept);
        EXPECT_EQ(other.Caption, "/drawings/Bad.lv1");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(ui.boxes[0].text.startsWith("LV1 Read Erroe...\n"));
        // The fault was compared above, so no detail is passed and just the tail with the offset
        // and the count is matched.
        EXPECT_TRUE(ui.boxes[0].text.endsWith(Lv1BreakText({}, c.offset, c.kept)));
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    }
}

// Coordinates, lengths, angles and scales are numbers the view computes with; one that is infinite or
// no number in an entity ends the reading at its record, and in a page refuses the file, with the offset
// of its record.
TEST_F(Lv1Damage, NumbersThatAreInfiniteOrNoNumberAreNotRead) {
    const double nan = std::nan(""), inf = INFINITY;
    // The page list starts after the magic and the settings, at 10 + 1248 = 1258, and the page's
    // fields follow its 24-byte head, at 1282. Within them the frame position is at 520, after two
    // names of 256 bytes, two 16-bit numbers and 4 spare bytes; the dimension scale is the fourth
    // double from there, at 544.
    const size_t pageHead = DrawFile::MagicSize + DrawSettingsSize, pageRecord = pageHead + 24;
    const size_t appended = bytes.size();
    auto append = [](Lv1Damage& t, const Bytes& record) {
        t.bytes.insert(t.bytes.end(), record.v.begin(), record.v.end());
    };
    const QString notFinite = QStringLiteral("無限大か非数の値があります");
    struct Case {
        const char* name;
        std::function<void(Lv1Damage&)> spoil;
        size_t offset;
        long kept; // -1: the file is refused
    };
    const Case cases[] = {
        {"line end no number", [&](Lv1Damage& t) { t.PutF64(t.lineHead + 24 + 16, nan); }, lineHead, 0},
        {"line start infinite", [&](Lv1Damage& t) { t.PutF64(t.lineHead + 24, -inf); }, lineHead, 0},
        {"arc end angle infinite",
         [&](Lv1Damage& t) {
             append(t, Bytes().Head(ekArc, 0, 0, 0, 1, 0, 0, 0, 1).F64(0).F64(0).F64(5).F64(0).F64(inf));
         },
         appended, 1},
        {"curve point no number",
         [&](Lv1Damage& t) {
             append(t, Bytes()
                           .Head(ekCurve, 0, 0, 0, 1, 0, 0, 0, 1)
                           .I32(0)
                           .I32(2)
                           .I32(0)
                           .F64(0)
                           .F64(0)
                           .F64(1)
                           .F64(nan));
         },
         appended, 1},
        {"hatch segment infinite",
         [&](Lv1Damage& t) {
             append(
                 t,
                 Bytes().Head(ekHatch, 0, 0, 0, 1, 0, 0, 0, 1).I32(0).I32(1).F64(inf).F64(0).F64(1).F64(1));
         },
         appended, 1},
        {"page frame no number", [&](Lv1Damage& t) { t.PutF64(pageRecord + 520, nan); }, pageHead, -1},
        {"page dimension scale infinite", [&](Lv1Damage& t) { t.PutF64(pageRecord + 544, inf); }, pageHead,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.spoil(*this);
        DrawFileContent content;
        const DrawFileProblem problem = DecodeDrawing(bytes, DrawFileFormat::Lv1, settings, content);
        // A bad number in a page comes back as the returned problem, one in an entity as the break
        // in the gaps, so the place to look depends on whether the file is refused.
        const DrawFileProblem& found = c.kept < 0 ? problem : content.Gaps.Break;
        EXPECT_EQ(found.fault, DrawFileProblem::NotFinite);
        EXPECT_EQ(found.offset, c.offset);

        ASSERT_EQ(Read(), c.kept >= 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        if (c.kept < 0) {
            ExpectUntouched();
            EXPECT_EQ(ui.boxes[0].text, QStringLiteral("LV1 Read Erroe...\n/drawings/Bad.lv1\n") + notFinite +
                                            QStringLiteral("（ファイルの先頭から %1 バイトの位置）。\n"
                                                           "ファイルは読み込まれませんでした。")
                                                .arg(c.offset));
        } else {
            EXPECT_EQ(other.EntityCount, c.kept);
            EXPECT_EQ(ui.boxes[0].text,
                      QStringLiteral("LV1 Read Erroe...\n") + Lv1BreakText(notFinite, c.offset, c.kept));
        }
    }
    // The bytes after a payload's numbers are codes, whatever they look like as a double.
    Reset();
    // The fifth double after this note's text holds the bit pattern of a NaN, yet the record must
    // be read without a message. A check for finite numbers that ran over the whole payload would
    // fail here.
    append(*this,
           Bytes().Head(ekNote, 0, 0, 0, 1, 1, 0, 0, 1).Text("a").U8(0).F64(0).F64(0).F64(0).F64(5).F64(nan));
    EXPECT_TRUE(Read());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Lv1Damage, RefusesAPageListWithoutPagesOrAPageWithoutLayers) {
    Bytes noPage;
    // The end marker stands where the first page head would be, so the list is complete but holds
    // no page. That must be told as NoPage and not as a file cut short.
    noPage.Text("LORVEX V1").U8(0).Zeros(1248).Marker(9999);
    DrawFileContent content;
    EXPECT_EQ(DecodeDrawing(noPage.v, DrawFileFormat::Lv1, settings, content).fault, DrawFileProblem::NoPage);

    doc.Pages[0].Layers.clear();
    bytes = EncodeDrawing(doc, DrawFileFormat::Lv1);
    EXPECT_FALSE(Read());
    ExpectUntouched();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("レイヤのないページ")));
}

TEST_F(Lv1Damage, OutOfRangeAttributesTakeTheirDefaults) {
    settings.AutoPenLine = 2;
    // Each number here is outside what the reader accepts, and none of them stops the reading.
    // Colour 300 becomes AutoPenLine, line type 9 becomes 0, width -1 becomes 1, and the paper
    // size is taken from the settings.
    PutI32(lineHead + 20, 300);      // colour
    PutI16(lineHead + 8, 9);         // line type
    PutI16(lineHead + 10, -1);       // width
    bytes[10 + 1248 + 24 + 512] = 7; // paper size
    settings.PaperSize = 3;
    ASSERT_TRUE(Read());
    EXPECT_EQ(other.Entities[0].Color, 2);
    EXPECT_EQ(other.Entities[0].LineType, 0);
    EXPECT_EQ(other.Entities[0].LineWidth, 1);
    EXPECT_EQ(other.Pages[0].PaperSize, 3);
}

TEST_F(Lv1Damage, EntitiesOnMissingPagesOrLayersAreDeletedWithAMessage) {
    PutI16(lineHead + 4, 5); // layer 5 of a page with one layer
    ASSERT_TRUE(Read());
    // The entity still counts and keeps its place in the list; it is marked deleted instead of
    // being left out.
    EXPECT_EQ(other.EntityCount, 1);
    EXPECT_TRUE(other.Entities[0].Deleted);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("レイヤオーバー要素を発見しましたが削除しました。"));
}

// Cut anywhere in its entity list, a file gives the records before the cut, and a cut inside a record
// is reported once with where that record begins; a cut before the entity list refuses the file and
// leaves the drawing as it was.
TEST_F(Lv1Damage, AFileCutAtAnyByteKeepsTheRecordsBeforeTheCut) {
    doc.NewDrawing("/drawings/Full.lv1");
    BuildDrawing(doc);
    const std::vector<uint8_t> full = EncodeDrawing(doc, DrawFileFormat::Lv1);
    // The offsets rise strictly, since every record has at least its head. The binary search
    // further down depends on that.
    const std::vector<size_t> boundaries = Lv1RecordStarts(doc);
    ASSERT_EQ(boundaries.back(), full.size());

    // The loop takes in both ends: cut 0 is an empty file, which must also be told as Truncated,
    // and the last cut is the whole file, which must read without a message.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
        ui.boxes.clear();
        const bool read = ReadDrawingBytes(other, settings, part, DrawFileFormat::Lv1, "/drawings/Cut.lv1");
        if (cut < boundaries.front()) {
            ASSERT_FALSE(read) << "cut at " << cut;
            ExpectUntouched();
            ASSERT_EQ(ui.boxes.size(), 1u) << "cut at " << cut;
            DrawFileContent content;
            EXPECT_EQ(DecodeDrawing(part, DrawFileFormat::Lv1, settings, content).fault,
                      DrawFileProblem::Truncated)
                << "cut at " << cut;
            continue;
        }
        ASSERT_TRUE(read) << "cut at " << cut;
        // The records that end at or before the cut.
        const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), cut);
        // With boundaries 100, 156 and 212, a cut at 170 finds 212 at index 2, so 1 record is kept
        // and the break is at 156, which is after[-1]. A cut at exactly 156 gives the same count
        // but no message. For the whole file, after is the end of the vector and after[-1] is
        // still valid.
        const long kept = after - boundaries.begin() - 1;
        EXPECT_EQ(other.EntityCount, kept) << "cut at " << cut;
        EXPECT_EQ(other.Caption, "/drawings/Cut.lv1");
        EXPECT_FALSE(other.Modified);
        if (cut == after[-1]) {
            EXPECT_TRUE(ui.boxes.empty()) << "cut at " << cut;
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u) << "cut at " << cut;
            EXPECT_EQ(ui.boxes[0].text,
                      QStringLiteral("LV1 Read Erroe...\n") +
                          Lv1BreakText(QStringLiteral("ファイルが途中で終わっています"), after[-1], kept))
                << "cut at " << cut;
        }
        // A read that succeeded has replaced other, and a later refusal could not be checked with
        // ExpectUntouched. Refused cuts skip this because they were just shown to leave it alone.
        ResetOther();
    }
}

// The drawing of every kind damaged where one of its records begins, as a failing disk or a bad copy
// damages a file: the records before the damage read back exactly and nothing after it, and the one
// message names the byte where the damaged record begins and how many entities were kept. A zeroed head
// is the head of a point on page 0 (a block of an imported drawing writes such points), so no reader can
// tell it from one: the 16 bytes after it are that point, and what comes after depends on the bytes.
TEST_F(Lv1Damage, ADamagedRecordKeepsTheRecordsBeforeItAndNothingAfter) {
    doc.NewDrawing("/drawings/Full.lv1");
    BuildDrawing(doc);
    const std::vector<uint8_t> full = EncodeDrawing(doc, DrawFileFormat::Lv1);
    const std::vector<size_t> starts = Lv1RecordStarts(doc);
    // The entities come in file order, so element n belongs to the record that begins at
    // starts[n].
    const std::vector<EntityFields> written = LiveEntities(doc);
    std::vector<uint8_t> junk(500);
    // The fixed seed gives the same junk on each run, so a failure can be repeated.
    std::minstd_rand random(77);
    for (uint8_t& b : junk) b = static_cast<uint8_t>(random() >> 7);
    struct Damage {
        const char* name;
        std::function<void(std::vector<uint8_t>&, size_t)> spoil;
        bool seen; // false: the damaged record reads as a point
    };
    // Each change is made at the start of one record. Flipping the top bit of the kind's low byte
    // turns kind 1 into 129, and the bytes ff 7f make the first text length 32767; the reader has
    // to stop at both.
    const Damage damages[] = {
        {"junk in place of the rest",
         [&](std::vector<uint8_t>& file, size_t at) {
             file.resize(at);
             file.insert(file.end(), junk.begin(), junk.end());
         },
         true},
        {"kind byte flipped", [](std::vector<uint8_t>& file, size_t at) { file[at] ^= 0x80; }, true},
        {"first text length huge",
         [](std::vector<uint8_t>& file, size_t at) {
             file[at + 12] = 0xff;
             file[at + 13] = 0x7f;
         },
         true},
        {"head zeroed",
         [](std::vector<uint8_t>& file, size_t at) {
             std::fill_n(file.begin() + static_cast<long>(at), 24, 0);
         },
         false},
    };
    // The last element of starts is the end of the file and no record begins there, so n stops one
    // short of it.
    for (const Damage& damage : damages)
        for (size_t n = 0; n + 1 < starts.size(); ++n) {
            SCOPED_TRACE(testing::Message() << damage.name << " at record " << n << ", byte " << starts[n]);
            bytes = full;
            damage.spoil(bytes, starts[n]);
            ResetOther();
            ui.boxes.clear();
            ASSERT_TRUE(Read());
            const std::vector<EntityFields> read = LiveEntities(other);
            const auto before = written.begin() + static_cast<long>(n);
            if (damage.seen) {
                EXPECT_EQ(read, std::vector(written.begin(), before));
                ASSERT_EQ(ui.boxes.size(), 1u);
                EXPECT_TRUE(ui.boxes[0].text.endsWith(Lv1BreakText({}, starts[n], static_cast<long>(n))))
                    << ui.boxes[0].text.toStdString();
                continue;
            }
            // The entity at index n is looked at below, so the test must stop here if the reader
            // kept fewer.
            ASSERT_GT(read.size(), n);
            EXPECT_TRUE(std::equal(written.begin(), before, read.begin()));
            EXPECT_EQ(read[n].kind, ekPoint);
            // The zeroed head covers 24 bytes, and the 16 after it, the old record's own, are now
            // the point's two coordinates.
            const auto point = bytes.begin() + static_cast<long>(starts[n]) + 24;
            EXPECT_TRUE(std::equal(point, point + 16, read[n].geom.begin()));
        }
}

// A record of a kind without a payload ends with its texts and is passed over; a file that ends inside
// a record, stray bytes after the last one included, or goes on with a kind no writer writes keeps the
// records before it. Either is reported in one message, and everything readable is there.
TEST_F(Lv1Damage, KeepsEveryReadableRecordAndSaysOnceWhatItPassedOver) {
    const size_t end = bytes.size(); // after the line at (1, 2)-(3, 4)
    const Bytes line2 = Bytes().Head(ekLine, 0, 0, 0, 1, 0, 0, 0, 1).F64(5).F64(6).F64(7).F64(8);
    auto kindWithText = [](int kind) { return Bytes().Head(kind, 0, 0, 0, 1, 2, 0, 0, 1).Text("ab").U8(0); };
    auto append = [](Lv1Damage& t, const Bytes& b) { t.bytes.insert(t.bytes.end(), b.v.begin(), b.v.end()); };
    // The record is 27 bytes long: the head, two characters and a NUL. The case that passes one
    // over and then meets a cut record uses it to place the break.
    const size_t textRecord = kindWithText(8).v.size();
    struct Case {
        const char* name;
        std::function<void(Lv1Damage&)> spoil;
        std::vector<std::array<double, 4>> lines;
        QString message;
    };
    // The kind and the offset are those of the first record passed over, while the count covers
    // all of them: for kinds 20, 31 and 8 the message names 20 and says 3. This part comes before
    // the break or the number of entities kept.
    const QString skipped = QStringLiteral("要素の種類 %1 は読み込めません（ファイルの先頭から %2 "
                                           "バイトの位置）。\n読み込めない要素 %3 個を飛ばしました。\n");
    const QString cut = QStringLiteral("ファイルが途中で終わっています");
    const QString unknown = QStringLiteral("要素の種類 %1 は読み込めません");
    const QString kept = QStringLiteral("要素 %1 個を読み込みました。");
    std::vector<Case> cases = {
        {"the last record cut by 10 bytes",
         [&](Lv1Damage& t) {
             append(t, line2);
             t.bytes.erase(t.bytes.end() - 10, t.bytes.end());
         },
         {{1, 2, 3, 4}},
         Lv1BreakText(cut, end, 1)},
        {"5 stray bytes after the last record",
         [&](Lv1Damage& t) { append(t, Bytes().Zeros(5)); },
         {{1, 2, 3, 4}},
         Lv1BreakText(cut, end, 1)},
        {"a hatching of more segments than bytes",
         [&](Lv1Damage& t) {
             // At four doubles a segment, this count would need about 64 GiB, but 64 bytes follow.
             // The expected answer is that the file ends too soon, not that the count is out of
             // range.
             append(t, Bytes().Head(ekHatch, 0, 0, 0, 1, 0, 0, 0, 1).I32(0).I32(0x7fffffff).Zeros(64));
         },
         {{1, 2, 3, 4}},
         Lv1BreakText(cut, end, 1)},
        {"a record of kind 8 between two lines",
         [&](Lv1Damage& t) {
             append(t, kindWithText(8));
             append(t, line2);
         },
         {{1, 2, 3, 4}, {5, 6, 7, 8}},
         skipped.arg(8).arg(end).arg(1) + kept.arg(2)},
        {"kinds 20, 31 and 8",
         [&](Lv1Damage& t) {
             for (int kind : {20, 31, 8}) append(t, kindWithText(kind));
             append(t, line2);
         },
         {{1, 2, 3, 4}, {5, 6, 7, 8}},
         skipped.arg(20).arg(end).arg(3) + kept.arg(2)},
        {"a record of kind 8, then a cut record",
         [&](Lv1Damage& t) {
             append(t, kindWithText(8));
             append(t, line2);
             t.bytes.pop_back();
         },
         {{1, 2, 3, 4}},
         skipped.arg(8).arg(end).arg(1) + Lv1BreakText(cut, end + textRecord, 1)},
    };
    // Unlike kinds 8, 20 and 31, these end the reading, so the good line behind them is not read
    // and one entity is kept.
    for (int kind : {39, 1000, -1})
        cases.push_back({"a record of a kind no writer writes, then a line",
                         [&, kind](Lv1Damage& t) {
                             // The kind is captured by value because the lambda runs in the later
                             // loop, when this loop's variable is gone.
                             append(t, kindWithText(kind));
                             append(t, line2);
                         },
                         {{1, 2, 3, 4}},
                         Lv1BreakText(unknown.arg(kind), end, 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.spoil(*this);
        ASSERT_TRUE(Read());
        EXPECT_EQ(other.Caption, "/drawings/Bad.lv1");
        EXPECT_FALSE(other.Modified);
        ASSERT_EQ(other.EntityCount, static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const auto g = other.Entities[i].Geometry<LineGeom>();
            EXPECT_EQ((std::array{g.X1, g.Y1, g.X2, g.Y2}), c.lines[i]);
            EXPECT_FALSE(other.Entities[i].Deleted);
        }
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("LV1 Read Erroe...\n") + c.message);
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    }
}

TEST_F(Lv1Reader, AFileThatCannotBeOpenedIsReported) {
    EXPECT_FALSE(ReadLv1File(other, settings, folder / "none.lv1"));
    EXPECT_FALSE(ReadLv1File(other, settings, folder.Path()));
    // The pipe has no writer, so an ordinary open for reading would hang the test; the reader has
    // to notice the kind of file first.
    ASSERT_EQ(::mkfifo((folder / "pipe.lv1").c_str(), 0600), 0); // opening it would wait for a writer
    EXPECT_FALSE(ReadLv1File(other, settings, folder / "pipe.lv1"));
    ASSERT_EQ(ui.boxes.size(), 3u);
    const auto refused = [&](const char* name, const char* why) {
        return Program::LangText(0x031D) + "\n" + QString::fromStdString((folder / name).string()) + "\n" +
               QString::fromUtf8(why);
    };
    EXPECT_EQ(ui.boxes[0].text, refused("none.lv1", "ファイルがありません。"));
    EXPECT_EQ(ui.boxes[1].text, Program::LangText(0x031D) + "\n" +
                                    QString::fromStdString(folder.Path().string()) +
                                    QStringLiteral("\nファイルではなく、フォルダです。"));
    EXPECT_EQ(ui.boxes[2].text,
              refused("pipe.lv1", "通常のファイルではありません（デバイスや名前付きパイプなど）。"));
    // None of the three attempts may replace the drawing, so the caption is still the one it had
    // before.
    EXPECT_EQ(other.Caption, "/drawings/Other.lv1");
}

TEST_F(Lv1Reader, ReadsAWrittenFileFromDisk) {
    BuildDrawing(doc);
    ASSERT_TRUE(WriteLv1File(doc, folder / "both.lv1"));
    ASSERT_TRUE(ReadLv1File(other, settings, folder / "both.lv1"));
    EXPECT_EQ(LiveEntities(other), LiveEntities(doc));
    // Read from disk, the drawing is captioned with the path it came from.
    EXPECT_EQ(other.Caption, folder / "both.lv1");
}

} // namespace
