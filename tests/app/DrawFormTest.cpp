/*
 * Runs the program against a scripted user interface and checks how the drawing view, command
 * buttons, typed-input box, layer tabs, undo and file actions work together. The base fixture
 * starts a program for each of its tests; two derived fixtures put a recorder in place of the line
 * command, and one of them also prepares three layers. What a test command receives goes into one
 * shared list, while prompts, button states, boxes and beeps show what the user would meet.
 * Answers to prompts must be queued before the action that asks for them.
 */
#include "engine/DrawForm.h"
#include "ProgramFixture.h"
#include "app/FormPnl.h"
#include "app/LayerTabImage.h"
#include "app/StatusBar.h"
#include "app/TabControl.h"
#include "app/config/Config.h"
#include "cam/MachOrigin.h"
#include "core/Program.h"
#include "create/CommandFixture.h"
#include "display/PreviewKinds.h"
#include "files/MRUfiles.h"
#include "files/drawing/DrawFileWriter.h"
#include "platform/Codec.h"
#include "platform/Cursors.h"
#include "platform/ImageCanvas.h"
#include "print/Page.h"
#include "support/ScopedCommandStep.h"
#include "support/ScriptedUi.h"
#include "support/WindowKeys.h"
#include "trace/TtText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// What the test commands received, with the state they saw.
struct Received {
    int event;
    // Code and step are those at the moment the event arrives, before the test command moves on to
    // its next step.
    int code;
    int step;
    double value, x, y;
    std::string text;
};
// Shared by the whole file because the command steps are plain functions with no object to keep
// their records in. It outlives a single test, so the fixture empties it.
std::vector<Received> received;

// Also serves as a complete command. It sets no prompt, step or input flags, so tests that install
// it set the flags themselves once the command has started.
void RecordingCommand(CommandEngine& form, int event) {
    const CommandState& c = form.Command();
    received.push_back(
        {event, c.CommandCode, c.CommandStep, form.InputValue, form.InputX, form.InputY, form.InputText});
}

// A two-step command: a first point, then a second one with a rubber band from the first.
void TestLineCommand(CommandEngine& form, int event) {
    // Recorded first, so the entry for the first point still says step 1 although the command
    // leaves at step 2.
    RecordingCommand(form, event);
    int& step = form.Command().CommandStep;
    if (event == evStart) {
        form.ShowPrompt(0x2001);
        form.SetInputFlags(pmLine, ifSnap | ifFree | ifPair, 0, 0);
        step = 1;
    } else if (event == evPoint && step == 1) {
        form.ShowPrompt(0x2002);
        // The first point becomes the base of the second step. The mask, flags, base and band set
        // here all differ from those of step 1, so a resumed command shows which step it came back
        // to.
        form.SetInputFlags(pmLine | pmCircle, ifSnap | ifFree | ifBase | ifPair, form.InputX, form.InputY);
        form.PreviewKind = 1;
        step = 2;
    }
}

// A transient command that takes two clicks, asking yes or no in between, and then hands back.
void TestZoomCommand(CommandEngine& form, int event) {
    RecordingCommand(form, event);
    int& step = form.Command().CommandStep;
    if (event == evStart) {
        form.ShowPrompt(0x0A10);
        form.SetInputFlags(0, ifFree | ifYesNo, 0, 0);
        // Unlike the line command's 1, so that a 1 found after the zoom proves the band was
        // restored and not just left alone.
        form.PreviewKind = 9;
        step = 1;
    } else if (event == evPoint && step == 1) {
        step = 2;
    } else if (event == evPoint && step == 2) {
        form.ResumeCommand();
    }
}

// Sets no band of its own: a PreviewKind of 0 after its start cannot come from this function.
void TestCircleCommand(CommandEngine& form, int event) {
    RecordingCommand(form, event);
    if (event == evStart) {
        form.ShowPrompt(0x3001);
        form.Command().CommandStep = 1;
    }
}

// Puts the text into the input box and presses Enter there, as the keyboard does.
void Enter(const QString& text) {
    // The key is sent to the main form, not to the box, so the box needs the focus beforehand.
    MainForm->InputComboBox->setFocus();
    MainForm->InputComboBox->setEditText(text);
    PressKey(MainForm, Qt::Key_Return);
}

QString BoxText() {
    return MainForm->InputComboBox->currentText();
}

// Looks the action up by its object name. An unknown name gives null, which the callers do not
// expect.
QAction* Item(const char* name) {
    return MainForm->findChild<QAction*>(name);
}

class DrawFormTest : public testing::Test {
protected:
    // The body runs after the members below are built, so a test begins with an empty list
    // whatever earlier tests left in it.
    DrawFormTest() { received.clear(); }

    // The note command by its button, with the note's position given: it waits for the text.
    void NoteAt(double x, double y) {
        QApplication::setActiveWindow(&f);
        f.FindButton("Text00Button")->click();
        d.InputX = x;
        d.InputY = y;
        d.CommandEvent(evPoint);
    }

    // The order of these members matters. The scripted interface must be in place before the
    // program starts, the folder must exist for it to start in, and f and d can be bound only once
    // run has created the forms. Destruction goes the other way round, so the program ends before
    // its folder and interface go.
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TMainForm& f = *MainForm;
    TDrawForm& d = *DrawForm;
};

TEST_F(DrawFormTest, StartsWithAnEmptyDrawingDockedIntoTheCadTabAndTheLineCommandSelected) {
    EXPECT_EQ(f.FormPanelCAD->DockedForm(), &d);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(d.Pages.size(), 1u);
    ASSERT_EQ(d.Pages[0].Layers.size(), 1u);
    EXPECT_EQ(d.Pages[0].Layers[0].Name, "Layer0");
    QTabBar* tabs = f.LayerTab->TabBar();
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Layer0");
    // Image 1 marks a shown layer and image 0 a hidden one, as the layer tests further down rely
    // on.
    EXPECT_EQ(LayerTabImage(tabs, 0), 1);
    EXPECT_EQ(d.EntityCount, 0);
    EXPECT_EQ(d.PickIndex, -1);
    EXPECT_FALSE(d.LocalOriginOn);
    EXPECT_EQ(d.UndoCount, 0);
    EXPECT_FALSE(d.Modified);

    // The two-point line command is current and asks for its first point.
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_EQ(f.CommandStep, 1);
    EXPECT_EQ(d.PromptHint, "$2001");
    EXPECT_EQ(f.CommandButtonName, "Line00Button");
    EXPECT_TRUE(f.Line00Button->isChecked());

    const QString noName = QString::fromStdString((folder.path / "DRAW" / "NoName.lv1").string());
    EXPECT_EQ(d.windowTitle(), noName);
    EXPECT_EQ(f.windowTitle(), f.TitlePrefix + noName);
    EXPECT_EQ(f.GridStat->text(), "G 1");
    EXPECT_TRUE(f.ScaleStat->text().startsWith("S "));
    EXPECT_EQ(d.palette().color(QPalette::Window), ImageCanvas::ToQColor(ConfigDlg->ScreenColor));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.beeps, 0);
}

// Does not use the fixture, because the settings must be written before the program starts. The
// colour is stored as 0x00BBGGRR: 255 fills only the lowest byte, which is pure red.
TEST(DrawFormStartUp, TheViewBackgroundAndGridComeFromTheSettings) {
    ScriptedUi ui;
    ProgramFolder folder;
    folder.WriteSettings("[CONFIG]\r\nScreenColor=255\r\nGrid=2.5\r\n");
    ProgramRun run;
    EXPECT_EQ(DrawForm->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(DrawForm->GridPitch, 2.5);
    EXPECT_EQ(MainForm->GridStat->text(), "G 2.5");
}

TEST_F(DrawFormTest, ATransientCommandResumesTheInterruptedStepWithItsPromptInputAndBand) {
    // Replaces the functions behind the codes 2000 and -1 for the length of this test, so the
    // steps and flags checked below are the ones set by the test commands above.
    ScopedCommandStep line(2000, TestLineCommand);
    ScopedCommandStep zoom(-1, TestZoomCommand);
    f.Line00Button->click();
    d.InputX = 3, d.InputY = 4;
    d.CommandEvent(evPoint);
    ASSERT_EQ(f.CommandStep, 2);

    f.BoxZoomButton->click();
    EXPECT_EQ(f.CommandCode, -1);
    EXPECT_TRUE(f.BoxZoomButton->isChecked());
    EXPECT_FALSE(f.Line00Button->isChecked());
    EXPECT_EQ(f.MessageStat->toolTip(), "$0a10");
    EXPECT_EQ(d.cursor().shape(), Cursors::Get(12).shape());
    // The name stays that of the interrupted command, whose button has to be pressed in again
    // afterwards.
    EXPECT_EQ(f.CommandButtonName, "Line00Button");

    // The first point takes the zoom from step 1 to 2 and the second makes it call ResumeCommand.
    // The line command must come back at step 2, with the base X of 3 from its own first point,
    // and not start afresh at step 1.
    d.CommandEvent(evPoint);
    d.CommandEvent(evPoint);
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_EQ(f.CommandStep, 2);
    EXPECT_EQ(f.MessageStat->toolTip(), "$2002");
    EXPECT_EQ(f.MessageStat->text(), Program::LangText(0x2002));
    EXPECT_EQ(d.PickMask, pmLine | pmCircle);
    EXPECT_EQ(d.InputFlags, ifSnap | ifFree | ifBase | ifPair);
    EXPECT_EQ(d.BaseX, 3);
    EXPECT_EQ(d.PreviewKind, 1);
    EXPECT_EQ(d.ViewCursor, 0);
    EXPECT_EQ(d.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(f.Line00Button->isChecked());
    EXPECT_FALSE(f.BoxZoomButton->isChecked());
    EXPECT_EQ(f.CommandStat->text(), f.Line00Button->toolTip());
    // Resuming sends the interrupted command nothing.
    EXPECT_EQ(received.back().code, -1);

    // A second press on the transient button cancels it the same way.
    f.BoxZoomButton->click();
    // The zoom has received no point yet, so it is the second press and not ResumeCommand in the
    // test command that brings the line back.
    f.BoxZoomButton->click();
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_EQ(f.CommandStep, 2);
    EXPECT_EQ(f.MessageStat->toolTip(), "$2002");
    EXPECT_FALSE(f.BoxZoomButton->isChecked());
    EXPECT_TRUE(f.Line00Button->isChecked());

    // The current command's button restarts it.
    f.Line00Button->click();
    EXPECT_EQ(f.CommandStep, 1);
    EXPECT_EQ(d.PreviewKind, 0);
}

// Runs the program's own line and zoom commands, since the test commands do not stand for real
// bands. The zoom box is on the screen from (10, 10) to (60, 50) when its button is pressed again.
TEST_F(DrawFormTest, ASecondTransientPressTakesTheTransientBandOffBeforeTheCommandResumes) {
    f.Line00Button->click();
    d.InputX = -50, d.InputY = -40;
    d.CommandEvent(evPoint);
    d.InputX = 30, d.InputY = 20;
    d.UpdatePreview(pfErase | pfDraw);
    f.BoxZoomButton->click();
    d.InputX = 10, d.InputY = 10;
    d.CommandEvent(evPoint);
    d.InputX = 60, d.InputY = 50;
    d.UpdatePreview(pfErase | pfDraw);
    ASSERT_EQ(d.PreviewKind, pkZoomRect);

    f.BoxZoomButton->click();
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_EQ(f.CommandStep, 2);
    EXPECT_EQ(d.PreviewKind, pkLine);
    // The view shows what a full redraw shows: the line's band at the pointer, no box.
    const QImage before = d.ScreenImage().copy();
    // The image kept in before is a deep copy, so this redraw does not change it. Remains of the
    // zoom box, or a missing line band, would make the two differ.
    d.Refresh(false);
    EXPECT_EQ(before, d.ScreenImage());
}

TEST_F(DrawFormTest, TheAttributePickSetsTheAttributeButtonsAndTheNoteSize) {
    const int line = d.AddLine(5, 3, 3, 0, 0, 10, 0, true);
    const int note = d.AddNote(9, 0, 20, 0, 2.0, "A", "", false, true);
    f.Line00Button->click();
    // The attribute pick is a transient command that ends after one pick, so its button is pressed
    // anew for the second element. The note comes last: its colour 9 replaces the line's 5, while
    // the width 3 still comes from the line.
    for (const int picked : {line, note}) {
        f.SpoideButton->click();
        d.PickIndex = picked;
        d.CommandEvent(evPick);
    }
    EXPECT_EQ(f.CurLineType, 0);
    EXPECT_EQ(f.CurLineWidth, 3);
    EXPECT_EQ(f.CurColor, 9);
    EXPECT_EQ(f.TextSizeButton->text(), "2");
    // The item of colour 9 has index 10, one above the colour's number. Equal cache keys mean that
    // the button shows that very icon.
    EXPECT_EQ(f.ColorButton->icon().cacheKey(), f.ColorPopupMenu->actions()[10]->icon().cacheKey());
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_FALSE(f.SpoideButton->isChecked());
}

TEST_F(DrawFormTest, AnotherCommandAbandonsARunningTransientCommand) {
    ScopedCommandStep line(2000, TestLineCommand);
    ScopedCommandStep zoom(-1, TestZoomCommand);
    ScopedCommandStep circle(3000, TestCircleCommand);
    f.Line00Button->click();
    d.CommandEvent(evPoint);
    // Started by the action this time and not by the button; both lead to the code -1.
    f.AcBoxZoom->trigger();
    ASSERT_EQ(f.CommandCode, -1);

    QToolButton* circleButton = f.FindButton("Circle00Button");
    circleButton->click();
    EXPECT_EQ(f.CommandCode, 3000);
    EXPECT_EQ(f.CommandStep, 1);
    EXPECT_EQ(f.MessageStat->toolTip(), "$3001");
    EXPECT_EQ(f.CommandButtonName, "Circle00Button");
    EXPECT_TRUE(circleButton->isChecked());
    EXPECT_FALSE(f.BoxZoomButton->isChecked());
    EXPECT_FALSE(f.Line00Button->isChecked());
    // Neither the line's band 1 nor the zoom's band 9 may survive, and the circle command sets
    // none itself.
    EXPECT_EQ(d.PreviewKind, 0);
}

TEST_F(DrawFormTest, ButtonsOfCommandsThatDoNotExistYetOnlyBeep) {
    // A null function stands for a command that has no step function.
    ScopedCommandStep missing(3000, nullptr), missingCalc(9000, nullptr);
    QToolButton* circleButton = f.FindButton("Circle00Button");
    circleButton->click();
    EXPECT_EQ(ui.beeps, 1);
    // A click on a checkable button changes its state by itself, so the refusal has to take that
    // back and leave the line button pressed.
    EXPECT_FALSE(circleButton->isChecked());
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_TRUE(f.Line00Button->isChecked());

    f.Line00Button->click(); // the current command starts again
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(f.Line00Button->isChecked());

    QToolButton* calcButton = f.FindButton("Calc00Button");
    ScopedCommandStep noHoles(0xB010, nullptr), noContours(0xB040, nullptr);
    calcButton->click();
    f.HoleButton->click();
    f.ConterButton->click();
    // One beep from the circle button, none from the line button, and one each from the
    // calculation, hole and contour buttons make 4.
    EXPECT_EQ(ui.beeps, 4);
    EXPECT_FALSE(calcButton->isChecked());
    EXPECT_FALSE(f.HoleButton->isChecked());
    EXPECT_FALSE(f.ConterButton->isChecked());
    EXPECT_EQ(f.CommandCode, 2000);
}

// A note written and then changed through the typed-input box, in Japanese.
TEST_F(DrawFormTest, NoteTextsComeFromTheInputBox) {
    NoteAt(10, 20);
    Enter(QStringLiteral("旧い注記"));
    ASSERT_EQ(d.EntityCount, 1);
    EXPECT_EQ(d.GetText(d.Entities[0].Text1), Codec::Utf8ToCp932("旧い注記"));

    // This command starts from a pick, so the note's index 0 is set by hand in place of a click on
    // it.
    f.FindButton("Text70Button")->click();
    d.PickIndex = 0;
    d.CommandEvent(evPick);
    // Lets queued events run before the box's text and focus are checked.
    QApplication::processEvents();
    EXPECT_EQ(BoxText(), "旧い注記");
    EXPECT_TRUE(f.InputComboBox->hasFocus());
    EXPECT_EQ(f.InputComboBox->lineEdit()->cursorPosition(), 4); // at the end
    EXPECT_EQ(f.InputComboBox->property("Tag").toInt(), 1);      // the quick texts
    Enter(BoxText() + QStringLiteral("（改）"));
    EXPECT_EQ(d.GetText(d.Entities[0].Text1), Codec::Utf8ToCp932("旧い注記（改）"));
    EXPECT_EQ(BoxText(), "");
}

// Characters that CP932 has no code for would become "?" in the drawing: the text is not taken, the
// characters are named, and the box keeps what was typed until it is changed.
TEST_F(DrawFormTest, ANoteTheDrawingCannotHoldIsNamedAndStaysInTheBox) {
    NoteAt(10, 20);
    // Three kinds of character meet here. CP932 has no code for the first and for 𠮷, which
    // moreover takes two UTF-16 units and must still be named as one character; ① has a code and
    // must not be named.
    const QString typed = QStringLiteral("⌀8 穴 2個 𠮷田 ①");
    Enter(typed);
    EXPECT_EQ(d.EntityCount, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0038) + QStringLiteral("\n「⌀」「𠮷」"));
    EXPECT_EQ(BoxText(), typed);
    EXPECT_EQ(d.PromptHint, "$6004"); // still waiting for the text

    // The same note with both characters replaced is accepted without a further box, which shows
    // that the refusal left the command waiting at its text step.
    Enter(QStringLiteral("φ8 穴 2個 吉田 ①"));
    ASSERT_EQ(d.EntityCount, 1);
    EXPECT_EQ(d.GetText(d.Entities[0].Text1), Codec::Utf8ToCp932("φ8 穴 2個 吉田 ①"));
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DrawFormTest, AttributeMenusTextSizeRepeatValueAndGridPitch) {
    const std::pair<const char*, QToolButton*> items[] = {{"ColorItem5", f.ColorButton},
                                                          {"LineTypeItem3", f.LineTypeButton},
                                                          {"DotItem2", f.DotButton},
                                                          {"ArrowItem4", f.ArrowButton},
                                                          {"MenuItem3", f.DimRoundButton}};
    for (const auto& [name, button] : items) {
        QAction* item = Item(name);
        item->trigger();
        EXPECT_EQ(button->icon().cacheKey(), item->icon().cacheKey()) << name;
    }
    // Item numbers and values do not run in step: ColorItem5, DotItem2 and ArrowItem4 give their
    // own number, LineTypeItem3 and MenuItem3 one less.
    EXPECT_EQ(f.CurColor, 5);
    EXPECT_EQ(f.CurLineType, 2);
    EXPECT_EQ(f.CurLineWidth, 2);
    EXPECT_EQ(f.ArrowButton->property("Tag").toInt(), 4);
    EXPECT_EQ(f.DimRoundButton->property("Tag").toInt(), 2);
    Item("ColorItem")->trigger();
    EXPECT_EQ(f.CurColor, -1);

    // Text size: 0.1 to 1000 in the shortest form; anything else beeps and changes nothing.
    const std::pair<std::optional<QString>, QString> sizes[] = {
        {"0.09", "3.2"}, {"0.1", "0.1"},  {"1000", "1000"},     {"1000.5", "1000"},
        {"", "1000"},    {"3.50", "3.5"}, {std::nullopt, "3.5"}};
    for (const auto& [answer, caption] : sizes) {
        ui.Queue(answer);
        f.TextSizeButton->click();
        EXPECT_EQ(f.TextSizeButton->text(), caption) << answer.value_or("(cancel)").toStdString();
    }
    // The beeps are for 0.09, 1000.5 and the empty answer. A cancelled prompt is silent and keeps
    // the last accepted size, here 3.5.
    EXPECT_EQ(ui.beeps, 3);
    // The prompt opens empty, not with the size in use.
    EXPECT_EQ(ui.initialTexts.back(), "");

    d.SetRepeatValue(true, 2.50000);
    EXPECT_EQ(f.RepeatButton->text(), "2.5");
    EXPECT_TRUE(f.RepeatButton->isEnabled());
    d.SetRepeatValue(true, 10.0);
    EXPECT_EQ(f.RepeatButton->text(), "10");
    d.SetRepeatValue(false, 0);
    EXPECT_EQ(f.RepeatButton->text(), "");
    EXPECT_FALSE(f.RepeatButton->isEnabled());
    // Withdrawing the offer empties and disables the button but leaves the last value stored.
    EXPECT_EQ(f.RepeatValue, 10.0);

    f.ShowGridPitch(0.125);
    EXPECT_EQ(f.GridStat->text(), "G 0.125");
    // A click on the pane asks for the pitch: 0.001 to 1000.
    const std::pair<std::optional<QString>, double> pitches[] = {
        {"0.0009", 1},        {"0.001", 0.001}, {"1000.5", 0.001}, {"abc", 0.001}, {"1000", 1000},
        {std::nullopt, 1000}, {"２．５", 2.5},  {"ー１", 2.5}, // as an input method commits them
        {"１０００", 1000}};
    // Starts the count afresh, since the text sizes above have beeped three times already.
    ui.beeps = 0;
    for (const auto& [answer, pitch] : pitches) {
        ui.Queue(answer);
        // The pane is a label without a click signal, so the press is sent to it as a mouse event.
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.GridStat, &click);
        EXPECT_EQ(d.GridPitch, pitch) << answer.value_or("(cancel)").toStdString();
    }
    // Refused are 0.0009, 1000.5, abc and ー１. The last shows that a long vowel mark before a digit
    // does not slip through as a plain 1, which would be within the range.
    EXPECT_EQ(ui.beeps, 4);
    EXPECT_EQ(f.GridStat->text(), "G 1000");
}

class TypedInputTest : public DrawFormTest {
protected:
    // The member line below is built before this body runs, so the click already starts the
    // recorder and leaves one evStart in the list. Tests that count events clear the list first.
    TypedInputTest() { f.Line00Button->click(); }
    ScopedCommandStep line{2000, RecordingCommand};

    // The view shows what a full redraw would show.
    bool ShowsFullRedraw() {
        // Copied before the redraw, which changes the view's own image.
        const QImage shown = d.ScreenImage().copy();
        d.Refresh(false);
        return shown == d.ScreenImage();
    }

    // Needs at least one recorded event; the constructor's click provides the first.
    const Received& Last() const { return received.back(); }
};

TEST_F(TypedInputTest, NumbersAndDiametersAndExpressionsForASecondEnter) {
    d.SetInputFlags(0, ifValue | ifPair | ifText, 0, 0); // the number comes first
    received.clear();
    Enter("d12");
    // The d marks a diameter and the command gets the radius: 12 / 2 = 6.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Last().event, evInput);
    EXPECT_EQ(Last().value, 6);
    EXPECT_EQ(BoxText(), "");

    Enter("3*4");
    // An expression is not delivered at once. Its result 12 replaces the text, with the cursor
    // behind the second digit, and the next Enter delivers it as a plain number.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(BoxText(), "12");
    EXPECT_EQ(f.InputComboBox->lineEdit()->cursorPosition(), 2);
    Enter(BoxText());
    EXPECT_EQ(Last().value, 12);

    // The diameter mark stays through the evaluation.
    Enter("d10/2");
    EXPECT_EQ(BoxText(), "d5");
    Enter(BoxText());
    EXPECT_EQ(Last().value, 2.5);

    // Variables live from one input to the next.
    Enter("W=2+3");
    EXPECT_EQ(BoxText(), "5");
    Enter("W*W");
    // W was set to 2 + 3 = 5 by the input before, hence 5 * 5 = 25.
    EXPECT_EQ(BoxText(), "25");

    // A text that is no number is told so, with the text; nothing typed only beeps.
    const int delivered = static_cast<int>(received.size());
    // The step also takes texts, yet none of these is passed on as one. A blank after the number
    // is enough to refuse it, and a division by zero is treated like any other wrong input.
    for (const char* wrong : {"abc", "12 ", "", "1/0", "−５ミリ"}) {
        const size_t boxes = ui.boxes.size();
        Enter(QString::fromUtf8(wrong));
        EXPECT_EQ(BoxText().toStdString(), wrong); // left as typed
        if (*wrong == '\0') {
            EXPECT_EQ(ui.boxes.size(), boxes);
            continue;
        }
        ASSERT_EQ(ui.boxes.size(), boxes + 1) << wrong;
        EXPECT_EQ(ui.boxes.back().text, Program::LangText(0x0060) + u'\n' + QString::fromUtf8(wrong));
        EXPECT_EQ(ui.boxes.back().caption, "オペレーションエラー");
    }
    // One beep for each of the five inputs, the empty one included, although that one opens no
    // box.
    EXPECT_EQ(ui.beeps, 5);
    EXPECT_EQ(static_cast<int>(received.size()), delivered);
}

TEST_F(TypedInputTest, PointsAreTakenRelativeToTheLocalOriginExceptByEditingCommands) {
    d.SetInputFlags(0, ifPair, 0, 0);
    received.clear();
    // A blank separates the coordinates as well as a comma does. Both together, as in the refused
    // input below, are too much.
    Enter("10 20");
    EXPECT_EQ(Last().x, 10);
    EXPECT_EQ(Last().y, 20);
    Enter("5,2+1");
    // Only the second coordinate is an expression, 2 + 1 = 3, but the whole pair is shown for
    // confirmation.
    EXPECT_EQ(BoxText(), "5,3");
    Enter(BoxText());
    EXPECT_EQ(Last().y, 3);
    Enter("12");
    Enter("10, 20");
    EXPECT_EQ(ui.beeps, 2);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, Program::LangText(0x0061) + u'\n' + "10, 20");
    // Two points have arrived so far, 10 20 and 5,3; the single number and the pair with comma and
    // blank were refused.
    EXPECT_EQ(received.size(), 2u);

    d.LocalOriginOn = true;
    d.LocalOriginX = 100, d.LocalOriginY = 50;
    Enter("10,10");
    // The local origin is added to what was typed: 100 + 10 = 110 and 50 + 10 = 60.
    EXPECT_EQ(Last().x, 110);
    EXPECT_EQ(Last().y, 60);

    // The code 7000 belongs to an editing command. With the local origin still on, the same 10,10
    // must reach it unshifted.
    ScopedCommandStep trim(7000, RecordingCommand);
    f.FindButton("Edit00Button")->click();
    d.SetInputFlags(0, ifPair, 0, 0);
    Enter("10,10");
    EXPECT_EQ(Last().code, 7000);
    EXPECT_EQ(Last().x, 10);
    EXPECT_EQ(Last().y, 10);
}

// Numbers as a Japanese input method types them: full-width digits, signs and commas.
TEST_F(TypedInputTest, FullWidthNumbersAndPointsAreTaken) {
    d.SetInputFlags(0, ifPair, 0, 0);
    received.clear();
    Enter(QStringLiteral("１０，２０"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Last().x, 10);
    EXPECT_EQ(Last().y, 20);
    d.SetInputFlags(0, ifValue, 0, 0);
    Enter(QStringLiteral("ｄ－１２"));
    // The full-width d halves the number and the sign is kept: -12 / 2 = -6.
    EXPECT_EQ(Last().value, -6);
    // The minus sign the minus key commits before a digit.
    d.SetInputFlags(0, ifPair, 0, 0);
    Enter(QStringLiteral("−５，１０"));
    EXPECT_EQ(Last().x, -5);
    EXPECT_EQ(Last().y, 10);
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(TypedInputTest, PointsOnTheCamTabAreTakenRelativeToTheMachiningOrigin) {
    // Both functions must be in place before the tab changes, because the change itself starts the
    // command 0xB130.
    ScopedCommandStep origin(0xB130, RecordingCommand);
    ScopedCommandStep contour(0xB040, RecordingCommand);
    // A global that outlives the program run, so the test sets it back to zero at its end for the
    // tests that follow.
    MachOrigin = {5, 7};
    f.MainTab->setCurrentIndex(1);
    EXPECT_EQ(f.CommandCode, 0xB130); // the CAM tab's start command
    d.SetInputFlags(0, ifPair, 0, 0);
    Enter("10,10");
    // While 0xB130 is the current command the typed point stays as it is. The contour command
    // below gets it shifted: 5 + 10 = 15 and 7 + 10 = 17.
    EXPECT_EQ(Last().x, 10);
    EXPECT_EQ(Last().y, 10);

    f.ConterButton->click();
    d.SetInputFlags(0, ifPair, 0, 0);
    Enter("10,10");
    EXPECT_EQ(Last().code, 0xB040);
    EXPECT_EQ(Last().x, 15);
    EXPECT_EQ(Last().y, 17);
    MachOrigin = {};
}

TEST_F(TypedInputTest, TextsAsTypedAndNothingWhereTheStepTakesNoTypedInput) {
    d.SetInputFlags(0, ifText, 0, 0);
    received.clear();
    Enter("Ｍ６ 深さ 10");
    ASSERT_EQ(received.size(), 1u);
    // The number and the blanks inside do not split the text. It arrives whole, converted to CP932
    // as the drawing stores it.
    EXPECT_EQ(Last().text, Codec::Utf8ToCp932("Ｍ６ 深さ 10"));
    EXPECT_EQ(BoxText(), "");

    // None of the flags for typed input is set here, so Enter delivers nothing, keeps the text in
    // the box and stays silent.
    d.SetInputFlags(pmLine, ifSnap | ifFree, 0, 0);
    Enter("10");
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(BoxText(), "10");
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(TypedInputTest, TheRepeatButtonReentersTheOfferedValue) {
    // Enabled by force, because without an offered value the button is disabled and a click would
    // do nothing at all.
    f.RepeatButton->setEnabled(true); // a click on an empty button
    f.RepeatButton->click();
    EXPECT_EQ(ui.beeps, 1);
    d.SetRepeatValue(true, 7.5);
    received.clear();
    f.RepeatButton->click();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Last().event, evInput);
    // The command cannot tell the button from the keyboard: it gets the same evInput with the
    // value.
    EXPECT_EQ(Last().value, 7.5);
    // A restart withdraws the offer.
    d.CommandEvent(evStart);
    EXPECT_FALSE(f.RepeatButton->isEnabled());
}

TEST_F(TypedInputTest, TheQuickTextListLastsUntilTheNextRestart) {
    // Set before SetInputMode, which fills the box's list from these texts.
    ConfigDlg->QuickText = {"φ10", "R5"};
    d.SetInputMode(1);
    EXPECT_EQ(f.InputComboBox->property("Tag").toInt(), 1);
    ASSERT_EQ(f.InputComboBox->count(), 2);
    EXPECT_EQ(f.InputComboBox->itemText(0), "φ10");
    f.InputComboBox->setEditText("typed");
    d.CommandEvent(evStart);
    EXPECT_EQ(f.InputComboBox->property("Tag").toInt(), 0);
    EXPECT_EQ(f.InputComboBox->count(), 0);
    // The restart empties the list and also drops the text already typed.
    EXPECT_EQ(BoxText(), "");
}

TEST_F(TypedInputTest, TheLocalOriginIsSetByATypedPointAndSwitchedOffByItsButtonOrTheCadTab) {
    // The recorder sets nothing at its start, so prompt, flags and step are given by hand to have
    // something to recognise when the command resumes.
    d.SetInputFlags(pmLine, ifSnap | ifFree, 0, 0);
    d.ShowPrompt(0x2001);
    f.CommandStep = 1;
    f.OriginButton->click();
    d.setFixedSize(d.size()); // no change of the layout redraws the view behind the test's back
    d.AddLine(0, 0, 1, 0, 50, 200, 50, true); // through the origin: its mark must not cut into it
    EXPECT_EQ(f.CommandCode, -5);
    EXPECT_TRUE(f.OriginButton->isChecked());
    EXPECT_EQ(f.MessageStat->toolTip(), "$0a00");
    // The typed point goes to the origin command, which ends with it; no second Enter is needed
    // for plain numbers.
    Enter("100,50");
    EXPECT_TRUE(d.LocalOriginOn);
    EXPECT_EQ(d.LocalOriginX, 100);
    EXPECT_EQ(d.LocalOriginY, 50);
    EXPECT_TRUE(f.OriginButton->isChecked());
    EXPECT_TRUE(ShowsFullRedraw()); // with the origin's mark
    // The line command goes on where it stood.
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_EQ(f.CommandStep, 1);
    EXPECT_EQ(f.MessageStat->toolTip(), "$2001");
    EXPECT_EQ(d.InputFlags, ifSnap | ifFree);

    // The button switches it off and takes the mark away; the origin keeps its place.
    f.OriginButton->click();
    EXPECT_FALSE(d.LocalOriginOn);
    EXPECT_FALSE(f.OriginButton->isChecked());
    // Switching off clears only the flag, not the coordinates.
    EXPECT_EQ(d.LocalOriginX, 100);
    EXPECT_TRUE(ShowsFullRedraw());

    // The point 0,0 switches it off, and a second press cancels the command.
    f.OriginButton->click();
    Enter("0,0");
    EXPECT_FALSE(d.LocalOriginOn);
    EXPECT_FALSE(f.OriginButton->isChecked());
    EXPECT_TRUE(ShowsFullRedraw());
    // The first trigger starts the origin command and the second cancels it, so the line command
    // returns.
    f.AcOrigin->trigger();
    ASSERT_EQ(f.CommandCode, -5);
    f.AcOrigin->trigger();
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_FALSE(f.OriginButton->isChecked());
    // Another command abandons it: the button shows again that the origin is off.
    f.AcOrigin->trigger();
    f.Line00Button->click();
    EXPECT_EQ(f.CommandCode, 2000);
    EXPECT_FALSE(f.OriginButton->isChecked());

    // Back to the CAD tab: the origin is off and the line command restarts twice.
    f.OriginButton->click();
    Enter("1,1");
    ASSERT_TRUE(d.LocalOriginOn);
    // Goes to another tab first, because setting the index that is already current would change
    // nothing. The list is cleared only after that, so it holds just what the way back causes.
    f.MainTab->setCurrentIndex(2);
    received.clear();
    f.MainTab->setCurrentIndex(0);
    EXPECT_FALSE(d.LocalOriginOn);
    EXPECT_FALSE(f.OriginButton->isChecked());
    EXPECT_TRUE(ShowsFullRedraw());
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].event, evStart);
    EXPECT_EQ(received[1].event, evStart);
    EXPECT_EQ(f.CommandCode, 2000);
}

// Typing starts in the drawing view, whose first character moves the focus to the input box; the
// rest and Enter arrive there as the keyboard delivers them.
TEST_F(DrawFormTest, TypedPointsDrawALineWithTheLineCommand) {
    QApplication::setActiveWindow(&f);
    d.setFocus();
    // The program's own line command runs here, without a recorder, so the two points end in a
    // real entity.
    TypeText(&f, "0,0");
    EXPECT_EQ(BoxText(), "0,0");
    PressKey(&f, Qt::Key_Return);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(f.CommandStep, 2);
    TypeText(&f, "100,5*10");
    PressKey(&f, Qt::Key_Return);
    EXPECT_EQ(BoxText(), "100,50"); // an expression is shown for a second Enter
    PressKey(&f, Qt::Key_Return);
    EXPECT_EQ(BoxText(), "");
    ASSERT_EQ(d.EntityCount, 1);
    ExpectLine(d.Entities[0].Geometry<LineGeom>(), 0, 0, 100, 50);
    EXPECT_EQ(ui.beeps, 0);
}

// F3, the Fit button and the close of the outline-text dialog each show the page and the drawing whole,
// redrawn at once, with the view before kept for the view history.
TEST_F(DrawFormTest, F3TheFitButtonAndTheOutlineTextDialogFitTheView) {
    QApplication::setActiveWindow(&f);
    d.setFocus();
    // Reaches far out on both sides, from X -3000 to 4000, so that the fit has to take the drawing
    // into account and not just the page.
    d.AddLine(0, 0, 1, -3000, -2000, 4000, 1500, false);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"F3", [this] { PressKey(&f, Qt::Key_F3); }},
        {"Fit button", [this] { f.FitButton->click(); }},
        {"outline text",
         [this] {
             // The close is queued before the trigger, since it has to arrive while the dialog is
             // open.
             QTimer::singleShot(0, TtTextDlg, &QDialog::reject);
             f.TTypeItem->trigger();
         }},
    };
    for (const auto& [way, fit] : ways) {
        // A scale and offsets that no fit gives for this drawing, so an unchanged view cannot pass
        // as fitted; the comparison with 20 below makes sure of that.
        d.SetViewScale(20);
        d.ViewOffsetX = d.ViewOffsetY = 300;
        d.Refresh(false);
        const int history = d.ViewUndoCount;
        fit();
        // Exactly one step: the view before the fit is kept once, with no stop in between.
        EXPECT_EQ(d.ViewUndoCount, history + 1) << way;
        const double scale = d.ViewScale;
        const int32_t offsetX = d.ViewOffsetX, offsetY = d.ViewOffsetY;
        const QImage shown = d.ScreenImage().copy();
        // Fits once more to get values for comparison. Scale, offsets and image have been saved
        // before this point, so a second fit that moved anything would show.
        d.FitToDrawing();
        d.Refresh(false);
        EXPECT_NE(scale, 20) << way;
        EXPECT_EQ(scale, d.ViewScale) << way;
        EXPECT_EQ(offsetX, d.ViewOffsetX) << way;
        EXPECT_EQ(offsetY, d.ViewOffsetY) << way;
        EXPECT_TRUE(shown == d.ScreenImage()) << way;
    }
}

TEST_F(DrawFormTest, TheSnapMasterSwitchRemembersAndGivesBackTheSnapToggles) {
    QToolButton* const snaps[] = {f.VertPointButton, f.CrossPointButton,  f.SidePointButton,
                                  f.PolePointButton, f.CenterPointButton, f.OnPointButton};
    // Switches on the first two toggles only, VertPointButton and CrossPointButton.
    for (int i = 0; i < 6; ++i) snaps[i]->setChecked(i < 2);
    f.AutoPointCancelButton->click();
    for (QToolButton* snap : snaps) EXPECT_FALSE(snap->isChecked());
    f.OnPointButton->setChecked(true); // pressed meanwhile
    // Enabled by hand because trigger does nothing on a disabled action.
    f.AcAutoPoint->setEnabled(true);
    f.AcAutoPoint->trigger();
    EXPECT_FALSE(f.AutoPointCancelButton->isChecked());
    EXPECT_TRUE(f.VertPointButton->isChecked());
    EXPECT_TRUE(f.CrossPointButton->isChecked());
    EXPECT_FALSE(f.SidePointButton->isChecked());
    // The remembered toggles are added to those pressed meanwhile and do not replace them, so
    // three are on at the end.
    EXPECT_TRUE(f.OnPointButton->isChecked());
}

// --- the layer tab ---

QTabBar* Tabs() {
    return MainForm->LayerTab->TabBar();
}

// Qt passes both the button that changed and the buttons still held. On a press the second set
// includes the button; after a release it is empty.
void MouseOnTabs(QEvent::Type type, QPointF at, Qt::MouseButton button) {
    QMouseEvent event(type, at, Tabs()->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Tabs(), &event);
}

void ClickTab(int index, Qt::MouseButton button) {
    const QPointF at = Tabs()->tabRect(index).center();
    MouseOnTabs(QEvent::MouseButtonPress, at, button);
    MouseOnTabs(QEvent::MouseButtonRelease, at, button);
}

// Adding a layer empties the undo journal, so the constructor adds both layers first and records
// the lines afterwards. Line i becomes entity i on layer i, at Y = i, which lets the tests name a
// line by its layer's first position.
class LayerTabTest : public DrawFormTest {
protected:
    // Three layers, Layer0 to Layer2, the first current; a line on each; an undo group recorded.
    LayerTabTest() {
        for (const char* name : {"Layer1", "Layer2"}) {
            ui.Queue(std::optional<QString>(name));
            f.LayerAddItem->trigger();
        }
        // Adding leaves the new layer current, so the drawing and the tab bar both go back to the
        // first one.
        d.CurLayer = 0;
        Tabs()->setCurrentIndex(0);
        for (int layer = 0; layer < 3; ++layer) {
            d.CurLayer = layer;
            d.PushUndo(uoAdd, d.AddLine(0, 0, 1, 0, layer, 10, layer, false));
        }
        d.CurLayer = 0;
        d.EndUndoGroup();
        // The preparation itself has changed the drawing and asked for names. Both traces are
        // wiped, so tests see only their own changes and prompts.
        d.Modified = false;
        ui.initialTexts.clear();
    }
    // In place before the constructor's body runs, so the restarts caused by adding layers reach
    // the recorder. Tests that count events clear the list.
    ScopedCommandStep line{2000, RecordingCommand};

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const tgLayer& layer : d.Pages[0].Layers) names.push_back(layer.Name);
        return names;
    }
    std::vector<int> Images() const {
        std::vector<int> images;
        for (int i = 0; i < Tabs()->count(); ++i) images.push_back(LayerTabImage(Tabs(), i));
        return images;
    }
    // Turned into numbers to compare directly with Images: a shown layer is 1 in both lists.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const tgLayer& layer : d.Pages[0].Layers) shown.push_back(layer.Visible);
        return shown;
    }
};

TEST_F(LayerTabTest, ALeftClickMakesTheLayerCurrentAndHidesThePreviousOneUnlessKeptShown) {
    ASSERT_EQ(Tabs()->count(), 3);
    ClickTab(1, Qt::LeftButton);
    EXPECT_EQ(d.CurLayer, 1);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    // Layer0 was current and is hidden when Layer1 takes its place.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Images(), (std::vector<int>{0, 1, 1}));

    f.LayerNextShowButton->click();
    ClickTab(2, Qt::LeftButton);
    EXPECT_EQ(d.CurLayer, 2);
    // With the switch pressed, Layer1 stays shown as Layer2 becomes current; otherwise the list
    // would read 0, 0, 1. Layer0, hidden earlier, is not brought back.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Images(), (std::vector<int>{0, 1, 1}));
}

TEST_F(LayerTabTest, ARightClickShowsOrHidesAnotherLayerAndOnTheCurrentOneOpensTheMenu) {
    ClickTab(2, Qt::RightButton);
    // A right click on another tab changes only that layer's visibility. The current layer stays
    // the same, and the second click below shows the layer again.
    EXPECT_EQ(d.CurLayer, 0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 0}));
    EXPECT_FALSE(f.LayerPopupMenu->isVisible());
    ClickTab(2, Qt::RightButton);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));

    ClickTab(0, Qt::RightButton);
    EXPECT_TRUE(f.LayerPopupMenu->isVisible());
    f.LayerPopupMenu->hide();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
}

TEST_F(LayerTabTest, AddingProposesTheNextNameMakesTheLayerCurrentAndEmptiesTheJournal) {
    // Drops the starts recorded while the fixture added its own layers.
    received.clear();
    ui.Queue(std::optional<QString>("Holes"));
    f.LayerAddItem->trigger();
    // With Layer0 to Layer2 present the prompt proposes Layer3, although the answer is another
    // name.
    EXPECT_EQ(ui.initialTexts, std::vector<QString>{"Layer3"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Layer0", "Layer1", "Layer2", "Holes"}));
    EXPECT_EQ(d.CurLayer, 3);
    EXPECT_EQ(Tabs()->count(), 4);
    EXPECT_EQ(Tabs()->currentIndex(), 3);
    EXPECT_EQ(Tabs()->tabText(3), "Holes");
    // The three entries the fixture recorded are gone.
    EXPECT_EQ(d.UndoCount, 0);
    EXPECT_TRUE(d.Modified);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].event, evStart);

    // Cancel changes nothing.
    ui.Queue(std::optional<QString>());
    f.LayerAddItem->trigger();
    EXPECT_EQ(Tabs()->count(), 4);
}

TEST_F(LayerTabTest, DeleteAndCopyAskFirstAndCancelChangesNothing) {
    // Each question needs its answer queued beforehand; Cancel must leave layers and the modified
    // mark as they were.
    ui.Queue(MsgResult::Cancel);
    f.LayerDelItem->trigger();
    ui.Queue(MsgResult::Cancel);
    f.LayerCopyItem->trigger();
    EXPECT_EQ(Names().size(), 3u);
    EXPECT_FALSE(d.Modified);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0403));
    EXPECT_EQ(ui.boxes[0].caption, Program::MsgCaption);
    EXPECT_EQ(ui.boxes[1].text, Program::LangText(0x0404));
    EXPECT_EQ(ui.boxes[1].caption, " System Message");

    ClickTab(1, Qt::LeftButton);
    ui.Queue(MsgResult::Ok);
    f.LayerCopyItem->trigger();
    // The copy's name is that of its source with a 1 behind it, so Layer1 becomes Layer11, and it
    // is placed last.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Layer0", "Layer1", "Layer2", "Layer11"}));
    EXPECT_EQ(d.CurLayer, 3);
    EXPECT_EQ(Tabs()->tabText(3), "Layer11");
    // The fixture's three lines and the copy of the one on Layer1.
    EXPECT_EQ(d.EntityCount, 4);
    EXPECT_EQ(d.UndoCount, 0);
    EXPECT_TRUE(d.Modified);

    ClickTab(1, Qt::LeftButton);
    ui.Queue(MsgResult::Ok);
    f.LayerDelItem->trigger();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Layer0", "Layer2", "Layer11"}));
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Tabs()->tabText(1), "Layer2");
    // Layer2 has moved into the place of the deleted layer and is current now, so the index stays
    // 1.
    EXPECT_EQ(d.CurLayer, 1);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    // The deleted layer's line keeps its place in the entity list and is only marked, so the
    // indices of the others do not shift.
    EXPECT_EQ(d.Entities[1].Deleted, 1);
}

TEST_F(LayerTabTest, TheLastLayerIsNotDeletedAndNoQuestionIsAsked) {
    // Two deletions, each confirmed, bring the three layers down to one.
    for (int i = 0; i < 2; ++i) {
        ui.Queue(MsgResult::Ok);
        f.LayerDelItem->trigger();
    }
    ASSERT_EQ(d.LayerCount(), 1);
    ui.boxes.clear();
    // No answer is queued here: the box that appears offers just an OK button and reports an
    // error.
    f.LayerDelItem->trigger();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0402));
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(d.LayerCount(), 1);
}

TEST_F(LayerTabTest, RenamingTakesTheAnswerAsTypedAndKeepsTheJournal) {
    ClickTab(2, Qt::LeftButton);
    ui.Queue(std::optional<QString>("外形"));
    f.LayerRenItem->trigger();
    EXPECT_EQ(ui.initialTexts, std::vector<QString>{"Layer2"});
    EXPECT_EQ(Names()[2], Codec::Utf8ToCp932("外形"));
    EXPECT_EQ(Tabs()->tabText(2), "外形");
    EXPECT_TRUE(d.Modified);
    // One entry for each of the three lines, although they form one group. Renaming touches no
    // entity, so the journal stays valid.
    EXPECT_EQ(d.UndoCount, 3);
    // An empty answer is a name like any other, unlike a cancelled prompt.
    ui.Queue(std::optional<QString>(""));
    f.LayerRenItem->trigger();
    EXPECT_EQ(Names()[2], "");
    EXPECT_EQ(Tabs()->tabText(2), "");
}

// A layer name the drawing cannot hold is named, and the prompt asks again with the name as typed.
TEST_F(LayerTabTest, ANameTheDrawingCannotHoldIsAskedAgainAsTyped) {
    ClickTab(2, Qt::LeftButton);
    // Two answers for one renaming: the first is refused and the second is taken by the repeated
    // prompt, which starts with the refused name.
    ui.Queue(std::optional<QString>("外形⌀"));
    ui.Queue(std::optional<QString>("外形φ"));
    f.LayerRenItem->trigger();
    EXPECT_EQ(ui.initialTexts, (std::vector<QString>{"Layer2", "外形⌀"}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0038) + QStringLiteral("\n「⌀」"));
    EXPECT_EQ(Names()[2], Codec::Utf8ToCp932("外形φ"));

    // Cancelled after the refusal, the layer keeps its name.
    ui.Queue(std::optional<QString>("😀"));
    // The second answer is a cancel, given to the prompt that follows the refusal.
    ui.Queue(std::optional<QString>());
    f.LayerRenItem->trigger();
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(Names()[2], Codec::Utf8ToCp932("外形φ"));
}

TEST_F(LayerTabTest, ShowAllAndShowOnlyTheCurrentLayer) {
    // Makes the middle layer current, so that it is the one left shown, and not simply the first.
    ClickTab(1, Qt::LeftButton);
    f.LayerAllNotShowButton->click();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Images(), (std::vector<int>{0, 1, 0}));
    f.LayerAllShowlButton->click();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1}));
}

TEST_F(LayerTabTest, DraggingATabMovesItsLayerWithItsEntitiesAndJournal) {
    ClickTab(2, Qt::LeftButton);
    // Drag the third tab onto the first.
    const QPointF from = Tabs()->tabRect(2).center();
    // Two pixels inside the left edge of the first tab, at the height where the drag began: the
    // tab's top cancels out and leaves from.y().
    const QPointF to = Tabs()->tabRect(0).topLeft() + QPointF(2, from.y() - Tabs()->tabRect(0).top());
    MouseOnTabs(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Ten equal steps and not one jump, so the tab bar sees the pointer move away from the press
    // and pass over the tabs between.
    for (int step = 1; step <= 10; ++step) {
        const QPointF at = from + (to - from) * step / 10.0;
        // During a move no button changes, but the left one is still held; without it the tab bar
        // would see no drag.
        QMouseEvent move(QEvent::MouseMove, at, Tabs()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Tabs(), &move);
    }
    MouseOnTabs(QEvent::MouseButtonRelease, to, Qt::LeftButton);

    EXPECT_EQ(Names(), (std::vector<std::string>{"Layer2", "Layer0", "Layer1"}));
    EXPECT_EQ(Tabs()->tabText(0), "Layer2");
    EXPECT_EQ(d.CurLayer, 0);
    // Layer0, hidden when Layer2 became current, stays hidden where it went.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(Images(), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(d.Modified);
    // Each line stays on its own layer, in the drawing and in the journal.
    EXPECT_EQ(d.Entities[2].Layer, 0);
    EXPECT_EQ(d.Entities[0].Layer, 1);
    EXPECT_EQ(d.Entities[1].Layer, 2);
    // Undo and redo go through the journal. An entry that still held the old layer number would
    // bring the line back on layer 2 instead of 0.
    d.Undo();
    d.Redo();
    EXPECT_EQ(d.Entities[2].Layer, 0);
    EXPECT_EQ(d.Entities[2].Deleted, 0);
}

// --- the drawing and the main window ---

TEST_F(DrawFormTest, UndoAndRedoAreOfferedOnlyToTheFocusedViewWithSomethingToTakeBack) {
    ScopedCommandStep line(2000, RecordingCommand);
    QApplication::setActiveWindow(&f);
    d.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.DrawingViewHasFocus());
    // Brings the actions up to date at once, so the test need not wait for the program to do it.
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

    // There is still something to undo, but the focus is in the input box, so the drawing's undo
    // is not offered.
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

// The page dialog is a window of its own, shown and closed as the user meets it: after it, with a scale
// changed or not, the undo keys and buttons work on the view as before it.
TEST_F(DrawFormTest, UndoAndRedoWorkAfterThePageDialog) {
    ScopedCommandStep line(2000, RecordingCommand);
    const int index = d.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    d.PushUndo(uoAdd, index);
    d.EndUndoGroup();
    // The second round closes the dialog without typing a scale. The value 2 from the first round
    // then still stands, so one expectation serves both. The casts give both list elements the
    // same type.
    for (const char* dimScale : {static_cast<const char*>("2"), static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(dimScale ? dimScale : "unchanged");
        QApplication::setActiveWindow(&f);
        d.setFocus();
        QApplication::processEvents();
        // Queued before the key that opens the dialog. The script shows and activates the page
        // window itself, so the focus really leaves the drawing view and has to return.
        ui.Queue(ScriptedUi::DialogScript([dimScale](QDialog& dialog) {
            auto& page = static_cast<TPageDlg&>(dialog);
            page.show();
            QApplication::setActiveWindow(&page);
            if (dimScale) {
                page.DimScaleCombo->setFocus();
                // Selects the old scale, so the typed digit replaces it and is not added to it.
                page.DimScaleCombo->lineEdit()->selectAll();
                QTest::keyClicks(page.DimScaleCombo->lineEdit(), QString::fromLatin1(dimScale));
            }
            page.OkBtn->click();
            return dialog.result();
        }));
        PressKey(&f, Qt::Key_F6);
        QApplication::processEvents();
        EXPECT_EQ(d.Pages[size_t(d.CurPage)].DimScale, 2);
        EXPECT_TRUE(f.DrawingViewHasFocus());
        f.UpdateActions();
        ASSERT_TRUE(f.UndoButton->isEnabled());
        PressKey(&f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(d.Entities[index].Deleted, 1);
        f.UpdateActions();
        ASSERT_TRUE(f.AcRedo->isEnabled());
        PressKey(&f, Qt::Key_A, Qt::ControlModifier);
        // The redo has restored the line, which the next round needs to undo it again.
        EXPECT_EQ(d.Entities[index].Deleted, 0);
    }
}

TEST_F(DrawFormTest, TheFileActionsWorkOnTheDrawing) {
    f.AcFileNew->trigger();
    const fs::path newFile = folder.path / "DRAW" / "NewFile.lv1";
    EXPECT_EQ(d.Caption, newFile);
    EXPECT_EQ(f.windowTitle(), f.TitlePrefix + QString::fromStdString(newFile.string()));

    d.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    d.EndUndoGroup();
    f.UpdateActions();
    // The new line makes saving available; after the save there is nothing left to write and the
    // action is off again.
    EXPECT_TRUE(f.AcFileSave->isEnabled());
    f.AcFileSave->trigger();
    EXPECT_TRUE(fs::exists(newFile));
    EXPECT_FALSE(d.Modified);
    f.UpdateActions();
    EXPECT_FALSE(f.AcFileSave->isEnabled());
    EXPECT_EQ(f.MRUFiles->Entries().value(0), QString::fromStdString(newFile.string()));
}

// Ctrl+N, Ctrl+S and Ctrl+O as the keyboard delivers them, from the drawing view and from the input box.
TEST_F(DrawFormTest, TheFileKeysWorkFromTheViewAndTheInputBox) {
    QApplication::setActiveWindow(&f);
    const fs::path newFile = folder.path / "DRAW" / "NewFile.lv1";
    for (QWidget* focus : {static_cast<QWidget*>(&d), static_cast<QWidget*>(f.InputComboBox)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        // Removes the file of the round before and gives the drawing another name, so that each
        // round has to prove its own Ctrl+N and Ctrl+S.
        fs::remove(newFile);
        d.Caption = folder.path / "DRAW" / "Other.lv1";
        focus->setFocus();
        QApplication::processEvents();
        PressKey(&f, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(d.Caption, newFile);

        d.AddLine(0, 0, 1, 0, 0, 10, 0, false);
        d.EndUndoGroup();
        f.UpdateActions();
        // Focus is given again, because the keys must work from this widget whatever the new
        // drawing did to the focus.
        focus->setFocus();
        QApplication::processEvents();
        PressKey(&f, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(fs::exists(newFile));
        EXPECT_FALSE(d.Modified);

        const size_t asked = ui.fileDialogs.size();
        ui.Queue(std::optional<QString>()); // the open dialog is cancelled
        PressKey(&f, Qt::Key_O, Qt::ControlModifier);
        // One more file dialog shows that Ctrl+O arrived, and the unchanged caption that
        // cancelling it opened nothing.
        EXPECT_EQ(ui.fileDialogs.size(), asked + 1);
        EXPECT_EQ(d.Caption, newFile);
    }
}

// Whether a status pane has room for the text inside its frame, half an "x" in from each side.
bool Holds(const QLabel* pane, const QString& text) {
    const QFontMetrics metrics = pane->fontMetrics();
    return metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QLatin1Char('x')) <=
           pane->contentsRect().width();
}

// The tooltip that resting the pointer on the pane brings up.
QString TooltipOf(QLabel* pane) {
    // Hidden first, so that the text returned is not the tip of a pane asked before.
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), pane->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pane, &help);
    return QToolTip::text();
}

// The horizontal dimension's first prompt, one of the longest, in windows of the usual widths.
TEST_F(DrawFormTest, ThePromptTakesTheRoomTheOtherPanesLeaveAndIsItsOwnTooltipWhenCut) {
    const QString prompt = Program::LangText(0x5001);
    d.ShowPrompt(0x5001);
    struct Case {
        int width;
        bool whole;
    };
    // At 1280 and 1600 pixels the prompt fits and the tooltip is its id; at 1024 it is cut and the
    // tooltip becomes the prompt itself.
    for (const Case& c : {Case{1280, true}, Case{1600, true}, Case{1024, false}}) {
        SCOPED_TRACE(c.width);
        f.resize(c.width, 768);
        QApplication::processEvents();
        EXPECT_EQ(Holds(f.MessageStat, prompt), c.whole);
        EXPECT_EQ(TooltipOf(f.MessageStat), c.whole ? QStringLiteral("$5001") : prompt);
        // The input point keeps room for its coordinates.
        EXPECT_TRUE(Holds(f.XPosStat, "X -1234.567"));
        EXPECT_TRUE(Holds(f.YPosStat, "Y -1234.567"));
    }
    // A prompt that fits keeps the pane's hint, its message id, as the tooltip.
    d.ShowPrompt(0x2001);
    EXPECT_EQ(TooltipOf(f.MessageStat), QStringLiteral("$2001"));
    QToolTip::hideText();
}

// The command pane is as narrow as ever: a longer name is cut there and shown whole as its tooltip.
TEST_F(DrawFormTest, ACommandNameTooLongForItsPaneIsItsTooltip) {
    f.MainTab->setCurrentIndex(1);
    f.FindButton("ConterOffsetButton")->click();
    const QString longName = Program::LangText(0xB140);
    // Checked first, so that the following lines judge this name and not another command's shorter
    // one.
    ASSERT_EQ(f.CommandStat->text(), longName);
    EXPECT_FALSE(Holds(f.CommandStat, longName));
    EXPECT_EQ(TooltipOf(f.CommandStat), longName);

    QToolTip::hideText();
}

// A step that picks lines, in which the pointer's element is described in the element pane.
void PickLineCommand(CommandEngine& form, int event) {
    if (event == evStart) form.SetInputFlags(pmLine, 0, 0, 0);
}

// Ends a hair below the x axis read 0, not -0; a new drawing has no element to describe.
TEST_F(DrawFormTest, TheElementPaneShowsNoMinusZeroAndANewDrawingEmptiesIt) {
    ScopedCommandStep pick(2000, PickLineCommand);
    f.Line00Button->click();
    d.AddLine(1, 0, 1, 5, -0.0001, 35, -0.0004, true);
    // The pointer is between the ends at X 5 and 35 and less than 0.0004 away from the line, so
    // this is the element described.
    d.TrackMouse(20, 0);
    EXPECT_EQ(f.InfoStat->text(), "L 5, 0, 35, 0");

    // Without this the new drawing would first ask about the unsaved line, and no answer is
    // queued.
    d.Modified = false;
    f.AcFileNew->trigger();
    EXPECT_EQ(f.InfoStat->text(), QString());
}

TEST_F(DrawFormTest, TheGridSwitchShowsTheGridAtOnceAndARedrawTakesItAway) {
    // Size, pitch and scale are fixed, so whether grid points show does not depend on the window
    // or the settings.
    d.resize(400, 300);
    d.GridPitch = 10;
    d.SetViewScale(1);
    f.GridSwitchButton->setChecked(false);
    // setChecked sends no click, so the handler is called directly after it.
    f.GridSwitchButtonClick();
    const QImage without = d.ScreenImage().copy();
    f.GridSwitchButton->setChecked(true);
    f.GridSwitchButtonClick();
    EXPECT_NE(d.ScreenImage(), without);
    f.GridSwitchButton->setChecked(false);
    f.GridSwitchButtonClick();
    EXPECT_EQ(d.ScreenImage(), without);
}

TEST_F(DrawFormTest, LosingActivationTakesTheCrosshairOffTheView) {
    d.resize(400, 300);
    d.Refresh(false);
    const QImage before = d.ScreenImage().copy();
    d.DrawCrossCursor(2, 50, 60);
    EXPECT_NE(d.ScreenImage(), before);
    // Calls the handler itself instead of taking the activation from the window.
    f.FormDeactivate();
    EXPECT_EQ(d.ScreenImage(), before);
}

TEST_F(DrawFormTest, ClosingAsksOnlyAboutAModifiedDrawingAndNoKeepsTheProgramRunning) {
    EXPECT_TRUE(f.FormCloseQuery());
    EXPECT_TRUE(ui.boxes.empty());

    d.AddLine(0, 0, 1, 0, 0, 10, 0, false);
    d.EndUndoGroup();
    ui.Queue(MsgResult::No);
    // close returns false because the answer No makes the window refuse its close event.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0301));
    EXPECT_EQ(ui.boxes[0].caption, " System Message");
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(d.Modified);
    // Nothing is written on the way.
    EXPECT_TRUE(fs::is_empty(folder.path / "DRAW" / "BackUp"));
    // The one entry is the BackUp folder, just found empty, so neither a drawing nor a backup has
    // been written.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path / "DRAW"), fs::directory_iterator()), 1);

    ui.Queue(MsgResult::Yes);
    EXPECT_TRUE(f.close());
    // The first question and this one: closing asks once for each attempt.
    EXPECT_EQ(ui.boxes.size(), 2u);
}

// A drawing file of `lines` lines.
fs::path DrawingWithLines(const fs::path& path, int lines) {
    // A document with attributes and settings of its own, so the file can be written while no
    // program is running yet.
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
    // The capital extension checks that both spellings are taken as drawings.
    const fs::path second = DrawingWithLines(folder.path / "other.LV1", 3);
    // Starts the program only now, because the file named on its command line must already exist.
    ProgramRun run({QString::fromStdString(first.string())});
    EXPECT_EQ(DrawForm->EntityCount, 2);
    EXPECT_EQ(DrawForm->Caption, first);
    EXPECT_EQ(MainForm->windowTitle(), MainForm->TitlePrefix + QString::fromStdString(first.string()));
    EXPECT_EQ(MainForm->CommandCode, 2000);
    EXPECT_EQ(MainForm->MRUFiles->Entries().value(0), QString::fromStdString(first.string()));

    // The path is handed over as bytes with a closing zero, which must not end up in the caption.
    // The count of 3 shows that the second drawing replaces the first and is not added to its 2
    // lines.
    MainForm->WMCopyData(1, QByteArray::fromStdString(second.string()) + QByteArray("\0", 1));
    EXPECT_EQ(DrawForm->EntityCount, 3);
    EXPECT_EQ(DrawForm->Caption, second);
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
