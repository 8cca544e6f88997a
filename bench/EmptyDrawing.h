#pragma once

#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"

namespace bench {

// A new drawing without windows, with default settings and attributes.
struct EmptyDrawing {
    CurrentAttributes attributes;
    ConfigSettings settings;
    DrawDocument doc{attributes, settings};
    EmptyDrawing() { doc.NewDrawing("bench.lv1"); }
};

} // namespace bench
