#include "Errors.h"

namespace core {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // A last byte from 0x80 up belongs to a character beyond ASCII, whose
    // code is above the full stop's.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

}  // namespace core
