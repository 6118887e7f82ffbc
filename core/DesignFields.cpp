/*
 * Filters what may stand in an input field while it is being typed, by kind of field. It looks at
 * characters only and not at the value, and an empty text passes for the kinds handled here.
 */
#include "DesignFields.h"

namespace core {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TypeableText(FieldKind kind, std::string_view text, const NumberFormat& format)
{
    switch (kind) {
        case FieldKind::LayerCount: return text.empty() || (text.size() == 1 && text[0] >= '2' && text[0] <= '4');
        case FieldKind::Whole:
        case FieldKind::DoseCode:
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
                    // The symbol can take several UTF-8 bytes, so the index skips its whole
                    // length; a single step would land inside the character.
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
