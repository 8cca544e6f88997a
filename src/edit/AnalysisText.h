#pragma once

#include <QString>
#include <string>

// Pieces of the measurement reports. Numbers are written with "." as the decimal point and "," between
// groups of thousands whatever the locale, so that a report reads the same on every machine.

// The degree sign of the reports: the half-width sound mark.
inline const QString DegreeSign = QStringLiteral("\uFF9F");
// The line end of the reports.
inline const QString ReportLineEnd = QStringLiteral("\r\n");

// Fixed point with `decimals` decimals, the digits before the point grouped in thousands: 1234.5 with two
// decimals is 1,234.50.
std::string GroupedText(double x, int decimals);
// Five decimals with the trailing zeros cut, one digit kept after the point: 1.5, 2.0, 0.12346.
std::string ReportNumber(double x);

// The text in an information box with an OK button.
void ShowInformation(const QString& text);
// The text in a box captioned with the program's caption, with an OK button and no icon.
void ShowReport(const QString& text);
