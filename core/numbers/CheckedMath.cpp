#include "CheckedMath.h"

#include "Errors.h"

#include <cmath>

namespace core {

namespace checked_math_detail {

void FailNotFinite(long double result)
{
    if (std::isnan(result))
        throw EInvalidOp();
    throw EOverflow();
}

void FailDivisionByZero(long double dividend)
{
    if (dividend == 0 || std::isnan(dividend))
        throw EInvalidOp();
    throw EZeroDivide();
}

void FailNegativeRoot() { throw EInvalidOp(); }

void FailStore(double stored)
{
    if (std::isnan(stored))
        throw EInvalidOp();
    throw EOverflow();
}

}  // namespace checked_math_detail

std::int32_t Trunc(Ext x)
{
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    const long double t = std::trunc(x.Value());
    if (std::isnan(t) || t >= kLimit || t < -kLimit)
        throw EInvalidOp();
    const auto wide = static_cast<std::int64_t>(t);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace core
