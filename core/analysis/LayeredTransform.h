#pragma once
// A point current in soil of any number of horizontal layers, through the
// Hankel transform: the potential at horizontal distance r is
//   ρs/(4π) ∫₀^∞ F(λ; z, z') J0(λr) dλ
// with F solved, for each λ, from the surface's and the interfaces'
// conditions (potential and normal current continuous), the last layer
// unbounded. F includes the direct term e^(−λ|z − z'|) in the source's
// layer, so one layer gives e^(−λ|z − z'|) + e^(−λ(z + z')).

#include "EarthKernel.h"

#include <vector>

namespace core {

// F(λ; z, z') for a source at depth `sourceDepth` in layer `sourceLayer`,
// seen at `fieldDepth` in `fieldLayer` (layers from 0).
double LayeredTransform(const LayeredEarth& earth, double lambda, double fieldDepth, int fieldLayer,
                        double sourceDepth, int sourceLayer);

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

// The rest of the potential (V per A), by the program's J0 filter: ρs F
// less the near images, at horizontal distance `r` (m).
double LayeredRemainder(const LayeredEarth& earth, const std::vector<DepthImage>& near, double r, double fieldDepth,
                        int fieldLayer, double sourceDepth, int sourceLayer);

}  // namespace core
