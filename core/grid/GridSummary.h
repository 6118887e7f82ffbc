#pragma once
// The grid view's arithmetic: the spacing of each conductor group and the
// total conductor length, from the texts it summarises. The grid view, the
// report and the safety check use the same figures.

#include "NumberText.h"

#include <exception>
#include <string>

namespace core {

// Conductors of a group are spread evenly across `extent`, one at each edge:
// extent / (count - 1), rounded to double. Faults as the calculation's.
double ConductorSpacing(long double extent, long double count);

// Each width-group conductor is as long as the grid, each length-group one
// as wide: largo x nAncho + ancho x nLargo, rounded to double.
double TotalConductorLength(long double largo, long double nAncho, long double ancho, long double nLargo);

// Their texts as the grid view shows them (four and six significant digits).
std::string SpacingText(double spacing, const NumberFormat& format);
std::string TotalLengthText(double total, const NumberFormat& format);

// The texts the grid view copies from the design window.
struct GridTexts {
    std::string largo;
    std::string nConductorAncho;
    std::string ancho;
    std::string nConductorLargo;
};

// One figure with its text, or the error that stopped it.
struct GridFigure {
    double value = 0;
    std::string text;
    std::exception_ptr failure;

    bool Failed() const { return static_cast<bool>(failure); }
};

struct GridFigures {
    GridFigure spacingAncho;  // across the width, by the width group's count
    GridFigure spacingLargo;  // along the length, by the length group's count
    GridFigure totalLength;
};

// Each figure on its own, so a caller can show what was computed before a
// failure (the grid view) or stand in for a missing one (the report). The
// counts are read as real numbers, as the grid view reads its fields.
GridFigures SummarizeGrid(const GridTexts& texts, const NumberFormat& format);

}  // namespace core
