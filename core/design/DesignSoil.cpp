#include "DesignSoil.h"

#include "NumberText.h"

namespace core {

bool DesignSoil::operator==(const DesignSoil& other) const
{
    // The rows a table numbered them with are not part of the survey.
    const auto same = [](const ReadingTexts& x, const ReadingTexts& y) {
        return x.traverse == y.traverse && x.a == y.a && x.value == y.value && x.probeDepth == y.probeDepth;
    };
    return kind == other.kind && model == other.model &&
           std::equal(readings.begin(), readings.end(), other.readings.begin(), other.readings.end(), same);
}

SoilModelTexts ModelTexts(const LayeredSoil& model, const NumberFormat& format)
{
    const auto text = [&](double value) { return FormatReal(value, RealLayout::Fixed, 15, 2, format); };
    SoilModelTexts texts;
    texts.count = std::to_string(model.rho.size());
    for (double rho : model.rho)
        texts.rho.push_back(text(rho));
    for (double thickness : model.thickness)
        texts.thickness.push_back(text(thickness));
    return texts;
}

}  // namespace core
