/*
 * Holds the decimal and group symbols shared by parsing and formatting, and picks them from
 * regional settings. The getters return references to the stored strings, so a later Set call
 * changes what a held reference reads.
 */
#include "NumberText.h"

namespace core {

namespace {
std::string& decimalSymbol()
{
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static std::string symbol = ".";
    return symbol;
}

std::string& groupSymbol()
{
    static std::string symbol = ",";
    return symbol;
}
}  // namespace

const std::string& DecimalSymbol() { return decimalSymbol(); }
const std::string& GroupSymbol() { return groupSymbol(); }
void SetDecimalSymbol(std::string symbol) { decimalSymbol() = std::move(symbol); }
void SetGroupSymbol(std::string symbol) { groupSymbol() = std::move(symbol); }

std::size_t CountCharacters(std::string_view utf8)
{
    std::size_t count = 0;
    for (unsigned char byte : utf8) {
        if ((byte & 0xC0) != 0x80)  // continuation bytes belong to the character before
            ++count;
    }
    return count;
}

std::string ChooseDecimalSymbol(std::optional<std::string_view> regional)
{
    // Anything but exactly one character, including an empty text, falls back to the point.
    if (regional && CountCharacters(*regional) == 1)
        return std::string(*regional);
    return ".";
}

std::string ChooseGroupSymbol(std::optional<std::string_view> regional)
{
    if (!regional)
        return ",";
    // Empty is a valid answer here and turns grouping off, whereas an unreadable value gives the
    // comma.
    if (regional->empty())
        return "";
    if (CountCharacters(*regional) == 1)
        return std::string(*regional);
    return ",";
}

}  // namespace core
