#include "EarthKernel.h"

#include "ParallelWork.h"

#include "Errors.h"
#include "J0Filter.h"
#include "LayeredTransform.h"
#include "SegmentIntegrals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace core {

namespace {

// Images whose weight falls below this share of the first are left out.
constexpr double kImageTolerance = 1e-9;
// The most orders of a two-layer series taken one by one, beyond which a
// first layer is too thin for its contrast.
constexpr double kMostImageOrders = 200000;
constexpr double kFourPi = 4 * std::numbers::pi;

// Holds either rule in arrays of the same size; only the first count entries are used.
struct Gauss {
    std::array<double, 10> nodes{};    // on [−1, 1]
    std::array<double, 10> weights{};  // summing to 2
    int count = 0;
};

constexpr Gauss kGauss3{{-0.7745966692414834, 0, 0.7745966692414834},
                        {0.5555555555555556, 0.8888888888888889, 0.5555555555555556},
                        3};
constexpr Gauss kGauss10{{-0.9739065285171717, -0.8650633666889845, -0.6794095682990244, -0.4333953941292472,
                          -0.1488743389816312, 0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                          0.8650633666889845, 0.9739065285171717},
                         {0.0666713443086881, 0.1494513491505806, 0.2190863625159820, 0.2692667193099963,
                          0.2955242247147529, 0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                          0.1494513491505806, 0.0666713443086881},
                         10};

// An antiderivative of asinh(t / c), so the second one of 1 / √(t² + c²). Differences of it give
// the double integral over two parallel segments.
double phi(double t, double c) { return t * std::asinh(t / c) - std::sqrt(t * t + c * c); }

// Σ xⁿ/n² over n ≥ 1 for |x| ≤ 1/2, where it converges as fast as 2⁻ⁿ.
double dilogarithmSeries(double x)
{
    double sum = 0;
    double power = x;
    for (int n = 1; n < 80; ++n) {
        sum += power / (static_cast<double>(n) * n);
        power *= x;
    }
    return sum;
}

// Li₂(x) = Σ xⁿ/n² for |x| < 1: near ±1 through the reflection and the
// duplication formulas, each ending in the quick series.
double dilogarithm(double x)
{
    if (x < 0)
        return dilogarithm(x * x) / 2 - dilogarithm(-x);
    if (x <= 0.5)
        return dilogarithmSeries(x);
    return std::numbers::pi * std::numbers::pi / 6 - std::log(x) * std::log1p(-x) - dilogarithmSeries(1 - x);
}

// One kind of image of the two-layer series: its n-th image weighs
// `weight`·Kⁿ and lies at `sign`·z' + `shiftSign`·2nH.
struct ImageFamily {
    std::vector<DepthImage>* into;
    double weight;
    double sign;
    double shiftSign;
};

// Two layers' images (first layer `h` thick) for each pair of layers. Where
// the contrast is so strong that the series reaches deeper than
// `seriesDepth` before its weights fade, the images beyond that depth are
// summed in closed form: seen from the grid they act as sources far below,
// so the even and the odd ones of each kind become one image each, which
// gives their sum and its first order in depth exactly (the rest goes as
// the square of the grid's size over that depth).
std::vector<std::vector<DepthImage>> twoLayerImages(double rho1, double rho2, double h, double seriesDepth)
{
    const double k = (rho2 - rho1) / (rho2 + rho1);
    // Beyond a ratio of about 10¹⁶ the reflection is 1 in doubles: a bottom
    // that takes no current at all, which no series sums.
    if (!(std::abs(k) < 1))
        throw Exception("The soil's resistivities are too far apart for the numerical analysis.");
    std::vector<std::vector<DepthImage>> images(4);
    std::vector<DepthImage>& in11 = images[0];
    std::vector<DepthImage>& in12 = images[1];  // field in 1, source in 2
    std::vector<DepthImage>& in21 = images[2];
    std::vector<DepthImage>& in22 = images[3];
    in11.push_back({rho1, 1, 0});
    in11.push_back({rho1, -1, 0});
    in12.push_back({rho1 * (1 + k), 1, 0});
    in12.push_back({rho1 * (1 + k), -1, 0});
    in21 = in12;
    in22.push_back({rho2, 1, 0});
    in22.push_back({-rho2 * k, -1, 2 * h});
    in22.push_back({rho2 * (1 - k * k), -1, 0});
    if (k == 0)
        return images;
    const std::array<ImageFamily, 9> families{{{&in11, rho1, 1, -1},
                                               {&in11, rho1, -1, -1},
                                               {&in11, rho1, 1, 1},
                                               {&in11, rho1, -1, 1},
                                               {&in12, rho1 * (1 + k), 1, 1},
                                               {&in12, rho1 * (1 + k), -1, -1},
                                               {&in21, rho1 * (1 + k), 1, -1},
                                               {&in21, rho1 * (1 + k), -1, -1},
                                               {&in22, rho2 * (1 - k * k), -1, -1}}};
    const double orders = std::ceil(seriesDepth / (2 * h));
    const double lastOrder = std::log(kImageTolerance) / std::log(std::abs(k));
    const bool summedBeyond = lastOrder > orders;
    if (summedBeyond && orders > kMostImageOrders)
        throw Exception("The first layer is too thin beside so strong a contrast for the numerical analysis: "
                        "make it thicker or the resistivities closer.");
    // Σ kⁿ/n and Σ kⁿ/n² over the orders taken one by one, even and odd.
    std::array<double, 2> inverse{};
    std::array<double, 2> inverseSquare{};
    double kn = 1;
    for (int n = 1;; ++n) {
        kn *= k;
        if (summedBeyond ? n > orders : std::abs(kn) < kImageTolerance)
            break;
        inverse[n % 2] += kn / n;
        inverseSquare[n % 2] += kn / (static_cast<double>(n) * n);
        for (const ImageFamily& f : families)
            f.into->push_back({f.weight * kn, f.sign, f.shiftSign * 2 * n * h});
    }
    if (!summedBeyond)
        return images;
    // What is left of each sum: the whole (−ln(1 − k) and Li₂(k), their
    // even orders −ln(1 − k²)/2 and Li₂(k²)/4) less the orders taken.
    const double evenInverse = -std::log1p(-k * k) / 2;
    const double evenInverseSquare = dilogarithm(k * k) / 4;
    const std::array<double, 2> wholeInverse{evenInverse, -std::log1p(-k) - evenInverse};
    const std::array<double, 2> wholeInverseSquare{evenInverseSquare, dilogarithm(k) - evenInverseSquare};
    for (int parity = 0; parity < 2; ++parity) {
        // Σ kⁿ/(2nh) = W/S and Σ kⁿ/(2nh)² = W/S² for one image W at depth S.
        const double a = (wholeInverse[parity] - inverse[parity]) / (2 * h);
        const double b = (wholeInverseSquare[parity] - inverseSquare[parity]) / (4 * h * h);
        const double depth = a / b;
        // A rest lost in rounding leaves nothing worth an image.
        if (!std::isfinite(depth) || !(depth > 2 * orders * h))
            continue;
        for (const ImageFamily& f : families)
            f.into->push_back({f.weight * a * depth, f.sign, f.shiftSign * depth});
    }
    return images;
}

}  // namespace

double SegmentMeanInverseDistance(const Point3& p, const Point3& a, const Point3& b, double radius)
{
    const Point3 along = Difference(b, a);
    const double length = Norm(along);
    const Point3 u{along.x / length, along.y / length, along.z / length};
    const Point3 toStart = Difference(a, p);
    const double t1 = Dot(toStart, u);
    const double across = std::max(0.0, Dot(toStart, toStart) - t1 * t1);
    const double c = std::max(std::sqrt(across + radius * radius), 1e-12);
    return InverseDistanceIntegral(t1, t1 + length, c) / length;
}

double ParallelMeanInverseDistance(const Point3& a, const Point3& b, const Point3& c, const Point3& d,
                                   double radius)
{
    const Point3 along = Difference(b, a);
    const double li = Norm(along);
    const Point3 u{along.x / li, along.y / li, along.z / li};
    double q1 = Dot(Difference(c, a), u);
    double q2 = Dot(Difference(d, a), u);
    if (q1 > q2)
        std::swap(q1, q2);
    const Point3 toC = Difference(c, a);
    const double across = std::max(0.0, Dot(toC, toC) - Dot(toC, u) * Dot(toC, u));
    const double e = std::max(std::sqrt(across + radius * radius), 1e-12);
    const double lj = q2 - q1;
    return (phi(li - q1, e) - phi(li - q2, e) - phi(-q1, e) + phi(-q2, e)) / (li * lj);
}

EarthKernel::EarthKernel(const LayeredEarth& earth, double seriesDepth) : earth_(earth)
{
    if (earth.rho.empty() || earth.interfaces.size() + 1 != earth.rho.size())
        throw Exception("The soil needs a resistivity per layer and an interface between each two.");
    layers_ = static_cast<int>(earth.rho.size());
    if (layers_ == 1) {
        images_ = {{{earth.rho[0], 1, 0}, {earth.rho[0], -1, 0}}};
    } else if (layers_ == 2) {
        images_ = twoLayerImages(earth.rho[0], earth.rho[1], earth.interfaces[0], seriesDepth);
    } else {
        transform_ = true;
        for (int f = 0; f < layers_; ++f) {
            for (int s = 0; s < layers_; ++s)
                images_.push_back(NearLayeredImages(earth, f, s));
        }
    }
}

// Uses the transform for one or two layers too, so that the same soil can be worked out both ways.
// The constructor still runs first and checks the layers; its images are then replaced.
EarthKernel EarthKernel::ByTransform(const LayeredEarth& earth)
{
    EarthKernel kernel(earth);
    kernel.transform_ = true;
    kernel.images_.clear();
    for (int f = 0; f < kernel.layers_; ++f) {
        for (int s = 0; s < kernel.layers_; ++s)
            kernel.images_.push_back(NearLayeredImages(earth, f, s));
    }
    return kernel;
}

double EarthKernel::remainder(double r, double fieldDepth, int fieldLayer, double sourceDepth, int sourceLayer) const
{
    if (!transform_)
        return 0;
    return LayeredRemainder(earth_, r, fieldDepth, fieldLayer, sourceDepth, sourceLayer);
}

const std::vector<DepthImage>& EarthKernel::Images(int fieldLayer, int sourceLayer) const
{
    // Layers count from 0: with three of them, field layer 1 and source layer 2 give entry 5.
    return images_[static_cast<std::size_t>(fieldLayer * layers_ + sourceLayer)];
}

double EarthKernel::FarTable::At(double r) const
{
    if (values.empty())
        return 0;
    return FarTableAt(values.data(), static_cast<int>(values.size()) - 3, ToIndex(), r * r);
}

namespace {

// Where `depth` is among `depths`, told apart to a nanometre, or −1.
int indexOfDepth(const std::vector<double>& depths, double depth)
{
    for (std::size_t k = 0; k < depths.size(); ++k) {
        if (std::abs(depths[k] - depth) < 1e-9)
            return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

std::vector<double> ElementDepths(const std::vector<GroundElement>& elements)
{
    std::vector<double> depths;
    for (const GroundElement& e : elements) {
        if (indexOfDepth(depths, e.Middle().z) < 0)
            depths.push_back(e.Middle().z);
    }
    return depths;
}

int EarthKernel::depthIndex(double depth) const { return indexOfDepth(depths_, depth); }

const EarthKernel::DepthPair* EarthKernel::Prepared(double fieldDepth, double sourceDepth) const
{
    const int f = depthIndex(fieldDepth);
    const int s = depthIndex(sourceDepth);
    if (f < 0 || s < 0)
        return nullptr;
    return &pairs_[static_cast<std::size_t>(f) * depths_.size() + static_cast<std::size_t>(s)];
}

void EarthKernel::Prepare(const std::vector<GroundElement>& elements, double reach, double nearDepth,
                          const std::function<void(double)>& done, int threads)
{
    depths_ = {0};
    for (const double depth : ElementDepths(elements)) {
        if (depthIndex(depth) < 0)
            depths_.push_back(depth);
    }
    pairs_.assign(depths_.size() * depths_.size(), {});
    for (DepthPair& pair : pairs_) {
        FarTable& table = pair.far;
        table.scale = nearDepth;
        // Far images, of a series or of the rays, lie at least nearDepth off.
        table.smoothness = nearDepth;
        table.step = std::sqrt(reach / nearDepth) / (kFarTablePoints - 3);
    }
    if (transform_)
        prepareTransformTables(nearDepth, done, threads);
    else
        prepareImageTables(nearDepth, done, threads);
}

namespace {

// The table's k-th distance: one point below zero, for the spline.
double tableDistance(const EarthKernel::FarTable& table, int k)
{
    const double at = (k - 1) * table.step;
    return table.scale * at * std::abs(at);
}

}  // namespace

void EarthKernel::prepareImageTables(double nearDepth, const std::function<void(double)>& done, int threads)
{
    // Each pair of depths is a table of its own, made whole by one worker.
    ParallelFor(
        pairs_.size(), WorkerCount(threads),
        [&](int, std::size_t index) {
            const std::size_t f = index / depths_.size(), s = index % depths_.size();
            DepthPair& pair = pairs_[index];
            std::vector<double> farWeights, farDepths;
            for (const DepthImage& image : Images(earth_.LayerAt(depths_[f]), earth_.LayerAt(depths_[s]))) {
                const double apart = depths_[f] - (image.sign * depths_[s] + image.shift);
                if (std::abs(apart) < nearDepth) {
                    pair.near.push_back(image);
                } else {
                    farWeights.push_back(image.weight);
                    farDepths.push_back(apart);
                }
            }
            if (farWeights.empty())
                return;
            FarTable& table = pair.far;
            table.values.resize(kFarTablePoints);
            for (int k = 0; k < kFarTablePoints; ++k) {
                const double r = tableDistance(table, k);
                double sum = 0;
                for (std::size_t m = 0; m < farWeights.size(); ++m)
                    sum += farWeights[m] / std::hypot(r, farDepths[m]);
                table.values[static_cast<std::size_t>(k)] = sum;
            }
        },
        [&](std::size_t finished) {
            if (done)
                done(static_cast<double>(finished) / static_cast<double>(std::max<std::size_t>(pairs_.size(), 1)));
        });
}

void EarthKernel::prepareTransformTables(double nearDepth, const std::function<void(double)>& done, int threads)
{
    const std::size_t count = depths_.size();
    std::vector<int> layerOf(count);
    for (std::size_t d = 0; d < count; ++d)
        layerOf[d] = earth_.LayerAt(depths_[d]);
    // The filter's rest is what the transform leaves beyond its few
    // singular images; the images the rays put within nearDepth come out of
    // it into line form, and those singular ones that lie farther go into
    // it: where both lists hold an image, their difference, and nothing
    // where they agree, as the singular ones near the field do.
    std::vector<std::vector<DepthImage>> moved(pairs_.size());
    ParallelFor(pairs_.size(), WorkerCount(threads), [&](int, std::size_t index) {
        const std::size_t f = index / count, s = index % count;
        DepthPair& pair = pairs_[index];
        pair.near = LayeredImagesWithin(earth_, depths_[f], layerOf[f], depths_[s], layerOf[s], nearDepth);
        const auto same = [](const DepthImage& a, const DepthImage& b) {
            return a.sign == b.sign && std::abs(a.shift - b.shift) < 1e-9;
        };
        std::vector<DepthImage>& into = moved[index];
        into = Images(layerOf[f], layerOf[s]);
        for (const DepthImage& image : pair.near) {
            const auto at = std::find_if(into.begin(), into.end(), [&](const DepthImage& i) { return same(i, image); });
            if (at == into.end())
                into.push_back({-image.weight, image.sign, image.shift});
            else
                at->weight -= image.weight;
        }
        const double least = 1e-12 * earth_.rho[static_cast<std::size_t>(layerOf[s])];
        std::erase_if(into, [least](const DepthImage& i) { return std::abs(i.weight) <= least; });
        pair.far.values.resize(kFarTablePoints);
    }, [](std::size_t) {});
    // Each distance of the tables is a job: at each of the filter's λ, one
    // solve of the layers' conditions and two exponentials per depth serve
    // every pair of depths.
    const J0Filter& filter = DeepHankelJ0Filter();
    const double nearest = RestNearestDistance(earth_);
    const FarTable& shape = pairs_.front().far;
    ParallelFor(
        static_cast<std::size_t>(kFarTablePoints), WorkerCount(threads),
        [&](int, std::size_t k) {
            const double r = std::abs(tableDistance(shape, static_cast<int>(k)));
            const double at = std::max(r, nearest);
            std::vector<double> sums(pairs_.size(), 0.0);
            std::vector<std::array<double, 2>> exponentials(count);
            for (std::size_t i = 0; i < filter.weights.size(); ++i) {
                const double lambda = std::exp(filter.first + static_cast<double>(i) * filter.step) / at;
                const LayeredRest rest = LayeredRestAt(earth_, lambda);
                for (std::size_t d = 0; d < count; ++d)
                    exponentials[d] = LayerExponentials(earth_, lambda, depths_[d], layerOf[d]);
                const double w = filter.weights[i];
                for (std::size_t f = 0; f < count; ++f) {
                    for (std::size_t s = 0; s < count; ++s)
                        sums[f * count + s] += w * rest.At(layerOf[f], exponentials[f], layerOf[s], exponentials[s]);
                }
            }
            for (std::size_t index = 0; index < pairs_.size(); ++index) {
                const std::size_t f = index / count, s = index % count;
                double sum = sums[index] / at;
                for (const DepthImage& image : moved[index])
                    sum += image.weight / std::hypot(r, depths_[f] - (image.sign * depths_[s] + image.shift));
                pairs_[index].far.values[k] = sum;
            }
        },
        [&](std::size_t finished) {
            if (done)
                done(static_cast<double>(finished) / kFarTablePoints);
        });
}

double EarthKernel::PointPotential(const Point3& p, int layer, const GroundElement& source) const
{
    const Point3 middle = source.Middle();
    const DepthPair* pair = Prepared(p.z, middle.z);
    const double across = std::hypot(p.x - middle.x, p.y - middle.y);
    const Point3 along = Difference(source.b, source.a);
    const double length = Norm(along);
    double sum = 0;
    for (const DepthImage& image : pair ? pair->near : Images(layer, source.layer)) {
        const Point3 a = Imaged(source.a, image);
        const Point3 b = Imaged(source.b, image);
        if (across > kFarSegmentLengths * length) {
            const Point3 ab = Difference(b, a);
            sum += image.weight * FarMeanInverseDistance(Difference(p, Point3{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}),
                                                         {ab.x / length, ab.y / length, ab.z / length}, length);
        } else {
            sum += image.weight * SegmentMeanInverseDistance(p, a, b, 0);
        }
    }
    if (pair)
        sum += pair->far.At(across);
    else
        sum += kFourPi * remainder(across, p.z, layer, middle.z, source.layer);
    return sum / kFourPi;
}

double EarthKernel::MutualPotential(const GroundElement& field, const GroundElement& source) const
{
    const Point3 fieldAlong = Difference(field.b, field.a);
    const double fieldLength = Norm(fieldAlong);
    const Point3 sourceAlong = Difference(source.b, source.a);
    const double sourceLength = Norm(sourceAlong);
    const double longer = std::max(fieldLength, sourceLength);
    const bool parallel =
        std::abs(std::abs(Dot(fieldAlong, sourceAlong)) - fieldLength * sourceLength) < 1e-12 * longer * longer;
    const Point3 middle = field.Middle();
    const Point3 sourceMiddle = source.Middle();
    const DepthPair* pair = Prepared(middle.z, sourceMiddle.z);

    double sum = 0;
    for (const DepthImage& image : pair ? pair->near : Images(field.layer, source.layer)) {
        const Point3 a = Imaged(source.a, image);
        const Point3 b = Imaged(source.b, image);
        const Point3 imageMiddle{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
        const double apart = Norm(Difference(middle, imageMiddle)) / longer;
        double mean = 0;
        if (parallel && apart < kFarSegmentLengths) {
            mean = ParallelMeanInverseDistance(field.a, field.b, a, b, source.radius);
        } else if (apart >= kFarSegmentLengths) {
            // Far apart: the same both ways round.
            const Point3 offset = Difference(imageMiddle, middle);
            mean = FarMeanInverseDistance(Dot(offset, offset), Dot(offset, fieldAlong) / fieldLength,
                                          fieldLength * fieldLength, Dot(offset, Difference(b, a)) / sourceLength,
                                          sourceLength * sourceLength);
        } else {
            // Near: each element's mean over the other by Gauss-Legendre,
            // averaged, so the pair's value does not depend on their order.
            const Gauss& gauss = apart >= 2 ? kGauss3 : kGauss10;
            for (int g = 0; g < gauss.count; ++g) {
                const double s = (1 + gauss.nodes[static_cast<std::size_t>(g)]) / 2;
                const double w = gauss.weights[static_cast<std::size_t>(g)] / 4;
                const Point3 p{field.a.x + fieldAlong.x * s, field.a.y + fieldAlong.y * s, field.a.z + fieldAlong.z * s};
                const Point3 q{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s};
                mean += w * (SegmentMeanInverseDistance(p, a, b, source.radius) +
                             SegmentMeanInverseDistance(q, field.a, field.b, field.radius));
            }
        }
        sum += image.weight * mean;
    }
    const double across = std::hypot(middle.x - sourceMiddle.x, middle.y - sourceMiddle.y);
    if (pair)
        sum += pair->far.At(across);
    else
        sum += kFourPi * remainder(across, middle.z, field.layer, sourceMiddle.z, source.layer);
    return sum / kFourPi;
}

const EarthKernel::FarTable* EarthKernel::SurfaceFarImages(const GroundElement& source) const
{
    const DepthPair* pair = Prepared(0, source.Middle().z);
    return pair && !pair->far.values.empty() ? &pair->far : nullptr;
}

const std::vector<DepthImage>& EarthKernel::SurfaceNearImages(const GroundElement& source) const
{
    const DepthPair* pair = Prepared(0, source.Middle().z);
    return pair ? pair->near : Images(0, source.layer);
}

}  // namespace core
