/*
 * Writes values as text to a stream, with the other printers ending in PrnStr. Numbers are
 * formatted by std::to_chars into a local buffer, which keeps them free of the locale.
 */
#include "kernel/KrnPrn.h"

#include "kernel/Pnt.h"

#include <charconv>

static std::FILE* Out(std::FILE* stream) {
    return stream ? stream : stdout;
}

void PrnStr(std::FILE* stream, const char* text) {
    std::fputs(text, Out(stream));
}

void PrnDbl(std::FILE* stream, double x) {
    // The largest double has 309 digits before the point, so with sign, point and decimals it
    // fits.
    char buf[400];
    char* p = buf;
    if (x >= 0.0) *p++ = ' ';
    p = std::to_chars(p, buf + sizeof buf - 1, x, std::chars_format::fixed, 12).ptr;
    *p = '\0';
    PrnStr(stream, buf);
}

void PrnInt(std::FILE* stream, int n) {
    char buf[16];
    char* p = buf;
    if (n >= 0) *p++ = ' ';
    p = std::to_chars(p, buf + sizeof buf - 1, n).ptr;
    *p = '\0';
    PrnStr(stream, buf);
}

void PrnBool(std::FILE* stream, bool flag) {
    // The blank pads both words to five characters.
    PrnStr(stream, flag ? " TRUE" : "FALSE");
}
void PrnTab(std::FILE* stream) {
    PrnStr(stream, "\t");
}
void PrnTabs(std::FILE* stream, int n) {
    for (int i = 0; i < n; ++i) PrnTab(stream);
}
void PrnNl(std::FILE* stream) {
    PrnStr(stream, "\n");
}

void PrnPnt(std::FILE* stream, const Pnt& p) {
    PrnDbl(stream, p.x);
    PrnTab(stream);
    PrnDbl(stream, p.y);
}
