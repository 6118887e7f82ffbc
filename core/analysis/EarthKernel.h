#pragma once
// The potential a uniform current on a straight element raises in layered
// soil, as a sum over images: each image is the element moved (and
// perhaps mirrored) in depth and weighted, so the closed form of a
// segment in an unbounded medium applies image by image.
//
// One layer: the element and its mirror in the surface. Two layers (first
// layer H thick, K = (ρ2 − ρ1)/(ρ2 + ρ1)): the image series of a point
// source, summed until the weights fall below a tolerance, or, where a
// strong contrast makes them fade only far below the grid, down to a depth
// beyond which the rest is summed in closed form.
//
// Three or four layers: the potential through the Hankel transform
// (LayeredTransform.h): the images its rays put near the field in line
// form, as a two-layer series's near ones, and the smooth rest by the J0
// filter.
//
// A long series is costly element by element, so once prepared for the
// depths that occur, images far below or above the field (several element
// lengths away in depth) are summed ahead into one table per pair of
// depths, as point sources against the horizontal distance; the near ones
// keep their exact line form.

#include "CatmullRom.h"
#include "GroundElements.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace core {

// An image of a source at depth z': at depth `sign`·z' + `shift`, weighted
// `weight` (Ω·m) in ρ/(4πR).
struct DepthImage {
    double weight = 0;
    double sign = 1;
    double shift = 0;
};

// Where the image puts a point of its source.
inline Point3 Imaged(const Point3& p, const DepthImage& image) { return {p.x, p.y, image.sign * p.z + image.shift}; }

// Beyond this depth (m) the images of a strong contrast are summed in
// closed form: far enough below any grid for them to act as one source.
inline constexpr double kImageSeriesDepth = 10000;

// The points of each far table.
inline constexpr int kFarTablePoints = 400;

class EarthKernel {
public:
    // Two-layer images deeper than `seriesDepth` (m) are summed in closed
    // form; a depth that takes every image one by one gives the plain
    // series. Throws Exception where even that depth would take too many.
    explicit EarthKernel(const LayeredEarth& earth, double seriesDepth = kImageSeriesDepth);
    // The transform for any number of layers, also where images would do,
    // to check one against the other.
    static EarthKernel ByTransform(const LayeredEarth& earth);

    const std::vector<DepthImage>& Images(int fieldLayer, int sourceLayer) const;
    int Layers() const { return layers_; }

    // Tables for the depths of these elements' middles and the surface,
    // for horizontal distances up to `reach` (m). Images nearer than
    // `nearDepth` (m) in depth stay exact.
    // `done` is told the share prepared, and may throw to stop.
    void Prepare(const std::vector<GroundElement>& elements, double reach, double nearDepth,
                 const std::function<void(double)>& done = {}, int threads = 0);

    // Potential (V) at `p`, in `layer`, of a unit current spread evenly on
    // `source`. `radius` turns the line into the cylinder's surface
    // (the thin-wire kernel), zero away from the wire.
    double PointPotential(const Point3& p, int layer, const GroundElement& source) const;

    // The potential of a unit current on `source` averaged over `field`'s
    // surface (V): the mutual resistance of the two elements, the same
    // either way round.
    double MutualPotential(const GroundElement& field, const GroundElement& source) const;

    // The far images of one pair of depths, summed against the horizontal
    // distance r on a grid even in √(r / scale): close near r = 0, where
    // the sum bends most, and a square root is quick to take.
    struct FarTable {
        double scale = 1;
        double step = 0;
        // Seen from the surface, the tabled part bends no sharper than over
        // this distance (m): its sources lie at least this deep.
        double smoothness = 1;
        std::vector<double> values;  // Σ weight / distance, Ω
        double At(double r) const;
        // From r^(1/2) to the place in `values`.
        double ToIndex() const { return 1 / (std::sqrt(scale) * step); }
    };
    // The far images of `source` as seen from the surface, once prepared,
    // and the near ones kept in line form.
    const FarTable* SurfaceFarImages(const GroundElement& source) const;
    const std::vector<DepthImage>& SurfaceNearImages(const GroundElement& source) const;

    // A pair of depths as prepared: its near images and its far table.
    struct DepthPair {
        std::vector<DepthImage> near;
        FarTable far;
    };
    // The prepared pair for a field and a source depth, or none.
    const DepthPair* Prepared(double fieldDepth, double sourceDepth) const;

private:
    // The rest beyond the near images, by the transform, at horizontal
    // distance r (V per A); zero with images.
    double remainder(double r, double fieldDepth, int fieldLayer, double sourceDepth, int sourceLayer) const;
    int depthIndex(double depth) const;
    void prepareImageTables(double nearDepth, const std::function<void(double)>& done, int threads);
    void prepareTransformTables(double nearDepth, const std::function<void(double)>& done, int threads);

    int layers_ = 1;
    bool transform_ = false;
    std::vector<std::vector<DepthImage>> images_;  // by field layer, then source layer
    LayeredEarth earth_;
    std::vector<double> depths_;    // prepared, the surface first
    std::vector<DepthPair> pairs_;  // by field depth, then source depth
};

// The depths the elements' middles lie at, each once, as first met: the
// depths a kernel is prepared for, beside the surface.
std::vector<double> ElementDepths(const std::vector<GroundElement>& elements);

// A far table's cubic at the horizontal distance √across2, with `values`,
// `highest` (their count less three) and `toIndex` taken out of the table
// once, for loops that run several sources at a time.
inline double FarTableAt(const double* values, int highest, double toIndex, double across2)
{
    // The first value lies one step below zero, for the cubic.
    const double f = std::sqrt(std::sqrt(across2)) * toIndex + 1;
    const int i = static_cast<int>(std::min(f, static_cast<double>(highest)));
    return CatmullRom(values[i - 1], values[i], values[i + 1], values[i + 2], f - i);
}

// ∫ dl / √(R² + radius²) along the segment from `a` to `b`, over its
// length: the mean of 1/distance as seen from `p`.
double SegmentMeanInverseDistance(const Point3& p, const Point3& a, const Point3& b, double radius);

// The same, averaged once more over the parallel segment `c`–`d`.
double ParallelMeanInverseDistance(const Point3& a, const Point3& b, const Point3& c, const Point3& d,
                                   double radius);

}  // namespace core
