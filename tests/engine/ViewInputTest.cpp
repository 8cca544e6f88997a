#include "ViewInputFixture.h"

#include "core/ConfigSettings.h"
#include "engine/CommandCodes.h"
#include "platform/Cursors.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

TEST_F(ViewInputTest, TheProgramIsReadyForPointerInput) {
    ASSERT_EQ(QApplication::activeWindow(), MainForm);
    ASSERT_GT(view->width(), 300);
    ASSERT_GT(view->height(), 300);
}

TEST_F(ViewInputTest, AClickWithoutAMoveSendsOneEventAndTheNextMoveIsSwallowed) {
    Step(0, ifSnap);
    const QPoint p = Pixel(3, 4);
    Hover(p);
    EXPECT_EQ(view->PickIndex, PickView::PickGridPoint);
    Click(p);
    EXPECT_EQ(Events(), std::vector<int>{evPoint});
    EXPECT_EQ(testStep.seen[0].x, 3);
    EXPECT_EQ(testStep.seen[0].y, 4);
    // The first move after the release only clears the flag; the one after it tracks.
    view->PickIndex = PickView::PickNone;
    Move(Pixel(5, 4));
    EXPECT_EQ(view->PickIndex, PickView::PickNone);
    Move(Pixel(6, 4));
    EXPECT_EQ(view->PickIndex, PickView::PickGridPoint);
    // A move to the pixel last handled does nothing.
    view->PickIndex = PickView::PickNone;
    Move(Pixel(6, 4));
    EXPECT_EQ(view->PickIndex, PickView::PickNone);
}

TEST_F(ViewInputTest, HoverToleranceIsTenPixelsInWorldUnitsStrictlyBelow) {
    Step(pmPoint, 0);
    const QPoint p = view->rect().center();
    double wx, wy;
    view->ScreenToWorld(p.x(), p.y(), wx, wy);
    const double tol = 10 / view->ViewScale * 0.28;
    view->AddPoint(1, wx + tol, wy, true);
    const int inside = view->AddPoint(1, wx, wy - std::nextafter(tol, 0.0), true);
    Hover(p);
    EXPECT_EQ(view->PickIndex, inside);
    EXPECT_EQ(view->PickCount, 1);
}

TEST_F(ViewInputTest, TiesGoToTheLowerIndexAndInsertOrRightClickStepToTheNext) {
    Step(pmLine, 0);
    const int first = Line(-20, -1, 20, -1);
    const int second = Line(-20, 1, 20, 1);
    const int third = Line(-20, 1, 20, 1.001);
    Hover(Pixel(0, 0));
    EXPECT_EQ(view->PickIndex, first);
    EXPECT_EQ(view->ViewCursor, Cursors::Next);
    EXPECT_EQ(MainForm->InfoStat->text(), "L -20, -1, 20, -1");
    Key(Qt::Key_Insert);
    EXPECT_EQ(view->PickIndex, second);
    Click(Pixel(0, 0), Qt::RightButton);
    EXPECT_EQ(view->PickIndex, third);
    EXPECT_FALSE(view->PopupMenu1->isVisible());
    // After the last one each step beeps.
    Key(Qt::Key_Insert);
    EXPECT_EQ(ui.beeps, 1);
    // A left click picks the one highlighted.
    Click(Pixel(0, 0));
    ASSERT_EQ(Events(), std::vector<int>{evPick});
    EXPECT_EQ(testStep.seen[0].pick, third);
}

TEST_F(ViewInputTest, HoverTextsInTheStatusBar) {
    Step(pmPoint | pmLine | pmCircle | pmArc, 0);
    struct Case {
        int index;
        double x, y;
        const char* text;
    } cases[] = {
        {Line(0, 0, 12.5, 3), 6.25, 1.5, "L 0, 0, 12.5, 3"},
        {view->AddCircle(1, 0, 1, 10, 20, 5, true), 15, 20, "C 10, 20, 5(10)"},
        {view->AddArc(1, 0, 1, -20, 0, 4, 0, pi / 2, true), -20, 4, "A -20, 0, 4(8), 0, 90"},
        {view->AddPoint(1, -7.125, -9, true), -7.125, -9, "P -7.125, -9"},
    };
    for (const Case& c : cases) {
        Hover(Pixel(c.x, c.y));
        EXPECT_EQ(view->PickIndex, c.index);
        EXPECT_EQ(MainForm->InfoStat->text(), c.text);
    }
    // Off every element the text stays.
    Hover(Pixel(50, -50));
    EXPECT_EQ(view->PickIndex, PickView::PickNone);
    EXPECT_EQ(MainForm->InfoStat->text(), "P -7.125, -9");
}

// Each toggle of the main window, down alone, offers its point.
TEST_F(ViewInputTest, EachSnapToggleOffersItsPoint) {
    QToolButton* const toggles[] = {MainForm->VertPointButton,   MainForm->CrossPointButton,
                                    MainForm->SidePointButton,   MainForm->PolePointButton,
                                    MainForm->CenterPointButton, MainForm->OnPointButton};
    for (QToolButton* toggle : toggles) toggle->setChecked(false);
    Line(0, 0, 20, 0);
    Line(20, -20, 20, 20); // crosses the first at its end
    view->AddCircle(1, 0, 1, 40, 0, 5, true);
    // The pointer stands on whole pixels, a fraction of a world unit from the point asked for: the
    // point on an element follows it.
    constexpr double Pointer = 1e9;
    struct Case {
        QToolButton* button;
        double px, py;
        double x, y;
        int cursor;
    } cases[] = {
        {MainForm->SidePointButton, 18.5, 0.5, 20, 0, Cursors::Side},
        {MainForm->CenterPointButton, 10.5, 0.5, 10, 0, Cursors::Center},
        {MainForm->OnPointButton, 4, 0.5, Pointer, 0, Cursors::On},
        {MainForm->CrossPointButton, 19.6, 0.7, 20, 0, Cursors::Cross},
        {MainForm->PolePointButton, 45.2, 0.5, 45, 0, Cursors::Pole},
        {MainForm->VertPointButton, 6, 0.5, 6, 0, Cursors::Vertical},
    };
    for (const Case& c : cases) {
        const std::string name = c.button->objectName().toStdString();
        Step(0, ifSnap | ifBase, 6, 30);
        const QPoint p = Pixel(c.px, c.py);
        double wx, wy;
        view->ScreenToWorld(p.x(), p.y(), wx, wy);
        const double x = c.x == Pointer ? wx : c.x;
        c.button->setChecked(true);
        Hover(p);
        c.button->setChecked(false);
        EXPECT_EQ(view->PickIndex, PickView::PickSnapPoint) << name;
        EXPECT_NEAR(view->InputX, x, 1e-9) << name;
        EXPECT_NEAR(view->InputY, c.y, 1e-9) << name;
        EXPECT_EQ(view->ViewCursor, c.cursor) << name;
        Click(p);
        ASSERT_EQ(Events(), std::vector<int>{evSnap}) << name;
        EXPECT_NEAR(testStep.seen[0].x, x, 1e-9) << name;
        EXPECT_EQ(view->PickIndex, PickView::PickNone) << name;
    }
    // With every toggle up the same pointer offers the grid point.
    Step(0, ifSnap);
    Hover(Pixel(10.4, 0.4));
    EXPECT_EQ(view->PickIndex, PickView::PickGridPoint);
}

TEST_F(ViewInputTest, CtrlClickWithTheMasterSwitchDownSnapsToTheCrossing) {
    Line(-20, -20, 20, 20);
    Line(-20, 20, 20, -20);
    MainForm->AutoPointCancelButton->setChecked(true);
    Step(pmLine, ifSnap);
    Hover(Pixel(0.5, 0.3));
    // Without pmCancelSnap the released switch makes the point step pick.
    EXPECT_GE(view->PickIndex, 0);
    Click(Pixel(0.5, 0.3), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(Events(), std::vector<int>{evSnap});
    EXPECT_NEAR(testStep.seen[0].x, 0, 1e-9);
    EXPECT_NEAR(testStep.seen[0].y, 0, 1e-9);
    // Near a single line: no event and no beep.
    Line(50, -20, 50, 20);
    testStep.seen.clear();
    Click(Pixel(50.5, 10), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(ViewInputTest, FreePointStepsGetTheExactPressedPoint) {
    Step(0, ifSnap | ifFree);
    const QPoint p = Pixel(3.3, 4.4);
    Hover(p);
    // The panes show the grid point...
    EXPECT_EQ(MainForm->XPosStat->text(), "X 3.000");
    EXPECT_EQ(MainForm->YPosStat->text(), "Y 4.000");
    // ...the click gives the pixel's exact point.
    Click(p);
    ASSERT_EQ(Events(), std::vector<int>{evPoint});
    double x, y;
    view->ScreenToWorld(p.x(), p.y(), x, y);
    EXPECT_EQ(testStep.seen[0].x, x);
    EXPECT_EQ(testStep.seen[0].y, y);
}

TEST_F(ViewInputTest, LeftClicksThatNoRuleTakesBeepUnlessEmptyClicksArePoints) {
    Step(pmLine, 0);
    Hover(Pixel(30, 30));
    Click(Pixel(30, 30));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(ui.beeps, 1);
    Step(pmLine | pmEmptyClick, 0);
    Hover(Pixel(30, 30));
    Click(Pixel(30, 30));
    EXPECT_EQ(Events(), std::vector<int>{evPoint});
}

TEST_F(ViewInputTest, YesNoStepsTakeClicksAndKeysEvenOverAHighlight) {
    Line(-20, 0, 20, 0);
    Step(pmLine, ifYesNo);
    Hover(Pixel(0, 0.5));
    Click(Pixel(0, 0.5));
    Click(Pixel(0, 0.5), Qt::RightButton);
    Key(Qt::Key_Y, {}, "y");
    Key(Qt::Key_N, Qt::ShiftModifier, "N");
    Key(Qt::Key_Q, {}, "q");
    EXPECT_EQ(Events(), (std::vector<int>{evYes, evNo, evYes, evNo}));
}

TEST_F(ViewInputTest, MiddleDragPansInStepsOfFivePixelsRecordingEachView) {
    const QPoint start = view->rect().center();
    Press(start, Qt::MiddleButton);
    EXPECT_EQ(view->ViewUndoCount, 1);
    // Four pixels in both axes: no pan.
    Move(start + QPoint(4, 4), Qt::MiddleButton);
    EXPECT_EQ(view->ViewOffsetX, 0);
    EXPECT_EQ(view->ViewUndoCount, 1);
    // The first move after the press was swallowed; now five pixels along one axis pan.
    Move(start + QPoint(5, 4), Qt::MiddleButton);
    EXPECT_EQ(view->ViewOffsetX, 5);
    EXPECT_EQ(view->ViewOffsetY, 4);
    EXPECT_EQ(view->ViewUndoCount, 2);
    for (int i = 1; i <= 9; ++i) Move(start + QPoint(5 + 6 * i, 4), Qt::MiddleButton);
    EXPECT_EQ(view->ViewOffsetX, 59);
    EXPECT_EQ(view->ViewUndoCount, 11); // the press and ten steps
    Release(start + QPoint(59, 4), Qt::MiddleButton);
    EXPECT_NE(view->ViewCursor, crSizeAll);
    // Undo walks back through the drag.
    view->ViewUndo();
    EXPECT_EQ(view->ViewOffsetX, 53);
}

TEST_F(ViewInputTest, MovesWithTheMiddleButtonNeitherPanNorTrackWithoutAPress) {
    Step(0, ifSnap);
    view->IgnoreNextMove = false;
    Move(view->rect().center() + QPoint(20, 20), Qt::MiddleButton);
    EXPECT_EQ(view->ViewOffsetX, 0);
    EXPECT_EQ(view->PickIndex, PickView::PickNone);
}

TEST_F(ViewInputTest, WheelZoomsAboutThePointerKeepingItsWorldPoint) {
    const QPoint p = view->rect().center() + QPoint(123, -77);
    for (int delta : {120, 120, 1, -120, -400, -120}) {
        double x0, y0;
        view->ScreenToWorld(p.x(), p.y(), x0, y0);
        const double before = view->ViewScale;
        EXPECT_TRUE(Wheel(p, delta));
        EXPECT_DOUBLE_EQ(view->ViewScale,
                         delta > 0 ? before * settings().ZoomFac : before / settings().ZoomFac);
        double sx, sy;
        view->WorldToScreenExact(x0, y0, sx, sy);
        EXPECT_LE(std::fabs(sx - p.x()), 0.5) << delta;
        EXPECT_LE(std::fabs(sy - p.y()), 0.5) << delta;
    }
    EXPECT_EQ(view->ViewUndoCount, 6);
    EXPECT_EQ(MainForm->ScaleStat->text(), QString::asprintf("S %.3f", view->ViewScale));
    // At the limit a beep; over the VIEW tab the wheel is left alone.
    view->ViewScale = 10001;
    EXPECT_TRUE(Wheel(p, 120));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(view->ViewUndoCount, 6);
}

TEST_F(ViewInputTest, PageKeysZoomAboutTheCentreAndArrowsPanRecordingTheView) {
    Key(Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(view->ViewScale, settings().ZoomFac);
    Key(Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(view->ViewScale, 1);
    EXPECT_EQ(view->ViewUndoCount, 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(view->ViewOffsetX, settings().ScrollFac);
    Key(Qt::Key_Down);
    EXPECT_EQ(view->ViewOffsetY, -settings().ScrollFac);
    EXPECT_EQ(view->ViewUndoCount, 2);
    // Home redraws; Shift+Home fits and records.
    Key(Qt::Key_Home);
    EXPECT_EQ(view->ViewUndoCount, 2);
    EXPECT_EQ(view->ViewOffsetX, settings().ScrollFac);
    Key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view->ViewUndoCount, 3);
    EXPECT_NE(view->ViewScale, 1);
}

TEST_F(ViewInputTest, KeysSendTheirEvents) {
    Step(0, ifSnap);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_End);
    view->ContourState = 2;
    Key(Qt::Key_End);
    EXPECT_EQ(view->ContourState, 0);
    EXPECT_EQ(Events(), (std::vector<int>{evBack, evEnd, evContourLimit}));
    // Esc restarts the command.
    view->Command().CommandStep = 3;
    Key(Qt::Key_Escape);
    EXPECT_EQ(Events().back(), evStart);
    EXPECT_EQ(view->Command().CommandStep, 0);
}

TEST_F(ViewInputTest, TypingStartsInTheInputBox) {
    Step(0, ifSnap | ifValue);
    Key(Qt::Key_5, {}, "5");
    EXPECT_EQ(MainForm->InputComboBox->currentText(), "5");
    EXPECT_EQ(MainForm->InputComboBox->lineEdit()->cursorPosition(), 1);
    Key(Qt::Key_Space, {}, " ");
    EXPECT_EQ(MainForm->InputComboBox->currentText(), "");
    EXPECT_TRUE(Events().empty());
    // A blank with a repeat value offered repeats it, even in a step that expects a pair.
    Step(0, ifPair);
    view->SetRepeatValue(true, 2.5);
    Key(Qt::Key_Space, {}, " ");
    EXPECT_EQ(Events(), std::vector<int>{evInput});
    EXPECT_EQ(view->InputValue, 2.5);
}

// Characters typed into the view start the typing in the input box whole, however many bytes CP932
// gives them or whether it has them at all, as one key or several at once delivers them.
TEST_F(ViewInputTest, CharactersTypedIntoTheViewArriveInTheInputBoxWhole) {
    QComboBox* box = MainForm->InputComboBox;
    for (const char* typed : {"材", "：", "１", "⌀", "𠮷", "ｱ", "①", "材質：", "１０，２０"}) {
        const QString text = QString::fromUtf8(typed);
        Step(0, ifSnap | ifText);
        view->setFocus();
        Key(Qt::Key_unknown, {}, text);
        EXPECT_EQ(box->currentText().toStdString(), typed);
        EXPECT_EQ(box->lineEdit()->cursorPosition(), text.size()) << typed;
        EXPECT_TRUE(box->hasFocus()) << typed;
    }
    // A blank typed first empties the box, the rest stays.
    Step(0, ifValue);
    view->setFocus();
    Key(Qt::Key_unknown, {}, " ５");
    EXPECT_EQ(box->currentText().toStdString(), "５");
    EXPECT_TRUE(Events().empty());
}

void InputMethod(QWidget* target, const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(target, &event);
}

// An input method composes while the view has the focus: the composition shows in the input box, and
// what it commits is typed like keys.
TEST_F(ViewInputTest, AnInputMethodComposesInTheInputBoxAndItsCommitIsTyped) {
    EXPECT_TRUE(view->testAttribute(Qt::WA_InputMethodEnabled));
    QComboBox* box = MainForm->InputComboBox;
    QLineEdit* edit = box->lineEdit();
    Step(0, ifText);
    view->setFocus();
    const QImage empty = edit->grab().toImage();
    InputMethod(view, QStringLiteral("ざいしつ"), {});
    EXPECT_NE(edit->grab().toImage(), empty);
    EXPECT_EQ(box->currentText(), "");
    InputMethod(view, {}, QStringLiteral("材質"));
    EXPECT_EQ(box->currentText().toStdString(), "材質");
    // The input method's window stands at the box's caret.
    const QRect caret = static_cast<QWidget*>(view)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(QRect(box->mapToGlobal(QPoint()), box->size()).contains(view->mapToGlobal(caret.center())));
    // A yes/no step takes the letters of a commit; its composition stays out of the box.
    Step(0, ifYesNo);
    view->setFocus();
    InputMethod(view, QStringLiteral("ｙ"), {});
    EXPECT_EQ(edit->grab().toImage(), empty);
    InputMethod(view, {}, QStringLiteral("y"));
    EXPECT_EQ(Events(), std::vector<int>{evYes});
}

// A conversion ended by the next key: the input method commits and has begun the next composition with
// that key in the view already. The view keeps the focus, whose move would end that composition, and
// what follows goes on into the box, until a key the input method passes on (it composes nothing then)
// hands the typing over to the box.
TEST_F(ViewInputTest, TypingWithAnInputMethodGoesOnInTheBoxUntilAKeyPassesTheInputMethod) {
    QComboBox* box = MainForm->InputComboBox;
    QLineEdit* edit = box->lineEdit();
    Step(0, ifText);
    view->setFocus();
    InputMethod(view, QStringLiteral("材料："), {});
    InputMethod(view, {}, QStringLiteral("材料："));
    const QImage committed = edit->grab().toImage();
    InputMethod(view, QStringLiteral("A"), {}); // Shift+A: the first letter of the half-width mode
    EXPECT_TRUE(view->hasFocus());
    EXPECT_NE(edit->grab().toImage(), committed);
    // Modifiers pass the input method while it composes: they hand nothing over.
    Key(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(view->hasFocus());
    InputMethod(view, {}, QStringLiteral("A5052"));
    InputMethod(view, QStringLiteral("で"), {});
    InputMethod(view, {}, QStringLiteral("です"));
    EXPECT_EQ(box->currentText().toStdString(), "材料：A5052です");
    EXPECT_TRUE(view->hasFocus());
    EXPECT_TRUE(Events().empty());
    // Return with nothing composed: the box takes it and delivers the whole text.
    Key(Qt::Key_Return);
    EXPECT_EQ(Events(), std::vector<int>{evInput});
    EXPECT_EQ(view->InputText, "\x8D\xDE\x97\xBF\x81\x46"
                               "A5052\x82\xC5\x82\xB7");
    EXPECT_EQ(box->currentText(), "");

    // Backspace goes to the box, where it takes back the last character; the view sends no evBack.
    Step(0, ifValue);
    view->setFocus();
    InputMethod(view, {}, QStringLiteral("１２３"));
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->currentText().toStdString(), "１２");
    EXPECT_TRUE(Events().empty());
    // A click in the view ends the typing for the box: the next commit starts the box anew.
    view->setFocus();
    InputMethod(view, {}, QStringLiteral("４"));
    Click(Pixel(0, 0));
    InputMethod(view, {}, QStringLiteral("５"));
    EXPECT_EQ(box->currentText().toStdString(), "５");
}

} // namespace

namespace {

TEST_F(ViewInputTest, TheCrosshairFollowsThePointerAndARedrawForgetsIt) {
    MainForm->CrossCursorButton->setChecked(true);
    const QImage before = view->ScreenImage();
    const QPoint a = view->rect().center(), b = a + QPoint(40, 30);
    Hover(a);
    EXPECT_NE(view->ScreenImage().pixel(a.x(), 5), before.pixel(a.x(), 5));
    EXPECT_NE(view->ScreenImage().pixel(5, a.y()), before.pixel(5, a.y()));
    Move(b);
    // The old lines are gone, the new ones drawn.
    EXPECT_EQ(view->ScreenImage().pixel(a.x(), 5), before.pixel(a.x(), 5));
    EXPECT_NE(view->ScreenImage().pixel(b.x(), 5), before.pixel(b.x(), 5));
    // A redraw paints over it; the next move draws it afresh without erasing anything.
    view->Refresh(false);
    Move(a);
    EXPECT_NE(view->ScreenImage().pixel(a.x(), 5), before.pixel(a.x(), 5));
    EXPECT_EQ(view->ScreenImage().pixel(b.x(), 5), before.pixel(b.x(), 5));
    view->DrawCrossCursor(1, -1, -1);
    EXPECT_EQ(view->ScreenImage(), before);
}

} // namespace

namespace {

TEST_F(ViewInputTest, EscEndsATransientCommandAndResumesTheInterruptedOneWithoutAnEvent) {
    ScopedCommandStep boxZoom(ccBoxZoom, TestCommandStep);
    Step(pmLine, ifSnap);
    view->Command().CommandStep = 2;
    MainForm->BoxZoomButton->click();
    ASSERT_EQ(view->Command().CommandCode, ccBoxZoom);
    testStep.seen.clear();
    Key(Qt::Key_Escape);
    EXPECT_EQ(view->Command().CommandCode, TestCode);
    EXPECT_EQ(view->Command().CommandStep, 2);
    EXPECT_EQ(view->PickMask, pmLine);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ViewInputTest, DeleteStartsTheDeleteCommandAsItsButtonWould) {
    ScopedCommandStep deleteCommand(7070, TestCommandStep);
    Key(Qt::Key_Delete);
    EXPECT_EQ(view->Command().CommandCode, 7070);
    EXPECT_TRUE(MainForm->FindButton("Edit70Button")->isChecked());
    EXPECT_EQ(Events(), std::vector<int>{evStart});
}

TEST_F(ViewInputTest, TheSnapMasterSwitchRemovesTheSnapMark) {
    view->AddPoint(1, 0, 0, true);
    Step(0, ifSnap);
    Hover(Pixel(0.3, 0.3));
    ASSERT_EQ(view->PickIndex, PickView::PickSnapPoint);
    const QImage marked = view->ScreenImage();
    MainForm->AutoPointCancelButton->click();
    EXPECT_EQ(view->PickIndex, PickView::PickNone);
    EXPECT_NE(view->ScreenImage(), marked);
    // A right click now opens the menu; while a snap point is shown it does not.
    Click(Pixel(0.3, 0.3), Qt::RightButton);
    EXPECT_TRUE(view->PopupMenu1->isVisible());
    view->PopupMenu1->close();
}

TEST_F(ViewInputTest, ARightClickOnAShownSnapPointOpensNoMenu) {
    view->AddPoint(1, 0, 0, true);
    Step(0, ifSnap);
    Hover(Pixel(0.3, 0.3));
    Click(Pixel(0.3, 0.3), Qt::RightButton);
    EXPECT_FALSE(view->PopupMenu1->isVisible());
    EXPECT_TRUE(Events().empty());
}

TEST_F(ViewInputTest, TheFullWidthBlankTakesTheFocusToTheInputBox) {
    Step(0, ifSnap);
    view->setFocus();
    Key(Qt::Key_Space, {}, QString(QChar(0x3000)));
    EXPECT_TRUE(MainForm->InputComboBox->hasFocus());
    EXPECT_TRUE(Events().empty());
}

TEST_F(ViewInputTest, TheWheelOverTheViewTabIsLeftAlone) {
    MainForm->MainTab->setCurrentIndex(2);
    const double scale = view->ViewScale;
    EXPECT_FALSE(Wheel(view->rect().center(), 120));
    EXPECT_EQ(view->ViewScale, scale);
}

} // namespace

namespace {

TEST_F(ViewInputTest, PreviousAndNextViewActionsKeepThirtyTwoViews) {
    const QPoint p = view->rect().center();
    for (int i = 0; i < 33; ++i) Wheel(p, i % 2 ? 120 : -120);
    ASSERT_EQ(view->ViewUndoCount, 32);
    const QString shown = MainForm->ScaleStat->text();
    for (int i = 0; i < 32; ++i) MainForm->AcViewUndo->trigger();
    EXPECT_EQ(ui.beeps, 0);
    // The oldest view kept is the one after the first wheel step.
    EXPECT_DOUBLE_EQ(view->ViewScale, 1 / settings().ZoomFac);
    MainForm->AcViewUndo->trigger();
    EXPECT_EQ(ui.beeps, 1);
    // The scale pane still shows the factor of the last zoom.
    EXPECT_EQ(MainForm->ScaleStat->text(), shown);
    MainForm->AcViewRedo->trigger();
    EXPECT_DOUBLE_EQ(view->ViewScale, 1);
}

} // namespace
