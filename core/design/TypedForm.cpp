#include "TypedForm.h"

#include "Errors.h"

#include <cmath>
#include <cstddef>

namespace core {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a real number text that ParseReal read, with its decimal
// point moved by the exponent; nothing for a minus sign.
std::optional<std::string> writtenOut(std::string_view text, const NumberFormat& format)
{
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipSpaces();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            return std::nullopt;
        ++i;
    }
    std::string digits;
    std::size_t intCount = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++intCount)
        digits += text[i];
    if (!format.decimal.empty() && text.substr(i).starts_with(format.decimal)) {
        i += format.decimal.size();
        for (; i < text.size() && isDigit(text[i]); ++i)
            digits += text[i];
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > static_cast<long>(kFieldMaxLength))
                return std::nullopt;
        }
        if (negative)
            exponent = -exponent;
    }
    // Where the decimal point falls among the digits.
    const long point = static_cast<long>(intCount) + exponent;
    std::string out;
    if (point <= 0) {
        out = "0" + format.decimal + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(point)) + format.decimal +
              digits.substr(static_cast<std::size_t>(point));
    }
    // Leading zeros of the whole part say nothing; one stays before the point.
    std::size_t zeros = 0;
    while (zeros + 1 < out.size() && out[zeros] == '0' && isDigit(out[zeros + 1]))
        ++zeros;
    return out.substr(zeros);
}

bool fits(const std::string& text) { return CountCharacters(text) <= kFieldMaxLength; }

}  // namespace

std::optional<std::string> TypedForm(FieldKind kind, std::string_view text, const NumberFormat& format)
{
    if (TypeableText(kind, text, format) && CountCharacters(text) <= kFieldMaxLength)
        return std::string(text);
    try {
        if (kind == FieldKind::Real) {
            const long double value = ParseReal(text, format);
            const std::optional<std::string> form = writtenOut(text, format);
            if (!form || !fits(*form) || !TypeableText(kind, *form, format))
                return std::nullopt;
            // The same value, to the last bit and the sign of a zero.
            const long double again = ParseReal(*form, format);
            if (again != value || std::signbit(again) != std::signbit(value))
                return std::nullopt;
            return form;
        }
        if (kind == FieldKind::Whole) {
            const std::int32_t value = ParseInteger(text);
            if (value < 0)
                return std::nullopt;
            std::string form = FormatInteger(value);
            if (ParseInteger(form) != value)
                return std::nullopt;
            return form;
        }
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace core
