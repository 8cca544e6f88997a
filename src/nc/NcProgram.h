#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The NC program's text as CP932 bytes, one block a line. Lines end at "\n"; a "\r" before it is no
// part of the line.
class NcProgram {
public:
    void SetText(std::string cp932);
    int LineCount() const { return static_cast<int>(starts_.size()); }
    std::string_view Line(int index) const;

private:
    std::string text_;
    std::vector<std::size_t> starts_;
};
