#pragma once
// Extended-precision arithmetic whose faults surface as errors, the way a
// floating-point unit with invalid operation, division by zero and overflow
// unmasked would report them. Checked in code rather than by hardware traps
// so the result is the same at every optimisation level and under sanitizers.
// Underflow and inexact results are not faults.

#include <cmath>
#include <cstdint>
#include <numbers>

namespace core {

// π in the extended type, for every formula of the core.
inline constexpr long double kPi = std::numbers::pi_v<long double>;

class Ext {
public:
    constexpr Ext(long double value) : value_(value) {}   // NOLINT: implicit by design
    constexpr Ext(double value) : value_(value) {}        // NOLINT
    constexpr Ext(std::int32_t value) : value_(value) {}  // NOLINT
    constexpr long double Value() const { return value_; }

private:
    long double value_;
};

namespace checked_math_detail {
// Raise the error for a result that is not finite, or for a division by zero.
[[noreturn]] void FailNotFinite(long double result);
[[noreturn]] void FailDivisionByZero(long double dividend);
[[noreturn]] void FailNegativeRoot();
[[noreturn]] void FailStore(double stored);

inline Ext Finite(long double result)
{
    if (!std::isfinite(result)) [[unlikely]]
        FailNotFinite(result);
    return result;
}
}  // namespace checked_math_detail

inline Ext operator+(Ext a, Ext b) { return checked_math_detail::Finite(a.Value() + b.Value()); }
inline Ext operator-(Ext a, Ext b) { return checked_math_detail::Finite(a.Value() - b.Value()); }
inline Ext operator*(Ext a, Ext b) { return checked_math_detail::Finite(a.Value() * b.Value()); }

inline Ext operator/(Ext a, Ext b)
{
    if (b.Value() == 0) [[unlikely]]
        checked_math_detail::FailDivisionByZero(a.Value());
    return checked_math_detail::Finite(a.Value() / b.Value());
}

inline Ext Sqrt(Ext x)
{
    if (!(x.Value() >= 0)) [[unlikely]]  // negative or not a number
        checked_math_detail::FailNegativeRoot();
    return std::sqrt(x.Value());
}

// Rounds to double as a store does; beyond the double range is an overflow.
inline double Store(Ext x)
{
    const double stored = static_cast<double>(x.Value());
    if (!std::isfinite(stored)) [[unlikely]]
        checked_math_detail::FailStore(stored);
    return stored;
}

// Truncation toward zero to 64 bits, of which the low 32 bits are kept.
// Outside the 64-bit range, or not a number: invalid operation.
std::int32_t Trunc(Ext x);

}  // namespace core
