#include "DesignSoil.h"

#include "DesignFields.h"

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

SoilModelTexts ModelTexts(const SoilModelUsed& model, const NumberFormat& format)
{
    const auto text = [&](double value) { return FormatReal(value, RealLayout::Fixed, 15, 2, format); };
    return {"2", text(model.rho1), text(model.rho2), text(model.h)};
}

std::optional<SoilSurvey> SurveyForReport(const DesignSoil& soil, const DesignInputTexts& texts,
                                          const NumberFormat& format)
{
    if (!soil.model || soil.readings.empty())
        return std::nullopt;
    const SoilModelTexts model = ModelTexts(*soil.model, format);
    if (texts[InputField::NEstratos] != model.count || texts[InputField::Rho1] != model.rho1 ||
        texts[InputField::Rho2] != model.rho2 || texts[InputField::Espesor1] != model.espesor1)
        return std::nullopt;
    SoilSurvey survey;
    survey.kind = soil.kind;
    survey.readings = soil.readings;
    try {
        survey.prepared = PrepareReadings(soil.readings, soil.kind, format);
    } catch (const ReadingError&) {
        return std::nullopt;
    }
    survey.fit = FitTwoLayers(survey.prepared.readings);
    if (!survey.fit.found)
        return std::nullopt;
    return survey;
}

}  // namespace core
