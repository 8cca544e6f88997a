#pragma once

#include "files/panel/CADPanel.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <QPointF>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// A shown preview panel whose drawing rectangle is 400 x 300 pixels, from (2, 2) to (402, 302),
// without grid, painting onto a recording canvas.
class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        panel.resize(404, 304);
        panel.show();
        panel.ShowGrid = false;
    }

    // The canvas calls of one paint.
    std::vector<std::string> Paint() {
        canvas.calls.clear();
        panel.Paint(canvas);
        return canvas.calls;
    }

    struct Segment {
        QPointF a, b; // world coordinates
    };
    // The straight pieces drawn: each LineTo from where the pen stood, in world coordinates.
    std::vector<Segment> Segments(const std::vector<std::string>& calls) const {
        std::vector<Segment> segments;
        QPointF at;
        for (const std::string& call : calls) {
            std::istringstream in(call);
            std::string word;
            int x, y;
            in >> word >> x >> y;
            if (word != "MoveTo" && word != "LineTo") continue;
            double wx, wy;
            panel.ScreenToWorld(x, y, wx, wy);
            if (word == "LineTo") segments.push_back({at, {wx, wy}});
            at = {wx, wy};
        }
        return segments;
    }

    static int Count(const std::vector<std::string>& calls, const std::string& word) {
        int n = 0;
        for (const std::string& call : calls) n += call.rfind(word + " ", 0) == 0;
        return n;
    }

    // The first call that begins with the word, split into its words.
    static std::vector<std::string> First(const std::vector<std::string>& calls, const std::string& word) {
        for (const std::string& call : calls) {
            if (call.rfind(word + " ", 0) != 0) continue;
            std::istringstream in(call);
            std::vector<std::string> words;
            for (std::string w; in >> w;) words.push_back(w);
            return words;
        }
        return {};
    }

    // The pixel of a world point.
    QPointF Pixel(double x, double y) const {
        double sx, sy;
        panel.WorldToScreen(x, y, sx, sy);
        return {sx, sy};
    }

    ScriptedUi ui;
    TCADPanel panel;
    RecordingCanvas canvas;
};

} // namespace test_support
