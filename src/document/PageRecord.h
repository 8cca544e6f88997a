#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Names are CP932 byte strings, as everywhere inside the drawing.

struct tgLayer {
    std::string Name;
    uint8_t Visible = 1;
};

struct tgPage {
    std::string Name;
    std::string FrameName;      // title-frame file in the title folder; empty: none
    uint8_t PaperSize = 0;      // 0-4 = A0 .. A4
    uint8_t PaperDirection = 0; // orientation flag
    double FrameX = 0, FrameY = 0;
    double DrawScale = 1.0;
    double DimScale = 1.0; // factor on dimension and text sizes of the page
    std::vector<tgLayer> Layers;
    uint8_t Visible = 1;
};
