// ParseInteger agrees with an independent reading of its grammar: decimal
// within 32 bits, hexadecimal after $, x, X, 0x or 0X as a 32-bit pattern.
#include "Errors.h"
#include "FuzzSymbols.h"

#include <cctype>
#include <optional>

using namespace core;

namespace {

std::optional<std::int32_t> reference(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const std::string rest = text.substr(i);
    std::string digits;
    int base = 10;
    for (const char* prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.rfind(prefix, 0) == 0) {
            base = 16;
            digits = rest.substr(std::char_traits<char>::length(prefix));
            break;
        }
    }
    if (base == 10)
        digits = rest;
    if (digits.empty())
        return std::nullopt;
    for (char c : digits) {
        const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
        if (!ok)
            return std::nullopt;
    }
    const std::size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    if (significant.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    const unsigned long long magnitude = std::stoull(significant, nullptr, base);
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto pattern = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::optional<std::int32_t> parsed;
    try {
        parsed = ParseInteger(text);
    } catch (const EConvertError& e) {
        if (e.Message() != "'" + text + "' is not a valid integer value")
            FuzzFailure("message", text);
    }
    const std::optional<std::int32_t> expected = reference(text);
    if (parsed != expected)
        FuzzFailure("differs from the reference reading", text);
    return 0;
}
