/*
 * Compares soil surveys, writes a layered model as field texts, and decides whether the survey
 * still belongs in the report. The link between survey and design is textual: SurveyForReport
 * formats the stored model with ModelTexts and demands the same strings in the layer fields. Only
 * then are the readings prepared and fitted again, since the design keeps no fit.
 */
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

std::optional<SoilSurvey> SurveyForReport(const DesignSoil& soil, const DesignInputTexts& texts,
                                          const NumberFormat& format)
{
    if (!soil.model || soil.readings.empty())
        return std::nullopt;
    // Texts are compared, not values: a resistivity of 100 is written with two decimals, so a
    // field retyped as plain "100" no longer matches.
    const SoilModelTexts model = ModelTexts(*soil.model, format);
    // Checked before the layers, so that the loops below compare just the rows this count puts in
    // use.
    if (texts[InputField::NEstratos] != model.count)
        return std::nullopt;
    for (std::size_t i = 0; i < model.rho.size(); ++i) {
        if (texts.rho[i] != model.rho[i])
            return std::nullopt;
    }
    for (std::size_t i = 0; i < model.thickness.size(); ++i) {
        if (texts.espesor[i] != model.thickness[i])
            return std::nullopt;
    }
    SoilSurvey survey;
    survey.kind = soil.kind;
    survey.readings = soil.readings;
    try {
        survey.prepared = PrepareReadings(soil.readings, soil.kind, format);
    } catch (const ReadingError&) {
        // Readings that cannot be prepared drop the survey from the report rather than failing the
        // report.
        return std::nullopt;
    }
    // The fit is asked for as many layers as the stored model has, to agree with the count just
    // matched.
    std::optional<SoilModelFit> fit = FitWithLayers(survey.prepared.readings, soil.model->rho.size());
    if (!fit)
        return std::nullopt;
    survey.fit = std::move(*fit);
    return survey;
}

}  // namespace core
