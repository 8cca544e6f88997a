/*
 * Checks how CommandEngine passes events to the step function of the current command code and what
 * it does around that call: the reset on evStart, prompts, input flags and the counted backup.
 * Small step functions bound with ScopedCommandStep log events into the global seen, while
 * RecordingEngine logs the calls to its window hooks. Tests set CommandCode and CommandStep in the
 * shared CommandState or call StartCommand, send events through CommandEvent and then compare both
 * logs with the engine's fields. Each event also raises BackupCounter, which starts a backup when
 * it passes AutoSaveCount.
 */
#include "engine/CommandEngine.h"
#include "core/ConfigSettings.h"
#include "core/LanguageTable.h"
#include "files/FileRegistration.h"
#include "files/drawing/DrawFileReader.h"
#include "support/ScopedCommandStep.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

// An engine whose window hooks record what they were asked to show.
class RecordingEngine : public CommandEngine {
public:
    using CommandEngine::CommandEngine;

    // The starting values below differ from what the tests expect (-1 against mode 0, "(none)"
    // against an empty caption), so a hook that was not called cannot pass for one called with a
    // zero or empty value.
    std::vector<int> ownPaints;
    int boxClears = 0;
    int inputMode = -1;
    bool repeatEnabled = true;
    QString repeatCaption = "(none)";
    QString paneHint, paneText;
    int appliedCursor = -1;

protected:
    void PaintEntity(int index, EntityPaint how) override {
        // Other ways of painting are dropped, so the list shows just the entities given back their
        // own colour.
        if (how == EntityPaint::Own) ownPaints.push_back(index);
    }
    void ShowPromptPane(const QString& hint, const QString& text) override {
        paneHint = hint, paneText = text;
    }
    void ClearInputBox() override { ++boxClears; }
    void SetInputMode(int mode) override { inputMode = mode; }
    void ShowRepeatButton(bool enabled, const QString& caption) override {
        repeatEnabled = enabled, repeatCaption = caption;
    }
    void ApplyViewCursor(int number) override { appliedCursor = number; }
};

// The events the test commands saw, with the step they saw them at.
struct Seen {
    int event;
    int step;
};
// Global because the step functions are plain functions with no place for a test's state. The
// fixture's constructor empties it, so no test sees the events of an earlier one.
std::vector<Seen> seen;

void RecordingStep(CommandEngine& form, int event) {
    seen.push_back({event, form.Command().CommandStep});
    if (event == evStart) form.Command().CommandStep = 1;
}

// A command that ends itself on every input, as a finished command does: by restarting.
void RestartingStep(CommandEngine& form, int event) {
    // Logged before the nested call, so the outer event stands ahead of the restart it causes. The
    // nested evStart does not enter the branch below, which ends the recursion after one level;
    // 100 is the test's own mark for the return to the outer call.
    seen.push_back({event, form.Command().CommandStep});
    if (event == evInput) {
        form.CommandEvent(evStart);
        seen.push_back({100, form.Command().CommandStep});
    }
}

class CommandEngineTest : public testing::Test {
protected:
    CommandEngineTest() {
        RegisterBackupWriter();
        seen.clear();
        // The folder must be set before NewDrawing, which is given a path inside it; the backup
        // tests look for BackUp below the same folder.
        settings.Lv1Folder = folder.path().toStdString();
        engine.NewDrawing(fs::path(settings.Lv1Folder) / "NoName.lv1");
    }

    ScriptedUi ui;
    QTemporaryDir folder;
    CurrentAttributes attributes;
    CommandState command;
    ConfigSettings settings;
    // Declared last, since it works on the three objects passed to it: they are built before it
    // and destroyed after it. Tests change command and settings directly and the engine sees the
    // change.
    RecordingEngine engine{attributes, command, settings};
};

// Every field that the restart must clear is first given a value it would not have after a reset,
// and the step is set to 4 so that the return to 0 shows.
TEST_F(CommandEngineTest, RestartResetsTheInputStateAndStartsTheCommandAtStepZero) {
    ScopedCommandStep step(2000, RecordingStep);
    const int held = engine.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    engine.SelIndex = held;
    engine.SelIndex2 = 0;
    engine.PickIndex = held;
    engine.PreviewKind = 3;
    engine.ContourState = 2;
    engine.SetRepeatValue(true, 2.5);
    ASSERT_TRUE(engine.repeatEnabled);
    EXPECT_EQ(engine.repeatCaption, "2.5");
    command.CommandCode = 2000;
    command.CommandStep = 4;

    engine.CommandEvent(evStart);
    // PickIndex and SelIndex both hold the line, yet it is painted once.
    EXPECT_EQ(engine.ownPaints, std::vector<int>{held}); // the held element back in its own colour
    EXPECT_EQ(engine.PickIndex, -1);
    EXPECT_EQ(engine.SelIndex, -1);
    EXPECT_EQ(engine.SelIndex2, -1);
    EXPECT_EQ(engine.boxClears, 1);
    EXPECT_EQ(engine.inputMode, 0);
    EXPECT_FALSE(command.RepeatOn);
    EXPECT_EQ(command.RepeatValue, 2.5); // withdrawn, not forgotten
    EXPECT_FALSE(engine.repeatEnabled);
    EXPECT_EQ(engine.repeatCaption, "");
    EXPECT_EQ(engine.PreviewKind, 0);
    EXPECT_EQ(engine.ContourState, 0);
    // The command saw the restart at step 0 and moved on to its first input step.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].event, evStart);
    EXPECT_EQ(seen[0].step, 0);
    // The reset to 0 comes before the step function runs, so the 1 that RecordingStep sets on
    // evStart survives.
    EXPECT_EQ(command.CommandStep, 1);

    // Other events reach the step function untouched, without a reset.
    engine.PickIndex = 7;
    engine.CommandEvent(evPoint);
    EXPECT_EQ(engine.PickIndex, 7);
    EXPECT_EQ(seen.back().event, evPoint);
    EXPECT_EQ(seen.back().step, 1);
    EXPECT_EQ(engine.boxClears, 1);
}

// No step function belongs to 2110 here. An ordinary event then leaves the step at 3, StartCommand
// still sets it to 0, and both are counted, which makes 2; neither beeps.
TEST_F(CommandEngineTest, ACodeWithoutCommandGetsOnlyTheResetAndTheCount) {
    command.CommandCode = 2110;
    command.CommandStep = 3;
    engine.CommandEvent(evInput);
    EXPECT_EQ(command.CommandStep, 3);
    engine.StartCommand(2110);
    EXPECT_EQ(command.CommandStep, 0);
    EXPECT_EQ(engine.BackupCounter, 2);
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(CommandEngineTest, NestedRestartRunsToItsEndInsideTheStep) {
    ScopedCommandStep step(2000, RestartingStep);
    engine.StartCommand(2000);
    // Set by hand, as RestartingStep does not advance on evStart; the value 2 tells the input
    // apart from the nested restart at step 0.
    command.CommandStep = 2;
    engine.CommandEvent(evInput);
    // The input at step 2, then the restart at step 0, then the rest of the outer call.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].event, evInput);
    EXPECT_EQ(seen[1].step, 2);
    EXPECT_EQ(seen[2].event, evStart);
    EXPECT_EQ(seen[2].step, 0);
    EXPECT_EQ(seen[3].event, 100);
    EXPECT_EQ(engine.BackupCounter, 3); // the start, the input and the nested restart
}

TEST_F(CommandEngineTest, PromptsShowTheirIdInTheHint) {
    LangTable().LoadFromFile(fs::path(LORVEX_SOURCE_DIR) / "data" / "lang" / "Japanese.txt");
    engine.ShowPrompt(0x0A00);
    // The hint is a dollar sign and the id as four lower-case hex digits with leading zeros, so
    // 0x0A00 gives $0a00.
    EXPECT_EQ(engine.paneHint, "$0a00");
    EXPECT_EQ(engine.paneText, "ローカル原点にする点を指示してください");
    engine.ShowPrompt(0x2001);
    EXPECT_EQ(engine.paneHint, "$2001");
    EXPECT_EQ(engine.PromptHint, "$2001");
    // A prompt built at run time keeps the hint.
    engine.ShowStatusText("12 elements");
    EXPECT_EQ(engine.paneHint, "$2001");
    EXPECT_EQ(engine.paneText, "12 elements");
    // The table is shared by the whole process, so it is emptied again and later tests do not find
    // the Japanese lines in it.
    LangTable().SetLines({});
}

TEST_F(CommandEngineTest, InputFlagsKeepTheBasePointUnlessGivenAndAskWithTheAnswerCursor) {
    engine.SetInputFlags(pmLine, ifSnap | ifFree | ifBase, 3, 4);
    EXPECT_EQ(engine.PickMask, pmLine);
    EXPECT_EQ(engine.BaseX, 3);
    EXPECT_EQ(engine.BaseY, 4);
    EXPECT_EQ(engine.appliedCursor, 0);
    // Without ifBase the coordinates 8 and 9 are ignored, and the base point 3, 4 from the call
    // before stays.
    engine.SetInputFlags(0, ifSnap | ifFree, 8, 9);
    EXPECT_EQ(engine.InputFlags, ifSnap | ifFree);
    EXPECT_EQ(engine.BaseX, 3);
    EXPECT_EQ(engine.BaseY, 4);
    engine.SetInputFlags(0, ifYesNo, 0, 0);
    EXPECT_EQ(engine.appliedCursor, 12);
    EXPECT_EQ(engine.ViewCursor, 12);
}

TEST_F(CommandEngineTest, EveryHundredAndFirstEventBacksUpTheDrawingAndLeavesItModified) {
    settings.AutoSave = 1;
    settings.AutoSaveCount = 100;
    engine.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    engine.EndUndoGroup();
    ASSERT_TRUE(engine.Modified);
    const fs::path backup = fs::path(settings.Lv1Folder) / "BackUp" / "NoName.lv1";

    // Starts and points alternate to show that both count. After 100 events the counter stands at
    // 100, which does not exceed AutoSaveCount; the 101st passes it, writes the backup and puts
    // the counter back to 0.
    for (int i = 0; i < 100; ++i) engine.CommandEvent(i % 2 ? evPoint : evStart);
    EXPECT_FALSE(fs::exists(backup));
    engine.CommandEvent(evPoint);
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(engine.BackupCounter, 0);
    // A backup is no save: the close question still comes.
    EXPECT_TRUE(engine.Modified);
    EXPECT_EQ(engine.Caption.filename(), "NoName.lv1");

    // The backup is the drawing as it stood.
    CommandState otherCommand;
    // A second engine with its own CommandState reads the backup, so the check does not disturb
    // the drawing or the counter of the first.
    CommandEngine copy(attributes, otherCommand, settings);
    ASSERT_TRUE(ReadLv1File(copy, settings, backup));
    EXPECT_EQ(copy.EntityCount, 1);

    // The next one 101 events later, over the old one.
    fs::remove(backup);
    for (int i = 0; i < 100; ++i) engine.CommandEvent(evPoint);
    EXPECT_FALSE(fs::exists(backup));
    engine.CommandEvent(evPoint);
    EXPECT_TRUE(fs::exists(backup));
    EXPECT_TRUE(ui.boxes.empty());
}

// Needs a file system that tells upper from lower case, since BACKUP and BackUp have to be two
// different folders here. An existing folder is used under its own spelling and no second one is
// created beside it.
TEST_F(CommandEngineTest, TheBackupFolderIsFoundInAnyCase) {
    settings.AutoSaveCount = 50;
    fs::create_directory(fs::path(settings.Lv1Folder) / "BACKUP");
    EXPECT_EQ(engine.BackupPath(), fs::path(settings.Lv1Folder) / "BACKUP" / "NoName.lv1");
    for (int i = 0; i < 51; ++i) engine.CommandEvent(evPoint);
    EXPECT_TRUE(fs::exists(fs::path(settings.Lv1Folder) / "BACKUP" / "NoName.lv1"));
    EXPECT_FALSE(fs::exists(fs::path(settings.Lv1Folder) / "BackUp"));
    // Where both spellings stand, the one the program makes is taken, whatever the folder's order.
    fs::create_directory(fs::path(settings.Lv1Folder) / "BackUp");
    EXPECT_EQ(engine.BackupPath(), fs::path(settings.Lv1Folder) / "BackUp" / "NoName.lv1");
}

TEST_F(CommandEngineTest, ABackupThatCannotBeWrittenIsReportedAndTriedAgainAFullIntervalLater) {
    settings.AutoSaveCount = 50;
    // A plain file under the folder's name makes the backup fail, whatever rights the test runs
    // with.
    WriteAll(fs::path(settings.Lv1Folder) / "BackUp", "a file in the folder's place");
    for (int i = 0; i < 51; ++i) engine.CommandEvent(evPoint);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("保存に失敗しました！\n") +
                                    QString::fromStdString(engine.BackupPath().string()) +
                                    QStringLiteral("\n保存先の途中に、フォルダではなくファイルがあります。"));
    // The counter goes back to 0 after a failure too. Otherwise every further event would try
    // again and open another box; so the next 50 events stay quiet and the attempt after that
    // falls on the 51st.
    EXPECT_EQ(engine.BackupCounter, 0);
    for (int i = 0; i < 50; ++i) engine.CommandEvent(evPoint);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

} // namespace
