#pragma once

#include "document/EntityRecord.h"

#include <vector>

class TVectorFontDlg;

namespace test_support {

// The lines of the stroke-text dialog's preview, both ends of each in store order. Apart from the tests,
// since the preview's kinds and the drawing form's preview kinds cannot share a file.
std::vector<tgPoint> StrokePreviewEnds(const TVectorFontDlg& dialog);

} // namespace test_support
