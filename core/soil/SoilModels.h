#pragma once
// Both fits of one set of Wenner readings, two and three layers, in one
// shape the dialog, the design and the report share, with the rule that
// recommends one of them.

#include "SoilFit.h"
#include "WennerModel.h"

#include <optional>
#include <span>
#include <vector>

namespace core {

// A fitted soil of two or three layers and its quality.
struct SoilModelFit {
    LayeredSoil soil;                          // ρ from the top; thicknesses of the upper layers
    std::vector<double> rhoUncertainty;        // relative, one per layer
    std::vector<double> thicknessUncertainty;  // relative, one per upper layer
    double rmsPercent = 0;
    std::vector<double> residualsPercent;  // per reading, in %
    std::vector<bool> flagged;             // per reading, far off the curve

    std::size_t Layers() const { return soil.rho.size(); }
    // An RMS error above 10 % says the readings do not follow the model.
    bool Poor() const { return rmsPercent > 10; }
};

SoilModelFit ModelOf(const TwoLayerFit& fit);
SoilModelFit ModelOf(const ThreeLayerFit& fit);

struct SoilFits {
    std::optional<SoilModelFit> two;
    std::optional<SoilModelFit> three;  // whenever one was found inside the bounds
    bool threeOffered = false;          // OfferThreeLayers said yes

    // The three-layer model when offered, else the two-layer one; nothing
    // when neither was found.
    const SoilModelFit* Recommended() const;
};

SoilFits FitSoil(std::span<const WennerReading> readings);

// The fit of the readings with `layers` layers (2 or 3); nothing when that
// model is not found.
std::optional<SoilModelFit> FitWithLayers(std::span<const WennerReading> readings, std::size_t layers);

}  // namespace core
