#pragma once

#include "core/TypedNumber.h"

#include <string>
#include <string_view>

class TEasyCalc;

// What Enter in the typed-input box makes of its text.
struct TypedInput {
    enum Outcome {
        Refused,   // beep; the text stays as typed
        Rewritten, // an expression was evaluated: the box shows `text`, nothing is delivered
        Delivered, // `x` (a number) or `x`, `y` (a point) go to the command
    };
    Outcome outcome = Refused;
    double x = 0, y = 0;
    std::string text;
};

// A number: blanks count as commas; a leading "d" or "D" marks a diameter, which is delivered halved;
// an operator after the first character makes the text an expression, which is evaluated and shown
// for a second Enter (a diameter keeps its mark); otherwise a decimal number with an optional sign and
// nothing else.
TypedInput ParseTypedNumber(std::string_view text, TEasyCalc& calc);
// A point: blanks count as commas; x before the first comma, y after it, each a number or an
// expression as above (without the diameter mark). With an expression on either side both are shown
// for a second Enter.
TypedInput ParseTypedPoint(std::string_view text, TEasyCalc& calc);

// An evaluated value as the box shows it: up to 12 significant digits, exponent form only for very
// large or very small magnitudes.
std::string EvaluatedText(double value);
