#pragma once

#include <QString>
#include <string>

// What a user types as a number, read the same way in every field, dialog and the typed-input box. A
// Japanese input method left on commits the full-width forms of ASCII (digits, signs, the point, the
// comma) and, for the minus key, a minus sign, a hyphen or the long vowel mark; these read as their
// ASCII forms, and the full-width blank as a blank.

// The ASCII form of a full-width form of ASCII, the blank of the full-width blank; any other
// character as it is.
char16_t AsciiForm(char16_t c);
// The marks the minus key gives with an input method on: the minus sign, the hyphens, the long vowel
// mark of hiragana mode and its half-width form.
bool IsMinusMark(char16_t c);

// The typed text with those characters made ASCII, character for character.
QString TypedNumberChars(const QString& typed);

// The typed text in CP932 with those characters made ASCII.
std::string TypedNumberText(const QString& typed);

// A decimal number with an optional sign, blanks around it allowed; false for an empty text or any
// other (a word, a second sign, an expression), `value` then untouched.
bool ReadTypedNumber(const QString& typed, double& value);

// A whole number in the range of int, with an optional sign, decimal or hexadecimal ("0x" or "$"),
// blanks around it allowed; false for anything else, `value` then untouched.
bool ReadTypedInteger(const QString& typed, int& value);
