#pragma once
// The grid view's arithmetic: the spacing of each conductor group and the
// total conductor length, from the texts it summarises. The report and the
// safety check use the same figures.

#include <string>
#include <string_view>

namespace core {

// Conductors of a group are spread evenly across `extent`, one at each edge:
// extent / (count - 1), rounded to double. Faults as the calculation's.
double ConductorSpacing(long double extent, long double count);

// Each width-group conductor is as long as the grid, each length-group one
// as wide: largo x nAncho + ancho x nLargo, rounded to double.
double TotalConductorLength(long double largo, long double nAncho, long double ancho, long double nLargo);

// Their texts as the grid view shows them (four and six significant digits).
std::string SpacingText(double spacing);
std::string TotalLengthText(double total);

// The three figures and their texts, converted from the field texts in the
// grid view's order; the first failure throws, as there.
struct GridSummary {
    double spacingAncho = 0;  // across the width, between the width group's conductors
    double spacingLargo = 0;  // along the length, between the length group's conductors
    double totalLength = 0;
    std::string spacingAnchoText;
    std::string spacingLargoText;
    std::string totalLengthText;
};
GridSummary SummarizeGrid(std::string_view ancho, std::string_view nAncho, std::string_view largo,
                          std::string_view nLargo);

}  // namespace core
