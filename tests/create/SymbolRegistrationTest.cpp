/*
 * Registers part of a drawing as a symbol file and compares the file byte for byte with the
 * expected records. The command takes a snapped base point and two window corners; the second
 * corner collects the elements, asks for a path and writes them relative to the base point.
 * Answers for the dialogs are queued beforehand and used up in order. Depending on where it fails,
 * the command waits for another second corner or goes back to step 1.
 */
#include "create/SymbolFixture.h"

namespace {

using namespace test_support;

using symbol_test::SymbolBytes;

class SymbolRegistration : public symbol_test::SymbolFixture {
protected:
    // The registration up to its save dialog, which will answer with path: base point, then the corners.
    void Register(tgPoint base, tgPoint corner1, tgPoint corner2, const std::filesystem::path& path) {
        // The answer must be queued first, because the dialog opens inside the last click.
        ui.Queue(std::optional<QString>(QString::fromStdString(path.string())));
        Start(4080);
        Snap(base.X, base.Y);
        Click(corner1.X, corner1.Y);
        Click(corner2.X, corner2.Y);
    }
};

TEST_F(SymbolRegistration, ALineIsWrittenRelativeToTheBasePoint) {
    Line(10, 10, 20, 10);
    ui.Queue(std::optional<QString>(QString::fromStdString(InFolder("line.lvs").string())));
    Start(4080);
    EXPECT_EQ(LastPrompt(), 0x4081);
    EXPECT_EQ(form.PickMask, PointElements);
    Click(10, 10); // a free point is no base point
    EXPECT_EQ(Beeps(), 1);
    Snap(10, 10);
    EXPECT_EQ(LastPrompt(), 0x4082);
    Click(0, 0);
    EXPECT_EQ(LastPrompt(), 0x4083);
    EXPECT_EQ(Preview(), pkRect);
    Click(0, 0.00005); // corners that nearly coincide
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 3);
    Click(30, 30);

    const std::string file = ReadAll(InFolder("line.lvs"));
    // A header of 12 bytes and one record of 56; byte 12 is therefore the record's kind.
    ASSERT_EQ(file.size(), 68u);
    EXPECT_EQ(file, SymbolBytes().Line(0, 0, 10, 0, 1).bytes);
    EXPECT_EQ(file[12], 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(LastPrompt(), 0x4081);
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(SymbolRegistration, TheWindowTakesLinesCirclesArcsAndNotesOfThePageButNoConstructionLines) {
    const int crossing = Line(-10, 5, 10, 5);
    form.AddLine(1, ltConstruction, 1, 2, 2, 8, 8, true);
    // That point is 30 - 12.5 = 17.5, 10, within the window that ends at 20, though the centre is
    // outside.
    const int sampled = Circle(30, 10, 12.5); // its point at angle pi lies inside
    Circle(100, 100, 5);
    const int arc = Arc(10, 10, 3, 0, 1);
    const int note = form.AddNote(7, 5, 15, 0.5, 3.5, "ABC", "", true, true);
    form.AddNote(7, 25, 5, 0, 3.5, "OUT", "", false, true); // its text may reach in, its position does not
    Point(5, 5);
    Register({1, 2}, {0, 0}, {20, 20}, InFolder("parts.lvs"));

    SymbolBytes expected;
    // The base point (1, 2) is subtracted from both ends: -10 becomes -11, 5 becomes 3 and 10
    // becomes 9. The line is written whole, not cut at the window.
    expected.AddRecord(1, 1, 0, 1, {-11, 3, 9, 3, 0});
    expected.AddRecord(2, 1, 0, 1, {29, 8, 12.5, 0, FullTurn});
    expected.AddRecord(3, 1, 0, 1, {9, 8, 3, 0, 1});
    const tgDrawBase& n = form.Entities[note];
    expected.AddRecord(32, 7, n.LineType, n.LineWidth, {4, 13, 0.5, 3.5, 0}, 3, 0, 1);
    expected.bytes += std::string("ABC\0", 4); // and nothing for the settings font
    EXPECT_EQ(ReadAll(InFolder("parts.lvs")), expected.bytes);
    // The elements that went into the file stay marked after the command has finished.
    for (int i : {crossing, sampled, arc, note}) EXPECT_EQ(form.Entities[i].Mark, 1) << i;
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(SymbolRegistration, ANoteInItsOwnFontStoresTheFontName) {
    form.AddNote(2, 5, 5, 0, 3, "X", "IPAGothic", false, true);
    Register({0, 0}, {0, 0}, {10, 10}, InFolder("font.lvs"));
    const std::string file = ReadAll(InFolder("font.lvs"));
    // Header, record, the text with its closing zero, and the font name of nine characters with
    // its own.
    ASSERT_EQ(file.size(), 12u + 56 + 2 + 10);
    // Two 16-bit lengths with the low byte first, 1 for the text and 9 for the font, at offset 4
    // of the record. The explicit size keeps the zeros in the string.
    EXPECT_EQ(file.substr(16, 4), std::string("\1\0\x09\0", 4));
    EXPECT_EQ(file.substr(68), std::string("X\0IPAGothic\0", 12));
}

TEST_F(SymbolRegistration, AnEmptyWindowALongPathAndAKeptFileLeaveTheCommandWaitingForTheSecondCorner) {
    Line(10, 10, 20, 10);
    const std::filesystem::path existing = InFolder("old.lvs");
    WriteAll(existing, "old");
    // The order matters: a path that is too long, the old file with a refusal to replace it, then
    // the old file with consent. The empty window uses up none of them, as it is reported before a
    // path is asked for.
    ui.Queue(std::optional<QString>(QString(200, QLatin1Char('a'))));
    ui.Queue(std::optional<QString>(QString::fromStdString(existing.string())));
    ui.Queue(MsgResult::Cancel);
    ui.Queue(std::optional<QString>(QString::fromStdString(existing.string())));
    ui.Queue(MsgResult::Ok);
    Start(4080);
    Snap(0, 0);
    Click(100, 100);
    Click(110, 110);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], Text(0x4084));
    EXPECT_EQ(Step(), 3);

    // The first corner is still (100, 100), so this click spans a window down to the origin that
    // now holds the line.
    Click(0, 0); // the path is too long
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors().back(), Text(0x4087));
    EXPECT_EQ(Step(), 3);

    Click(0, 0); // the old file is kept
    EXPECT_EQ(ui.boxes.back().text, QString::fromStdString(existing.string()));
    EXPECT_EQ(ui.boxes.back().caption, Text(0x4088));
    EXPECT_EQ(ReadAll(existing), "old");
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(LastPrompt(), 0x4083);

    Click(0, 0); // and then replaced
    // The base point is the origin, so the coordinates are those of the drawing.
    EXPECT_EQ(ReadAll(existing), SymbolBytes().Line(10, 10, 20, 10, 1).bytes);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_TRUE(ScreenIsClean());
}

// A write the system refuses is reported with the file and the reason, as a drawing's save is.
TEST_F(SymbolRegistration, AFailedWriteIsReportedAndACancelledDialogWritesNothing) {
    Line(10, 10, 20, 10);
    Register({0, 0}, {0, 0}, {30, 30}, InFolder("no such folder/x.lvs"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], Text(0x4089) + "\n" +
                               QString::fromStdString(InFolder("no such folder/x.lvs").string()) +
                               "\n保存先のフォルダがありません。");
    // Unlike an overlong path or a kept file, a failed write ends the registration, and a new base
    // point is needed.
    EXPECT_EQ(Step(), 1);

    // An empty optional is the dialog being cancelled. That too leads back to step 1, whereas
    // Cancel in the question about replacing a file stays at step 3.
    ui.Queue(std::optional<QString>());
    Start(4080);
    Snap(0, 0);
    Click(0, 0);
    Click(30, 30);
    EXPECT_EQ(Step(), 1);
    // Still the one error from before: cancelling is not reported.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(ScreenIsClean());

    // The parent of the path exists this time but is a file, which has to give its own reason.
    WriteAll(InFolder("plain"), "a file where a folder should be");
    Register({0, 0}, {0, 0}, {30, 30}, InFolder("plain/x.lvs"));
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[1], Text(0x4089) + "\n" + QString::fromStdString(InFolder("plain/x.lvs").string()) +
                               "\n保存先の途中に、フォルダではなくファイルがあります。");
    EXPECT_EQ(Step(), 1);
}

} // namespace
