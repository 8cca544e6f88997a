#pragma once

#include "core/ConfigSettings.h"
#include "display/EntityView.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

// An entity view whose hooks answer from plain fields and count what they were asked to do.
class TestEntityView : public EntityView {
public:
    using EntityView::EntityPaint;
    using EntityView::EntityView;
    using EntityView::PaintEntity;

    double inputX = 0, inputY = 0;
    int held = -1;
    bool localOriginOn = false;
    double localOriginX = 0, localOriginY = 0;
    tgPoint machiningOrigin;
    bool gridDown = false, backLayerColorDown = false;
    int mainTab = 0;
    int camOverlays = 0, contourHighlights = 0, hoverForgotten = 0;

    void DrawCamOverlay() override { ++camOverlays; }

protected:
    void InputPoint(double& x, double& y) const override {
        x = inputX;
        y = inputY;
    }
    int HeldEntity() const override { return held; }
    bool LocalOrigin(double& x, double& y) const override {
        x = localOriginX;
        y = localOriginY;
        return localOriginOn;
    }
    tgPoint MachiningOrigin() const override { return machiningOrigin; }
    bool GridSwitchDown() const override { return gridDown; }
    bool BackLayerColorDown() const override { return backLayerColorDown; }
    int MainTabIndex() const override { return mainTab; }
    void DrawContourHighlight() override { ++contourHighlights; }
    void ForgetHover() override { ++hoverForgotten; }
};

// A new drawing in a view of 802 x 602 client pixels with one world unit per pixel and the world origin
// at the pixel (100, 100); y grows upwards in the world, downwards on the screen. The paper outline is
// off.
class EntityViewTest : public testing::Test {
protected:
    EntityViewTest() {
        settings.ShowPaperSize = false;
        view.NewDrawing("/drawings/Part.lv1");
        view.FormResize(802, 602);
        view.ViewScale = 0.28;
        view.ViewOffsetX = 100 - view.ViewCenterX;
        view.ViewOffsetY = 100 - view.ViewCenterY;
    }

    // The screen pixel of a world point.
    static QPoint Pixel(double x, double y) { return QPoint(int(100 + x), int(100 - y)); }
    QRgb ScreenAt(double x, double y) const { return view.ScreenImage().pixel(Pixel(x, y)); }
    QRgb Rgb(int pen) const {
        const Color c = view.PenColorOf(pen);
        return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    QRgb Background() const { return Rgb(pcScreen); }
    // The screen pixels that are not the background.
    int InkedCount() const {
        int n = 0;
        const QImage& image = view.ScreenImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != Background();
        return n;
    }
    // Whether some screen pixel has the pen's colour.
    bool Shows(int pen) const {
        const QImage& image = view.ScreenImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == Rgb(pen)) return true;
        return false;
    }
    int Line(int color, double x1, double y1, double x2, double y2, int lineType = ltSolid) {
        return view.AddLine(color, lineType, lwThin, x1, y1, x2, y2, false);
    }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    TestEntityView view{attributes, settings};
};
