/*
 * Walks the entities of the dialog's panel in index order and gathers both end points of each one
 * that GetLine reads as a line, so the result holds two points per line.
 */
#include "StrokePreview.h"

#include "files/panel/CADPanel.h"
#include "trace/Vectorfont.h"

namespace test_support {

std::vector<tgPoint> StrokePreviewEnds(const TVectorFontDlg& dialog) {
    std::vector<tgPoint> ends;
    for (int i = 0; i < dialog.CADPanel->EntityCount(); ++i) {
        tgPoint a, b;
        if (dialog.CADPanel->GetLine(i, a.X, a.Y, b.X, b.Y)) ends.insert(ends.end(), {a, b});
    }
    return ends;
}

} // namespace test_support
