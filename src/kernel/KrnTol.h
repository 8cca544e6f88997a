#pragma once

// The three tolerances every comparison of the kernel is made against. KrnZero stays KrnZeroFac times
// the resolution and KrnFine 0.01 times it.
inline double KrnRes = 1e-12;  // parameter and length comparisons, normalisation thresholds
inline double KrnZero = 1e-11; // coordinate equality, zero tests of determinants and cross products
inline double KrnFine = 1e-14; // the finest tolerance
inline double KrnZeroFac = 10.0;

// Sets the resolution and derives the other two from it. A resolution that is not a positive finite
// number is refused (false) and changes nothing.
bool SetTol(double resolution);
double GetTol();
void SetZeroFac(double factor);
double GetZeroFac();

bool IsZero(double x);
bool IsResZero(double x);
bool IntvOvl(double a0, double a1, double b0, double b1); // the intervals touch or overlap

// Restores the tolerances it found when it goes out of scope.
class TolGuard {
public:
    TolGuard() : res_(KrnRes), zero_(KrnZero), fine_(KrnFine), fac_(KrnZeroFac) {}
    ~TolGuard() {
        KrnRes = res_;
        KrnZero = zero_;
        KrnFine = fine_;
        KrnZeroFac = fac_;
    }
    TolGuard(const TolGuard&) = delete;
    TolGuard& operator=(const TolGuard&) = delete;

private:
    double res_, zero_, fine_, fac_;
};
