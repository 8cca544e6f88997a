#pragma once

#include "core/ConfigSettings.h"
#include "display/DrawView.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

// A view whose window hooks count what they were asked to do.
class TestView : public DrawView {
public:
    using DrawView::DrawView;

    int scaleShown = 0;
    int directRefreshes = 0;

protected:
    void ShowScale() override { ++scaleShown; }
    void Refresh(bool direct) override { directRefreshes += direct ? 1 : 0; }
};

// A new drawing in a view of 802 x 602 client pixels: clip rectangle 1..801 x 0..601, centre (401, 301).
class ViewTest : public testing::Test {
protected:
    ViewTest() {
        view.NewDrawing("/drawings/Part.lv1");
        view.FormResize(802, 602);
    }

    // Puts the world origin on the screen pixel (x, y) at the zoom for which one world unit is one pixel.
    void OnePixelPerUnit(int x, int y) {
        view.ViewScale = 0.28;
        view.ViewOffsetX = x - view.ViewCenterX;
        view.ViewOffsetY = y - view.ViewCenterY;
    }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    TestView view{attributes, settings};
};
