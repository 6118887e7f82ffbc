/*
 * Works out spacing and total length in extended precision and rounds to double once, in Store, so
 * intermediate steps lose nothing.
 */
#include "core/GridSummary.h"

#include "core/CheckedMath.h"
#include "core/NumberText.h"

namespace core {

// Five conductors across 10 leave four gaps of 2.5; a count of 1 is a division by zero.
double ConductorSpacing(long double extent, long double count) { return Store(Ext(extent) / (Ext(count) - 1)); }

double TotalConductorLength(long double largo, long double nAncho, long double ancho, long double nLargo)
{
    return Store(Ext(largo) * Ext(nAncho) + Ext(ancho) * Ext(nLargo));
}

std::string SpacingText(double spacing) { return FormatReal(spacing, RealLayout::Number, 4, 2); }
std::string TotalLengthText(double total) { return FormatReal(total, RealLayout::Number, 6, 2); }

}  // namespace core
