#include "GridSummary.h"

#include "CheckedMath.h"
#include "Errors.h"

namespace core {

namespace {

template <typename Compute>
GridFigure figure(Compute compute)
{
    GridFigure f;
    try {
        compute(f);
    } catch (const Exception&) {
        f = {};
        f.failure = std::current_exception();
    }
    return f;
}

}  // namespace

double ConductorSpacing(long double extent, long double count) { return Store(Ext(extent) / (Ext(count) - 1)); }

double TotalConductorLength(long double largo, long double nAncho, long double ancho, long double nLargo)
{
    return Store(Ext(largo) * Ext(nAncho) + Ext(ancho) * Ext(nLargo));
}

std::string SpacingText(double spacing, const NumberFormat& format)
{
    return FormatReal(spacing, RealLayout::Number, 4, 2, format);
}

std::string TotalLengthText(double total, const NumberFormat& format)
{
    return FormatReal(total, RealLayout::Number, 6, 2, format);
}

GridFigures SummarizeGrid(const GridTexts& t, const NumberFormat& format)
{
    const auto spacing = [&format](const std::string& extent, const std::string& count) {
        return figure([&](GridFigure& f) {
            const long double e = ParseReal(extent, format);
            const long double n = ParseReal(count, format);
            f.value = ConductorSpacing(e, n);
            f.text = SpacingText(f.value, format);
        });
    };
    GridFigures figures;
    figures.spacingAncho = spacing(t.ancho, t.nConductorAncho);
    figures.spacingLargo = spacing(t.largo, t.nConductorLargo);
    figures.totalLength = figure([&](GridFigure& f) {
        const long double largo = ParseReal(t.largo, format);
        const long double nAncho = ParseReal(t.nConductorAncho, format);
        const long double ancho = ParseReal(t.ancho, format);
        const long double nLargo = ParseReal(t.nConductorLargo, format);
        f.value = TotalConductorLength(largo, nAncho, ancho, nLargo);
        f.text = TotalLengthText(f.value, format);
    });
    return figures;
}

}  // namespace core
