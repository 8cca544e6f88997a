/*
 * Converts between a string list and one comma-separated line. Writing quotes the fields that
 * would otherwise be split or misread; reading walks the line with a single index, which
 * ExtractQuoted advances past each quoted field, and stops at the first zero character.
 */
#include "app/CommaText.h"

namespace {

// Zero is left out because it ends the text instead of separating fields.
bool IsBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

bool NeedsQuotes(const QString& field) {
    for (QChar c : field)
        if (c.unicode() <= ' ' || c == u'"' || c == u',') return true;
    return false;
}

// The quoted field starting at text[at] (a quote); at moves past its closing quote.
QString ExtractQuoted(const QString& text, qsizetype& at, qsizetype end) {
    QString field;
    ++at;
    while (at < end) {
        qsizetype quote = text.indexOf(u'"', at);
        if (quote >= end) quote = -1;
        // Without a closing quote the field takes all the remaining text.
        if (quote < 0) {
            field += text.mid(at, end - at);
            at = end;
            return field;
        }
        field += text.mid(at, quote - at);
        // A doubled quote stands for one literal quote and the field goes on, so "a""b" reads as
        // a"b.
        if (quote + 1 < end && text[quote + 1] == u'"') {
            field += u'"';
            at = quote + 2;
        } else {
            at = quote + 1;
            return field;
        }
    }
    return field;
}

} // namespace

QString ToCommaText(const QStringList& fields) {
    // Joined plainly, this list would give an empty line, which reads back as no fields.
    if (fields.size() == 1 && fields.front().isEmpty()) return QStringLiteral("\"\"");
    QStringList parts;
    for (const QString& field : fields) {
        if (!NeedsQuotes(field)) {
            parts << field;
            continue;
        }
        QString quoted = field;
        quoted.replace(u'"', QStringLiteral("\"\""));
        parts << u'"' + quoted + u'"';
    }
    return parts.join(u',');
}

QStringList FromCommaText(const QString& text) {
    QStringList fields;
    qsizetype at = 0;
    // A zero character ends the text.
    const qsizetype zero = text.indexOf(QChar(0));
    const qsizetype end = zero < 0 ? text.size() : zero;
    while (at < end && IsBlank(text[at])) ++at;
    while (at < end) {
        if (text[at] == u'"') {
            fields << ExtractQuoted(text, at, end);
        } else {
            const qsizetype start = at;
            while (at < end && text[at].unicode() > ' ' && text[at] != u',') ++at;
            fields << text.mid(start, at - start);
        }
        while (at < end && IsBlank(text[at])) ++at;
        if (at < end && text[at] == u',') {
            // A comma at the very end stands for one more, empty field: "a," gives "a" and "".
            if (at + 1 == end) fields << QString();
            do ++at;
            while (at < end && IsBlank(text[at]));
        }
    }
    return fields;
}
