#include "Errors.h"
#include "NumberText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <locale.h>
#include <optional>

namespace core {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtold follows LC_NUMERIC, which the toolkit sets from the user's
// settings; the rewritten text always uses the C locale's point.
locale_t cLocale()
{
    static const locale_t locale = [] {
        const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (made == locale_t(0))
            throw std::system_error(errno, std::generic_category(), "the C locale is not available");
        return made;
    }();
    return locale;
}

[[noreturn]] void invalidReal(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void invalidInteger(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::size_t skipSpaces(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

// Steps over one optional sign; true when it is a minus.
bool skipSign(std::string_view text, std::size_t& i)
{
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}

std::size_t skipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Clinger's fast path: a mantissa of at most 19 digits and a power of ten up
// to 10^27 are both exact in the 64-bit significand, so one multiplication or
// division rounds exactly once and gives the correctly rounded value.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the exact parsing path needs the 80-bit extended type's 64-bit significand");
std::optional<long double> exactlyRounded(bool negative, std::string_view intDigits, std::string_view fracDigits,
                                          int exponent)
{
    static constexpr long double kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                              1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                              1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    constexpr int kMaxPower = 27;
    constexpr std::size_t kMaxDigits = 19;

    std::uint64_t mantissa = 0;
    std::size_t significant = 0;
    for (std::string_view run : {intDigits, fracDigits}) {
        for (char c : run) {
            if (mantissa == 0 && c == '0')
                continue;
            if (++significant > kMaxDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        }
    }
    const int power = exponent - static_cast<int>(fracDigits.size());
    if (power < -kMaxPower || power > kMaxPower)
        return std::nullopt;
    long double value = static_cast<long double>(mantissa);
    value = power < 0 ? value / kPowers[-power] : value * kPowers[power];
    return negative ? -value : value;
}

}  // namespace

long double ParseReal(std::string_view text, const NumberFormat& format)
{
    const std::string& decimal = format.decimal;
    const std::size_t n = text.size();

    std::size_t i = skipSpaces(text, 0);
    const bool negative = skipSign(text, i);

    const std::size_t intStart = i;
    i = skipDigits(text, i);
    const std::string_view intDigits = text.substr(intStart, i - intStart);

    bool hasDecimal = false;
    std::string_view fracDigits;
    if (!decimal.empty() && text.substr(i).starts_with(decimal)) {
        hasDecimal = true;
        i += decimal.size();
        const std::size_t fracStart = i;
        i = skipDigits(text, i);
        fracDigits = text.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && !hasDecimal)
        invalidReal(text);

    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        const bool exponentNegative = skipSign(text, i);
        // Digits are taken only while the exponent is below 500; a further
        // digit then counts as an unexpected character below.
        while (i < n && isDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    i = skipSpaces(text, i);
    if (i != n)
        invalidReal(text);

    if (const auto quick = exactlyRounded(negative, intDigits, fracDigits, exponent))
        return *quick;

    // Rewrite for the C library, whose conversion is correctly rounded.
    std::string plain;
    plain.reserve(intDigits.size() + fracDigits.size() + 16);
    if (negative)
        plain += '-';
    if (intDigits.empty())
        plain += '0';
    else
        plain += intDigits;
    if (!fracDigits.empty()) {
        plain += '.';
        plain += fracDigits;
    }
    plain += 'e';
    plain += std::to_string(exponent);

    const long double value = strtold_l(plain.c_str(), nullptr, cLocale());
    if (std::isinf(value))
        invalidReal(text);
    return value;
}

std::int32_t ParseInteger(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t i = skipSpaces(text, 0);
    const bool negative = skipSign(text, i);

    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        invalidInteger(text);

    std::uint64_t value = 0;
    if (hex) {
        for (; i < n; ++i) {
            const int digit = hexValue(text[i]);
            if (digit < 0)
                invalidInteger(text);
            value = value * 16 + static_cast<unsigned>(digit);
            if (value > 0xFFFFFFFFu)
                invalidInteger(text);
        }
        // A 32-bit pattern; the sign negates it in two's complement.
        std::uint32_t pattern = static_cast<std::uint32_t>(value);
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            invalidInteger(text);
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > 2147483648u)
            invalidInteger(text);
    }
    if (negative)
        return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
    if (value > 2147483647u)
        invalidInteger(text);
    return static_cast<std::int32_t>(value);
}

}  // namespace core
