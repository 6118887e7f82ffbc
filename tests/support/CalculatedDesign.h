/*
 * Rearranges a design's texts into a map keyed by batch column, fixed fields first and then the
 * soil layers, so the worked examples can serve as batch input.
 */
#pragma once
// The worked examples as a batch's columns.

#include "DesignRow.h"
#include "support/DesignExamples.h"

#include <map>
#include <string>

using DesignValues = std::map<calc::Column, std::string>;

// A design's texts as a batch row's columns (the empty ones left out).
inline DesignValues ValuesOf(const core::DesignInputTexts& in)
{
    using calc::Column;
    DesignValues values{{Column::Estratos, in.nEstratos},     {Column::Profundidad, in.profundidad},
                        {Column::Largo, in.largo},            {Column::ConductoresLargo, in.nConductorLargo},
                        {Column::Ancho, in.ancho},            {Column::ConductoresAncho, in.nConductorAncho},
                        {Column::Dosis, in.dosis}};
    for (int layer = 1; layer <= core::kMaxLayers; ++layer)
        values[calc::RhoColumn(layer)] = in.rho[static_cast<std::size_t>(layer - 1)];
    // Stops one short of kMaxLayers because the lowest layer has no thickness.
    for (int layer = 1; layer < core::kMaxLayers; ++layer)
        values[calc::ThicknessColumn(layer)] = in.espesor[static_cast<std::size_t>(layer - 1)];
    // An unused layer is thus a missing key, not an empty text: example A keeps resistivities 1
    // and 2 and thickness 1.
    std::erase_if(values, [](const auto& entry) { return entry.second.empty(); });
    return values;
}

inline DesignValues ExampleA() { return ValuesOf(examples::A()); }
inline DesignValues ExampleB() { return ValuesOf(examples::B()); }
inline DesignValues ExampleC() { return ValuesOf(examples::C()); }
