#include "DesignSnapshot.h"

namespace core {

void SummarizeForReport(DesignSnapshot& s)
{
    const DesignInputTexts& in = s.inputs;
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

}  // namespace core
