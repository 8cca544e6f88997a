#pragma once

#include <filesystem>

class DxfWriter;
struct tgPage;

// The page's own title frame (a title-frame file of the title folder, found whatever the case of its
// name) as lines, circles, arcs and texts, placed and scaled as the view shows it, each in its record's
// line type and the writer's layer and colour. Texts are textFactor times their height on paper at the
// page's drawing scale. A page without a frame, a missing file, one with another header or a drawing
// scale that is no size write nothing.
void DxfWriteTitleFrame(DxfWriter& w, const tgPage& page, const std::filesystem::path& titleFolder,
                        double textFactor);
