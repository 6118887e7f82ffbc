#include "SoilModels.h"

namespace core {

SoilModelFit ModelOf(const TwoLayerFit& fit)
{
    SoilModelFit model;
    model.soil = {{fit.rho1, fit.rho2}, {fit.h}};
    model.rhoUncertainty = {fit.uncertainty[0], fit.uncertainty[1]};
    model.thicknessUncertainty = {fit.uncertainty[2]};
    model.rmsPercent = fit.rmsPercent;
    model.residualsPercent = fit.residualsPercent;
    model.flagged = fit.flagged;
    return model;
}

SoilModelFit ModelOf(const ThreeLayerFit& fit)
{
    SoilModelFit model;
    model.soil = {{fit.rho1, fit.rho2, fit.rho3}, {fit.h1, fit.h2}};
    model.rhoUncertainty = {fit.uncertainty[0], fit.uncertainty[1], fit.uncertainty[2]};
    model.thicknessUncertainty = {fit.uncertainty[3], fit.uncertainty[4]};
    model.rmsPercent = fit.rmsPercent;
    model.residualsPercent = fit.residualsPercent;
    model.flagged = fit.flagged;
    return model;
}

const SoilModelFit* SoilFits::Recommended() const
{
    if (threeOffered && three)
        return &*three;
    return two ? &*two : nullptr;
}

SoilFits FitSoil(std::span<const WennerReading> readings)
{
    const TwoLayerFit two = FitTwoLayers(readings);
    const ThreeLayerFit three = FitThreeLayers(readings);
    SoilFits fits;
    if (two.found)
        fits.two = ModelOf(two);
    if (three.found)
        fits.three = ModelOf(three);
    fits.threeOffered = OfferThreeLayers(two, three, readings.size());
    return fits;
}

std::optional<SoilModelFit> FitWithLayers(std::span<const WennerReading> readings, std::size_t layers)
{
    if (layers == 2) {
        const TwoLayerFit fit = FitTwoLayers(readings);
        return fit.found ? std::optional(ModelOf(fit)) : std::nullopt;
    }
    if (layers == 3) {
        const ThreeLayerFit fit = FitThreeLayers(readings);
        return fit.found ? std::optional(ModelOf(fit)) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace core
