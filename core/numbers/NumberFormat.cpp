#include "NumberText.h"

namespace core {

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
    if (regional && CountCharacters(*regional) == 1)
        return std::string(*regional);
    return ".";
}

std::string ChooseGroupSymbol(std::optional<std::string_view> regional)
{
    if (!regional)
        return ",";
    if (regional->empty())
        return "";
    if (CountCharacters(*regional) == 1)
        return std::string(*regional);
    return ",";
}

}  // namespace core
