/*
 * Drives the copy, cut and paste commands as a user would and checks what they leave behind: the
 * transfer file, the entities, the undo records and the message boxes. Copy and cut write trapped
 * entities relative to a base point, and paste reads the same file back relative to an insertion
 * point, so a test copies before it expects anything to be pasted. Some tests damage or replace
 * the file between the two steps.
 */
#include "edit/EditFixture.h"

#include "display/PenCodes.h"
#include "display/TransferFile.h"
#include "support/TestFiles.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace test_support;

using edit_test::EditFixture;

class ClipboardTest : public EditFixture {
protected:
    // Copies (or cuts) with the base point typed in, as a transient command inside the line command.
    void Copy(tgPoint base, int code = ccClipCopy) {
        // The line command 2000 runs first, so a test can check that CommandCode is back at 2000
        // once the transient command has ended.
        Start(2000);
        Interrupt(code);
        Pair(base.X, base.Y);
    }
    void Paste(tgPoint at) {
        Start(2000);
        Interrupt(ccClipPaste);
        Pair(at.X, at.Y);
    }
    // The records of the transfer file.
    std::vector<TransferRecord> Records() const {
        std::vector<TransferRecord> records;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(WorpFile().c_str(), "rb"),
                                                             &std::fclose);
        if (!file) return records;
        // Reading stops at the first result other than Record, so the end of the file and a
        // damaged record look the same here.
        TransferRecord rec;
        while (ReadTransferRecord(file.get(), rec) == TransferRead::Record) records.push_back(rec);
        return records;
    }
    std::vector<QString> Questions() const {
        std::vector<QString> texts;
        for (const auto& box : ui.boxes)
            if (box.buttons == MsgButtons::YesNo) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(ClipboardTest, CopyWritesTheSelectionOfTheCurrentLayerOrAfterAQuestionTheWholeLayer) {
    const int a = Line(10, 5, 20, 5);
    Circle(0, 0, 3);
    const int c = Line(0, 0, 0, 9);
    const int layer = form.AddLayer("");
    form.CurLayer = layer;
    const int elsewhere = Line(1, 1, 2, 2);
    form.CurLayer = 0;
    // The circle stays untrapped and the last line lies on another layer, so two of the four
    // entities qualify for the copy.
    for (int i : {a, c, elsewhere}) form.Entities[i].Trap = 1;
    form.Modified = false;

    Copy({10, 5});
    const std::vector<TransferRecord> two = Records();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].Kind, ekLine);
    EXPECT_EQ(two[1].Kind, ekLine);
    // Positions relative to the base point; the head carries the attributes.
    tgDrawBase written;
    // The record's bytes go into an entity so that Geometry can read them: (10, 5)-(20, 5) less
    // the base (10, 5) gives (0, 0)-(10, 0).
    std::memcpy(written.Geom, two[0].Geom, sizeof written.Geom);
    ExpectLine(written.Geometry<LineGeom>(), 0, 0, 10, 0);
    EXPECT_EQ(two[0].Color, 1);
    EXPECT_EQ(two[0].Width, 1);
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(command.CommandCode, 2000);
    EXPECT_EQ(Trapped(), (std::vector<int>{a, c, elsewhere})); // copy leaves the set alone

    for (int i : {a, c}) form.Entities[i].Trap = 0;
    // With a and c released, the one line still trapped is on another layer, which counts as no
    // selection and raises the question. The answer has to be queued before the command asks.
    ui.Queue(MsgResult::No);
    Copy({0, 0});
    EXPECT_EQ(Questions(), std::vector<QString>{Text(0x0A50)});
    EXPECT_EQ(Records().size(), 2u); // the old file stays
    ui.Queue(MsgResult::Yes);
    Copy({0, 0});
    const std::vector<TransferRecord> all = Records();
    // The two lines and the circle of layer 0, in entity order; the trapped line on the other
    // layer is left out.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Kind, ekCircle);
    EXPECT_FALSE(form.Modified);
    EXPECT_TRUE(Deleted().empty());
}

TEST_F(ClipboardTest, CutDeletesExactlyWhatItWroteAsOneUndoStepAndSkipsUnknownKinds) {
    const int a = Line(0, 0, 10, 0), b = Line(0, 10, 10, 10), unknown = Line(0, 20, 10, 20);
    Line(0, 30, 10, 30);              // not selected: neither written nor deleted
    form.Entities[unknown].Kind = 20; // no kind: only a damaged file gives such an entity
    for (int i : {a, b, unknown}) form.Entities[i].Trap = 1;
    Copy({0, 0}, ccClipCut);
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_EQ(Deleted(), (std::vector<int>{a, b}));
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoGroupDelete, a}, {0, uoGroupDelete, b}}));
    EXPECT_EQ(Trapped(), std::vector<int>{unknown});
    form.Undo();
    EXPECT_TRUE(Deleted().empty());
    EXPECT_EQ(Trapped(), std::vector<int>{unknown}); // the revived ones are outside the set

    // A file that cannot be written: the message with the file and why, and nothing is deleted.
    form.Entities[a].Trap = 1;
    // The application folder now names a directory that does not exist, so the write fails. The
    // line trapped again above gives the cut something to lose if it deleted before writing
    // succeeded.
    Program::SetAppDir(folder.filePath("missing").toStdString());
    Copy({0, 0}, ccClipCut);
    EXPECT_EQ(Errors(),
              std::vector<QString>{Text(0x0A51) + "\n" + QString::fromStdString(WorpFile().string()) +
                                   QStringLiteral("\n保存先のフォルダがありません。")});
    EXPECT_TRUE(Deleted().empty());
    EXPECT_EQ(command.CommandCode, 2000);
}

TEST_F(ClipboardTest, PasteMovesTheBasePointToTheInsertionPointOnTheCurrentLayer) {
    // Differs from the colour 6 of the entities, so the colour check below shows that paste keeps
    // the copied colour.
    attributes.CurColor = 3;
    const int line = form.AddLine(6, 2, 3, 10, 5, 20, 5, true);
    const int arc = form.AddArc(6, 0, 1, 10, 5, 4, 0.5, 2.0, true);
    const int note = form.AddNote(4, 12, 7, 0.25, 3.5, "ABC", "", false, true);
    const tgPoint points[] = {{10, 5}, {12, 9}, {14, 5}};
    const int curve = form.AddCurve(6, 0, 1, points, false, true);
    const int hatch = form.AddHatch(6, 0, 1, {{10, 0, 20, 0}}, true);
    for (int i : {line, arc, note, curve, hatch}) form.Entities[i].Trap = 1;
    Copy({10, 5});

    const int layer = form.AddLayer("");
    form.CurLayer = layer;
    const int first = form.EntityCount;
    // The shift is (110 - 10, 5 - 5) = (100, 0), so the line from x = 10 to 20 lands at 110 to
    // 120.
    Paste({110, 5});
    ASSERT_EQ(form.EntityCount, first + 5);
    EXPECT_EQ(command.CommandCode, 2000);
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(UndoRecords().size(), 5u);

    const tgDrawBase& l = form.Entities[first];
    ExpectLine(l.Geometry<LineGeom>(), 110, 5, 120, 5);
    EXPECT_EQ(l.Color, 6);
    EXPECT_EQ(l.LineType, 2);
    EXPECT_EQ(l.LineWidth, 3);
    EXPECT_EQ(l.Layer, layer);
    EXPECT_EQ(l.Trap, 0);
    const auto a = form.Entities[first + 1].Geometry<ArcGeom>();
    EXPECT_EQ(a.CX, 110);
    EXPECT_EQ(a.R, 4);
    EXPECT_EQ(a.Start, 0.5);
    const tgDrawBase& n = form.Entities[first + 2];
    EXPECT_EQ(n.Geometry<NoteGeom>().X, 112);
    EXPECT_EQ(n.Geometry<NoteGeom>().Angle, 0.25);
    // The copy needs its own text, and likewise its own curve block and hatch list below: with a
    // shared index, a change to one entity would reach the other.
    EXPECT_NE(n.Text1, form.Entities[note].Text1);
    EXPECT_EQ(form.GetText(n.Text1), "ABC");
    const auto cg = form.Entities[first + 3].Geometry<CurveGeom>();
    EXPECT_NE(cg.Block, form.Entities[curve].Geometry<CurveGeom>().Block);
    EXPECT_EQ(cg.Count, 3);
    EXPECT_EQ(form.Curves[cg.Block][1].X, 112);
    EXPECT_EQ(form.Curves[cg.Block][1].Y, 9);
    const auto hg = form.Entities[first + 4].Geometry<HatchGeom>();
    EXPECT_NE(hg.List, form.Entities[hatch].Geometry<HatchGeom>().List);
    EXPECT_EQ(form.Hatches[hg.List][0].X2, 120);

    Paste({0, 0}); // a second, independent copy
    EXPECT_EQ(form.EntityCount, first + 10);
    // Each paste is an undo group of its own, so the first five copies survive and the second five
    // are deleted.
    form.Undo();
    EXPECT_EQ(Deleted().size(), 5u);
}

TEST_F(ClipboardTest, ACopyAndPasteMovesEveryPositionOfAnAnnotationAndNothingElse) {
    struct Case {
        const char* what;
        int positions;
        std::function<int()> add;
    } cases[] = {
        {"linear dimension", 3,
         [&] {
             return form.AddLinearDim(1, 1, {5, 20}, {0, 0}, {10, 0}, 1.5707963267948966, 0, 1, 1, false,
                                      false, false, "10", "", "", true);
         }},
        {"angle dimension", 2,
         [&] {
             return form.AddAngleDim(1, 1, {20, 20}, {0, 0}, 0.25, 1.25, 3, 4, 1, 1, false, false, false,
                                     "60", "", "", true);
         }},
        {"balloon", 2,
         [&] {
             return form.AddBalloon(1, 1, {30, 30}, {20, 20}, 4, "1", 1, false, true);
         }},
        {"arrow with two knees", 4,
         [&] {
             return form.AddArrow3(1, 1, {0, 0}, {10, 10}, {5, 0}, {5, 10}, 1, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int source = c.add();
        // Also releases the sources of the earlier cases, which would otherwise be copied along.
        for (int i = 0; i < form.EntityCount; ++i) form.Entities[i].Trap = i == source;
        Copy({1, 2});
        const int pasted = form.EntityCount;
        // The shift is (101 - 1, 52 - 2) = (100, 50), the same as the one given to
        // MoveGeomPositions below.
        Paste({101, 52});
        ASSERT_EQ(form.EntityCount, pasted + 1);
        tgDrawBase moved = form.Entities[source];
        MoveGeomPositions(moved, 100, 50);
        // Comparing the bytes of Geom covers angles and sizes as well as points; whole-number
        // coordinates keep the subtraction and addition exact.
        EXPECT_EQ(std::memcmp(form.Entities[pasted].Geom, moved.Geom, sizeof moved.Geom), 0);
        // If paste and MoveGeomPositions left out the same point, the bytes would still agree; the
        // count from the table catches that.
        EXPECT_EQ(GeomPositionCount(moved.Kind), c.positions);
    }
}

TEST_F(ClipboardTest, PasteWithoutAFileStaysForAnotherPointAndADamagedRecordEndsIt) {
    Paste({0, 0});
    EXPECT_EQ(Errors(),
              std::vector<QString>{Text(0x0A61) + "\n" + QString::fromStdString(WorpFile().string()) +
                                   QStringLiteral("\nファイルがありません。")});
    // After this error the command keeps waiting at its first step instead of giving way to the
    // line command.
    EXPECT_EQ(command.CommandCode, ccClipPaste);
    EXPECT_EQ(Step(), 1);

    Line(0, 0, 5, 0);
    form.Entities[0].Trap = 1;
    Copy({0, 0});
    // A record of no kind after the line: the line is pasted, then reading stops.
    std::string bytes = ReadAll(WorpFile());
    // The kind takes two bytes, low byte first, so this is kind 20. The character list keeps the
    // zero byte, at which a plain literal would end.
    bytes.append({'\x14', '\0'});
    bytes.append(22, '\0');
    // Repeats the first record, a head of 24 bytes and four doubles of 8. A reader that skipped
    // the bad record would paste this one too and bring EntityCount to 3.
    bytes += bytes.substr(0, 24 + 32);
    WriteAll(WorpFile(), bytes);
    Paste({100, 0});
    EXPECT_EQ(form.EntityCount, 2);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "ClipBord Read Erroe...");
    EXPECT_EQ(command.CommandCode, 2000);
    EXPECT_EQ(UndoGroups(), 1);
}

// What cannot be placed anywhere is not pasted: the lines before it are, and the reader's message
// ends the paste. A transfer file that is no regular file cannot be opened at all.
TEST_F(ClipboardTest, ANumberThatIsInfiniteOrNoNumberEndsThePaste) {
    Line(0, 0, 5, 0);
    form.Entities[0].Trap = 1;
    Copy({0, 0});
    const std::string line = ReadAll(WorpFile());
    std::string broken = line;
    const double nan = std::nan("");
    std::memcpy(broken.data() + 24 + 16, &nan, sizeof nan); // the line's second x
    // The intact record at the end shows that reading stops at the broken one: just the first line
    // is pasted.
    WriteAll(WorpFile(), line + broken + line);
    Paste({100, 0});
    EXPECT_EQ(form.EntityCount, 2);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "ClipBord Read Erroe...");

    // mkfifo fails when the path already exists.
    std::filesystem::remove(WorpFile());
    ASSERT_EQ(::mkfifo(WorpFile().c_str(), 0600), 0); // opening it would wait for a writer
    // Drops the read error of the first paste, so the comparison below sees the second paste's
    // message alone.
    ui.boxes.clear();
    Paste({0, 0});
    EXPECT_EQ(Errors(),
              std::vector<QString>{
                  Text(0x0A61) + "\n" + QString::fromStdString(WorpFile().string()) +
                  QStringLiteral("\n通常のファイルではありません（デバイスや名前付きパイプなど）。")});
    EXPECT_EQ(form.EntityCount, 2);
}

} // namespace
