#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core {

namespace {

constexpr int kSignificantDigits = 18;

// The magnitude as 0.d1d2..dn x 10^exponent, at most 18 digits.
struct DecimalDigits {
    char digits[kSignificantDigits + 1] = {};
    int count = 0;
    int exponent = 0;
};

DecimalDigits decimalDigitsOf(long double magnitude)
{
    char buffer[64];
    // Values the program stores are doubles; the library's double conversion
    // gives the same correctly rounded digits several times faster.
    const auto asDouble = static_cast<double>(magnitude);
    const auto result = static_cast<long double>(asDouble) == magnitude
                            ? std::to_chars(buffer, buffer + sizeof buffer, asDouble, std::chars_format::scientific,
                                            kSignificantDigits - 1)
                            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                            kSignificantDigits - 1);
    // "d.ddddddddddddddddde+XX"
    DecimalDigits out;
    out.digits[out.count++] = buffer[0];
    const char* p = buffer + 2;
    while (*p != 'e')
        out.digits[out.count++] = *p++;
    ++p;
    if (*p == '+')
        ++p;
    int power = 0;
    std::from_chars(p, result.ptr, power);
    out.exponent = power + 1;
    return out;
}

// Keeps `keep` digits, rounding half away from zero on the first dropped one.
void roundTo(DecimalDigits& d, int keep)
{
    if (keep < 0) {
        d.count = 0;
        return;
    }
    if (keep < d.count) {
        const bool roundUp = d.digits[keep] >= '5';
        d.count = keep;
        if (roundUp) {
            int i = d.count;
            while (i > 0 && d.digits[i - 1] == '9')
                --i;
            if (i == 0) {
                d.digits[0] = '1';
                d.count = 1;
                d.exponent += 1;
            } else {
                d.digits[i - 1] += 1;
                d.count = i;  // the nines that carried are now trailing zeros
            }
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

void appendScientific(std::string& out, const DecimalDigits& d, int digits, const std::string& decimal)
{
    out += d.digits[0];
    if (d.count > 1) {
        out += decimal;
        out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    out += 'E';
    const int power = d.exponent - 1;
    if (power < 0)
        out += '-';
    char powerDigits[16];
    const auto end = std::to_chars(powerDigits, powerDigits + sizeof powerDigits, power < 0 ? -power : power).ptr;
    const int length = static_cast<int>(end - powerDigits);
    if (digits <= 4 && length < digits)
        out.append(static_cast<std::size_t>(digits - length), '0');
    out.append(powerDigits, end);
}

void appendInteger(std::string& out, const DecimalDigits& d, RealLayout layout, const std::string& group)
{
    if (d.exponent <= 0) {
        out += '0';
        return;
    }
    const bool grouped = layout == RealLayout::Number && !group.empty();
    for (int i = 0; i < d.exponent; ++i) {
        if (grouped && i > 0 && (d.exponent - i) % 3 == 0)
            out += group;
        out += i < d.count ? d.digits[i] : '0';
    }
}

void appendDecimals(std::string& out, const DecimalDigits& d, int digits, const std::string& decimal)
{
    out += decimal;
    int written = 0;
    if (d.exponent < 0) {
        written = std::min(-d.exponent, digits);
        out.append(static_cast<std::size_t>(written), '0');
    }
    for (int i = std::max(d.exponent, 0); i < d.count && written < digits; ++i, ++written)
        out += d.digits[i];
    out.append(static_cast<std::size_t>(digits - written), '0');
}

}  // namespace

std::string FormatReal(long double value, RealLayout layout, int precision, int digits, const NumberFormat& format)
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
        roundTo(d, std::min(precision, d.exponent + digits));
    }
    if (d.count == 0)
        d.exponent = 0;  // shown as zero, without sign

    std::string out;
    out.reserve(32);
    if (value < 0 && d.count > 0)
        out += '-';
    if (d.exponent > precision) {
        appendScientific(out, d, digits, format.decimal);
        return out;
    }
    appendInteger(out, d, layout, format.group);
    if (digits > 0)
        appendDecimals(out, d, digits, format.decimal);
    return out;
}

std::string FormatInteger(std::int32_t value) { return std::to_string(value); }

std::string DigitsText(long double value, int digits, const NumberFormat& format)
{
    return FormatReal(value, RealLayout::Number, 15, digits, format);
}

std::string ResultText(long double value, const NumberFormat& format)
{
    return FormatReal(value, RealLayout::Fixed, 8, 2, format);
}

std::string SignificantText(long double value, int figures, const NumberFormat& format)
{
    int decimals = 2;
    if (std::isfinite(value) && value != 0)
        decimals = std::clamp(figures - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))), 2, 15);
    return FormatReal(value, RealLayout::Fixed, 18, decimals, format);
}

}  // namespace core
