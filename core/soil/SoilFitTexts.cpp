#include "SoilFitTexts.h"

namespace core {

std::string UncertainFigureText(double value, double share, std::string_view unit, const NumberFormat& format)
{
    return DigitsText(value, 2, format) + " " + std::string(unit) + " (± " + DigitsText(100 * share, 1, format) +
           " %)";
}

std::vector<std::string> FarReadingTexts(const SoilModelFit& fit, std::span<const WennerReading> readings,
                                         const NumberFormat& format)
{
    std::vector<std::string> far;
    for (std::size_t i = 0; i < fit.flagged.size() && i < readings.size(); ++i) {
        if (fit.flagged[i])
            far.push_back("a = " + DigitsText(readings[i].a, 2, format) + " m (" +
                          DigitsText(fit.residualsPercent[i], 1, format) + " %)");
    }
    return far;
}

}  // namespace core
