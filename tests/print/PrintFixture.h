#pragma once

#include "core/ConfigSettings.h"
#include "display/AnnotationView.h"
#include "print/PrintPainter.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

// A new drawing whose current page is A4 landscape at drawing scale 1 with its frame at the origin,
// printed onto a recording canvas in solid black: 2970 x 2100 units of 0.1 mm, the page origin at
// (0, 2100).
class PrintTest : public testing::Test {
protected:
    PrintTest() {
        view.NewDrawing("/drawings/Part.lv1");
        settings.PrintWidthFac = 1;
        settings.PrintDimWidthFac = 0;
        page().PaperSize = 4;
        page().PaperDirection = 0;
        painter.BaseY = painter.ClipBottom = 2100;
        painter.ClipRight = 2970;
        painter.SetPrintPen(0, ltSolid, lwThin, false);
        canvas.calls.clear();
    }

    tgPage& page() { return view.Pages[size_t(view.CurPage)]; }

    // The canvas calls since the last look whose names start with one of the prefixes.
    std::vector<std::string> Take(std::initializer_list<const char*> prefixes = {"MoveTo", "LineTo"}) {
        std::vector<std::string> kept;
        for (const std::string& call : canvas.calls)
            for (const char* prefix : prefixes)
                if (call.rfind(prefix, 0) == 0) {
                    kept.push_back(call);
                    break;
                }
        canvas.calls.clear();
        return kept;
    }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    AnnotationView view{attributes, settings};
    RecordingCanvas canvas;
    PrintPainter painter{view, settings, canvas, 96};
};

} // namespace test_support
