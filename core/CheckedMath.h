#pragma once
// Extended-precision arithmetic whose faults surface as errors, the way a
// floating-point unit with invalid operation, division by zero and overflow
// unmasked would report them. Checked in code rather than by hardware traps
// so the result is the same at every optimisation level and under sanitizers.
// Underflow and inexact results are not faults.

#include <cstdint>

class Ext {
public:
    constexpr Ext(long double value) : value_(value) {}  // NOLINT: implicit by design
    constexpr Ext(double value) : value_(value) {}  // NOLINT
    constexpr Ext(std::int32_t value) : value_(value) {}  // NOLINT
    constexpr long double Value() const { return value_; }

    friend Ext operator+(Ext a, Ext b);
    friend Ext operator-(Ext a, Ext b);
    friend Ext operator*(Ext a, Ext b);
    friend Ext operator/(Ext a, Ext b);

private:
    long double value_;
};

Ext Sqrt(Ext x);

// Rounds to double as a store does; beyond the double range is an overflow.
double Store(Ext x);

// Truncation toward zero to 64 bits, of which the low 32 bits are kept.
// Outside the 64-bit range, or not a number: invalid operation.
std::int32_t Trunc(Ext x);
