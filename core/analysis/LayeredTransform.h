#pragma once
// A point current in soil of any number of horizontal layers, through the
// Hankel transform: the potential at horizontal distance r is
//   ρs/(4π) ∫₀^∞ F(λ; z, z') J0(λr) dλ
// with F solved, for each λ, from the surface's and the interfaces'
// conditions (potential and normal current continuous), the last layer
// unbounded. F includes the direct term e^(−λ|z − z'|) in the source's
// layer, so one layer gives e^(−λ|z − z'|) + e^(−λ(z + z')).

#include "EarthKernel.h"

#include <array>
#include <vector>

namespace core {

inline constexpr int kMostLayers = 4;

// The exponentials of depth z in its layer at one λ: E0 = e^(−λ(z − top))
// and E1 = e^(−λ(bottom − z)), zero in the last layer. Neither exceeds one.
std::array<double, 2> LayerExponentials(const LayeredEarth& earth, double lambda, double depth, int layer);

// The kernel at one λ less its direct term and its singular images
// (NearLayeredImages), times ρs: for a field in layer f and a source in
// layer s, Σ over α, β of a weight times Eα(z) Eβ(z'). One solve of the
// layers' conditions serves every depth in every layer.
struct LayeredRest {
    std::array<std::array<double, 4>, kMostLayers * kMostLayers> weights{};  // by f, then s: E0E0, E0E1, E1E0, E1E1
    double At(int fieldLayer, const std::array<double, 2>& field, int sourceLayer,
              const std::array<double, 2>& source) const;
};
LayeredRest LayeredRestAt(const LayeredEarth& earth, double lambda);

// The images whose line form a layered kernel keeps exact: the direct
// source and its mirror in the surface, its first reflection in each
// interface of its layer, and, across one interface, the transmitted
// source. Weights in Ω·m, as EarthKernel's images.
std::vector<DepthImage> NearLayeredImages(const LayeredEarth& earth, int fieldLayer, int sourceLayer);

// The images of the ray expansion nearer than `reach` (m) in depth to the
// field: the source's waves reflected at the surface (wholly) and at each
// interface (by (ρ' − ρ)/(ρ' + ρ)) and carried across it (by one more than
// that), each path an image at its length. Those images the analysis keeps
// in line form, as it does a two-layer series's near ones; the rest lies at
// least `reach` off in depth and is smooth enough to table.
std::vector<DepthImage> LayeredImagesWithin(const LayeredEarth& earth, double fieldDepth, int fieldLayer,
                                            double sourceDepth, int sourceLayer, double reach);

// The rest of the potential (V per A), by the deep J0 filter: ρs F less
// the singular images, at horizontal distance `r` (m).
double LayeredRemainder(const LayeredEarth& earth, double r, double fieldDepth, int fieldLayer, double sourceDepth,
                        int sourceLayer);

// The filter's smallest distance (m): the rest, its nearest image two
// layer thicknesses off, is flat nearer than a fiftieth of the thinnest.
double RestNearestDistance(const LayeredEarth& earth);

}  // namespace core
