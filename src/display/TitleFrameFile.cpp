#include "display/TitleFrameFile.h"

#include <cstring>

bool ReadTitleFrameHeader(std::istream& in) {
    constexpr char magic[] = "LORVEX WK1";
    char header[11];
    if (!in.read(header, sizeof header)) return false;
    return std::memcmp(header, magic, sizeof magic - 1) == 0;
}
