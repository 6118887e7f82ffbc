#include "DesignFields.h"

#include <algorithm>

namespace core {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TypeableText(FieldKind kind, std::string_view text, const NumberFormat& format)
{
    switch (kind) {
        case FieldKind::LayerCount:
            // Each key but 2, 3 and 4 is refused; a key typed with the text
            // unselected adds its digit.
            return std::all_of(text.begin(), text.end(), [](char c) { return c >= '2' && c <= '4'; });
        case FieldKind::FreeText:
            // Keys type no control characters.
            return std::none_of(text.begin(), text.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
        case FieldKind::Whole:
            for (char c : text) {
                if (!isDigit(c))
                    return false;
            }
            return true;
        case FieldKind::Real:
            for (std::size_t i = 0; i < text.size();) {
                if (isDigit(text[i])) {
                    ++i;
                } else if (!format.decimal.empty() && text.substr(i).starts_with(format.decimal)) {
                    i += format.decimal.size();
                } else {
                    return false;
                }
            }
            return true;
    }
    return false;
}

}  // namespace core
