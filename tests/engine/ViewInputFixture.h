#pragma once

#include "app/config/Config.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/StartUp.h"
#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "platform/KeyState.h"
#include "support/ScopedCommandStep.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace test_support {

// What the test command saw: each event with the input point and the picked entity at that moment.
struct SeenEvent {
    int event;
    double x, y;
    int pick;
};

// The step the test command waits in: it takes every event and, at its start, asks for this input.
struct TestStep {
    int pickMask = 0, flags = 0;
    double baseX = 0, baseY = 0;
    std::vector<SeenEvent> seen;
};
inline TestStep testStep;

inline void TestCommandStep(CommandEngine& form, int event) {
    testStep.seen.push_back({event, form.InputX, form.InputY, form.PickIndex});
    if (event == evStart)
        form.SetInputFlags(testStep.pickMask, testStep.flags, testStep.baseX, testStep.baseY);
}

// The whole program with its main window shown and active, the drawing view at zoom 1 with the world
// origin at the view centre, and a test command at code 2000 whose step is set by Step().
class ViewInputTest : public testing::Test {
protected:
    static constexpr int TestCode = 2000;

    ViewInputTest() {
        std::filesystem::copy(std::filesystem::path(LORVEX_SOURCE_DIR) / "data" / "lang",
                              std::filesystem::path(folder.path().toStdString()) / "Lang");
        Program::SetAppDir(folder.path().toStdString());
        CreateForms({});
        MainForm->resize(1400, 1000);
        MainForm->show();
        QApplication::setActiveWindow(MainForm);
        QApplication::processEvents();
        view = DrawForm;
        view->ViewScale = 1;
        view->ViewOffsetX = view->ViewOffsetY = 0;
        view->Refresh(false);
        Step(0, 0);
    }
    ~ViewInputTest() override {
        KeyState::SetKeyStateForTest(std::nullopt);
        MainForm->close();
        DestroyForms();
    }

    // The test command restarts in a step that takes this input; what it saw so far is forgotten.
    void Step(int pickMask, int flags, double baseX = 0, double baseY = 0) {
        testStep = {pickMask, flags, baseX, baseY, {}};
        view->StartCommand(TestCode);
        testStep.seen.clear();
    }
    std::vector<int> Events() const {
        std::vector<int> events;
        for (const SeenEvent& e : testStep.seen) events.push_back(e.event);
        return events;
    }

    // Client pixels of a world point and back.
    QPoint Pixel(double x, double y) const {
        double sx, sy;
        view->WorldToScreen(x, y, sx, sy);
        return QPoint(int(sx), int(sy));
    }

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, QPointF(p), QPointF(view->mapToGlobal(p)), button, buttons, modifiers);
        QCoreApplication::sendEvent(view, &event);
    }
    void Move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = {}) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, buttons, modifiers);
    }
    // A move that tracks: the swallowed move after a button event is spent first.
    void Hover(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
        if (view->IgnoreNextMove) Move(p + QPoint(50, 50));
        Move(p, Qt::NoButton, modifiers);
    }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        Mouse(QEvent::MouseButtonPress, p, button, button, modifiers);
    }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, p, button, Qt::NoButton, {});
    }
    void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        Press(p, button, modifiers);
        Release(p, button);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(view, &event);
    }
    // Returns whether the view took the wheel.
    bool Wheel(QPoint p, int delta) {
        QWheelEvent event(QPointF(p), QPointF(view->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &event);
        return event.isAccepted();
    }

    const ConfigSettings& settings() const { return *ConfigDlg; }
    int Line(double x1, double y1, double x2, double y2) {
        return view->AddLine(1, 0, 1, x1, y1, x2, y2, true);
    }

    QTemporaryDir folder;
    ScriptedUi ui;
    ScopedCommandStep command{TestCode, TestCommandStep};
    TDrawForm* view = nullptr;
};

} // namespace test_support
