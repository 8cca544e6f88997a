#pragma once

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/commands/CamCommands.h"
#include "cam/path/ContourShape.h"
#include "cam/path/Holes.h"
#include "cam/program/CamStages.h"
#include "create/CommandFixture.h"
#include "engine/ContourElm.h"
#include "platform/ImageCanvas.h"
#include "support/Rs274.h"

#include <cmath>
#include <vector>

namespace cam_test {

// The drafting fixture with the machining layer registered: its commands, the contour chaining and
// the hole list hooked into the engine.
class CamFixture : public test_support::CommandFixture {
protected:
    CamFixture() {
        RegisterCamCommands();
        Holes.clear();
        ClearStages(form);
        CamPanel = {};
        MachOrigin = ToolPos = {};
    }

    // The working contour as a list.
    std::vector<tgContourElm> Contour() const {
        return {form.Contour.begin(), form.Contour.begin() + form.ContourCount};
    }
    // Whether the view shows the world point in the colour of pen.
    bool ShownInPen(double x, double y, int pen) {
        double sx, sy;
        form.WorldToScreen(x, y, sx, sy);
        return form.ScreenImage().pixel(int(sx), int(sy)) ==
               ImageCanvas::ToQColor(form.PenColorOf(pen)).rgb();
    }
    // The program of the listed stages through rs274 with tool 1 of the given diameter; a refused
    // program fails the test.
    QString Oracle(double toolDiameter) {
        QString failure;
        const QString calls =
            test_support::RunRs274(JoinStages({"%"}, {"M30", "%"}), false, failure, toolDiameter);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return calls;
    }
    // Sets the working contour.
    void SetContour(const std::vector<tgContourElm>& elements) {
        std::copy(elements.begin(), elements.end(), form.Contour.begin());
        form.ContourCount = static_cast<int>(elements.size());
    }
};

inline tgContourElm LineElm(double x1, double y1, double x2, double y2) {
    tgContourElm e;
    e.Kind = ckLine;
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    return e;
}

inline tgContourElm ArcElm(int kind, double cx, double cy, double r, double a1, double a2) {
    tgContourElm e;
    e.Kind = kind;
    e.CX = cx, e.CY = cy, e.R = r, e.A1 = a1, e.A2 = a2;
    return e;
}

inline double LengthOf(const tgContourElm& e) {
    if (e.Kind == ckLine) return std::hypot(e.X2 - e.X1, e.Y2 - e.Y1);
    return e.R * (e.A2 - e.A1);
}

// Every element ends where the next begins.
inline testing::AssertionResult Continuous(const std::vector<tgContourElm>& c) {
    for (size_t i = 1; i < c.size(); ++i) {
        const tgPoint e = ElementEnd(c[i - 1]), s = ElementStart(c[i]);
        if (std::hypot(e.X - s.X, e.Y - s.Y) > 1e-6)
            return testing::AssertionFailure() << "gap before element " << i << ": (" << e.X << ", " << e.Y
                                               << ") to (" << s.X << ", " << s.Y << ")";
    }
    return testing::AssertionSuccess();
}

} // namespace cam_test
