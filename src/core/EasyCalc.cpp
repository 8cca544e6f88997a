/*
 * A recursive-descent evaluator that computes while it parses, without building a tree. Calc
 * copies the text and resets the cursor and the failure flag; then each grammar level calls the
 * next tighter one, from Statement down to Primary, and parentheses and function arguments lead
 * back to Statement. All levels share the cursor Pos. An error sets Failed and returns 0, which is
 * also a valid result, so callers must test the flag, not the value. Only the variables and the
 * random generator carry over from one Calc to the next.
 */
#include "core/EasyCalc.h"

#include "platform/Codec.h"

#include <charconv>
#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double EulerE = 2.718281828459045;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Calc uses this only to screen the first character. It lets "*" or ")" through, and Primary then
// fails on them for want of an operand.
bool IsOperator(char c) {
    return std::string_view("%()*+-/=^").find(c) != std::string_view::npos;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A variable name runs up to a blank or an operator; "(" belongs to it, which is how a function
// call is told from a variable.
bool EndsIdentifier(char c) {
    return std::string_view(" \t%)*+-/;=\\^").find(c) != std::string_view::npos;
}

// A number or a function name runs up to a space or an operator, "(" included.
bool EndsNumber(char c) {
    return std::string_view(" %()*+-/;=\\^").find(c) != std::string_view::npos;
}

} // namespace

// Seeded once per evaluator, so RANDOM continues one sequence across Calc calls.
TEasyCalc::TEasyCalc() : Random(std::random_device{}()) {}

bool TEasyCalc::Calc(std::string_view text, double& value) {
    value = 0;
    // The length limit also bounds the recursion, since each nested parenthesis or "^" takes at
    // least one character.
    if (text.size() > MaxTextLength) return false;
    Text = text;
    Pos = 0;
    Failed = false;

    SkipBlanks();
    if (AtEnd() || Peek() == ';') return true;
    const char first = Peek();
    if (!IsOperator(first) && !IsDigit(first) && first != '.' && !IsLetter(first)) return false;

    const double result = Statement();
    SkipBlanks();
    if (!AtEnd() && Peek() != ';') return false; // anything but the end of the statement is junk
    if (Failed) return false;
    // Set only on full success; after a failure the caller sees the 0 stored at the start.
    value = result;
    return true;
}

// Looks ahead for a name followed by "=", and goes back to the start when there is none, so that
// "X+1" is read again as an expression. PI and E can't be assigned: "PI=3" evaluates PI, and the
// "=" left over makes Calc fail.
double TEasyCalc::Statement() {
    SkipBlanks();
    const size_t start = Pos;
    if (IsLetter(Peek())) {
        const size_t end = IdentifierEnd(start);
        const std::string name = UpperName(start, end);
        if (name.find('(') == std::string::npos && name != "PI" && name != "E") {
            Pos = end;
            SkipBlanks();
            if (Peek() == '=') {
                ++Pos;
                const double v = Expression();
                if (Failed) return 0;
                // The variable is looked up only after the right side is evaluated: "X=X+1" reads
                // the old X, a failed expression leaves X as it was, and variables added by the
                // expression can't invalidate the reference.
                FindVariable(name).Value = v;
                return v;
            }
        }
    }
    Pos = start;
    return Expression();
}

// The loop folds from the left: 10-4-3 becomes 6, then 3. The test at its top also catches a
// failure in the first term.
double TEasyCalc::Expression() {
    double v = Term();
    for (;;) {
        if (Failed) return 0;
        SkipBlanks();
        const char op = Peek();
        if (op != '+' && op != '-') return v;
        ++Pos;
        const double rhs = Term();
        if (Failed) return 0;
        v = Checked(op == '+' ? v + rhs : v - rhs);
    }
}

double TEasyCalc::Term() {
    double v = Unary();
    for (;;) {
        if (Failed) return 0;
        SkipBlanks();
        const char op = Peek();
        if (op != '*' && op != '/' && op != '%') return v;
        ++Pos;
        const double rhs = Unary();
        if (Failed) return 0;
        if (op == '*') {
            v = Checked(v * rhs);
        } else if (op == '/') {
            if (rhs == 0) return Fail();
            v = Checked(v / rhs);
        } else {
            // The remainder of the whole parts, with the sign of the left one: -7 % 2 is -1.
            constexpr double limit = 9.2e18; // inside the 64-bit range
            // Both sides are cut first, so 7.9 % 2.5 is 7 % 2 = 1, and a divisor of 0.5 becomes 0
            // and fails. The range test must precede the casts, because converting a double
            // outside the int64_t range is undefined.
            const double a = std::trunc(v), b = std::trunc(rhs);
            if (std::fabs(a) >= limit || std::fabs(b) >= limit || b == 0) return Fail();
            v = double(int64_t(a) % int64_t(b));
        }
    }
}

// Takes one sign at most. "2--3" is 5, as Expression takes the first minus and this the second,
// but "--2" fails in Primary.
double TEasyCalc::Unary() {
    SkipBlanks();
    const char sign = Peek();
    if (sign == '+' || sign == '-') ++Pos;
    const double v = Power();
    return sign == '-' ? -v : v;
}

double TEasyCalc::Power() {
    const double base = Factor();
    if (Failed) return 0;
    SkipBlanks();
    if (Peek() != '^') return base;
    ++Pos;
    const double exponent = Unary();
    if (Failed) return 0;
    // Zero is settled before std::pow: 0^0 is 1, and a negative exponent fails.
    if (base == 0) {
        if (exponent < 0) return Fail(); // a division by zero
        return exponent == 0 ? 1 : 0;
    }
    // A negative base has a real power only for whole exponents.
    if (base < 0 && exponent != std::trunc(exponent)) return Fail();
    return Checked(std::pow(base, exponent));
}

// Parentheses hold a whole statement, so "(X=3)*2" stores 3 in X and gives 6.
double TEasyCalc::Factor() {
    SkipBlanks();
    if (Peek() != '(') return Primary();
    ++Pos;
    const double v = Statement();
    if (Failed) return 0;
    SkipBlanks();
    if (Peek() != ')') return Fail();
    ++Pos;
    return v;
}

double TEasyCalc::Primary() {
    SkipBlanks();
    const char c = Peek();
    if (IsDigit(c) || c == '.') return Number();
    if (!IsLetter(c)) return Fail(); // an operator, ";" or the end where an operand belongs

    const size_t start = Pos;
    const size_t end = IdentifierEnd(start);
    const std::string identifier = UpperName(start, end);
    // For "sin(x)" the identifier is "SIN(X", as only the ")" ends it. With a blank, "SIN (X)"
    // reads SIN as a variable, and the "(" left over makes Calc fail.
    if (identifier.find('(') != std::string::npos) {
        // A function call: the name runs up to the "(" that follows it directly.
        const size_t nameEnd = NumberEnd(start);
        const std::string name = UpperName(start, nameEnd);
        Pos = nameEnd;
        if (Peek() != '(') return Fail();
        ++Pos;
        const double x = Statement();
        if (Failed) return 0;
        SkipBlanks();
        if (Peek() != ')') return Fail();
        ++Pos;
        return Function(name, x);
    }
    Pos = end;
    if (identifier == "PI") return Pi;
    if (identifier == "E") return EulerE;
    return FindVariable(identifier).Value;
}

double TEasyCalc::Number() {
    // The run includes letters, so "1E5" is 100000. A sign ends it, so "1E-5" leaves "1E" and is
    // refused.
    const size_t end = NumberEnd(Pos);
    std::string run = UpperName(Pos, end);
    Pos = end;
    if (run.front() == '.') run.insert(run.begin(), '0');
    double v = 0;
    const auto [stop, ec] =
        std::from_chars(run.data(), run.data() + run.size(), v, std::chars_format::general);
    if (ec != std::errc() || stop != run.data() + run.size()) return Fail(); // "2PI", "1.2.3", "1E"
    return Checked(v);
}

// Names arrive in upper case and angles are in radians. Checked guards the results that can
// overflow; the others stay finite for a finite x.
double TEasyCalc::Function(const std::string& name, double x) {
    if (name == "ABS") return std::fabs(x);
    if (name == "ARCTAN") return std::atan(x);
    if (name == "ARCSIN") return std::fabs(x) > 1 ? Fail() : std::asin(x);
    if (name == "ARCCOS") return std::fabs(x) > 1 ? Fail() : std::acos(x);
    if (name == "COS") return std::cos(x);
    if (name == "COTAN") {
        const double s = std::sin(x);
        return s == 0 ? Fail() : Checked(std::cos(x) / s);
    }
    if (name == "EXP") return Checked(std::exp(x));
    if (name == "LN") return x <= 0 ? Fail() : std::log(x);
    if (name == "LOG10") return x <= 0 ? Fail() : std::log10(x);
    if (name == "LOG2") return x <= 0 ? Fail() : std::log2(x);
    if (name == "RANDOM") {
        // A whole number from 0 up to, not including, the whole part of x.
        constexpr double limit = 9007199254740992.0; // 2^53: every whole number below is exact
        const double n = std::trunc(x);
        // RANDOM(6) gives 0 to 5; RANDOM(0.5) has no whole number to draw from and fails.
        if (n < 1 || n > limit) return Fail();
        return double(std::uniform_int_distribution<int64_t>(0, int64_t(n) - 1)(Random));
    }
    if (name == "ROUND") return std::nearbyint(x); // halves to the even neighbour
    if (name == "SIN") return std::sin(x);
    if (name == "SQR") return Checked(x * x);
    if (name == "SQRT") return x < 0 ? Fail() : std::sqrt(x);
    if (name == "TAN") {
        const double c = std::cos(x);
        return c == 0 ? Fail() : Checked(std::sin(x) / c);
    }
    if (name == "TRUNC") return std::trunc(x);
    return Fail();
}

void TEasyCalc::SkipBlanks() {
    while (!AtEnd() && IsBlank(Text[Pos])) ++Pos;
}

// Double-byte characters are stepped over whole, because a trail byte can equal a delimiter: "ソ"
// is 0x83 0x5C in CP932, and 0x5C is the backslash. A lead byte at the very end counts as one, so
// the result never passes the end of the text.
size_t TEasyCalc::IdentifierEnd(size_t from) const {
    size_t i = from;
    while (i < Text.size() && !EndsIdentifier(Text[i]))
        i += (Codec::IsLeadByte(static_cast<unsigned char>(Text[i])) && i + 1 < Text.size()) ? 2 : 1;
    return i;
}

size_t TEasyCalc::NumberEnd(size_t from) const {
    size_t i = from;
    while (i < Text.size() && !EndsNumber(Text[i]))
        i += (Codec::IsLeadByte(static_cast<unsigned char>(Text[i])) && i + 1 < Text.size()) ? 2 : 1;
    return i;
}

// Folds ASCII letters only, which makes "x" and "X" the same variable and function names
// case-insensitive.
std::string TEasyCalc::UpperName(size_t from, size_t to) const {
    std::string name;
    for (size_t i = from; i < to; ++i) {
        const char c = Text[i];
        if (Codec::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < to) {
            name += c;
            name += Text[++i]; // a trail byte may look like a small letter
        } else {
            name += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        }
    }
    return name;
}

// An unknown name is added with the value 0, so reading an unset variable is no error. The
// reference holds only until the next variable is added.
TEasyCalc::Variable& TEasyCalc::FindVariable(const std::string& name) {
    for (Variable& v : Variables)
        if (v.Name == name) return v;
    Variables.push_back({name, 0});
    return Variables.back();
}

double TEasyCalc::Fail() {
    Failed = true;
    return 0;
}

// Stops an overflow where it arises, so that no infinity or NaN reaches a later step or a
// variable.
double TEasyCalc::Checked(double v) {
    if (!std::isfinite(v)) return Fail();
    return v;
}
