/*
 * Checks the band that shows the contents of WORP.DAT at the cursor before they are pasted.
 * TransferBytes writes such a file byte by byte, the fixture puts it into a temporary application
 * folder, and PreviewPaste or PreviewClipboard reads it and draws to a RecordingCanvas. One unit
 * is one pixel and the world origin is on pixel (100, 100) with y down, so a record at 0, 0 shown
 * at the cursor (5, 5) starts at 105 95. The later cases give the reader records it has to skip,
 * or a file that breaks off.
 */
#include "EntityViewFixture.h"
#include "core/Program.h"

#include "app/mainform/MainForm.h"
#include "core/LittleEndian.h"
#include "support/RecordingCanvas.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sys/stat.h>

namespace {

using namespace test_support;

// Transfer-file bytes as cut and copy write them.
class TransferBytes {
public:
    // Writes a 24-byte head, then the texts, then the payload. A text's length excludes its
    // closing zero byte, and an empty text has no bytes at all. There are three text slots, so no
    // more than three texts may be given. Without payloadSize the kind's own size is used; curves
    // and hatches in these cases pass theirs, as it depends on their counts.
    TransferBytes& Record(int kind, int lineType, int width, std::initializer_list<double> payload,
                          std::initializer_list<std::string> texts = {}, int payloadSize = -1) {
        ByteWriter w(bytes_);
        w.I16(int16_t(kind));
        w.I16(3); // page, layer, spare: not read
        w.I16(7);
        w.I16(0);
        w.I16(int16_t(lineType));
        w.I16(int16_t(width));
        std::string t[3];
        std::copy(texts.begin(), texts.end(), t);
        for (const std::string& s : t) w.I16(int16_t(s.size()));
        w.I16(0);
        w.I32(9); // colour: not read
        for (const std::string& s : t)
            if (!s.empty()) w.Bytes(s.c_str(), s.size() + 1);
        const size_t start = bytes_.size();
        for (double v : payload) w.F64(v);
        const size_t size = payloadSize >= 0 ? size_t(payloadSize) : size_t(GeomPayloadSize(kind));
        // Fills the rest of the payload with zeros, so a case lists only the leading numbers it
        // cares about. A size below the listed numbers would cut them off.
        bytes_.resize(start + size, 0);
        return *this;
    }
    // Raw bytes, for counts and option bytes inside a payload.
    TransferBytes& At(size_t fromEnd, std::initializer_list<uint8_t> raw) {
        // Overwrites bytes counted back from the end of the file so far, so it has to follow
        // directly on the record it changes.
        std::copy(raw.begin(), raw.end(), bytes_.end() - fromEnd);
        return *this;
    }
    std::string Bytes() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<uint8_t> bytes_;
};

class PastePreviewTest : public EntityViewTest {
protected:
    PastePreviewTest() {
        // Set before any preview runs, so that WORP.DAT is looked for in the temporary folder; the
        // destructor resets it, as the folder goes away with the test.
        Program::SetAppDir(folder.path().toStdString());
        view.DrawCanvas = &canvas;
    }
    ~PastePreviewTest() override { Program::SetAppDir({}); }

    void Write(const TransferBytes& file) { WriteAll(Program::InAppDir("WORP.DAT"), file.Bytes()); }
    // Keeps only moves and lines, so that cases about positions don't depend on pen and colour
    // calls.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::string& call : canvas.calls)
            if (call.rfind("MoveTo", 0) == 0 || call.rfind("LineTo", 0) == 0) lines.push_back(call);
        return lines;
    }

    QTemporaryDir folder;
    RecordingCanvas canvas;
};

TEST_F(PastePreviewTest, AMissingOrEmptyFileShowsNoBand) {
    view.PreviewPaste(5, 5, pfStart | pfDraw);
    EXPECT_EQ(view.PreviewKind, pkPaste);
    EXPECT_TRUE(Lines().empty());
    Write(TransferBytes());
    view.PreviewPaste(5, 5, pfErase | pfDraw);
    EXPECT_TRUE(Lines().empty());
    // The empty file has to go first, as mkfifo fails on a name that exists.
    std::filesystem::remove(Program::InAppDir("WORP.DAT"));
    // Opening a pipe for reading blocks until something opens it for writing, so a preview that
    // simply opened the path would hang the test here.
    ASSERT_EQ(::mkfifo(Program::InAppDir("WORP.DAT").c_str(), 0600), 0); // would wait for a writer
    view.PreviewPaste(5, 5, pfErase | pfDraw);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PastePreviewTest, RecordsFollowTheCursorInTheBandColourWithTheirOwnLineType) {
    Write(TransferBytes().Record(ekLine, ltDash, lwMedium, {0, 0, 10, 0}));
    view.PreviewPaste(5, 5, pfStart | pfDraw);
    const std::vector<std::string> expected = {"SetPenMode NotXor", "SetPen b469ff 1 Solid",
                                               "SetTextColor b469ff", "SetPen b469ff 2 Solid",
                                               "SetTextColor b469ff", "MoveTo 105 95",
                                               // the wide dashed pen steps its own dash mask
                                               "MoveTo 105 95", "LineTo 115 95", "SetPenMode Copy"};
    EXPECT_EQ(canvas.calls, expected);
    EXPECT_EQ(view.PenLineType, ltDash);

    // A move erases at the offset drawn last, then draws at the new one.
    canvas.calls.clear();
    // The erase repeats the three calls of the old place, which removes the band in the NotXor
    // mode. The old offset must therefore be remembered, as only the new one is passed in.
    view.PreviewPaste(20, 0, pfErase | pfDraw);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MoveTo 105 95", "MoveTo 105 95", "LineTo 115 95",
                                                 "MoveTo 120 100", "MoveTo 120 100", "LineTo 130 100"}));
}

// Four kinds show nothing, yet their exact length matters: a wrong step over any of them would
// misplace the note and the line after it. The curve's count 2 sits at payload offset 4, before
// its 16-byte points, and the hatch's count 1 at offset 4, before its 32-byte segment.
TEST_F(PastePreviewTest, RecordsWithoutABandAreReadPastAndTheNextOnesShow) {
    Write(TransferBytes()
              .Record(ekPoint, 0, 1, {1, 1})
              .Record(ekEllipse, 0, 1, {0, 0, 0, 10, 5, 0, 6.28})
              .Record(ekCurve, 0, 1, {}, {}, 12 + 2 * 16)
              .At(2 * 16 + 8, {2, 0, 0, 0}) // two points
              .Record(ekHatch, 0, 1, {}, {}, 8 + 32)
              .At(32 + 4, {1, 0, 0, 0}) // one segment
              .Record(ekNote, 0, 1, {2, 3, 0, 2.5}, {"AB", "Font"})
              .Record(ekLine, 0, 1, {0, 0, 0, 10}));
    view.PreviewClipboard(10, 10);
    // The note of height 2.5 at one pixel a unit shows as its outline box, then comes the line.
    const std::vector<std::string> lines = Lines();
    // Eight calls draw the four sides of the note's box, which starts at (2 + 10, 3 + 10), so
    // pixel (112, 87). The other two are the line.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "MoveTo 112 87");
    EXPECT_EQ(lines[8], "MoveTo 110 90");
    EXPECT_EQ(lines[9], "LineTo 110 80");
}

// One bad number is enough to drop a record, even if it is the last in use. Such a record doesn't
// end the reading, so the line behind it still shows.
TEST_F(PastePreviewTest, RecordsWithNumbersThatAreInfiniteOrNoNumberArePassedOver) {
    Write(TransferBytes()
              .Record(ekArc, 0, 1, {0, 0, 10, 0, std::nan("")})
              .Record(ekEllipse, 0, 1, {0, 0, 0, 10, 5, -INFINITY, 6.28})
              .Record(ekBalloon, 0, 1, {0, 0, 10, 10, std::nan("")}, {"1"})
              .Record(ekLine, 0, 1, {0, 0, 0, 10}));
    view.PreviewClipboard(10, 10);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MoveTo 110 90", "LineTo 110 80"}));
}

// The cursor offset (50, 20) is added to points only. The radius follows them in the payload and
// must stay 6.
TEST_F(PastePreviewTest, ABalloonKeepsItsRadiusAndMovesItsCentreAndTip) {
    Write(TransferBytes().Record(ekBalloon, 0, 1, {0, 0, 10, 10, 6}, {"1"}));
    view.PreviewClipboard(50, 20);
    ASSERT_GE(view.DrawBufCount, 1);
    bool circle = false;
    for (int i = 0; i < view.DrawBufCount; ++i) {
        const tgDrawBuf& item = view.DrawBuf[i];
        if (item.Kind != dbCircle) continue;
        circle = true;
        EXPECT_DOUBLE_EQ(item.P[0], 50);
        EXPECT_DOUBLE_EQ(item.P[1], 20);
        EXPECT_DOUBLE_EQ(item.P[2], 6);
        EXPECT_EQ(item.Color, pcXor);
    }
    EXPECT_TRUE(circle);
}

TEST_F(PastePreviewTest, ABadLengthOrAShortRecordEndsTheReadingSilently) {
    TransferBytes file;
    file.Record(ekLine, 0, 1, {0, 0, 10, 0}).Record(ekLine, 0, 1, {0, 0, 0, 10});
    std::string bytes = file.Bytes();
    // Takes five bytes off the second line's payload. The two calls expected are those of the
    // first line, which is complete.
    WriteAll(Program::InAppDir("WORP.DAT"), bytes.substr(0, bytes.size() - 5));
    view.PreviewClipboard(0, 0);
    EXPECT_EQ(Lines().size(), 2u);

    canvas.calls.clear();
    Write(TransferBytes().Record(ekLine, 0, 1, {0, 0, 10, 0}).Record(ekNote, 0, 1, {0, 0, 0, 3}, {"x"}));
    bytes = ReadAll(Program::InAppDir("WORP.DAT"));
    // The first record is 24 + 32 = 56 bytes long. In the next one the text lengths follow six
    // 16-bit fields, so the first of them is at offset 12; two bytes 0xFF make it -1.
    bytes[56 + 12] = char(0xFF); // the note's first text length: -1
    bytes[56 + 13] = char(0xFF);
    WriteAll(Program::InAppDir("WORP.DAT"), bytes);
    view.PreviewClipboard(0, 0);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
