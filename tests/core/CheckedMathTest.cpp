#include "CheckedMath.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

using namespace core;

namespace {

TEST(CheckedMath, Faults)
{
    EXPECT_THROW(Ext(1) / Ext(0), EZeroDivide);
    EXPECT_THROW(Ext(-1) / Ext(0.0), EZeroDivide);
    EXPECT_THROW(Ext(0) / Ext(0), EInvalidOp);
    EXPECT_THROW(Sqrt(Ext(-1e-300)), EInvalidOp);
    EXPECT_THROW(Store(Ext(DBL_MAX) * 2), EOverflow);
    EXPECT_THROW(Ext(LDBL_MAX) * 2, EOverflow);
    EXPECT_THROW(Ext(LDBL_MAX) + Ext(LDBL_MAX), EOverflow);
}

TEST(CheckedMath, UnderflowAndInexactAreNotFaults)
{
    EXPECT_EQ(Store(Ext(DBL_MIN) / Ext(1e10)), DBL_MIN / 1e10);  // subnormal
    EXPECT_EQ(Store(Ext(1e-300) * Ext(1e-300)), 0.0);
    EXPECT_EQ(Store(Ext(1) / Ext(3)), 1.0 / 3.0);
    EXPECT_EQ(Sqrt(Ext(-0.0)).Value(), 0);
}

TEST(CheckedMath, TruncKeepsLow32BitsOfA64BitTruncation)
{
    EXPECT_EQ(Trunc(Ext(392.75L)), 392);
    EXPECT_EQ(Trunc(Ext(-2.9L)), -2);
    EXPECT_EQ(Trunc(Ext(4294967296.0L + 5)), 5);
    EXPECT_EQ(Trunc(Ext(2147483648.0L)), INT_MIN);
    EXPECT_EQ(Trunc(Ext(-9223372036854775808.0L)), 0);
    EXPECT_THROW(Trunc(Ext(9223372036854775808.0L)), EInvalidOp);
    EXPECT_THROW(Trunc(Ext(1e30L)), EInvalidOp);
}

}  // namespace
