/*
 * Turns the text of the input box into a number or a point. Each value is either evaluated as an
 * expression or converted as a plain decimal, and one evaluated part is enough to send the text
 * back rewritten instead of delivering it. A text that fails at any step returns with the default
 * outcome, Refused.
 */
#include "app/TypedInput.h"

#include "core/EasyCalc.h"
#include "core/Helpers.h"

#include <algorithm>
#include <charconv>

namespace {

std::string BlanksAsCommas(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ' ', ',');
    return s;
}

bool IsExpression(std::string_view text) {
    // The search skips the first character, so "-5" is a plain number and "5-2" an expression.
    return text.size() > 1 && text.find_first_of("+-*/", 1) != std::string_view::npos;
}

// One side of a typed value: evaluated when it is an expression, else converted.
bool TypedValue(std::string_view text, TEasyCalc& calc, double& value, bool& evaluated) {
    evaluated = IsExpression(text);
    return evaluated ? calc.Calc(text, value) : ParseDecimal(text, value);
}

} // namespace

std::string EvaluatedText(double value) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

TypedInput ParseTypedNumber(std::string_view typed, TEasyCalc& calc) {
    std::string text = BlanksAsCommas(typed);
    // "d10" delivers 5. "d5+3" is first rewritten as "d8", unhalved, and the next Enter delivers
    // 4; halving earlier would halve twice.
    const bool diameter = !text.empty() && (text.front() == 'd' || text.front() == 'D');
    if (diameter) text.erase(0, 1);
    TypedInput result;
    double value = 0;
    bool evaluated = false;
    if (!TypedValue(text, calc, value, evaluated)) return result;
    if (evaluated) {
        result.outcome = TypedInput::Rewritten;
        if (diameter) result.text.push_back('d');
        result.text.append(EvaluatedText(value));
        return result;
    }
    result.outcome = TypedInput::Delivered;
    result.x = diameter ? value * 0.5 : value;
    return result;
}

TypedInput ParseTypedPoint(std::string_view typed, TEasyCalc& calc) {
    const std::string text = BlanksAsCommas(typed);
    TypedInput result;
    const size_t comma = text.find(',');
    // Both sides must have text: "10," and ",5" are refused, while "10 5" reads as "10,5".
    if (comma == std::string::npos || comma == 0 || comma + 1 == text.size()) return result;
    bool xEvaluated = false, yEvaluated = false;
    if (!TypedValue(std::string_view(text).substr(0, comma), calc, result.x, xEvaluated)) return result;
    if (!TypedValue(std::string_view(text).substr(comma + 1), calc, result.y, yEvaluated)) return result;
    if (xEvaluated || yEvaluated) {
        result.outcome = TypedInput::Rewritten;
        result.text = EvaluatedText(result.x) + "," + EvaluatedText(result.y);
        return result;
    }
    result.outcome = TypedInput::Delivered;
    return result;
}
