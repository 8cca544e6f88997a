#pragma once

#include <cstdio>

struct Pnt;

// Debug output of the kernel's records. A null stream means standard output. Numbers are written the
// same way whatever the locale: a blank first when the value is not negative, then the value with
// twelve decimals and a decimal point.
void PrnDbl(std::FILE* stream, double x);
void PrnInt(std::FILE* stream, int n);
void PrnBool(std::FILE* stream, bool flag);
void PrnStr(std::FILE* stream, const char* text);
void PrnTab(std::FILE* stream);
void PrnTabs(std::FILE* stream, int n);
void PrnNl(std::FILE* stream);
void PrnPnt(std::FILE* stream, const Pnt& p);
