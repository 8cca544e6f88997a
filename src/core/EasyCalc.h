#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

// Evaluates one arithmetic statement of typed input: + - * / % ^, parentheses, a fixed set of
// functions, the constants PI and E, and named variables ("X=5") that keep their values for as long
// as the evaluator lives, so that a later input can use them.
//
// Grammar, lowest precedence first:
//   statement  := variable "=" expression | expression
//   expression := term {("+" | "-") term}
//   term       := unary {("*" | "/" | "%") unary}
//   unary      := ["+" | "-"] power          (-2^2 is -(2^2))
//   power      := factor ["^" unary]         (right-associative: 2^3^2 is 2^9; 2^-1 is 0.5)
//   factor     := "(" statement ")" | number | variable | function "(" statement ")" | PI | E
// A ";" ends the statement; what follows it is not read.
class TEasyCalc {
public:
    static constexpr size_t MaxTextLength = 255;

    TEasyCalc();

    // True and the result in `value` when `text` is one valid statement; false when it is not (bad
    // syntax, an invalid number, an unknown function, division by zero, a domain error, an overflow,
    // or a text longer than MaxTextLength). An empty text or one that starts with ";" gives 0.
    bool Calc(std::string_view text, double& value);

private:
    struct Variable {
        std::string Name; // upper case
        double Value;
    };

    double Statement();
    double Expression();
    double Term();
    double Unary();
    double Power();
    double Factor();
    double Primary();
    double Number();
    double Function(const std::string& name, double x);

    void SkipBlanks();
    char Peek() const { return Pos < Text.size() ? Text[Pos] : '\0'; }
    bool AtEnd() const { return Pos >= Text.size(); }
    size_t IdentifierEnd(size_t from) const;
    size_t NumberEnd(size_t from) const;
    std::string UpperName(size_t from, size_t to) const;
    Variable& FindVariable(const std::string& name);
    double Fail();
    double Checked(double v);

    std::string Text;
    size_t Pos = 0;
    bool Failed = false;
    std::vector<Variable> Variables;
    std::mt19937_64 Random;
};
