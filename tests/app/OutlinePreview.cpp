/*
 * Reads the lines and settings of the outline-text dialog's preview panel into plain structures,
 * or clears the panel. The dialog must exist before any of these functions is called, since each
 * one dereferences TtTextDlg.
 */
#include "OutlinePreview.h"

#include "files/panel/CADPanel.h"
#include "trace/TtText.h"

namespace test_support {

std::vector<LineGeom> OutlinePreviewLines() {
    std::vector<LineGeom> lines;
    const TCADPanel& panel = *TtTextDlg->CADPanel;
    for (int i = 0; i < panel.EntityCount(); ++i) {
        LineGeom g;
        panel.GetLine(i, g.X1, g.Y1, g.X2, g.Y2);
        lines.push_back(g);
    }
    return lines;
}

OutlinePreviewSettings OutlinePreviewProperties() {
    const TCADPanel& panel = *TtTextDlg->CADPanel;
    return {panel.Precision, panel.TTInterval, panel.TTXfac, panel.TTYfac};
}

void ClearOutlinePreview() {
    TtTextDlg->CADPanel->Clear();
}

} // namespace test_support
