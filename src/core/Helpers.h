#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Numbers to text. The texts never depend on the locale: "." is always the decimal point.

// "%.3f", then trailing zeros and a trailing "." removed: 2.5 for 2.500, 3 for 3.000; 0 for -0.000.
std::string Float3Text(double x);
// "%.<decimals>f"; empty when it does not fit 400 characters.
std::string FixedText(double x, int decimals);
// "%.<decimals>f" for decimals 0..4, "%.5f" for any other value, then TrimZeros.
std::string FloatText(double x, int decimals);
// Without a "." nothing changes. Otherwise trailing zeros go one by one; when the zero just removed
// stood right after the ".", the "." goes too and trimming stops. A text ending in "." keeps it.
void TrimZeros(std::string& text);

// Rounding shared by the drawing readers, the display and the NC output. Results that are multiples
// of 0.0001 are the double nearest to that decimal, so a whole number never comes back just below
// itself.

// x truncated toward zero to four decimals, taken from the decimal number that x stands for (its
// shortest exact text), so that 0.57 stays 0.57 although its double lies just below it.
double Trunc4(double x);
// Half away from zero: 2.5 gives 3, -2.5 gives -3. Clamped to the range of int.
int RoundToInt(double x);
// x + 0.5 (x - 0.5 below zero) truncated toward zero to a multiple of 0.0001; callers truncate the
// result to a whole number.
double RoundHalfAway(double x);
// x + 0.00005 (x - 0.00005 below zero), rounded to a double, truncated toward zero to a multiple of
// 0.0001: half away from zero at the fourth decimal, as NC coordinates are written.
double Round4(double x);

// x when lo <= x <= hi (both ends included), otherwise the default.
inline double InRangeOr(double x, double lo, double hi, double def) {
    return (lo <= x && x <= hi) ? x : def;
}

// Text to a number: a decimal number with "." and an optional leading sign, nothing before or after
// it; false for anything else, infinities and "nan" included.
bool ParseDecimal(std::string_view text, double& value);

// n blanks, at most 255; none for n <= 0.
std::string Spaces(int n);

// Texts below are CP932 byte strings; a double-byte character is always stepped over as a pair.

// The byte position of the first occurrence of `what` that starts on a character of text, so that the
// second byte of a double-byte character never starts a match; npos when there is none.
size_t FindCp932(std::string_view text, std::string_view what);
// Without the characters / : * ? < > | that a file name may not hold.
std::string CleanFileName(std::string_view name);
// The Shift-JIS full-width code of a half-width character (0x20..0x7E, 0xA0..0xDF); any other
// code comes back unchanged.
uint16_t ToFullWidthChar(uint16_t code);
// Every character as a two-byte full-width one: double-byte characters are copied, half-width ones
// converted with ToFullWidthChar. Bytes that are no character at all (control codes, 0x7F, 0x80,
// 0xFD..0xFF) are dropped, so that the result holds only two-byte characters; a lone lead byte at the
// very end is kept as it is.
std::string ToFullWidth(std::string_view text);

// Clipping tests against a rectangle in drawing coordinates (y upwards, so top >= bottom).

// 1 left of it, 2 right of it, plus 4 below, plus 8 above; 0 inside or on the edge.
int ClipOutCode(double left, double top, double right, double bottom, double x, double y);
// Clips the segment to the rectangle in place, each end keeping its role; false when no part of it lies
// in the rectangle (edges included).
bool ClipSegmentToRect(double left, double top, double right, double bottom, double& x1, double& y1,
                       double& x2, double& y2);
// 1 when some part of the segment lies in the rectangle (edges included), 0 otherwise.
int SegmentInRect(double left, double top, double right, double bottom, double x1, double y1, double x2,
                  double y2);

inline void SwapByte(uint8_t& a, uint8_t& b) {
    std::swap(a, b);
}
inline void SwapDoubles(double& a, double& b) {
    std::swap(a, b);
}
