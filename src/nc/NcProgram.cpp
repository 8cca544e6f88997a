/*
 * Keeps a text and the offset at which each line starts, so a line is found by its index without
 * scanning.
 */
#include "nc/NcProgram.h"

void NcProgram::SetText(std::string cp932) {
    text_ = std::move(cp932);
    starts_.clear();
    if (text_.empty()) return;
    starts_.push_back(0);
    // A newline at the very end opens no further line: "A\nB\n" gives starts 0 and 2.
    for (std::size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1))
        if (at + 1 < text_.size()) starts_.push_back(at + 1);
}

// The view points into text_ and must not be used after the next SetText.
std::string_view NcProgram::Line(int index) const {
    if (index < 0 || index >= LineCount()) return {};
    const std::size_t start = starts_[index];
    const std::size_t next = index + 1 < LineCount() ? starts_[index + 1] : text_.size();
    std::string_view line(text_.data() + start, next - start);
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}
