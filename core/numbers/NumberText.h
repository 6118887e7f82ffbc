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

// The symbols a text is read and written with. Each caller passes the one
// it works in (the window its regional one, a batch its options), so no
// conversion depends on a setting it was not given.
struct NumberFormat {
    std::string decimal = ".";
    std::string group = ",";  // empty when digits are not grouped

    bool operator==(const NumberFormat&) const = default;
};

// How the symbols follow from what the regional settings give; nullopt
// stands for a value that could not be read.
std::string ChooseDecimalSymbol(std::optional<std::string_view> regional);
std::string ChooseGroupSymbol(std::optional<std::string_view> regional);

// Number of Unicode characters in a UTF-8 text.
std::size_t CountCharacters(std::string_view utf8);

// Throw EConvertError naming the whole text when it is not a number.
long double ParseReal(std::string_view text, const NumberFormat& format);
std::int32_t ParseInteger(std::string_view text);  // no symbol takes part

std::string FormatReal(long double value, RealLayout layout, int precision, int digits, const NumberFormat& format);
std::string FormatInteger(std::int32_t value);

// A figure as the soil model, the plan and the report write it: grouped,
// `digits` decimals.
std::string DigitsText(long double value, int digits, const NumberFormat& format);

// A result as the result fields, the voltages and the report's figures show
// it: fixed, two decimals, no grouping.
std::string ResultText(long double value, const NumberFormat& format);

// Without grouping, with at least two decimals and at least `figures`
// significant figures: a resistance of 0,0478 Ω keeps its digits where two
// decimals would say 0,05.
std::string SignificantText(long double value, int figures, const NumberFormat& format);

}  // namespace core
