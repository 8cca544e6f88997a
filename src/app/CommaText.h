#pragma once

#include <QString>
#include <QStringList>

// A list of strings as one line of comma-separated fields, the way the tool table stores its rows.
// A field is quoted ("...", inner quotes doubled) when it holds a blank or control character, a quote
// or a comma; a list of one empty string is written as "".
QString ToCommaText(const QStringList& fields);
// Reads such a line back. Unquoted fields also end at blanks, and blanks around fields are skipped.
QStringList FromCommaText(const QString& text);
