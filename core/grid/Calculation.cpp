#include "Calculation.h"

#include "CheckedMath.h"
#include "DoseTable.h"
#include "Errors.h"
#include "GridSummary.h"

namespace core {

namespace {

void requireLayerCount(std::int32_t n)
{
    if (n < 2 || n > kMaxLayers)
        throw ELayerCount();
}

DesignField thicknessField(int layer)
{
    static constexpr DesignField fields[] = {DesignField::Espesor1, DesignField::Espesor2, DesignField::Espesor3};
    return fields[layer - 1];
}

// H[1] is the first thickness; each deeper boundary adds its thickness to
// the one above.
void storeDepth(DesignState& s, int layer, Ext thickness)
{
    const auto i = static_cast<std::size_t>(layer);
    s.H[i] = Store(layer == 1 ? thickness : thickness + s.H[i - 1]);
}

}  // namespace

DoseFactors DoseFactorsFor(std::int32_t dosis)
{
    const Dose& dose = DoseFor(dosis);
    return {dose.bagsPerMetre, dose.divisor};
}

void CalcularProfundidades(DesignState& s, const DesignTexts& texts, std::int32_t n, const NumberFormat& format)
{
    requireLayerCount(n);
    for (int i = 1; i <= n - 1; ++i)
        storeDepth(s, i, ParseReal(texts.Text(thicknessField(i)), format));
    s.H[n] = Store(Ext(s.H[n - 1]) + 1000);
}

namespace {

// The steps after the grid's own figures: its area (m², in the precision
// it was formed in) and its conductors' length LargoTotal are set.
CalculationValues calculate(DesignState& s, DesignTexts& texts, const NumberFormat& format, Ext area,
                            CalculationValues c)
{
    const auto result = [&](double value) { return ResultText(value, format); };
    const int n = s.NEstratos;
    s.Radio = Store(Sqrt(area / kPi));
    s.R0Cuad = Store(Ext(s.Radio) * s.Radio - Ext(s.Profundidad) * s.Profundidad);
    s.U[0] = Store(Ext(2) * s.Radio * (Ext(s.Radio) + s.Profundidad));

    // 9, 10.
    CalcularProfundidades(s, texts, n, format);
    for (int i = 1; i <= n; ++i)
        s.U[i] = Store((Ext(s.R0Cuad) + s.U[0]) + Ext(s.H[i]) * s.H[i]);

    // 11, 12.
    c.Dosis = ParseInteger(texts.Text(DesignField::Dosis));
    const DoseFactors dose = DoseFactorsFor(c.Dosis);
    c.FactorBolsas = dose.FactorBolsas;
    c.Bolsas = Store(Ext(c.LargoTotal) * c.FactorBolsas);
    texts.SetText(DesignField::Bolsas, result(c.Bolsas));

    // 13 to 17.
    s.CuatroQ0R0 = Store(Ext(4) * s.R0Cuad * s.U[0]);
    for (int i = 1; i <= n; ++i)
        s.V[i] = Store((Ext(s.U[i]) - Sqrt(Ext(s.U[i]) * s.U[i] - s.CuatroQ0R0)) * 0.5);
    s.F[0] = 0;
    for (int i = 1; i <= n; ++i)
        s.F[i] = Store(Sqrt(Ext(1) - Ext(s.V[i]) / s.R0Cuad));
    s.SumaF = 0;
    for (int i = n; i >= 1; --i)
        s.SumaF = Store(Ext(1) / s.Rho[i] * (Ext(s.F[i]) - s.F[i - 1]) + s.SumaF);
    s.RhoEq = Store(Ext(s.F[n]) / s.SumaF);

    // 18, 19.
    c.FactorReductor = dose.FactorReductor;
    c.RhoEqFactorR = Store(Ext(s.RhoEq) / c.FactorReductor);
    texts.SetText(DesignField::RhoEq, result(s.RhoEq));
    texts.SetText(DesignField::RhoEqFactorR, result(c.RhoEqFactorR));

    // 20, 21. The root is formed again from the area, not from Radio.
    s.Resistencia = Store(Ext(c.RhoEqFactorR) / (Ext(4) * Sqrt(area / kPi)) + Ext(c.RhoEqFactorR) / c.LargoTotal);
    texts.SetText(DesignField::ResistenciaMalla, result(s.Resistencia));
    return c;
}

// 1, 2: the layer count, and the arrays cleared.
void startCalculation(DesignState& s, const DesignTexts& texts)
{
    // A count outside the four-layer arrays stops before anything is stored.
    const std::int32_t count = ParseInteger(texts.Text(DesignField::NEstratos));
    requireLayerCount(count);
    s.NEstratos = count;
    for (int i = 1; i <= kMaxLayers; ++i) {
        s.U[i] = 0;
        s.V[i] = 0;
        s.H[i] = 0;
    }
    s.F.fill(0);
}

}  // namespace

CalculationValues CalcularMalla(DesignState& s, DesignTexts& texts, const NumberFormat& format)
{
    const auto real = [&](DesignField field) { return ParseReal(texts.Text(field), format); };
    startCalculation(s, texts);

    // 3, 4.
    s.Largo = Store(real(DesignField::Largo));
    s.Ancho = Store(real(DesignField::Ancho));
    s.Profundidad = Store(real(DesignField::Profundidad));
    s.NConductorAncho = ParseInteger(texts.Text(DesignField::NConductorAncho));
    s.NConductorLargo = ParseInteger(texts.Text(DesignField::NConductorLargo));

    // 5 to 8.
    CalculationValues c;
    c.LargoTotal = TotalConductorLength(s.Largo, s.NConductorAncho, s.Ancho, s.NConductorLargo);
    return calculate(s, texts, format, Ext(s.Largo) * s.Ancho, c);
}

CalculationValues CalcularMallaTrazado(DesignState& s, DesignTexts& texts, const LayoutSize& layout,
                                       const NumberFormat& format)
{
    startCalculation(s, texts);
    s.Largo = layout.extentY;
    s.Ancho = layout.extentX;
    s.Profundidad = Store(layout.depth);
    s.NConductorAncho = 0;
    s.NConductorLargo = 0;
    CalculationValues c;
    c.LargoTotal = layout.conductorLength;
    return calculate(s, texts, format, Ext(layout.area), c);
}

void StoreResistivity(DesignState& s, int layer, std::string_view text, const NumberFormat& format)
{
    if (text.empty())
        return;
    s.Rho[static_cast<std::size_t>(layer)] = Store(ParseReal(text, format));
}

void StoreThickness(DesignState& s, int layer, std::string_view text, const NumberFormat& format)
{
    if (text.empty())
        return;
    storeDepth(s, layer, ParseReal(text, format));
}

}  // namespace core
