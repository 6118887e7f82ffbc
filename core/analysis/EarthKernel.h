#pragma once
// The potential a uniform current on a straight element raises in layered
// soil, as a sum over images: each image is the element moved (and
// perhaps mirrored) in depth and weighted, so the closed form of a
// segment in an unbounded medium applies image by image.
//
// One layer: the element and its mirror in the surface. Two layers (first
// layer H thick, K = (ρ2 − ρ1)/(ρ2 + ρ1)): the image series of a point
// source, summed until the weights fall below a tolerance.

#include "GroundElements.h"

#include <vector>

namespace core {

// An image of a source at depth z': at depth `sign`·z' + `shift`, weighted
// `weight` (Ω·m) in ρ/(4πR).
struct DepthImage {
    double weight = 0;
    double sign = 1;
    double shift = 0;
};

class EarthKernel {
public:
    // Throws Exception for more than two distinct layers.
    explicit EarthKernel(const LayeredEarth& earth);

    const std::vector<DepthImage>& Images(int fieldLayer, int sourceLayer) const;
    int Layers() const { return layers_; }

    // Potential (V) at `p`, in `layer`, of a unit current spread evenly on
    // `source`. `radius` turns the line into the cylinder's surface
    // (the thin-wire kernel), zero away from the wire.
    double PointPotential(const Point3& p, int layer, const GroundElement& source) const;

    // The potential of a unit current on `source` averaged over `field`'s
    // surface (V): the mutual resistance of the two elements.
    double MutualPotential(const GroundElement& field, const GroundElement& source) const;

private:
    int layers_ = 1;
    std::vector<std::vector<DepthImage>> images_;  // by field layer, then source layer
};

// ∫ dl / √(R² + radius²) along the segment from `a` to `b`, over its
// length: the mean of 1/distance as seen from `p`.
double SegmentMeanInverseDistance(const Point3& p, const Point3& a, const Point3& b, double radius);

// The same, averaged once more over the parallel segment `c`–`d`.
double ParallelMeanInverseDistance(const Point3& a, const Point3& b, const Point3& c, const Point3& d,
                                   double radius);

}  // namespace core
