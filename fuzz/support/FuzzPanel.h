#pragma once

#include "files/panel/CADPanel.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A preview panel of 160 x 120 pixels, made once for the run, emptied and back at scale 1 for
// each input.
TCADPanel& FreshPanel();

// The panel fitted to what it holds and painted, then painted once more at the largest zoom, where
// nearly everything lies far outside the view. A reader that refused its file must have left the
// panel empty; anything else aborts.
void CheckAndPaint(TCADPanel& panel, bool read);

// The bytes as a file of that name in the scratch folder, read by the load into a fresh panel that is
// checked and painted as above; what was read is then imported into a new drawing, with the file's
// layers for inputs of even size.
int FuzzPanelImport(const uint8_t* data, size_t size, std::string_view fileName,
                    bool (PanelStore::*load)(const std::filesystem::path&, QString&));
