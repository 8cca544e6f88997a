#pragma once

namespace test_support {

// Whether the suite runs built with AddressSanitizer and UndefinedBehaviorSanitizer, CI's second run.
// That run looks for memory faults and undefined behaviour, not for wrong results, at several times
// the cost: the costliest machining checks draw a quarter of their random cases there, and the real
// parts are machined in the first run alone, which keeps CI within its time.
#ifdef LORVEX_SANITIZED
inline constexpr bool SanitizerRun = true;
#else
inline constexpr bool SanitizerRun = false;
#endif

// How many of n random cases this run draws.
constexpr unsigned CasesDrawn(unsigned n) {
    return SanitizerRun ? (n + 3) / 4 : n;
}

// The least count a check asks of n cases, for the cases this run draws.
constexpr int LeastOfDrawn(int least, unsigned n) {
    return int(least * CasesDrawn(n) / n);
}

} // namespace test_support
