#pragma once

#include <string>
#include <string_view>

// The words every machining stage writes, each built from the CAM tab's values of the moment
// (CamPanel). X and Y are relative to the machining origin; Z, I, J and R are written as they are;
// feeds follow "F" as the user typed them.

// The decimals of every NC number: FloatPoint, 3 for a value outside 0 .. 4.
int NcDecimals();
// Fixed-point with FloatPoint decimals (3 for a value outside 0 .. 4), trailing zeros cut down to
// one decimal digit. FloatPoint 0 rounds to a whole number and keeps the point ("13."), since a
// number without a point means thousandths to the NC view. A value that rounds to zero has no sign.
std::string FormatNcNumber(double v);
std::string FormatNcX(double x);
std::string FormatNcY(double y);
std::string FormatNcZ(double z);
std::string FormatNcI(double i);
std::string FormatNcJ(double j);
std::string FormatNcR(double r);
std::string FormatNcF();
std::string FormatNcZF();
// A feed move at the approach feed, or a rapid one when that feed is 0 (or no number).
std::string FormatNcZMove(double z);
// prefix + n with at least two digits.
std::string FormatNcInt(std::string_view prefix, int n);
// "D" + the tool offset number of the CAM tab, truncated to a whole number, with at least two digits.
std::string FormatNcDWord();
// "M03S" + the spindle speed, truncated to a whole number.
std::string FormatNcSpindle();
// The radius of an arc from a1 to a2 (radians) as an R word takes it: negative beyond a half turn.
double SignArcR(double r, double a1, double a2);
// The shortest text that reads back as the same double ("6", "2.5", "-5"): stage titles and names.
std::string ShortestText(double v);
