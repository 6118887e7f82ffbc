#pragma once
// Conversions between field texts and numbers. They are the only ones the
// program uses, so every field accepts and shows numbers the same way.
// Texts are UTF-8; the two symbols are single Unicode characters, kept as
// their UTF-8 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class RealLayout { Fixed, Number };

// Process-wide symbols, read from the regional settings by the windows.
const std::string& DecimalSymbol();
const std::string& GroupSymbol();  // empty when digits are not grouped
void SetDecimalSymbol(std::string symbol);
void SetGroupSymbol(std::string symbol);

// How the symbols follow from what the regional settings give; nullopt
// stands for a value that could not be read.
std::string ChooseDecimalSymbol(std::optional<std::string_view> regional);
std::string ChooseGroupSymbol(std::optional<std::string_view> regional);

// Number of Unicode characters in a UTF-8 text.
std::size_t CountCharacters(std::string_view utf8);

// Throw EConvertError naming the whole text when it is not a number.
long double ParseReal(std::string_view text);
std::int32_t ParseInteger(std::string_view text);

std::string FormatReal(long double value, RealLayout layout, int precision, int digits);
std::string FormatInteger(std::int32_t value);

}  // namespace core
