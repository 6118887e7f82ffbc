#include "DesignSnapshot.h"

namespace core {

void SummarizeForReport(DesignSnapshot& s)
{
    const DesignInputTexts& in = s.inputs;
    if (s.layout) {  // no fields of a rectangle: the layout's own length
        s.spacingAnchoText.reset();
        s.spacingLargoText.reset();
        s.totalLength = s.values.LargoTotal;
        s.totalLengthText = TotalLengthText(s.totalLength, s.format);
        return;
    }
    const GridFigures grid = SummarizeGrid({in.largo, in.nConductorAncho, in.ancho, in.nConductorLargo}, s.format);
    const auto spacing = [](const GridFigure& f, double& value) -> std::optional<std::string> {
        value = f.value;
        if (f.Failed())
            return std::nullopt;
        return f.text;
    };
    s.spacingAnchoText = spacing(grid.spacingAncho, s.spacingAncho);
    s.spacingLargoText = spacing(grid.spacingLargo, s.spacingLargo);
    // A count the calculation took in another form ("$A") leaves the
    // calculation's own total, which is the same sum.
    s.totalLength = grid.totalLength.Failed() ? s.values.LargoTotal : grid.totalLength.value;
    s.totalLengthText = TotalLengthText(s.totalLength, s.format);
}

std::optional<SoilSurvey> SurveyForReport(const DesignSoil& soil, const DesignInputTexts& texts,
                                          const NumberFormat& format)
{
    if (!soil.model || soil.readings.empty())
        return std::nullopt;
    const SoilModelTexts model = ModelTexts(*soil.model, format);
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
        return std::nullopt;
    }
    std::optional<SoilModelFit> fit = FitWithLayers(survey.prepared.readings, soil.model->rho.size());
    if (!fit)
        return std::nullopt;
    survey.fit = std::move(*fit);
    return survey;
}

}  // namespace core
