#pragma once
// The grid view's arithmetic: the spacing of each conductor group and the
// total conductor length, from the texts it summarises. The report and the
// safety check use the same figures.

#include <string>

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

}  // namespace core
