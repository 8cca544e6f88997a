/*
 * Keeps the derived tolerances in step when the resolution or the zero factor changes, and offers
 * the comparisons based on them.
 */
#include "kernel/KrnTol.h"

#include <cmath>

bool SetTol(double resolution) {
    // The negated comparison also refuses a value that is not a number.
    if (!(resolution > 0.0) || !std::isfinite(resolution)) return false;
    KrnRes = resolution;
    KrnZero = KrnZeroFac * resolution;
    KrnFine = 0.01 * resolution;
    return true;
}

double GetTol() {
    return KrnRes;
}

void SetZeroFac(double factor) {
    KrnZeroFac = factor;
    KrnZero = factor * KrnRes;
}

double GetZeroFac() {
    return KrnZeroFac;
}

bool IsZero(double x) {
    return std::fabs(x) <= KrnZero;
}
bool IsResZero(double x) {
    return std::fabs(x) <= KrnRes;
}

bool IntvOvl(double a0, double a1, double b0, double b1) {
    // Expects a0 <= a1 and b0 <= b1; gaps up to KrnZero count as touching.
    return !(b0 - KrnZero > a1 || a0 - KrnZero > b1);
}
