#include "DxfLayout.h"

#include "LayoutCsv.h"
#include "LayoutMerge.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

namespace core {

namespace {

std::string upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

// Endpoints within the tolerance become the first one met there, found by
// cells of the tolerance's size.
class Joiner {
public:
    explicit Joiner(double tolerance) : tolerance_(tolerance) {}

    LayoutPoint Join(LayoutPoint p)
    {
        const long long cx = std::llround(std::floor(p.x / tolerance_));
        const long long cy = std::llround(std::floor(p.y / tolerance_));
        for (long long i = cx - 1; i <= cx + 1; ++i) {
            for (long long j = cy - 1; j <= cy + 1; ++j) {
                const auto found = cells_.find({i, j});
                if (found == cells_.end())
                    continue;
                for (const LayoutPoint& q : found->second) {
                    if (std::hypot(q.x - p.x, q.y - p.y) <= tolerance_) {
                        joined_ += !(q == p);
                        return q;
                    }
                }
            }
        }
        cells_[{cx, cy}].push_back(p);
        return p;
    }

    std::size_t Joined() const { return joined_; }

private:
    double tolerance_;
    std::map<std::pair<long long, long long>, std::vector<LayoutPoint>> cells_;
    std::size_t joined_ = 0;
};

}  // namespace

LayerMapping DefaultLayerMapping(std::string_view layer)
{
    const std::string name = upper(layer);
    if (name == "CONDUCTORES" || name.rfind("MALLA", 0) == 0)
        return {LayerUse::GridConductors, {}};
    if (name == "BARRAS")
        return {LayerUse::Rods, {}};
    if (name == "CERCO")
        return {LayerUse::FenceLines, {}};
    if (name.rfind("METAL-", 0) == 0 && name.size() > 6)
        return {LayerUse::SeparateMetal, std::string(layer.substr(6))};
    if (name.rfind("CERCO-", 0) == 0 && name.size() > 6)
        return {LayerUse::FenceLines, std::string(layer.substr(6))};
    return {};
}

DxfImport LayoutFromDxf(const DxfDrawing& drawing, const std::vector<LayerMapping>& mapping,
                        const DxfImportSettings& s)
{
    if (mapping.size() != drawing.layers.size())
        throw DxfError("cada capa del dibujo necesita su asignación");
    if (!(s.metresPerUnit > 0) || !(s.depth > 0) || !(s.rodLength > 0) || !(s.conductorDiameter > 0) ||
        !(s.rodDiameter > 0) || !(s.tolerance > 0))
        throw DxfError("las unidades, la profundidad, el largo de las barras, los diámetros y la tolerancia deben ser "
                       "positivos");
    DxfImport out;
    Joiner joiner(s.tolerance);
    const auto metres = [&](double units) {
        const double m = units * s.metresPerUnit;
        if (!(std::abs(m) <= kLayoutFarthest))
            throw DxfError("el dibujo queda a más de " + std::to_string(static_cast<long long>(kLayoutFarthest)) +
                           " m del origen: revise sus unidades");
        return m;
    };
    const auto plan = [&](const DxfPoint& p) { return joiner.Join({metres(p.x), metres(p.y)}); };
    // Below the drawing's plane z = 0 the drawing gives the depth; on it or
    // above (a site plan at its elevation) the depth asked.
    const auto depthAt = [&](double z) { return z < 0 ? -metres(z) : s.depth; };

    for (std::size_t k = 0; k < drawing.layers.size(); ++k) {
        const DxfLayer& layer = drawing.layers[k];
        const LayerMapping& use = mapping[k];
        if (use.use == LayerUse::Nothing)
            continue;
        const bool separate = use.use == LayerUse::SeparateMetal;
        if (separate && (use.group.empty() || upper(use.group) == "MALLA"))
            throw DxfError("la capa " + layer.name + " es metal aparte y necesita un nombre de grupo que no sea malla");
        std::vector<LayoutConductor>& conductors = separate ? GroupNamed(out.layout, use.group).conductors
                                                            : out.layout.conductors;
        std::vector<LayoutRod>& rods = separate ? GroupNamed(out.layout, use.group).rods : out.layout.rods;
        for (const DxfSegment& piece : layer.segments) {
            const LayoutPoint a = plan(piece.a), b = plan(piece.b);
            const double across = std::hypot(b.x - a.x, b.y - a.y);
            const double down = std::abs(metres(piece.b.z) - metres(piece.a.z));
            if (use.use == LayerUse::FenceLines) {
                if (across > 0)
                    out.layout.fences.push_back({a, b, use.group});
                else
                    ++out.dropped;
            } else if (across > 0 && use.use != LayerUse::Rods) {
                conductors.push_back({a, b, depthAt((piece.a.z + piece.b.z) / 2), s.conductorDiameter});
            } else if (across == 0 && down > s.tolerance) {
                // Drawn upright: a rod from its upper end.
                const double top = std::min(depthAt(piece.a.z), depthAt(piece.b.z));
                rods.push_back({a, top, down, s.rodDiameter});
            } else {
                ++out.dropped;
            }
        }
        if (use.use == LayerUse::FenceLines)
            continue;
        for (const DxfMark& m : layer.marks) {
            const bool surface = separate && m.at.z >= 0;  // a separate fence's posts stand from the ground
            rods.push_back({plan(m.at), surface ? 0.0 : depthAt(m.at.z), s.rodLength, s.rodDiameter});
        }
    }
    if (out.layout.conductors.empty())
        throw DxfError("ninguna capa asignada a los conductores de la malla tiene líneas");
    for (const FenceLine& f : out.layout.fences) {
        if (!f.group.empty() && std::none_of(out.layout.separate.begin(), out.layout.separate.end(),
                                             [&](const MetalGroup& g) { return g.name == f.group; }))
            throw DxfError("las líneas de cerco del grupo " + f.group + " no tienen su metal aparte");
    }
    out.joined = joiner.Joined();
    out.merged = MergeOverlaps(out.layout.conductors);
    for (MetalGroup& g : out.layout.separate)
        out.merged += g.conductors.empty() ? 0 : MergeOverlaps(g.conductors);
    return out;
}

}  // namespace core
