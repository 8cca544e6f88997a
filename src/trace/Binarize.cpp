/*
 * Reduces a grey picture to the three values the tracing reads. BinarizedPicture works on a copy,
 * settles the threshold, blackens pixels by the mode's rule and paints the interior last, since
 * that step looks for pixels that are exactly Black.
 */
#include "trace/Binarize.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint8_t Black = 0, White = 255, Interior = 223;

} // namespace

int AutoThreshold(const GreyPicture& picture) {
    if (picture.Grey.empty()) return 0;
    uint64_t sum = 0;
    for (uint8_t g : picture.Grey) sum += g;
    // Divided by the picture's bytes, three a pixel: a third of the mean grey, so that light paper and
    // its grain stay white and only real strokes are darker.
    return static_cast<int>(sum / (3 * picture.Grey.size()));
}

void BinarizeLines(int t, GreyPicture& picture) {
    for (uint8_t& g : picture.Grey) g = g < t ? Black : White;
}

void BinarizeContours(int t, GreyPicture& picture) {
    const int w = picture.Width;
    // Darkness is kept apart from the picture, which is overwritten in place: testing blackened
    // pixels again would spread the black across the whole row and down.
    std::vector<uint8_t> above(w), row(w);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < w; ++x) row[x] = picture.PixelGrey(x, y) < t;
        if (y == 0) above = row;
        for (int x = 0; x < w; ++x) {
            const int left = std::max(x - 1, 0);
            // A single dark pixel at (5, 5) thus blackens (5, 5), (6, 5), (5, 6) and (6, 6).
            const bool dark = row[x] || row[left] || above[x] || above[left];
            picture.SetPixelGrey(x, y, dark ? Black : White);
        }
        std::swap(above, row);
    }
}

void PaintInterior(GreyPicture& picture) {
    // Neighbours are read from a copy, because a pixel already painted Interior would no longer
    // count as black for the next one.
    const GreyPicture a = picture;
    const int w = picture.Width, h = picture.Height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto black = [&](int px, int py) {
                // Beyond the edge a pixel stands in for its own neighbour, so an entirely black
                // picture becomes entirely Interior.
                return a.PixelGrey(std::clamp(px, 0, w - 1), std::clamp(py, 0, h - 1)) == Black;
            };
            if (black(x, y) && black(x, y - 1) && black(x, y + 1) && black(x - 1, y) && black(x + 1, y))
                picture.SetPixelGrey(x, y, Interior);
        }
}

GreyPicture BinarizedPicture(const GreyPicture& original, int threshold, TraceMode mode) {
    GreyPicture picture = original;
    if (threshold == 0) {
        // Thresholds of 0 and 255 would leave every pixel white or black.
        const int automatic = AutoThreshold(original);
        threshold = automatic == 0 ? 2 : automatic == 255 ? 253 : automatic;
    }
    if (mode == TraceMode::Lines)
        BinarizeLines(threshold, picture);
    else
        BinarizeContours(threshold, picture);
    PaintInterior(picture);
    return picture;
}
