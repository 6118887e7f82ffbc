/*
 * Turns a floating-point value into text by working on decimal digits rather than on the binary
 * value. FormatReal gets 18 digits from decimalDigitsOf, cuts them once with roundTo, and then
 * lays them out either as plain decimals or through scientific. Rounding comes before the choice
 * of layout because a carry can raise the exponent. An empty digit string stands for zero
 * throughout.
 */
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 18;

// The magnitude as 0.d1d2..d18 x 10^exponent, rounded to 18 digits.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

DecimalDigits decimalDigitsOf(long double magnitude)
{
    char buffer[64];
    // The precision counts the digits after the point, hence one less than the 18 wanted.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // "d.ddddddddddddddddde+XX"
    DecimalDigits out;
    out.digits.reserve(kSignificantDigits);
    out.digits += text[0];
    const std::size_t e = text.find('e');
    out.digits.append(text.substr(2, e - 2));
    int power = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), power);
    // The point moves from after the first digit to before it: 1.5e+02 becomes 0.15 x 10^3.
    out.exponent = power + 1;
    return out;
}

// Keeps `keep` digits, rounding half away from zero on the first dropped one.
void roundTo(DecimalDigits& d, int keep)
{
    // The first dropped place lies above the leading digit, so the value is under half a unit of
    // the last place shown and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const auto kept = static_cast<std::size_t>(keep);
    const bool roundUp = kept < d.digits.size() && d.digits[kept] >= '5';
    if (kept < d.digits.size())
        d.digits.resize(kept);
    if (roundUp) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        // All kept digits were nines, or none were kept. Keeping 2 digits of 9.99 turns "999" with
        // exponent 1 into "1" with exponent 2, which is 10.
        if (i == 0) {
            d.digits = "1";
            d.exponent += 1;
        } else {
            d.digits[i - 1] += 1;
        }
    }
    // Trailing zeros go, so a value rounded to nothing ends up empty; the layouts pad them back
    // where needed.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

std::string groupedInteger(const std::string& integerDigits, const std::string& group)
{
    if (group.empty())
        return integerDigits;
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A group starts where the digits left are a multiple of three: "1234567" breaks before
        // the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += integerDigits[i];
    }
    return out;
}

std::string scientific(const DecimalDigits& d, bool negative, int digits)
{
    std::string out = negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += DecimalSymbol();
        out.append(d.digits, 1);
    }
    out += 'E';
    const int power = d.exponent - 1;
    std::string powerDigits = std::to_string(power < 0 ? -power : power);
    // The power is padded with zeros to `digits` places, but only when `digits` is at most 4.
    if (digits <= 4 && static_cast<int>(powerDigits.size()) < digits)
        powerDigits.insert(0, static_cast<std::size_t>(digits) - powerDigits.size(), '0');
    if (power < 0)
        out += '-';
    out += powerDigits;
    return out;
}

}  // namespace

std::string FormatReal(long double value, RealLayout layout, int precision, int digits)
{
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (std::isnan(value))
        return "NAN";
    precision = std::clamp(precision, 2, kSignificantDigits);
    digits = std::clamp(digits, 0, kSignificantDigits);

    DecimalDigits d;
    if (value != 0) {
        d = decimalDigitsOf(std::fabs(value));
        // The tighter of two limits wins: 123.456 with precision 4 and 2 decimals keeps min(4, 3 +
        // 2) = 4 digits, and prints as 123.50.
        roundTo(d, std::min(precision, d.exponent + digits));
    }
    if (d.digits.empty())
        d.exponent = 0;
    // A negative value that rounds to zero loses its sign, so -0.001 with 2 decimals gives 0.00.
    const bool negative = value < 0 && !d.digits.empty();

    // More integer places than digits of precision: 12345 with precision 4 and 2 decimals becomes
    // 1.235E04.
    if (d.exponent > precision)
        return scientific(d, negative, digits);

    std::string out = negative ? "-" : "";
    if (d.exponent <= 0) {
        out += '0';
    } else {
        std::string integerDigits = d.digits.substr(0, static_cast<std::size_t>(d.exponent));
        integerDigits.resize(static_cast<std::size_t>(d.exponent), '0');
        out += layout == RealLayout::Number ? groupedInteger(integerDigits, GroupSymbol())
                                            : integerDigits;
    }
    if (digits > 0) {
        out += DecimalSymbol();
        std::string decimals;
        // Zeros between the decimal symbol and the first digit: 0.0123 has exponent -1 and needs
        // one.
        if (d.exponent < 0)
            decimals.assign(static_cast<std::size_t>(std::min(-d.exponent, digits)), '0');
        const auto fractionStart = static_cast<std::size_t>(std::max(d.exponent, 0));
        if (fractionStart < d.digits.size())
            decimals.append(d.digits, fractionStart);
        decimals.resize(static_cast<std::size_t>(digits), '0');
        out += decimals;
    }
    return out;
}

std::string FormatInteger(std::int32_t value)
{
    return std::to_string(value);
}
