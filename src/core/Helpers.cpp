#include "core/Helpers.h"

#include "platform/Codec.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

namespace {

// A whole multiple of 0.0001 as the double nearest to it.
double TenThousandths(double wholeCount) {
    return wholeCount / 10000.0;
}

} // namespace

std::string FixedText(double x, int decimals) {
    char buffer[400]; // the longest fixed text of a double with five decimals fits
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

std::string Float3Text(double x) {
    std::string text = FixedText(x, 3);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A value that rounds to zero reads "0", on whichever side of zero it lay.
    if (text == "-0") text = "0";
    return text;
}

std::string FloatText(double x, int decimals) {
    std::string text = FixedText(x, (decimals >= 0 && decimals <= 4) ? decimals : 5);
    TrimZeros(text);
    return text;
}

void TrimZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (text.size() >= 2 && text.back() == '0') {
        text.pop_back();
        if (text.back() == '.') {
            text.pop_back();
            return;
        }
    }
}

double Trunc4(double x) {
    if (!std::isfinite(x)) return x;
    // Truncating x * 10000 would take 0.57 (stored as 0.56999999999999995) to 0.5699; the shortest
    // text of a double is the decimal number it was made from, so the cut is made there.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (ec != std::errc()) return x;
    std::string_view text(buffer, size_t(end - buffer));
    const size_t point = text.find('.');
    if (point != std::string_view::npos && text.size() > point + 5) text = text.substr(0, point + 5);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value + 0.0; // no negative zero
}

int RoundToInt(double x) {
    const double r = std::trunc(x >= 0 ? x + 0.5 : x - 0.5);
    if (!(r > INT_MIN)) return INT_MIN; // also NaN
    if (r > INT_MAX) return INT_MAX;
    return int(r);
}

double RoundHalfAway(double x) {
    const double shifted = x >= 0 ? x + 0.5 : x - 0.5;
    return TenThousandths(std::trunc(shifted * 10000.0));
}

double Round4(double x) {
    const double shifted = x >= 0 ? x + 0.00005 : x - 0.00005;
    return TenThousandths(std::trunc(shifted * 10000.0));
}

bool ParseDecimal(std::string_view text, double& value) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    // No second sign, no "inf" or "nan": a digit or the point comes first.
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return false;
    double v = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v)) return false;
    value = negative ? -v : v;
    return true;
}

std::string Spaces(int n) {
    if (n <= 0) return {};
    return std::string(size_t(n > 255 ? 255 : n), ' ');
}

size_t FindCp932(std::string_view text, std::string_view what) {
    if (what.empty()) return 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with(what)) return i;
        if (Codec::IsLeadByte(static_cast<unsigned char>(text[i]))) ++i;
    }
    return std::string_view::npos;
}

std::string CleanFileName(std::string_view name) {
    std::string clean;
    clean.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (Codec::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < name.size()) {
            clean += c;
            clean += name[++i];
            continue;
        }
        if (std::string_view("/:*?<>|").find(c) == std::string_view::npos) clean += c;
    }
    return clean;
}

namespace {

// Full-width forms of the ASCII punctuation 0x20..0x7E; letters and digits are filled in by rule.
constexpr uint16_t kAsciiFullWidth[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, // blank ! " # $ % & '
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E, // ( ) * + , - . /
    0,      0,      0,      0,      0,      0,      0,      0,      // 0..7
    0,      0,      0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, // 8 9 : ; < = > ?
    0x8197, 0,      0,      0,      0,      0,      0,      0,      // @ A..G
    0,      0,      0,      0,      0,      0,      0,      0,      // H..O
    0,      0,      0,      0,      0,      0,      0,      0,      // P..W
    0,      0,      0,      0x816D, 0x818F, 0x816E, 0x814F, 0x8151, // X Y Z [ yen ] ^ _
    0x8165, 0,      0,      0,      0,      0,      0,      0,      // ` a..g
    0,      0,      0,      0,      0,      0,      0,      0,      // h..o
    0,      0,      0,      0,      0,      0,      0,      0,      // p..w
    0,      0,      0,      0x816F, 0x8162, 0x8170, 0x8150,         // x y z { | } overline
};

// Half-width katakana 0xA1..0xDF and their punctuation, to the full-width forms in JIS X 0208.
constexpr uint16_t kKanaFullWidth[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340,         // 。 「 」 、 ・ ヲ ァ
    0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362, // ィ ゥ ェ ォ ャ ュ ョ ッ
    0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, // ー ア イ ウ エ オ カ キ
    0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, // ク ケ コ サ シ ス セ ソ
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, // タ チ ツ テ ト ナ ニ ヌ
    0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, // ネ ノ ハ ヒ フ ヘ ホ マ
    0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389, // ミ ム メ モ ヤ ユ ヨ ラ
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B, // リ ル レ ロ ワ ン ゛ ゜
};

} // namespace

uint16_t ToFullWidthChar(uint16_t code) {
    if (code >= '0' && code <= '9') return uint16_t(0x824F + (code - '0'));
    if (code >= 'A' && code <= 'Z') return uint16_t(0x8260 + (code - 'A'));
    if (code >= 'a' && code <= 'z') return uint16_t(0x8281 + (code - 'a'));
    if (code >= 0x20 && code <= 0x7E) return kAsciiFullWidth[code - 0x20];
    if (code == 0xA0) return 0x8140;
    if (code >= 0xA1 && code <= 0xDF) return kKanaFullWidth[code - 0xA1];
    return code;
}

std::string ToFullWidth(std::string_view text) {
    std::string wide;
    wide.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (Codec::IsLeadByte(byte)) {
            wide += text.substr(i, 2);
            ++i;
            continue;
        }
        const uint16_t code = ToFullWidthChar(byte);
        if (code < 0x100) continue; // not a character
        wide += char(code >> 8);
        wide += char(code & 0xFF);
    }
    return wide;
}

int ClipOutCode(double left, double top, double right, double bottom, double x, double y) {
    int code = 0;
    if (x < left)
        code = 1;
    else if (x > right)
        code = 2;
    if (y < bottom) code += 4;
    if (y > top) code += 8;
    return code;
}

bool ClipSegmentToRect(double left, double top, double right, double bottom, double& x1, double& y1,
                       double& x2, double& y2) {
    // Each pass moves an outside end along the segment onto one boundary line. Rounding can only keep
    // it bouncing between two boundaries when the segment runs through a corner, which touches.
    for (int pass = 0; pass < 16; ++pass) {
        const int c1 = ClipOutCode(left, top, right, bottom, x1, y1);
        const int c2 = ClipOutCode(left, top, right, bottom, x2, y2);
        if (c1 == 0 && c2 == 0) return true;
        if (c1 & c2) return false;
        // The second end moves while it lies outside, then the first.
        const bool second = c2 != 0;
        const int c = second ? c2 : c1;
        const double fx = second ? x1 : x2, fy = second ? y1 : y2;
        double& mx = second ? x2 : x1;
        double& my = second ? y2 : y1;
        if (c & 1) {
            my = fy + (my - fy) * (left - fx) / (mx - fx);
            mx = left;
        } else if (c & 2) {
            my = fy + (my - fy) * (right - fx) / (mx - fx);
            mx = right;
        } else if (c & 8) {
            mx = fx + (mx - fx) * (top - fy) / (my - fy);
            my = top;
        } else {
            mx = fx + (mx - fx) * (bottom - fy) / (my - fy);
            my = bottom;
        }
    }
    return true;
}

int SegmentInRect(double left, double top, double right, double bottom, double x1, double y1, double x2,
                  double y2) {
    return ClipSegmentToRect(left, top, right, bottom, x1, y1, x2, y2) ? 1 : 0;
}
