#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture as grey values, one byte a pixel, row by row from the top. A binarized picture holds only
// 0 (black, traced), 255 (white) and 223 (the inside of black areas, not traced).
struct GreyPicture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Grey;

    GreyPicture() = default;
    GreyPicture(int width, int height, uint8_t grey = 255)
        : Width(width), Height(height), Grey(static_cast<std::size_t>(width) * height, grey) {}

    uint8_t PixelGrey(int x, int y) const { return Grey[static_cast<std::size_t>(y) * Width + x]; }
    void SetPixelGrey(int x, int y, uint8_t grey) { Grey[static_cast<std::size_t>(y) * Width + x] = grey; }
};
