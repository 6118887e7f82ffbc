#include "core/GridSummary.h"

#include "core/CheckedMath.h"
#include "core/NumberText.h"

namespace core {

double ConductorSpacing(long double extent, long double count) { return Store(Ext(extent) / (Ext(count) - 1)); }

double TotalConductorLength(long double largo, long double nAncho, long double ancho, long double nLargo)
{
    return Store(Ext(largo) * Ext(nAncho) + Ext(ancho) * Ext(nLargo));
}

std::string SpacingText(double spacing) { return FormatReal(spacing, RealLayout::Number, 4, 2); }
std::string TotalLengthText(double total) { return FormatReal(total, RealLayout::Number, 6, 2); }

GridSummary SummarizeGrid(std::string_view ancho, std::string_view nAncho, std::string_view largo,
                          std::string_view nLargo)
{
    GridSummary summary;
    summary.spacingAncho = ConductorSpacing(ParseReal(ancho), ParseReal(nAncho));
    summary.spacingAnchoText = SpacingText(summary.spacingAncho);
    summary.spacingLargo = ConductorSpacing(ParseReal(largo), ParseReal(nLargo));
    summary.spacingLargoText = SpacingText(summary.spacingLargo);
    summary.totalLength =
        TotalConductorLength(ParseReal(largo), ParseReal(nAncho), ParseReal(ancho), ParseReal(nLargo));
    summary.totalLengthText = TotalLengthText(summary.totalLength);
    return summary;
}

}  // namespace core
