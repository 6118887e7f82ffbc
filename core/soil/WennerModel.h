#pragma once
// The apparent resistivity a Wenner array reads over horizontally layered
// soil (four probes in a line, a apart): the forward models the soil-model
// fit compares field readings with.

#include <vector>

namespace core {

// Resistivities of the layers from the top (Ω·m) and the thicknesses of all
// but the last (m).
struct LayeredSoil {
    std::vector<double> rho;
    std::vector<double> thickness;

    bool operator==(const LayeredSoil&) const = default;
};

// Two layers by the image series, for spacing `a` (m).
double WennerTwoLayerImages(double rho1, double rho2, double h, double a);

// Any number of layers by the Hankel transform of the soil's resistivity
// transform, evaluated with a digital filter (J0Filter.h).
double WennerLayered(const LayeredSoil& soil, double a);

// ρa from a reading: spacing a (m), the tester's resistance R (Ω) and the
// probes' depth b (m); 2πaR when the probes are shallow.
double WennerApparentResistivity(double a, double resistance, double probeDepth);

}  // namespace core
