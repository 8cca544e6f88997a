#include "files/dxf/DxfGroups.h"

#include "files/dxf/DxfValues.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t BlockBytes = 1 << 20;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view s, std::string_view blanks = " \t") {
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return s.substr(s.size());
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Whether a line may be the beginning of a group code or a number, as a file cut inside one leaves it.
bool BeginsNumber(std::string_view line) {
    return line.find_first_not_of(" \t0123456789+-.eE") == std::string_view::npos;
}

bool IsEndMarker(int code, std::string_view value) {
    return code == 0 && DxfNameIs(Trimmed(value, std::string_view(" \t\x1A\0", 4)), "EOF");
}

} // namespace

DxfGroups::DxfGroups(FileHandle file) : file_(std::move(file)), buffer_(BlockBytes) {}

// Moves the unread rest to the front and fills the buffer behind it; a line longer than the buffer
// makes it grow.
bool DxfGroups::Refill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_.get());
    if (got == 0) eof_ = true;
    end_ += got;
    return got > 0;
}

// A line ends at CR, at LF or at CR LF, in any mix: files written on any system, and files whose line
// ends a transfer turned, read alike.
bool DxfGroups::ReadLine(std::string_view& line) {
    size_t at = begin_;
    for (;;) {
        while (at < end_ && buffer_[at] != '\n' && buffer_[at] != '\r') ++at;
        // A CR as the last byte read may be the first half of a CR LF: what follows decides.
        const bool undecided = at + 1 == end_ && buffer_[at] == '\r';
        if (at < end_ && !undecided) break;
        const size_t offset = at - begin_;
        if (!Refill()) {
            at = begin_ + offset;
            if (at < end_) break; // a CR that is the file's last byte
            // The last line may lack its line end.
            if (begin_ == end_) return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            unended_ = true;
            return Counted(line);
        }
        at = begin_ + offset;
    }
    line = std::string_view(buffer_.data() + begin_, at - begin_);
    begin_ = at + 1;
    if (buffer_[at] == '\r' && begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
    return Counted(line);
}

bool DxfGroups::Counted(std::string_view& line) {
    if (lines_ == 0 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    ++lines_;
    return true;
}

bool DxfGroups::Refuse(std::string_view line) {
    failed_ = !unended_ || !BeginsNumber(line);
    return false;
}

bool DxfGroups::Next() {
    if (failed_) return false;
    std::string_view line;
    if (!ReadLine(line)) return false;
    const std::string_view digits = Trimmed(line);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code_);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return Refuse(line);
    // A code with no value line ends the file.
    if (!ReadLine(value_)) return false;
    ended_ = IsEndMarker(code_, value_);
    return true;
}

bool DxfGroups::Number(double& out) {
    std::string_view s = Trimmed(value_);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v))
        return Refuse(value_);
    out = v;
    return true;
}

bool DxfGroups::Integer(int& out) {
    double v = 0;
    if (!Number(v)) return false;
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return Refuse(value_);
    out = static_cast<int>(v);
    return true;
}
