#include "DoseTable.h"

namespace core {

const Dose& DoseFor(std::int32_t kgPerMetre)
{
    for (const Dose& dose : kDoses) {
        if (dose.kgPerMetre == kgPerMetre)
            return dose;
    }
    return kOtherDose;
}

std::optional<Dose> DoseWithCode(std::string_view code)
{
    for (const Dose& dose : kDoses) {
        if (dose.code == code)
            return dose;
    }
    return std::nullopt;
}

}  // namespace core
