#pragma once

#include "core/ConfigSettings.h"
#include "engine/PickView.h"
#include "platform/KeyState.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace test_support {

// Every kind of element a pick may find.
constexpr int PickAll =
    pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse | pmCurve | pmHatch | pmDim | pmNote;

// A picking view whose hooks answer from plain fields and record what they were asked to show.
class TestPickView : public PickView {
public:
    using PickView::PickView;
    using PickView::StepInput;

    StepInput step;
    double inputX = 0, inputY = 0;
    SnapToggles toggles;
    bool snapReleased = false, backLayerColorDown = false;
    std::vector<std::string> hoverTexts;
    int cursor = crArrow;
    int directRefreshes = 0;

    void Refresh(bool direct) override {
        directRefreshes += direct ? 1 : 0;
        PickView::Refresh(direct);
    }

protected:
    StepInput InputOfStep() const override { return step; }
    void InputPoint(double& x, double& y) const override {
        x = inputX;
        y = inputY;
    }
    void SetInputPoint(double x, double y) override {
        inputX = x;
        inputY = y;
    }
    SnapToggles SnapSwitches() const override { return toggles; }
    bool SnapReleased() const override { return snapReleased; }
    bool BackLayerColorDown() const override { return backLayerColorDown; }
    void ShowHoverText(const std::string& text) override { hoverTexts.push_back(text); }
    int CurrentCursor() const override { return cursor; }
    void ChangeCursor(int number) override { cursor = number; }
};

// A new drawing in a view of 802 x 602 client pixels at zoom 1: the hover tolerance of 10 pixels is 2.8
// world units.
class PickTest : public testing::Test {
protected:
    PickTest() {
        settings.ShowPaperSize = false;
        view.NewDrawing("/drawings/Part.lv1");
        view.FormResize(802, 602);
    }
    ~PickTest() override { KeyState::SetKeyStateForTest(std::nullopt); }

    // The entity as the last redraw found it: inside the view.
    int Shown(int index) {
        view.Entities[index].InView = 1;
        return index;
    }
    int Line(double x1, double y1, double x2, double y2) {
        return Shown(view.AddLine(1, 0, 1, x1, y1, x2, y2, false));
    }
    int Circle(double cx, double cy, double r) { return Shown(view.AddCircle(1, 0, 1, cx, cy, r, false)); }
    int Arc(double cx, double cy, double r, double start, double end) {
        return Shown(view.AddArc(1, 0, 1, cx, cy, r, start, end, false));
    }
    int Point(double x, double y) { return Shown(view.AddPoint(1, x, y, false)); }

    // The candidates' entity indexes, nearest first.
    std::vector<int> Candidates() const {
        std::vector<int> indexes;
        for (int i = 0; i < view.PickCount; ++i) indexes.push_back(view.PickList[i].Index);
        return indexes;
    }
    // Puts the given entities into the candidate list in this order, as the hover engine would.
    void Candidates(std::initializer_list<int> indexes) {
        view.PickCount = 0;
        for (int i : indexes) view.PickList[view.PickCount++] = {i, 0};
    }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    TestPickView view{attributes, settings};
};

} // namespace test_support
