#pragma once

#include "app/ConfigSettings.h"
#include "document/PickView.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A picking view whose window hooks count what they were asked to do.
class TestPickView : public PickView {
public:
    using PickView::PickView;

    int directRefreshes = 0;

protected:
    void Refresh(bool direct) override { directRefreshes += direct ? 1 : 0; }
};

// A new drawing in a view of 802 x 602 client pixels at zoom 1: the hover tolerance of 10 pixels is 2.8
// world units.
class PickTest : public testing::Test {
protected:
    PickTest() {
        view.NewDrawing("/drawings/Part.lv1");
        view.FormResize(802, 602);
    }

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
