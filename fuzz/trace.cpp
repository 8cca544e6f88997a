#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "trace/Binarize.h"
#include "trace/ChainsToEntities.h"
#include "trace/TracePoints.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Traces any picture into a drawing: the first byte gives the width (4 to 67 pixels), the second the
// threshold, the third the mode, and every further byte the grey value of one pixel, row by row. The
// tracing must end, and every entity it adds must have finite geometry; anything else aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int width = 4 + data[0] % 64, threshold = data[1];
    const TraceMode mode = data[2] % 2 ? TraceMode::Lines : TraceMode::Contours;
    const int height = static_cast<int>((size - 3) / width);
    GreyPicture picture(width, height);
    picture.Grey.assign(data + 3, data + 3 + static_cast<size_t>(width) * height);

    PNTs list(BinarizedPicture(picture, threshold, mode));
    CurrentAttributes attributes;
    ConfigSettings settings;
    DrawDocument doc(attributes, settings);
    doc.NewDrawing("fuzz.lv1");
    ChainsToEntities(list, doc);
    for (int i = 0; i < doc.EntityCount; ++i)
        for (size_t k = 0; k + sizeof(double) <= 40; k += sizeof(double)) {
            double v;
            std::memcpy(&v, doc.Entities[i].Geom + k, sizeof v);
            if (!std::isfinite(v)) std::abort();
        }
    return 0;
}
