/*
 * Turns numbers and the CAM panel's settings into the letter-and-value words of an NC program.
 * Coordinates, centre offsets and radii all pass through one formatter, which reads the number of
 * decimals from the panel at each call, so a changed setting affects the next word written. Feeds
 * bypass it and go out as the panel's own text, while tool offset and spindle speed are truncated
 * and held within the range of int.
 */
#include "cam/path/NcWords.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/path/CamGeometry.h"
#include "core/Helpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A letter and its value; built by appending, since "literal" + string draws a false -Wrestrict from
// GCC 12 at -O3.
std::string Word(char letter, std::string_view value) {
    std::string word(1, letter);
    return word.append(value);
}

} // namespace

int NcDecimals() {
    const int decimals = CamPanel.FloatPoint;
    return decimals < 0 || decimals > 4 ? 3 : decimals;
}

std::string FormatNcNumber(double v) {
    const int decimals = NcDecimals();
    std::string text = FixedText(v, decimals);
    if (text.empty()) return "0.0";
    // With no decimals the text has no point yet, and cutting zeros would turn 100 into 1.
    // Otherwise, at three decimals, "2.500" ends as "2.5" and "13.000" as "13.0".
    if (decimals == 0) {
        text += '.';
    } else {
        while (text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    }
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string FormatNcX(double x) {
    return Word('X', FormatNcNumber(x - MachOrigin.X));
}

std::string FormatNcY(double y) {
    return Word('Y', FormatNcNumber(y - MachOrigin.Y));
}

std::string FormatNcZ(double z) {
    return Word('Z', FormatNcNumber(z));
}

std::string FormatNcI(double i) {
    return Word('I', FormatNcNumber(i));
}

std::string FormatNcJ(double j) {
    return Word('J', FormatNcNumber(j));
}

std::string FormatNcR(double r) {
    return Word('R', FormatNcNumber(r));
}

std::string FormatNcF() {
    return Word('F', CamPanel.EditF);
}

std::string FormatNcZF() {
    return Word('F', CamPanel.EditZF);
}

std::string FormatNcZMove(double z) {
    double feed = 0;
    const bool fed = ParseDecimal(CamPanel.EditAZF, feed) && feed != 0;
    std::string move = fed ? "G01" : "G00";
    move += FormatNcZ(z);
    if (fed) move += Word('F', CamPanel.EditAZF);
    return move;
}

std::string FormatNcInt(std::string_view prefix, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.2d", n);
    return std::string(prefix).append(digits);
}

std::string FormatNcSpindle() {
    const double s = std::trunc(CamPanel.EditS);
    int speed = std::numeric_limits<int>::max();
    // Negated so that NaN, which fails every comparison, lands here too: the cast below then sees
    // only values an int can hold, as converting others is undefined.
    if (!(s > double(std::numeric_limits<int>::min())))
        speed = std::numeric_limits<int>::min();
    else if (s < double(std::numeric_limits<int>::max()))
        speed = static_cast<int>(s);
    return FormatNcInt("M03S", speed);
}

double SignArcR(double r, double a1, double a2) {
    // The sweep's direction does not matter, and exactly a half turn stays positive; 0 to 3π/2
    // gives -r.
    return std::fabs(a2 - a1) > HalfTurn ? -r : r;
}

std::string ShortestText(double v) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v);
    return std::string(text, end);
}

std::string FormatNcDWord() {
    const double d = std::trunc(CamPanel.EditD);
    if (!(d > double(std::numeric_limits<int>::min())))
        return FormatNcInt("D", std::numeric_limits<int>::min());
    return FormatNcInt("D", d < double(std::numeric_limits<int>::max()) ? static_cast<int>(d)
                                                                        : std::numeric_limits<int>::max());
}
