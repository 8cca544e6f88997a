/*
 * Tests of the commands that create, open, save, import and export a drawing, run without real
 * windows or dialogs. A test queues the answers first, runs a command, then checks the drawing,
 * the bytes on disk, the recent list, the recorded boxes and dialogs, and the window steps. The
 * queue has to follow the order in which the command will ask. Boxes, beeps and window steps pile
 * up within a test, so a count covers the commands run since the last clear.
 */
#include "FileTestSupport.h"
#include "core/Program.h"

#include "app/mainform/MainForm.h"
#include "core/LanguageTable.h"
#include "files/DocumentCommands.h"
#include "files/FileDialogFilter.h"
#include "files/MRUfiles.h"
#include "support/SharedFixtures.h"
#include "support/UnprivilegedUser.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

using namespace test_support;

// A DXF file of one line.
constexpr std::string_view DxfLine =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n";

// The File menu's commands on a drawing whose windows record what they were asked to do.
class Commands : public DrawFileTest {
protected:
    // The language table has to be loaded before the caption is looked up in it. Lv1Folder points
    // into the test's own folder, which is where New later places NewFile.lv1.
    Commands() {
        LangTable().LoadFromFile(LORVEX_SOURCE_DIR "/data/lang/Japanese.txt");
        Program::MsgCaption = Program::LangText(0x300);
        settings.Lv1Folder = folder.Path().string();
    }

    // Declared ahead of commands, which is constructed from it; members are built in order of
    // declaration.
    TMRUFiles recent;
    // Names of the window hooks in the order they were called, so a test can check the sequence as
    // well as which ones ran.
    std::vector<std::string> windowSteps;
    // The hooks are told apart by position alone: fit, refresh, focus, caption, restart. Swapping
    // two of them would compile and mislabel the steps.
    DrawingFileCommands commands{doc, settings, recent,
                                 DrawingWindowHooks{[this] { windowSteps.push_back("fit"); },
                                                    [this] { windowSteps.push_back("refresh"); },
                                                    [this] { windowSteps.push_back("focus"); },
                                                    [this] { windowSteps.push_back("caption"); },
                                                    [this] { windowSteps.push_back("restart"); }}};

    // A drawing file on disk holding n lines.
    std::filesystem::path DrawingFile(std::string_view name, int lines,
                                      DrawFileFormat format = DrawFileFormat::Lv1) {
        // The file is built in other, so doc, the drawing under test, is untouched. Starting from
        // a new drawing keeps lines of an earlier call out: asking for 3 and then 1 gives files of
        // 3 and 1 lines.
        other.NewDrawing("/drawings/Source.lv1");
        for (int i = 0; i < lines; ++i) other.AddLine(1, 0, 1, 0, 0, 5, i + 1, false);
        const auto path = folder / name;
        PutFile(path, EncodeDrawing(other, format));
        return path;
    }
    // Makes one undoable change: one more line and one closed undo group. Tests count on both,
    // expecting EntityCount 1 and UndoCount 1 after a single call on the empty drawing.
    void ModifyDrawing() {
        const int i = doc.AddLine(1, 0, 1, 0, 0, 9, 9, false);
        doc.PushUndo(uoAdd, i);
        doc.EndUndoGroup();
    }
    QString Text(int msgId) { return Program::LangText(msgId); }
    // Newest entry first; the tests look at first() for the file opened last.
    QStringList Recent() { return recent.Entries(); }
    static QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
};

TEST_F(Commands, NewAsksBeforeItDropsChanges) {
    ModifyDrawing();
    // Set before New so that the end of the test can tell whether the value was carried over.
    doc.DrawSettings[7] = 9;
    // Answers are queued before the command runs, because the command takes them while it
    // executes.
    ui.Queue(MsgResult::No);
    commands.AcFileNewExecute();
    EXPECT_EQ(doc.Caption, "/drawings/Part.lv1");
    EXPECT_EQ(doc.EntityCount, 1);
    EXPECT_TRUE(windowSteps.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Text(0x301));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral(" System Message"));
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.beeps, 1);

    ui.Queue(MsgResult::Yes);
    commands.AcFileNewExecute();
    // The folder is the Lv1Folder set by the fixture, not the folder of the drawing that was
    // dropped.
    EXPECT_EQ(doc.Caption, folder / "NewFile.lv1");
    EXPECT_EQ(doc.EntityCount, 0);
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(commands.AcFileSaveUpdate());
    EXPECT_EQ(doc.UndoCount + doc.RedoCount, 0);
    EXPECT_EQ(doc.DrawSettings[7], 9); // the settings block outlives a new drawing
    // These are the steps of the second New alone. The refused one added none, so nothing had to
    // be cleared in between.
    EXPECT_EQ(windowSteps, (std::vector<std::string>{"caption", "fit", "refresh"}));
}

TEST_F(Commands, SaveWritesUnderTheDrawingsNameAndRemembersTheFile) {
    commands.AcFileNewExecute(); // not modified: no question
    ModifyDrawing();
    EXPECT_TRUE(commands.AcFileSaveUpdate());
    commands.AcFileSaveExecute();
    const auto path = folder / "NewFile.lv1";
    // Encoding the drawing again after the save has to give the bytes on disk, which checks the
    // whole content without reading the file back.
    EXPECT_EQ(FileBytes(path), EncodeDrawing(doc, DrawFileFormat::Lv1));
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(commands.AcFileSaveUpdate());
    EXPECT_EQ(Recent(), QStringList{Q(path)});
    EXPECT_TRUE(ui.boxes.empty());

    // A second change, since the save above cleared Modified and with it the enabled state of
    // Save.
    ModifyDrawing();
    EXPECT_TRUE(commands.AcFileSaveUpdate());
    commands.AcFileSaveExecute(); // its own file now: no question
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(doc.Modified);
}

// An imported drawing bears the name of a ".lv1" file it was not read from. Its first Save asks before
// it replaces a file of that name; No keeps the file byte for byte and offers Save As, Yes replaces it,
// and later saves ask nothing. Where no such file is, and for a drawing read from its own file, Save
// asks nothing.
TEST_F(Commands, TheFirstSaveOfAnImportAsksBeforeItReplacesADrawingOfItsName) {
    struct Case {
        const char* file;
        bool drawingBeside; // a ".lv1" file of the same name
    };
    // In the last fixed row source and lv1 are the same path, so drawingBeside creates the file
    // that is opened, and no question is expected. The mixed case of plan.QX8 checks that the
    // extension is matched without regard to case.
    std::vector<Case> cases = {{"plan.dxf", true}, {"plan.dxf", false}, {"plan.qx7", true},
                               {"plan.QX8", true}, {"plan.qx7", false}, {"plan.lv1", true}};
    if (SharedFixturesPresent()) cases.push_back({"plan.jww", true});
    // Lacks the line that ModifyDrawing adds to doc, so a file still equal to these bytes was not
    // overwritten.
    const std::vector<uint8_t> original = EncodeDrawing(other, DrawFileFormat::Lv1);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.drawingBeside ? " beside a drawing of its name" : " alone"));
        // A folder for each row. In a shared one, the plan.lv1 saved by the first row would lie
        // beside the second row's plan.dxf, which is meant to be alone.
        const auto files = folder / std::to_string(row++);
        std::filesystem::create_directories(files);
        const auto source = files / c.file, lv1 = files / "plan.lv1";
        const std::string ext = UpperExtension(source);
        if (c.drawingBeside) PutFile(lv1, original);
        if (ext == ".DXF") PutFile(source, {DxfLine.begin(), DxfLine.end()});
        // Linked, not opened in place, so that the caption and the saves fall in this row's folder
        // and the shared fixtures are not written to.
        if (ext == ".JWW") std::filesystem::create_symlink(SharedFixtures / "jww" / "Test2.jww", source);
        if (ext == ".QX7" || ext == ".QX8")
            PutFile(source, EncodeDrawing(other, ext == ".QX7" ? DrawFileFormat::Qx7 : DrawFileFormat::Qx8));
        // For example, plan.dxf with a plan.lv1 beside it asks; plan.dxf alone does not, and
        // neither does plan.lv1 itself.
        const bool asks = c.drawingBeside && ext != ".LV1";
        ui.boxes.clear();
        ui.fileDialogs.clear();
        // The previous row ended with a save, so there are no unsaved changes here and the open
        // needs no queued answer.
        ASSERT_TRUE(commands.OpenDrawingFile(source));
        ASSERT_EQ(doc.Caption, lv1);
        ModifyDrawing();

        if (asks) {
            // No, and the Save As dialog cancelled: the file as it was, the drawing unsaved.
            ui.Queue(MsgResult::No);
            // The empty optional is a cancelled dialog. It is queued after the No because the box
            // comes first and Save As follows from it.
            ui.Queue(std::optional<QString>{});
            commands.AcFileSaveExecute();
            EXPECT_EQ(FileBytes(lv1), original);
            EXPECT_TRUE(doc.Modified);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, Q(lv1) + "\n" + Text(0x31A));
            EXPECT_EQ(ui.boxes[0].caption, Program::MsgCaption);
            EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Question);
            ASSERT_EQ(ui.fileDialogs.size(), 1u);
            EXPECT_EQ(ui.fileDialogs[0].className, "TCADSaveDialog");

            // No, and another name: the drawing goes there and takes that name.
            ui.Queue(MsgResult::No);
            // Given without an extension; the file and the caption are expected as copy.lv1.
            ui.Queue(std::optional<QString>{Q(files / "copy")});
            commands.AcFileSaveExecute();
            EXPECT_EQ(FileBytes(lv1), original);
            EXPECT_EQ(FileBytes(files / "copy.lv1"), EncodeDrawing(doc, DrawFileFormat::Lv1));
            EXPECT_EQ(doc.Caption, files / "copy.lv1");

            // Imported again, Yes replaces the file.
            ASSERT_TRUE(commands.OpenDrawingFile(source));
            // The open just above asked nothing, since the Save As had cleared Modified. The Yes
            // queued next is used by the save after this block.
            ModifyDrawing();
            ui.Queue(MsgResult::Yes);
        }
        // Reached by both kinds of row: with a Yes waiting where a question is due, and with
        // nothing queued where none is.
        commands.AcFileSaveExecute();
        EXPECT_EQ(FileBytes(lv1), EncodeDrawing(doc, DrawFileFormat::Lv1));
        EXPECT_FALSE(doc.Modified);
        ModifyDrawing();
        commands.AcFileSaveExecute(); // its own file now
        EXPECT_FALSE(doc.Modified);
        // The three boxes are the two answered No and the one answered Yes. The last save adds
        // none, because by then the file is the drawing's own.
        EXPECT_EQ(ui.boxes.size(), asks ? 3u : 0u);
    }
}

TEST_F(Commands, SaveWritesAnOpenedOwnFileBackUnderItsOwnSpelling) {
    const auto path = DrawingFile("PLAN.LV1", 1);
    ASSERT_TRUE(commands.OpenDrawingFile(path));
    EXPECT_EQ(doc.Caption, path);
    ModifyDrawing();
    commands.AcFileSaveExecute();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(FileBytes(path), EncodeDrawing(doc, DrawFileFormat::Lv1));
    // Had Save rebuilt the name with the lower-case extension, a second file would appear here on
    // a file system that tells case apart.
    EXPECT_FALSE(std::filesystem::exists(folder / "PLAN.lv1"));
}

TEST_F(Commands, AFailedSaveKeepsTheChangesAndTheRecentList) {
    // The folder "missing" is not created, so the write has to fail.
    doc.Caption = folder / "missing" / "part.lv1";
    ModifyDrawing();
    commands.AcFileSaveExecute();
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(Recent().isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Three parts on their own lines: that saving failed, the full path, and the reason, here that
    // the target folder does not exist.
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("保存に失敗しました！\n") +
                                    QString::fromStdString(doc.Caption.string()) +
                                    QStringLiteral("\n保存先のフォルダがありません。"));
}

TEST_F(Commands, SaveAsRenamesTheDrawingOnlyWhenTheWriteSucceeds) {
    ModifyDrawing();
    ui.Queue(std::optional<QString>{});
    commands.AcFileSaveAsExecute();
    EXPECT_EQ(doc.Caption, "/drawings/Part.lv1");

    // A name without extension gets the drawing extension.
    ui.Queue(std::optional<QString>{Q(folder / "copy")});
    commands.AcFileSaveAsExecute();
    const auto copy = folder / "copy.lv1";
    EXPECT_EQ(doc.Caption, copy);
    EXPECT_EQ(FileBytes(copy), EncodeDrawing(doc, DrawFileFormat::Lv1));
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(Recent(), QStringList{Q(copy)});
    // One step for two commands: the cancelled Save As did not touch the window.
    EXPECT_EQ(windowSteps, std::vector<std::string>{"caption"});
    // Save As moves the Open dialog to the folder of the saved file too, not just its own.
    EXPECT_EQ(commands.OpenDialogDir, folder.Path());
    EXPECT_EQ(commands.SaveDialogDir, folder.Path());

    // Changed again so that the failed write has something to lose: name, Modified and recent list
    // must all stay as the successful save left them.
    ModifyDrawing();
    ui.Queue(std::optional<QString>{Q(folder / "missing" / "x.lv1")});
    commands.AcFileSaveAsExecute();
    EXPECT_EQ(doc.Caption, copy);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(Recent(), QStringList{Q(copy)});
}

TEST_F(Commands, SaveAsOntoAnExistingFileAsksFirst) {
    const auto existing = folder / "taken.lv1";
    // Three bytes that are no drawing are enough, as the question depends on the file being there
    // and not on what it holds.
    PutFile(existing, {'o', 'l', 'd'});
    ModifyDrawing();
    ui.Queue(std::optional<QString>{Q(existing)});
    // Queued after the file name: the dialog closes first, then the box asks about the chosen
    // file.
    ui.Queue(MsgResult::No);
    commands.AcFileSaveAsExecute();
    EXPECT_EQ(doc.Caption, "/drawings/Part.lv1");
    EXPECT_EQ(FileBytes(existing), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The text differs from the 0x31A that a plain Save shows before it replaces a file the
    // drawing was not read from.
    EXPECT_EQ(ui.boxes[0].text, Q(existing) + "\n" + Text(0x304));
    EXPECT_EQ(ui.boxes[0].caption, Program::MsgCaption);

    ui.Queue(std::optional<QString>{Q(existing)});
    ui.Queue(MsgResult::Yes);
    commands.AcFileSaveAsExecute();
    EXPECT_EQ(doc.Caption, existing);
    EXPECT_EQ(FileBytes(existing), EncodeDrawing(doc, DrawFileFormat::Lv1));
}

TEST_F(Commands, ExportsWriteTheOlderFormatsAndLeaveTheDrawingAsItWas) {
    ModifyDrawing();
    ui.Queue(std::optional<QString>{Q(folder / "part")});
    commands.QX7SaveItemClick();
    ui.Queue(std::optional<QString>{Q(folder / "part.qx8")});
    commands.QX8SaveItemClick();
    // The name "part" gained the upper-case QX7, whereas the qx8 typed in full keeps its spelling.
    EXPECT_EQ(FileBytes(folder / "part.QX7"), EncodeDrawing(doc, DrawFileFormat::Qx7));
    EXPECT_EQ(FileBytes(folder / "part.qx8"), EncodeDrawing(doc, DrawFileFormat::Qx8));
    EXPECT_EQ(doc.Caption, "/drawings/Part.lv1");
    EXPECT_TRUE(doc.Modified);
    // Exporting leaves the undo history alone: this is still the one group from ModifyDrawing.
    EXPECT_EQ(doc.UndoCount, 1);
    EXPECT_TRUE(Recent().isEmpty());

    ui.Queue(std::optional<QString>{Q(folder / "part.qx8")});
    ui.Queue(MsgResult::No);
    // Makes the drawing differ from the file exported above. Without this change the file would
    // match the drawing even if nothing was written, and the inequality below would fail.
    ModifyDrawing();
    commands.QX8SaveItemClick();
    EXPECT_NE(FileBytes(folder / "part.qx8"), EncodeDrawing(doc, DrawFileFormat::Qx8));
    // The first two exports met no existing file, so the one box belongs to the third.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(Commands, OpenChoosesTheReaderByTheExtensionInAnyCase) {
    for (const char* name : {"plan.lv1", "PLAN.Lv1", "plan.LV1"}) {
        const auto path = DrawingFile(name, 3);
        windowSteps.clear();
        ASSERT_TRUE(commands.OpenDrawingFile(path)) << name;
        EXPECT_EQ(doc.EntityCount, 3);
        EXPECT_EQ(doc.Caption, path);
        EXPECT_FALSE(doc.Modified);
        EXPECT_EQ(windowSteps, (std::vector<std::string>{"fit", "refresh", "focus", "caption"}));
        EXPECT_EQ(Recent().first(), Q(path));
    }
    EXPECT_EQ(Recent().size(), 1); // the list tells names apart without regard to case
    EXPECT_EQ(ui.beeps, 0);

    // No reader for these yet, or none at all, and drawing files named as DXF or JWW: each is refused
    // with a message, and nothing else happens.
    for (const char* name : {"plan.dwf", "plan.dxf", "plan.dwg", "plan.jww", "plan"}) {
        // The bytes are a valid Lv1 drawing whatever the name says, so a refusal shows that the
        // extension decides. The drawing keeps the 3 lines opened last in the loop above.
        const auto path = DrawingFile(name, 1);
        windowSteps.clear();
        EXPECT_FALSE(commands.OpenDrawingFile(path)) << name;
        EXPECT_EQ(doc.EntityCount, 3);
        EXPECT_TRUE(windowSteps.empty());
    }
    EXPECT_EQ(ui.beeps, 5);
    EXPECT_EQ(Recent().size(), 1);
    // The boxes follow the order of the names: 0 is dwf, 1 dxf, 2 dwg, 3 jww and 4 the name
    // without extension.
    ASSERT_EQ(ui.boxes.size(), 5u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("plan.dwf\nこの種類のファイルは開けません。"));
    EXPECT_EQ(ui.boxes[1].text,
              Text(0x31D) + "\n" + Q(folder / "plan.dxf") + QStringLiteral("\nDXF Syntax Error Line is : 1"));
    EXPECT_EQ(ui.boxes[3].text,
              Text(0x31D) + "\n" + Q(folder / "plan.jww") + QStringLiteral("\nJWWファイルではありません。"));
}

// A JWW file opens into a new drawing named after it, through the preview store as a DXF file does.
TEST_F(Commands, AJwwFileOpensAsAModifiedDrawing) {
    REQUIRE_SHARED_FIXTURES();
    const auto file = test_support::SharedFixtures / "jww" / "Test2.jww";
    ASSERT_TRUE(commands.OpenDrawingFile(file));
    int lines = 0, arcs = 0, points = 0, notes = 0;
    for (int i = 0; i < doc.EntityCount; ++i) {
        const int kind = doc.Entities[i].Kind;
        // A comparison adds 1 or 0, so each entity raises at most one of the four counters.
        lines += kind == ekLine;
        arcs += kind == ekArc;
        points += kind == ekPoint;
        notes += kind == ekNote;
    }
    EXPECT_EQ(std::vector<int>({lines, arcs, points, notes}), std::vector<int>({38, 4, 6, 23}));
    EXPECT_EQ(doc.Caption, std::filesystem::path(file).replace_extension(".lv1"));
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(Recent().first(), Q(file));
    // Starts with "restart", a step that opening a .lv1 file does not take.
    EXPECT_EQ(windowSteps, (std::vector<std::string>{"restart", "fit", "refresh", "focus", "caption"}));
}

// The Convert menu's import: the chosen file replaces the drawing and stays out of the recent files;
// a version the reader does not know leaves the drawing as it was and says so.
TEST_F(Commands, TheJwwImportReplacesTheDrawingOrSaysWhyNot) {
    REQUIRE_SHARED_FIXTURES();
    const auto files = test_support::SharedFixtures / "jww";
    ui.Queue(std::optional<QString>(Q(files / "v700-2blocks.jww")));
    commands.JWWReadItemClick();
    EXPECT_EQ(doc.EntityCount, 0);
    EXPECT_TRUE(windowSteps.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              Text(0x31D) + "\n" + Q(files / "v700-2blocks.jww") +
                  QStringLiteral(
                      "\nJWWファイルのバージョン700には対応していません（読めるのは230と300～699です）。"));

    ui.Queue(std::optional<QString>(Q(files / "Test5.jww")));
    commands.JWWReadItemClick();
    EXPECT_GT(doc.EntityCount, 0);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.Caption, files / "Test5.lv1");
    // The import leaves the Open dialog in the folder of the chosen file, although the file itself
    // is kept out of the recent list.
    EXPECT_EQ(commands.OpenDialogDir, files);
    EXPECT_TRUE(Recent().isEmpty());
    EXPECT_EQ(ui.questions.back(), QStringLiteral("ファイルを開く"));
}

TEST_F(Commands, AnOlderFormatOpensAsAModifiedOwnDrawing) {
    for (const auto& [name, format] :
         {std::pair{"b.qx7", DrawFileFormat::Qx7}, {"c.QX8", DrawFileFormat::Qx8}}) {
        const auto path = DrawingFile(name, 2, format);
        // Gives the open something to ask about and a line that must be gone afterwards: the count
        // is 2, not 3.
        ModifyDrawing();
        ui.Queue(MsgResult::Ok);
        ASSERT_TRUE(commands.OpenDrawingFile(path)) << name;
        EXPECT_EQ(doc.EntityCount, 2);
        EXPECT_TRUE(doc.Modified);
        EXPECT_TRUE(commands.AcFileSaveUpdate());
        EXPECT_EQ(doc.UndoCount + doc.RedoCount, 0);
        auto named = path;
        EXPECT_EQ(doc.Caption, named.replace_extension(".lv1"));
        EXPECT_EQ(Recent().first(), Q(path));
    }
    // One question per file. It shares the text of New's question but offers OK and Cancel instead
    // of Yes and No.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(ui.boxes[0].text, Text(0x301));
}

TEST_F(Commands, ARefusedOrCancelledOpenLeavesTheDrawingItsNameAndTheView) {
    const auto qx7 = DrawingFile("b.qx7", 2, DrawFileFormat::Qx7);
    const auto bad = folder / "bad.lv1";
    // Long enough to hold more than a few header bytes, yet not a drawing, so the file can be read
    // but its format is refused.
    PutFile(bad, std::vector<uint8_t>(2000, 'x'));
    ModifyDrawing();

    ui.Queue(MsgResult::Cancel);
    EXPECT_FALSE(commands.OpenDrawingFile(qx7));
    // OK only agrees to drop the changes. The reader then refuses the file, and the changes must
    // still be there.
    ui.Queue(MsgResult::Ok);
    EXPECT_FALSE(commands.OpenDrawingFile(bad));
    // A file that cannot be read is told before the question.
    EXPECT_FALSE(commands.OpenDrawingFile(folder / "gone.lv1"));

    EXPECT_EQ(doc.Caption, "/drawings/Part.lv1");
    EXPECT_EQ(doc.EntityCount, 1);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.UndoCount, 1);
    EXPECT_TRUE(windowSteps.empty());
    EXPECT_TRUE(Recent().isEmpty());
    // One box for the cancelled open, two for the bad file (question, then error) and one for the
    // missing file, so the errors are at 2 and 3.
    ASSERT_EQ(ui.boxes.size(), 4u);
    EXPECT_EQ(ui.boxes[2].text, Text(0x31D) + "\n" + Q(bad) + "\n" + Text(0x31E));
    EXPECT_EQ(ui.boxes[3].text,
              Text(0x31D) + "\n" + Q(folder / "gone.lv1") + QStringLiteral("\nファイルがありません。"));
}

// Every open that fails names the file and why, whatever the kind of file, as the recent-file list opens
// it; the drawing stays as it was.
TEST_F(Commands, AnOpenThatFailsNamesTheFileAndWhy) {
    // The PNG signature and the start of its first chunk, padded with zeros to 300 bytes: a real
    // kind of file under a drawing's name.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    png.resize(300, 0);
    PutFile(folder / "picture.lv1", png);
    PutFile(folder / "picture.qx7", png);
    std::vector<uint8_t> newer = EncodeDrawing(doc, DrawFileFormat::Lv1);
    newer[8] = '2'; // "LORVEX V2": the format's magic of another version
    PutFile(folder / "newer.lv1", newer);
    PutFile(folder / "locked.lv1", EncodeDrawing(doc, DrawFileFormat::Lv1));
    // Root can read a file in spite of its permission bits, which is why this row runs under
    // UnprivilegedUser below.
    std::filesystem::permissions(folder / "locked.lv1", std::filesystem::perms::none);
    std::filesystem::create_directory(folder / "folder.dxf");
    ASSERT_EQ(::mkfifo((folder / "pipe.jww").c_str(), 0600), 0); // opening it would wait for a writer
    struct Case {
        const char* name;
        QString why;
        bool byPermissions = false; // refused by the permission bits alone
    };
    const Case cases[] = {
        {"gone.lv1", QStringLiteral("ファイルがありません。")},
        {"gone.qx8", QStringLiteral("ファイルがありません。")},
        {"gone.dxf", QStringLiteral("ファイルがありません。")},
        {"gone.dwg", QStringLiteral("ファイルがありません。")},
        {"folder.dxf", QStringLiteral("ファイルではなく、フォルダです。")},
        {"pipe.jww", QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。")},
        {"locked.lv1", QStringLiteral("読む権限がありません。"), true},
        {"picture.lv1", Text(0x31E)},
        {"picture.qx7", Text(0x31F)},
        {"newer.lv1", QStringLiteral("バージョンが違います。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        const auto path = folder / c.name;
        {
            // Lives only inside this block, so the checks after it no longer run under the guard.
            // Where the permissions cannot be made to hold, the row is skipped, as the open would
            // succeed and fail the test for no good reason.
            UnprivilegedUser user(c.byPermissions);
            if (c.byPermissions && !user.HeldBackByPermissions()) {
                std::printf("[  SKIPPED ] %s: root cannot be made to meet the unreadable file here\n",
                            c.name);
                continue;
            }
            commands.MRUFilesClick(Q(path));
        }
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Text(0x31D) + "\n" + Q(path) + "\n" + c.why);
        EXPECT_EQ(doc.Caption, "/drawings/Part.lv1");
    }
    // Checked once after the loop, since neither list is cleared between rows: a single step or
    // entry from any row would show.
    EXPECT_TRUE(windowSteps.empty());
    EXPECT_TRUE(Recent().isEmpty());
}

TEST_F(Commands, TheOpenDialogAndTheRecentListOpenFiles) {
    ui.Queue(std::optional<QString>{});
    commands.AcFileOpenExecute();
    EXPECT_TRUE(ui.boxes.empty());

    ui.Queue(std::optional<QString>{Q(folder / "gone.lv1")});
    commands.AcFileOpenExecute();
    ASSERT_EQ(ui.boxes.size(), 1u);
    // This message starts with the path. A failed open through the recent list starts with text
    // 0x31D instead.
    EXPECT_TRUE(ui.boxes[0].text.startsWith(Q(folder / "gone.lv1") + "\n"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(doc.Caption, "/drawings/Part.lv1");

    const auto path = DrawingFile("open.lv1", 4);
    ui.Queue(std::optional<QString>{Q(path)});
    commands.AcFileOpenExecute();
    EXPECT_EQ(doc.EntityCount, 4);
    EXPECT_EQ(Recent(), QStringList{Q(path)});
    EXPECT_EQ(commands.OpenDialogDir, folder.Path());

    const auto second = DrawingFile("second.lv1", 2);
    commands.MRUFilesClick(Q(second));
    EXPECT_EQ(doc.Caption, second);
    EXPECT_EQ(doc.EntityCount, 2);
    EXPECT_EQ(Recent().first(), Q(second));
}

// Open, Save As and the JWW import run the dialogs that preview drawings, each in its folder with its
// filter; Save As proposes the drawing's name. Both dialogs find title frames where the drawing view
// finds them.
TEST_F(Commands, TheDrawingDialogsPreviewAndStartInTheirFolders) {
    // A different folder from the Open dialog's, so a command that used the wrong one would be
    // noticed.
    const auto saveFolder = folder / "saved";
    std::filesystem::create_directories(saveFolder);
    commands.OpenDialogDir = folder.Path();
    commands.SaveDialogDir = saveFolder;
    commands.OpenDialogColor = 0xFAE6E6;
    settings.TitleFolder = (folder / "frames").string();
    // One cancelled answer for each of the three commands below. The dialogs are still recorded
    // with what they were given.
    for (int i = 0; i < 3; ++i) ui.Queue(std::optional<QString>{});
    commands.AcFileOpenExecute();
    commands.AcFileSaveAsExecute();
    commands.JWWReadItemClick();

    // What one dialog should have been given; filter is the id of a language text, turned into the
    // dialog's form when compared.
    struct Expected {
        const char* className;
        std::filesystem::path folder;
        QStringList selected;
        int filter;
        const char* defaultSuffix;
        bool save;
        uint32_t color;
    };
    // In the order the commands ran. Save As proposes Part.lv1 in its own folder, not in the
    // drawing's /drawings, and keeps white because only OpenDialogColor was set.
    const Expected expected[] = {
        {"TCADOpenDialog", folder.Path(), {}, 0x303, "", false, 0xFAE6E6},
        {"TCADSaveDialog", saveFolder, {Q(saveFolder / "Part.lv1")}, 0x302, "lv1", true, 0xFFFFFF},
        {"TCADOpenDialog", folder.Path(), {}, 0x312, "JWW", false, 0xFAE6E6},
    };
    ASSERT_EQ(ui.fileDialogs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& asked = ui.fileDialogs[i];
        const Expected& e = expected[i];
        EXPECT_EQ(asked.className, e.className) << i;
        EXPECT_EQ(asked.folder, Q(e.folder)) << i;
        EXPECT_EQ(asked.selected, e.selected) << i;
        EXPECT_EQ(asked.filters.join(";;"), DialogFilter(Text(e.filter))) << i;
        EXPECT_EQ(asked.defaultSuffix, e.defaultSuffix) << i;
        EXPECT_EQ(asked.save, e.save) << i;
        EXPECT_EQ(asked.previewColor, e.color) << i;
        EXPECT_EQ(asked.titlePath, folder / "frames") << i;
    }
}

} // namespace
