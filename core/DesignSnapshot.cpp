#include "core/DesignSnapshot.h"

#include "core/Errors.h"
#include "core/NumberText.h"

namespace core {

namespace {

// A spacing as the grid view computes it, or nothing where it cannot.
std::optional<std::string> spacingOrNothing(const std::string& extent, const std::string& count, double& value)
{
    try {
        value = ConductorSpacing(ParseReal(extent), ParseReal(count));
        return SpacingText(value);
    } catch (const Exception&) {
        value = 0;
        return std::nullopt;
    }
}

}  // namespace

void SummarizeForReport(DesignSnapshot& s)
{
    const DesignInputTexts& in = s.inputs;
    s.spacingAnchoText = spacingOrNothing(in.ancho, in.nConductorAncho, s.spacingAncho);
    s.spacingLargoText = spacingOrNothing(in.largo, in.nConductorLargo, s.spacingLargo);
    // The grid view reads the counts as real numbers; a count the calculation
    // took in another form ("$A") leaves the calculation's own total, which
    // is the same sum.
    try {
        s.totalLength = TotalConductorLength(ParseReal(in.largo), ParseReal(in.nConductorAncho), ParseReal(in.ancho),
                                             ParseReal(in.nConductorLargo));
    } catch (const Exception&) {
        s.totalLength = s.values.LargoTotal;
    }
    s.totalLengthText = TotalLengthText(s.totalLength);
}

}  // namespace core
