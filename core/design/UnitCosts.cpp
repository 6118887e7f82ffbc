#include "UnitCosts.h"

#include <cmath>

namespace core {

std::optional<double> ConductorPrice(const UnitCosts& costs, double diameter)
{
    for (std::size_t k = 0; k < kConductorSizes.size(); ++k) {
        // Diameters are kept in metres from the list's millimetres.
        if (std::abs(kConductorSizes[k].diameterMm / 1000 - diameter) < 1e-9 && costs.conductorBySize[k])
            return costs.conductorBySize[k];
    }
    return costs.conductorPerMetre;
}

}  // namespace core
