#pragma once

#include "core/ConfigSettings.h"
#include "display/AnnotationView.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The draw-buffer item a test expects: its kind, its leading geometry values (the rest must be 0) and,
// for text items, its text.
struct ExpectedItem {
    uint8_t kind;
    std::vector<double> p;
    std::string text = {};
};

// A new drawing in a view of 802 x 602 client pixels with the default sizes (arrow length 2.5, half
// width 0.5, dot radius 1, run-on 5, overshoot 2, gap 1, text shift 0.5, character pitch 1.6, text
// heights 3.2 and 2), drawing onto a recording canvas with one world unit per pixel and the world origin
// at the pixel (100, 100).
class AnnotationTest : public testing::Test {
protected:
    AnnotationTest() {
        view.NewDrawing("/drawings/Part.lv1");
        view.FormResize(802, 602);
        view.DrawCanvas = &canvas;
        view.ViewScale = 0.28;
        view.ViewOffsetX = 100 - view.ViewCenterX;
        view.ViewOffsetY = 100 - view.ViewCenterY;
    }

    // The items in use, compared one by one within 1e-9.
    testing::AssertionResult BufferIs(const std::vector<ExpectedItem>& expected) const {
        if (view.DrawBufCount != static_cast<int>(expected.size()))
            return testing::AssertionFailure()
                   << view.DrawBufCount << " items instead of " << expected.size() << "\n"
                   << Dump();
        for (size_t i = 0; i < expected.size(); ++i) {
            const tgDrawBuf& item = view.DrawBuf[i];
            bool same = item.Kind == expected[i].kind;
            for (size_t k = 0; k < item.P.size(); ++k) {
                const double want = k < expected[i].p.size() ? expected[i].p[k] : 0;
                same = same && std::fabs(item.P[k] - want) <= 1e-9;
            }
            if (item.Kind >= dbTriangle) same = same && item.Text == expected[i].text;
            if (!same) return testing::AssertionFailure() << "item " << i << " differs\n" << Dump();
        }
        return testing::AssertionSuccess();
    }

    std::string Dump() const {
        std::string s;
        for (int i = 0; i < view.DrawBufCount; ++i) {
            const tgDrawBuf& item = view.DrawBuf[i];
            s += "  " + std::to_string(item.Kind) + ":";
            for (double v : item.P) s += " " + std::to_string(v);
            if (item.Kind == dbText) s += " '" + item.Text + "'";
            s += "\n";
        }
        return s;
    }

    // The canvas calls since the last look.
    std::vector<std::string> Take() {
        std::vector<std::string> calls = std::move(canvas.calls);
        canvas.calls.clear();
        return calls;
    }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    AnnotationView view{attributes, settings};
    RecordingCanvas canvas;
};
