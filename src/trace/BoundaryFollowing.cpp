#include "trace/TracePoints.h"

#include <cstdlib>

namespace {

// Direction codes 0 to 7 turn clockwise as the picture is seen, from "right"; c + 4 is the opposite.
constexpr int DX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int DY[8] = {0, 1, 1, 1, 0, -1, -1, -1};

constexpr uint8_t Black = 0, Erased = 255;

void EraseBorder(GreyPicture& picture) {
    const int w = picture.Width, h = picture.Height;
    for (int x = 0; x < w; ++x) {
        picture.SetPixelGrey(x, 0, Erased);
        picture.SetPixelGrey(x, h - 1, Erased);
    }
    for (int y = 0; y < h; ++y) {
        picture.SetPixelGrey(0, y, Erased);
        picture.SetPixelGrey(w - 1, y, Erased);
    }
}

// Follows the chain of 8-connected black pixels that starts at (x, y), erasing each pixel as the chain
// takes it. The border is white, so every neighbour looked at lies inside the picture.
void FollowChain(GreyPicture& picture, PNTs& list, int x, int y) {
    auto black = [&](int px, int py) { return picture.PixelGrey(px, py) == Black; };
    int dir = 4, steps = 0, cx = x, cy = y;
    for (int k = 1; k < 8;) {
        const int n = (dir + k) % 8, m = (dir + k + 1) % 8;
        int nx = cx + DX[n], ny = cy + DY[n];
        if (!black(nx, ny)) {
            ++k;
            continue;
        }
        // Of two black positions found first and second in the search, the later is taken.
        if (k < 3 && black(cx + DX[m], cy + DY[m])) {
            ++k;
            nx = cx + DX[m];
            ny = cy + DY[m];
        }
        picture.SetPixelGrey(cx, cy, Erased);
        list.Add({double(cx), double(cy)});
        cx = nx;
        cy = ny;
        dir = (dir + k + 4) % 8;
        ++steps;
        k = 1;
    }
    picture.SetPixelGrey(cx, cy, Erased);
    list.Add({double(cx), double(cy)});
    if (steps > 1 && std::abs(x - cx) <= 1 && std::abs(y - cy) <= 1) list.Add({double(x), double(y)});
    list.EndChain();
}

} // namespace

PNTs::PNTs(const GreyPicture& picture, const TraceProgress& progress) : progress_(progress) {
    Width = picture.Width;
    Height = picture.Height;
    GreyPicture buffer = picture;
    if (buffer.Width > 0 && buffer.Height > 0) EraseBorder(buffer);
    for (int y = 1; y < buffer.Height - 1; ++y) {
        Report(y, buffer.Height, 0, 80);
        for (int x = 1; x < buffer.Width - 1; ++x)
            if (buffer.PixelGrey(x, y) == Black) FollowChain(buffer, *this, x, y);
    }
    JoinChains();
    DropShortChains();
    SmoothStaircase();
    DropFlatPoints();
    FitArcs();
    RefineLines();
    SharpenCorners();
    progress_ = {};
}
