#pragma once
// A layout from a DXF drawing: each layer assigned to the grid's
// conductors, its rods, a group of separate metal or fence lines (or
// nothing), the drawing's units turned into metres, its origin kept, depths
// from the entities' z where the drawing has them, endpoints closer than a
// tolerance joined and conductors laid twice merged.

#include "DxfReader.h"
#include "GridLayout.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class LayerUse { Nothing, GridConductors, Rods, SeparateMetal, FenceLines };

struct LayerMapping {
    LayerUse use = LayerUse::Nothing;
    std::string group;  // separate metal's name; a fence line's group (empty: the grid's)

    bool operator==(const LayerMapping&) const = default;
};

// The program's own names: CONDUCTORES or MALLA… the grid's conductors,
// BARRAS its rods, CERCO its fence lines, METAL-<nombre> and CERCO-<nombre>
// the separate group <nombre>'s metal and fence lines; any other nothing.
LayerMapping DefaultLayerMapping(std::string_view layer);

struct DxfImportSettings {
    double metresPerUnit = 1;
    // For entities drawn at z = 0 or above; below, the depth is −z.
    double depth = 0.5;
    double rodLength = 3;
    double conductorDiameter = 0.0105;
    double rodDiameter = 0.016;
    double tolerance = 0.001;  // m: endpoints nearer than this are one

    bool operator==(const DxfImportSettings&) const = default;
};

struct DxfImport {
    GridLayout layout;
    std::size_t joined = 0;   // endpoints moved onto a neighbour within the tolerance
    std::size_t merged = 0;   // conductors laid twice or overlapping, merged
    std::size_t dropped = 0;  // pieces shorter than the tolerance, left out
};

// `mapping` gives each of `drawing`'s layers, in order. Throws DxfError
// for a layout no grid could be made of.
DxfImport LayoutFromDxf(const DxfDrawing& drawing, const std::vector<LayerMapping>& mapping,
                        const DxfImportSettings& settings);

}  // namespace core
