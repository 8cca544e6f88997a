#include "document/DrawForm.h"
#include "ProgramFixture.h"
#include "app/Config.h"
#include "app/FormPnl.h"
#include "app/LayerTabImage.h"
#include "app/MRUfiles.h"
#include "app/TabControl.h"
#include "files/DrawFileWriter.h"
#include "platform/ImageCanvas.h"
#include "support/ScopedCommandStep.h"
#include "support/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the test commands received, with the state they saw.
struct Received {
    int event;
    int code;
    int step;
    double value, x, y;
    std::string text;
};
std::vector<Received> received;

void RecordingCommand(CommandEngine& form, int event) {
    const CommandState& c = form.Command();
    received.push_back(
        {event, c.CommandCode, c.CommandStep, form.InputValue, form.InputX, form.InputY, form.InputText});
}

class DrawFormTest : public testing::Test {
protected:
    DrawFormTest() { received.clear(); }

    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    TDrawForm& d = *DrawForm;
};

TEST_F(DrawFormTest, StartsWithAnEmptyDrawingDockedIntoTheCadTab) {
    EXPECT_EQ(f.FormPanelCAD->DockedForm(), &d);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(d.Pages.size(), 1u);
    ASSERT_EQ(d.Pages[0].Layers.size(), 1u);
    EXPECT_EQ(d.Pages[0].Layers[0].Name, "Layer0");
    QTabBar* tabs = f.LayerTab->TabBar();
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Layer0");
    EXPECT_EQ(LayerTabImage(tabs, 0), 1);
    EXPECT_EQ(d.EntityCount, 0);
    EXPECT_EQ(d.PickIndex, -1);
    EXPECT_FALSE(d.LocalOriginOn);
    EXPECT_EQ(d.UndoCount, 0);
    EXPECT_FALSE(d.Modified);

    const QString noName = QString::fromStdString((folder.path / "DRAW" / "NoName.lv1").string());
    EXPECT_EQ(d.windowTitle(), noName);
    EXPECT_EQ(f.windowTitle(), f.TitlePrefix + noName);
    EXPECT_TRUE(f.ScaleStat->text().startsWith("S "));
    EXPECT_EQ(d.palette().color(QPalette::Window), ImageCanvas::ToQColor(ConfigDlg->ScreenColor));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.beeps, 0);
}

TEST(DrawFormStartUp, TheViewBackgroundAndGridComeFromTheSettings) {
    ScriptedUi ui;
    ProgramFolder folder;
    folder.WriteSettings("[CONFIG]\r\nScreenColor=255\r\nGrid=2.5\r\n");
    ProgramRun run;
    EXPECT_EQ(DrawForm->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(DrawForm->GridPitch, 2.5);
}

// --- the drawing and the main window ---

TEST_F(DrawFormTest, UndoAndRedoAreOfferedOnlyToTheFocusedViewWithSomethingToTakeBack) {
    ScopedCommandStep line(2000, RecordingCommand);
    f.CommandCode = 2000;
    QApplication::setActiveWindow(&f);
    d.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.DrawingViewHasFocus());
    f.UpdateActions();
    EXPECT_FALSE(f.AcUndo->isEnabled());
    EXPECT_FALSE(f.AcRedo->isEnabled());

    const int index = d.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    d.PushUndo(uoAdd, index);
    d.EndUndoGroup();
    f.UpdateActions();
    EXPECT_TRUE(f.AcUndo->isEnabled());
    EXPECT_TRUE(f.UndoButton->isEnabled());
    EXPECT_FALSE(f.AcRedo->isEnabled());

    f.InputComboBox->setFocus();
    QApplication::processEvents();
    f.UpdateActions();
    EXPECT_FALSE(f.AcUndo->isEnabled());

    d.setFocus();
    QApplication::processEvents();
    f.UpdateActions();
    received.clear();
    f.AcUndo->trigger();
    EXPECT_EQ(d.Entities[index].Deleted, 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].event, evStart); // undo restarts the command
    f.UpdateActions();
    EXPECT_FALSE(f.AcUndo->isEnabled());
    EXPECT_TRUE(f.AcRedo->isEnabled());
    f.AcRedo->trigger();
    EXPECT_EQ(d.Entities[index].Deleted, 0);
}

TEST_F(DrawFormTest, TheFileActionsWorkOnTheDrawing) {
    f.AcFileNew->trigger();
    const fs::path newFile = folder.path / "DRAW" / "NewFile.lv1";
    EXPECT_EQ(d.Caption, newFile);
    EXPECT_EQ(f.windowTitle(), f.TitlePrefix + QString::fromStdString(newFile.string()));

    d.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    d.EndUndoGroup();
    f.UpdateActions();
    EXPECT_TRUE(f.AcFileSave->isEnabled());
    f.AcFileSave->trigger();
    EXPECT_TRUE(fs::exists(newFile));
    EXPECT_FALSE(d.Modified);
    f.UpdateActions();
    EXPECT_FALSE(f.AcFileSave->isEnabled());
    EXPECT_EQ(f.MRUFiles->Entries().value(0), QString::fromStdString(newFile.string()));
}

TEST_F(DrawFormTest, ClosingAsksOnlyAboutAModifiedDrawingAndNoKeepsTheProgramRunning) {
    EXPECT_TRUE(f.FormCloseQuery());
    EXPECT_TRUE(ui.boxes.empty());

    d.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    d.EndUndoGroup();
    ui.Queue(MsgResult::No);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, TMainForm::LangText(0x0301));
    EXPECT_EQ(ui.boxes[0].caption, " System Message");
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(d.Modified);
    // Nothing is written on the way.
    EXPECT_TRUE(fs::is_empty(folder.path / "DRAW" / "BACKUP"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path / "DRAW"), fs::directory_iterator()), 1);

    ui.Queue(MsgResult::Yes);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(ui.boxes.size(), 2u);
}

// A drawing file of `lines` lines.
fs::path DrawingWithLines(const fs::path& path, int lines) {
    CurrentAttributes attributes;
    ConfigSettings settings;
    DrawDocument doc(attributes, settings);
    doc.NewDrawing(path);
    for (int i = 0; i < lines; ++i) doc.AddLine(0, 0, 1, 0, i, 10, i, false);
    EXPECT_TRUE(WriteLv1File(doc, path));
    return path;
}

TEST(DrawFormOpen, ADrawingNamedOnTheCommandLineOrHandedOverIsRead) {
    ScriptedUi ui;
    ProgramFolder folder;
    const fs::path first = DrawingWithLines(folder.path / "part.lv1", 2);
    const fs::path second = DrawingWithLines(folder.path / "other.LV1", 3);
    ProgramRun run({QString::fromStdString(first.string())});
    EXPECT_EQ(DrawForm->EntityCount, 2);
    EXPECT_EQ(DrawForm->Caption, first);
    EXPECT_EQ(MainForm->windowTitle(), MainForm->TitlePrefix + QString::fromStdString(first.string()));
    EXPECT_EQ(MainForm->MRUFiles->Entries().value(0), QString::fromStdString(first.string()));

    MainForm->WMCopyData(1, QByteArray::fromStdString(second.string()) + QByteArray("\0", 1));
    EXPECT_EQ(DrawForm->EntityCount, 3);
    EXPECT_EQ(DrawForm->Caption, second);
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
