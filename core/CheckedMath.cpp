#include "CheckedMath.h"

#include "Errors.h"

#include <cmath>
#include <limits>

namespace {

Ext checked(long double result)
{
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result))
        throw EOverflow();
    return result;
}

}  // namespace

Ext operator+(Ext a, Ext b) { return checked(a.value_ + b.value_); }
Ext operator-(Ext a, Ext b) { return checked(a.value_ - b.value_); }
Ext operator*(Ext a, Ext b) { return checked(a.value_ * b.value_); }

Ext operator/(Ext a, Ext b)
{
    if (b.value_ == 0) {
        if (a.value_ == 0 || std::isnan(a.value_))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return checked(a.value_ / b.value_);
}

Ext Sqrt(Ext x)
{
    if (x.Value() < 0 || std::isnan(x.Value()))
        throw EInvalidOp();
    return std::sqrt(x.Value());
}

double Store(Ext x)
{
    if (std::isnan(x.Value()))
        throw EInvalidOp();
    const double stored = static_cast<double>(x.Value());
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

std::int32_t Trunc(Ext x)
{
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    const long double t = std::trunc(x.Value());
    if (std::isnan(t) || t >= kLimit || t < -kLimit)
        throw EInvalidOp();
    const auto wide = static_cast<std::int64_t>(t);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}
