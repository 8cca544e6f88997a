/*
 * Tests registering the current page as a title frame, drawing a registered frame and moving it on
 * the page. Registration takes a typed name and writes a file into the title folder, which here is
 * a temporary directory owned by the fixture. Drawing finds the file again through the page's
 * FrameName and places it with FrameX, FrameY and DrawScale. Tests that need a full page build it
 * with one shared helper, whose contents must match the stored fixture file byte for byte.
 */
#include "core/Program.h"
#include "display/PenCodes.h"
#include "edit/EditFixture.h"
#include "support/RecordingCanvas.h"
#include "support/TestFiles.h"

#include <algorithm>

namespace {

using namespace test_support;

using edit_test::EditFixture;

const std::filesystem::path FrameFixture =
    std::filesystem::path(LORVEX_TEST_DATA) / "titleframe" / "TwoLinesCircleNote.lvw";

class TitleFrameCommandsTest : public EditFixture {
protected:
    // The member titles is constructed before this body runs, so its path already exists here. The
    // directory is removed again with the fixture.
    TitleFrameCommandsTest() { settings.TitleFolder = titles.path().toStdString(); }

    std::filesystem::path InTitles(const std::string& name) const {
        // The path follows the current setting, so a test that changes TitleFolder also changes
        // where this points.
        return std::filesystem::path(settings.TitleFolder) / name;
    }
    // The registration with a typed name.
    void Register(const std::string& name) {
        Start(7170);
        Typed(name);
    }
    // The page of the fixture file: two lines (one on a hidden layer), a circle whose stored angles
    // are not a whole turn, a dimension and a note; besides what a frame never holds.
    void DrawFramePage() {
        Line(0, 0, 420, 0);
        const int hidden = form.AddLayer("");
        // The layer is current while the line is added and is hidden afterwards, which puts the
        // line on a hidden layer of the same page.
        form.CurLayer = hidden;
        form.AddLine(2, 1, 2, 0, 0, 0, 297, true);
        form.SetLayerVisible(hidden, false);
        form.CurLayer = 0;
        const int circle = Circle(210, 148.5, 10);
        ArcGeom g = form.Entities[circle].Geometry<ArcGeom>();
        g.Start = 1, g.End = 2;
        // g is a copy, so the changed angles must be written back to the entity.
        form.Entities[circle].SetGeometry(g);
        form.AddLinearDim(4, 1, {20, 10}, {0, 0}, {40, 0}, 1.5707963267948966, 0, 1, 1, false, false, false,
                          "40", "", "", true);
        form.AddNote(7, 380, 10, 0.5, 3.5, "TITLE", "IPAGothic", true, true);
        Point(5, 5);
        form.Entities[Line(1, 1, 2, 2)].Deleted = 1;
        form.Entities[Line(3, 3, 4, 4)].Page = 1;
        form.Refresh(false);
    }

    QTemporaryDir titles;
};

TEST_F(TitleFrameCommandsTest, TheFrameHoldsTheLinesCirclesArcsAndNotesOfThePage) {
    DrawFramePage();
    // Building the page may have set the flag; clearing it lets the check below show that
    // registering leaves the drawing unmodified.
    form.Modified = false;
    Register("A3");
    EXPECT_EQ(LastPrompt(), 0x7171);
    EXPECT_EQ(form.PickMask, pmSymbol);
    EXPECT_EQ(ReadAll(InTitles("A3.lvw")), ReadAll(FrameFixture));
    EXPECT_EQ(Step(), 1); // ready for another name
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_FALSE(form.Modified);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(TitleFrameCommandsTest, TheTypedNameAlwaysGetsTheExtensionAndMayNotNameAnotherFolder) {
    Line(0, 0, 10, 0);
    struct Case {
        std::string typed, file; // file empty: refused
    } cases[] = {
        {"A3", "A3.lvw"},       {"A3.lvw", "A3.lvw.lvw"},
        {"\x83\x5C", "ソ.lvw"}, // the trail byte of this character is a backslash
        {"sub/A3", ""},         {"sub\\A3", ""},
        {"../A3", ""},
    };
    Start(7170);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t errors = Errors().size();
        Typed(c.typed);
        if (c.file.empty()) {
            EXPECT_EQ(Errors().size(), errors + 1);
            EXPECT_EQ(Errors().back(), Text(0x7175));
        } else {
            EXPECT_TRUE(std::filesystem::exists(InTitles(c.file)));
        }
    }
    // The same name is refused even when the folder exists, so the refusal rests on the separator
    // and not on a failed write.
    std::filesystem::create_directory(InTitles("sub"));
    Typed("sub/A3");
    EXPECT_FALSE(std::filesystem::exists(InTitles("sub/A3.lvw")));
    EXPECT_EQ(Errors().size(), 4u);
    Typed(""); // nothing typed: a beep
    // Four refused names and the empty one make five beeps.
    EXPECT_EQ(Beeps(), 5);
    EXPECT_EQ(Step(), 1);
}

TEST_F(TitleFrameCommandsTest, AnExistingFrameIsReplacedOnlyOnOkAndAFailedWriteIsReported) {
    Line(0, 0, 10, 0);
    WriteAll(InTitles("A4.lvw"), "old");
    // The answers are used in order: the first attempt is cancelled and leaves "old" in place, the
    // second is confirmed and replaces it.
    ui.Queue(MsgResult::Cancel);
    ui.Queue(MsgResult::Ok);
    Register("A4");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromStdString(InTitles("A4.lvw").string()));
    EXPECT_EQ(ui.boxes[0].caption, Text(0x7173));
    EXPECT_EQ(ReadAll(InTitles("A4.lvw")), "old");
    Typed("A4");
    // The length is given because the eleventh byte is a null, which a plain string literal
    // conversion would drop.
    EXPECT_EQ(ReadAll(InTitles("A4.lvw")).substr(0, 11), std::string("LORVEX WK1\0", 11));

    // A write the system refuses is reported with the file and the reason, as a drawing's save is.
    settings.TitleFolder = InTitles("missing").string();
    Typed("A4");
    EXPECT_EQ(Errors(),
              std::vector<QString>{Text(0x7174) + "\n" + QString::fromStdString(InTitles("A4.lvw").string()) +
                                   "\n保存先のフォルダがありません。"});
    EXPECT_EQ(Step(), 1);

    // Built from the temporary directory itself, since InTitles now resolves inside the missing
    // folder.
    const std::filesystem::path plain = std::filesystem::path(titles.path().toStdString()) / "plain";
    WriteAll(plain, "a file where the folder should be");
    settings.TitleFolder = plain.string();
    Typed("A3");
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[1], Text(0x7174) + "\n" + QString::fromStdString(InTitles("A3.lvw").string()) +
                               "\n保存先の途中に、フォルダではなくファイルがあります。");
    EXPECT_EQ(Step(), 1);
}

TEST_F(TitleFrameCommandsTest, TheDisplayDrawsTheRegisteredFrameAtThePagesPositionAndScale) {
    DrawFramePage();
    Register("A3");
    tgPage& page = form.Pages[0];
    page.FrameName = "A3.lvw";
    // Frame coordinates are divided by the scale and then shifted. The line's end at x = 420 lands
    // at 10 + 420 / 0.5 = 850, and the note at (380, 10) at (770, 40).
    page.DrawScale = 0.5;
    page.FrameX = 10;
    page.FrameY = 20;
    form.ViewScale = 0.14; // half a pixel per unit
    form.ViewOffsetX = -300;
    RecordingCanvas canvas;
    Canvas* const screen = form.DrawCanvas;
    // The recording canvas is local to the test, so the form must get its own canvas back before
    // this one goes out of scope.
    form.DrawCanvas = &canvas;
    form.DrawTitleFrame(pcTitle);
    form.DrawCanvas = screen;
    // (10, 20) and (850, 20) on the screen: x / 2 + 401 - 300, 301 - y / 2.
    const std::vector<std::string>& calls = canvas.calls;
    const auto at = std::find(calls.begin(), calls.end(), "MoveTo 106 291");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(*(at + 1), "LineTo 526 291");
    // The note at (770, 40), in its own font, turned by 0.5 radians (286 tenths of a degree).
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetFont IPAGothic 4 286"), calls.end());
    EXPECT_EQ(calls.back(), "TextOut 487 282 TITLE");
}

TEST_F(TitleFrameCommandsTest, MovingTheFrameSetsThePagePositionWithoutUndo) {
    const int line = Line(0, 0, 100, 0);
    form.AddPage("");
    form.CurPage = 0;
    Start(7160);
    EXPECT_EQ(LastPrompt(), 0x7161);
    // Picking near x = 90 takes the line's end at (100, 0), not the clicked position. The command
    // stays ready, so the typed pair right after it sets a new position.
    Pick(line, 90, 1); // the nearer end
    EXPECT_EQ(form.Pages[0].FrameX, 100);
    EXPECT_EQ(form.Pages[0].FrameY, 0);
    Pair(-5, 7);
    EXPECT_EQ(form.Pages[0].FrameX, -5);
    EXPECT_EQ(form.Pages[0].FrameY, 7);
    EXPECT_EQ(form.Pages[1].FrameX, 0);
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(UndoGroups(), 0);
    // Undo has no group to take back, so the frame stays at the last typed position.
    form.Undo();
    EXPECT_EQ(form.Pages[0].FrameX, -5);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
