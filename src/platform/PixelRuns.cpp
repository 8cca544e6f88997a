/*
 * Read splits each row into runs of equal colour, and CopyInto fills them into the target at an
 * offset. Partly covered pixels make Read fail, so copying can overwrite.
 */
#include "platform/PixelRuns.h"

#include <algorithm>

bool PixelRuns::Read(const QImage& image) {
    runs.clear();
    for (int row = 0; row < image.height(); ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(row));
        for (int col = 0; col < image.width();) {
            const uint32_t value = line[col];
            if (value == 0) {
                ++col;
                continue;
            }
            if (qAlpha(value) != 255) {
                runs.clear();
                return false;
            }
            const int start = col;
            while (col < image.width() && line[col] == value) ++col;
            runs.push_back({row, start, col, value});
        }
    }
    return true;
}

void PixelRuns::CopyInto(QImage& target, int left, int top) const {
    const int width = target.width(), height = target.height();
    // bits() detaches a shared image, so it is called once, before any row is written.
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (const Run& run : runs) {
        const int y = top + run.y;
        if (y < 0 || y >= height) continue;
        // With left at -4, a run from 2 to 6 becomes -2 to 2 and is cut to 0 to 2.
        const int x0 = std::max(left + run.x0, 0), x1 = std::min(left + run.x1, width);
        auto* line = reinterpret_cast<uint32_t*>(bits + y * stride);
        if (x0 < x1) std::fill(line + x0, line + x1, run.pixel);
    }
}
