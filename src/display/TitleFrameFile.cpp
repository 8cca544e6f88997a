#include "display/TitleFrameFile.h"

#include <cstring>

bool ReadTitleFrameHeader(std::istream& in) {
    char header[TitleFrameHeaderSize];
    if (!in.read(header, sizeof header)) return false;
    return std::memcmp(header, TitleFrameMagic, sizeof TitleFrameMagic - 1) == 0;
}
