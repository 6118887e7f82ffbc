/*
 * Reads numbers from field texts by hand, so that the accepted forms do not depend on the C
 * library. ParseReal scans the sign, digits, decimal symbol and exponent, then rebuilds the number
 * in C notation for strtold_l to convert. ParseInteger accumulates decimal or hexadecimal digits
 * itself and checks the range as it goes. Both either consume the whole text or throw
 * EConvertError quoting it.
 */
#include "Errors.h"
#include "NumberText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtold follows LC_NUMERIC, which the toolkit sets from the user's
// settings; the rewritten text always uses the C locale's point.
locale_t cLocale()
{
    // Created once and kept for the life of the process, since each conversion needs it.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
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

}  // namespace

long double ParseReal(std::string_view text)
{
    const std::string& decimal = DecimalSymbol();
    const std::size_t n = text.size();

    std::size_t i = skipSpaces(text, 0);
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t intStart = i;
    i = skipDigits(text, i);
    const std::string_view intDigits = text.substr(intStart, i - intStart);

    bool hasDecimal = false;
    std::string_view fracDigits;
    // An empty symbol would match at every position, so it is ruled out first.
    if (!decimal.empty() && text.substr(i).starts_with(decimal)) {
        hasDecimal = true;
        i += decimal.size();
        const std::size_t fracStart = i;
        i = skipDigits(text, i);
        fracDigits = text.substr(fracStart, i - fracStart);
    }
    // Digits may be missing on one side of the symbol: with a point, ".5" and "5." both pass, and
    // a lone "." reads as zero. An empty text or a bare sign is refused.
    if (intDigits.empty() && !hasDecimal)
        invalidReal(text);

    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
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
    // Whatever the scan did not take makes the text invalid, group symbols included.
    if (i != n)
        invalidReal(text);

    // Rewrite for the C library, whose conversion is correctly rounded.
    std::string plain;
    plain.reserve(intDigits.size() + fracDigits.size() + 16);
    if (negative)
        plain += '-';
    if (intDigits.empty())
        plain += '0';
    else
        plain += intDigits;
    // The fraction is copied without the regional symbol; the C locale expects a point.
    if (!fracDigits.empty()) {
        plain += '.';
        plain += fracDigits;
    }
    plain += 'e';
    plain += std::to_string(exponent);

    const long double value = strtold_l(plain.c_str(), nullptr, cLocale());
    // A magnitude too large for long double comes back as infinity and is refused. One too small
    // is returned as the library rounds it.
    if (std::isinf(value))
        invalidReal(text);
    return value;
}

std::int32_t ParseInteger(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t i = skipSpaces(text, 0);
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    // Three prefixes mean hexadecimal: "$A", "xA" and "0xA" all give 10.
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Nothing follows the sign or the prefix, as in "-" or "$", or the text is blank.
    if (i >= n)
        invalidInteger(text);

    std::uint64_t value = 0;
    if (hex) {
        for (; i < n; ++i) {
            const int digit = hexValue(text[i]);
            if (digit < 0)
                invalidInteger(text);
            value = value * 16 + static_cast<unsigned>(digit);
            // Tested after every digit, so the 64-bit accumulator stays far from overflowing
            // however long the text is.
            if (value > 0xFFFFFFFFu)
                invalidInteger(text);
        }
        // A 32-bit pattern; the sign negates it in two's complement.
        std::uint32_t pattern = static_cast<std::uint32_t>(value);
        // "$FFFFFFFF" is the pattern of -1, and "-$1" negates to that same pattern.
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    for (; i < n; ++i) {
        // Trailing spaces are refused here, unlike in ParseReal.
        if (!isDigit(text[i]))
            invalidInteger(text);
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // One more than the largest positive value is let through for now, because -2147483648
        // needs that magnitude; without a minus it is refused after the loop.
        if (value > 2147483648u)
            invalidInteger(text);
    }
    if (negative)
        return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
    if (value > 2147483647u)
        invalidInteger(text);
    return static_cast<std::int32_t>(value);
}
