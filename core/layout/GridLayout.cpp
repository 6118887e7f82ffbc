#include "GridLayout.h"

namespace core {

GridLayout RectangleLayout(const RectangleShape& s, const std::vector<LayoutPoint>& rods, double rodLength,
                           double rodDiameter)
{
    GridLayout layout;
    // The last conductor of a group stands exactly on the far side, not
    // where the sum of the spacings rounds to.
    const auto at = [](int i, int n, double side) { return i == n - 1 ? side : side * i / (n - 1); };
    if (s.nConductorAncho >= 2) {
        for (int i = 0; i < s.nConductorAncho; ++i) {
            const double x = at(i, s.nConductorAncho, s.ancho);
            layout.conductors.push_back({{x, 0}, {x, s.largo}, s.profundidad, s.conductorDiameter});
        }
    }
    if (s.nConductorLargo >= 2) {
        for (int j = 0; j < s.nConductorLargo; ++j) {
            const double y = at(j, s.nConductorLargo, s.largo);
            layout.conductors.push_back({{0, y}, {s.ancho, y}, s.profundidad, s.conductorDiameter});
        }
    }
    for (const LayoutPoint& rod : rods)
        layout.rods.push_back({rod, s.profundidad, rodLength, rodDiameter});
    return layout;
}

}  // namespace core
