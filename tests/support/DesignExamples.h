#pragma once
// The worked examples as the design window's texts (decimal ","), and a
// design calculated from texts with the core alone, as the window does on
// "Calcular", for tests that need one (the report, the safety check).

#include "Calculation.h"
#include "DesignDocument.h"
#include "SafetyDefaults.h"
#include "DesignSnapshot.h"
#include "LayoutSource.h"
#include "Errors.h"
#include "SafetyCheck.h"
#include "SoilReadings.h"
#include "WennerModel.h"
#include "support/FakeDesignTexts.h"

#include <string>
#include <vector>

namespace examples {

inline const core::NumberFormat kComma{",", "."};

// A: two layers, dose 14.
inline core::DesignInputTexts A()
{
    return {"2", "0,6", "20", "9", "10", "5", {"100", "300", "", ""}, {"2", "", ""}, "14"};
}

// B: three layers, dose 28.
inline core::DesignInputTexts B()
{
    return {"3", "0,6", "30", "6", "20", "4", {"50", "200", "1000", ""}, {"1,5", "4", ""}, "28"};
}

// C: four layers, dose 7.
inline core::DesignInputTexts C()
{
    return {"4", "0,6", "50", "11", "30", "6", {"800", "250", "1500", "3000"}, {"0,5", "2", "6"}, "7"};
}

// IEEE Std 80-2013 Annex B.1 laid in the product at dose 7: 70 x 70 m, 11
// by 11 conductors, 0,5 m deep, uniform 400 Ω·m.
inline core::DesignInputTexts AnnexB1()
{
    return {"2", "0,5", "70", "11", "70", "11", {"400", "400", "", ""}, {"2", "", ""}, "7"};
}

// The annex's fault and person: 1908 A for 0,5 s, 2500 Ω·m crushed rock
// 0,102 m thick, a 10 mm conductor.
inline core::SafetyInputs AnnexB1Inputs(int weight)
{
    core::SafetyInputs in;
    in.gridCurrent = 1908;
    in.faultDuration = 0.5;
    in.surfaceResistivity = 2500;
    in.surfaceThickness = 0.102;
    in.bodyWeight = weight;
    in.conductorDiameter = 0.01;
    return in;
}

// Wenner readings of a three-layer soil (100, 1000 and 50 Ω·m; 2 m and
// 5 m), forward-computed and written as ρa with two decimals in `format`.
inline std::vector<core::ReadingTexts> ThreeLayerReadings(const std::string& traverse,
                                                          const core::NumberFormat& format = kComma)
{
    const core::LayeredSoil soil{{100, 1000, 50}, {2, 5}};
    std::vector<core::ReadingTexts> readings;
    for (double a : {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 32.0, 48.0})
        readings.push_back({traverse, core::FormatReal(a, core::RealLayout::Number, 15, 1, format),
                            core::FormatReal(core::WennerLayered(soil, a), core::RealLayout::Fixed, 15, 2, format),
                            "", 0});
    return readings;
}

// An L of 30 × 40 m with a 15 × 20 m notch, meshed every 7,5 m, of 2/0.
inline core::ShapeValues LShape(double depth)
{
    core::ShapeValues ell;
    ell.kind = core::ShapeKind::L;
    ell.width = 30;
    ell.length = 40;
    ell.cutWidth = 15;
    ell.cutLength = 20;
    ell.spacingAcross = ell.spacingAlong = 7.5;
    ell.size = {depth, 0.0105};
    return ell;
}

// Example A's soil and dose over `layout` in place of its rectangle, the
// study's start values in decimal ",", as a design file keeps it.
inline core::DesignDocument LayoutDesign(const core::GridLayout& layout)
{
    core::DesignDocument d;
    d.texts = A();
    for (const core::InputFieldInfo& field : core::kInputFields) {
        if (core::IsRectangleField(field.id))
            d[field.id].clear();
    }
    d.layout = layout;
    for (const core::SafetyFieldInfo& field : core::kSafetyFields)
        d.report.safety[static_cast<std::size_t>(field.id)] = core::DefaultSafetyText(field.id, kComma);
    return d;
}

}  // namespace examples

// The snapshot of a design whose texts are all usable; the error's message
// and an empty snapshot otherwise.
inline core::DesignSnapshot CalculatedSnapshot(const core::DesignInputTexts& in,
                                               const core::NumberFormat& format = examples::kComma,
                                               std::string* error = nullptr)
{
    core::DesignSnapshot s;
    s.inputs = in;
    s.format = format;
    FakeDesignTexts texts;
    using core::DesignField;
    texts.texts = {{DesignField::NEstratos, in.nEstratos},
                   {DesignField::Profundidad, in.profundidad},
                   {DesignField::Largo, in.largo},
                   {DesignField::NConductorLargo, in.nConductorLargo},
                   {DesignField::Ancho, in.ancho},
                   {DesignField::NConductorAncho, in.nConductorAncho},
                   {DesignField::Espesor1, in.espesor[0]},
                   {DesignField::Espesor2, in.espesor[1]},
                   {DesignField::Espesor3, in.espesor[2]},
                   {DesignField::Dosis, in.dosis}};
    try {
        for (int layer = 1; layer <= core::kMaxLayers; ++layer)
            core::StoreResistivity(s.state, layer, in.rho[static_cast<std::size_t>(layer - 1)], format);
        s.values = core::CalcularMalla(s.state, texts, format);
    } catch (const core::Exception& e) {
        if (error)
            *error = e.Message();
        return {};
    }
    s.results = {texts.Text(DesignField::Bolsas), texts.Text(DesignField::RhoEq),
                 texts.Text(DesignField::RhoEqFactorR), texts.Text(DesignField::ResistenciaMalla)};
    core::SummarizeForReport(s);
    return s;
}
