#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// The painted pixels of a small image as horizontal runs of one colour each, to be copied into a larger
// image without blending: pixels painted without antialiasing are either covered in full or not at all.
struct PixelRuns {
    struct Run {
        int y, x0, x1; // x1 exclusive
        uint32_t pixel;
    };
    std::vector<Run> runs;

    // Reads the runs of a premultiplied ARGB image; false, and no runs, when a pixel is partly covered.
    bool Read(const QImage& image);
    // Copies the runs into a 32-bit image with the small image's corner at (left, top), cut to its size.
    void CopyInto(QImage& target, int left, int top) const;
};
