#pragma once

#include "document/EntityRecord.h"

#include <vector>

// The outline-text dialog's preview panel, seen from tests that also need the drawing form, whose
// header cannot stand beside the panel's.
namespace test_support {

struct OutlinePreviewSettings {
    int precision, interval, xfac, yfac;
};

std::vector<LineGeom> OutlinePreviewLines();
OutlinePreviewSettings OutlinePreviewProperties();
void ClearOutlinePreview();

} // namespace test_support
