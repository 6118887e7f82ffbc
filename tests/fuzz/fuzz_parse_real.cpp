// ParseReal accepts exactly the texts of its grammar, and gives for each the
// correctly rounded long double of the same number (strtold, C locale).
#include "Errors.h"
#include "FuzzSymbols.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>

using namespace core;

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// An independent reading of the grammar: trim the spaces first, then match
// sign, mantissa and exponent; the exponent's digits are valid while the
// digits before the last one are worth less than 500.
std::optional<long double> reference(const std::string& text, const std::string& decimal)
{
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    const std::string body = text.substr(begin, end - begin);

    std::size_t i = 0;
    std::string plain;
    if (body[i] == '+' || body[i] == '-')
        plain += body[i++];
    std::string intPart, fracPart;
    while (i < body.size() && digit(body[i]))
        intPart += body[i++];
    bool point = false;
    if (body.compare(i, decimal.size(), decimal) == 0) {
        point = true;
        i += decimal.size();
        while (i < body.size() && digit(body[i]))
            fracPart += body[i++];
    }
    if (intPart.empty() && !point)
        return std::nullopt;
    std::string exponent = "0";
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        std::string sign;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
            sign = body[i++];
        std::string digits;
        while (i < body.size() && digit(body[i]))
            digits += body[i++];
        long long before = 0;
        for (std::size_t k = 0; k + 1 < digits.size(); ++k) {
            before = before * 10 + (digits[k] - '0');
            if (before >= 500)
                return std::nullopt;
        }
        exponent = sign + (digits.empty() ? "0" : digits);
    }
    if (i != body.size())
        return std::nullopt;
    plain += (intPart.empty() ? "0" : intPart) + "." + (fracPart.empty() ? "0" : fracPart) + "e" + exponent;
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const long double value = strtold_l(plain.c_str(), nullptr, c);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const core::NumberFormat& symbols = ChooseSymbols(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::optional<long double> parsed;
    try {
        parsed = ParseReal(text, symbols);
    } catch (const EConvertError& e) {
        if (e.Message() != "'" + text + "' is not a valid floating point value")
            FuzzFailure("message", text);
    }
    const std::optional<long double> expected = reference(text, symbols.decimal);
    if (parsed.has_value() != expected.has_value())
        FuzzFailure(parsed ? "accepted a text outside the grammar" : "refused a text of the grammar", text);
    if (parsed && std::memcmp(&*parsed, &*expected, 10) != 0)
        FuzzFailure("value differs from strtold", text);
    return 0;
}
