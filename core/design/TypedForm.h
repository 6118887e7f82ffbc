#pragma once
// A text that came from outside (a sheet's cell, a pasted value) in the
// form the window's field holds when it is typed, for the design file,
// which keeps only texts the field could hold.

#include "DesignFields.h"
#include "NumberText.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The text itself when keys could type it. Otherwise, for a number, the
// same value written the way keys type it: spaces and a plus sign dropped,
// an exponent written out in the field's own digits ("1,5e3" becomes
// "1500"), a whole number in decimal digits ("0x10" becomes "16"); the
// rewritten text reads back as exactly the value the original read as.
// Nothing when no typed text has that value: a minus sign, a text that is
// no number, or one too long for the field once written out.
std::optional<std::string> TypedForm(FieldKind kind, std::string_view text, const NumberFormat& format);

}  // namespace core
