#include "LayeredTransform.h"

#include "J0Filter.h"

#include <Eigen/Dense>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <numbers>

namespace core {

namespace {

constexpr int kMostLayers = 4;

// The depth of the top of `layer`, and of its bottom (infinite for the last).
double top(const LayeredEarth& e, int layer) { return layer == 0 ? 0 : e.interfaces[static_cast<std::size_t>(layer - 1)]; }
double bottom(const LayeredEarth& e, int layer)
{
    return layer < static_cast<int>(e.interfaces.size()) ? e.interfaces[static_cast<std::size_t>(layer)]
                                                         : std::numeric_limits<double>::infinity();
}

}  // namespace

double LayeredTransform(const LayeredEarth& earth, double lambda, double fieldDepth, int fieldLayer,
                        double sourceDepth, int sourceLayer)
{
    using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, 2 * kMostLayers - 1, 2 * kMostLayers - 1>;
    using Vector = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, 2 * kMostLayers - 1, 1>;
    const int layers = static_cast<int>(earth.rho.size());
    const int unknowns = 2 * layers - 1;
    // In layer m: F = S + A e^(−λ(z − top)) + B e^(−λ(bottom − z)), S the
    // direct term in the source's layer; the last layer has no B.
    const auto a = [](int m) { return 2 * m; };
    const auto b = [](int m) { return 2 * m + 1; };
    const auto thicknessFactor = [&](int m) { return std::exp(-lambda * (bottom(earth, m) - top(earth, m))); };
    // The direct term and its derivative over λ at depth z, in layer m.
    const auto direct = [&](int m, double z) { return m == sourceLayer ? std::exp(-lambda * std::abs(z - sourceDepth)) : 0.0; };
    const auto directSlope = [&](int m, double z) {
        return m == sourceLayer ? (z < sourceDepth ? 1.0 : -1.0) * std::exp(-lambda * std::abs(z - sourceDepth)) : 0.0;
    };

    Matrix system = Matrix::Zero(unknowns, unknowns);
    Vector rhs = Vector::Zero(unknowns);
    // No current leaves through the surface: F'(0) = 0.
    system(0, a(0)) = -1;
    if (layers > 1)
        system(0, b(0)) = thicknessFactor(0);
    rhs(0) = -directSlope(0, 0);
    for (int m = 0; m + 1 < layers; ++m) {
        const double depth = bottom(earth, m);
        const double upper = 1 / earth.rho[static_cast<std::size_t>(m)];
        const double lower = 1 / earth.rho[static_cast<std::size_t>(m + 1)];
        const int potentialRow = 1 + 2 * m;
        const int currentRow = potentialRow + 1;
        const double em = thicknessFactor(m);
        const bool lowerHasB = m + 2 < layers;
        const double en = lowerHasB ? thicknessFactor(m + 1) : 0;
        // The potential, continuous.
        system(potentialRow, a(m)) = em;
        system(potentialRow, b(m)) = 1;
        system(potentialRow, a(m + 1)) = -1;
        if (lowerHasB)
            system(potentialRow, b(m + 1)) = -en;
        rhs(potentialRow) = direct(m + 1, depth) - direct(m, depth);
        // The current across, continuous: (1/ρ) F' on both sides.
        system(currentRow, a(m)) = -upper * em;
        system(currentRow, b(m)) = upper;
        system(currentRow, a(m + 1)) = lower;
        if (lowerHasB)
            system(currentRow, b(m + 1)) = -lower * en;
        rhs(currentRow) = lower * directSlope(m + 1, depth) - upper * directSlope(m, depth);
    }
    const Vector x = system.partialPivLu().solve(rhs);

    const int m = fieldLayer;
    double f = direct(m, fieldDepth) + x(a(m)) * std::exp(-lambda * (fieldDepth - top(earth, m)));
    if (m + 1 < layers)
        f += x(b(m)) * std::exp(-lambda * (bottom(earth, m) - fieldDepth));
    return f;
}

std::vector<DepthImage> NearLayeredImages(const LayeredEarth& earth, int fieldLayer, int sourceLayer)
{
    const auto rho = [&earth](int m) { return earth.rho[static_cast<std::size_t>(m)]; };
    const int layers = static_cast<int>(earth.rho.size());
    const double rs = rho(sourceLayer);
    std::vector<DepthImage> near;
    if (fieldLayer == sourceLayer) {
        near.push_back({rs, 1, 0});
        near.push_back({rs, -1, 0});
        if (sourceLayer + 1 < layers) {
            const double k = (rho(sourceLayer + 1) - rs) / (rho(sourceLayer + 1) + rs);
            near.push_back({rs * k, -1, 2 * earth.interfaces[static_cast<std::size_t>(sourceLayer)]});
        }
        if (sourceLayer > 0) {
            const double k = (rho(sourceLayer - 1) - rs) / (rho(sourceLayer - 1) + rs);
            near.push_back({rs * k, -1, 2 * earth.interfaces[static_cast<std::size_t>(sourceLayer - 1)]});
        }
    } else if (std::abs(fieldLayer - sourceLayer) == 1) {
        const double k = (rho(fieldLayer) - rs) / (rho(fieldLayer) + rs);
        near.push_back({rs * (1 + k), 1, 0});
    }
    return near;
}

std::vector<DepthImage> LayeredImagesWithin(const LayeredEarth& earth, double fieldDepth, int fieldLayer,
                                            double sourceDepth, int sourceLayer, double reach)
{
    // Paths whose weight falls below this share of the source's are left to
    // the tabled rest, which holds every image not listed here.
    constexpr double kLeastWeight = 1e-12;
    const auto rho = [&earth](int m) { return earth.rho[static_cast<std::size_t>(m)]; };
    // The reflection of a wave in `from` at its boundary with `to`.
    const auto reflection = [&](int from, int to) { return (rho(to) - rho(from)) / (rho(to) + rho(from)); };
    // A wave in one layer, going down or up, whose image lies at
    // sign·z' + shift: at depth z in its layer it is weight·e^(−λ|z − image|).
    // Paths to the same image in the same layer and direction are one wave,
    // so the count grows with the path length, not exponentially.
    using Key = std::tuple<int, bool, double, long long>;
    const auto keyOf = [](int layer, bool down, double sign, double shift) {
        return Key{layer, down, sign, std::llround(shift * 1e9)};
    };
    struct Wave {
        double shift = 0;
        double weight = 0;
    };
    std::map<Key, Wave> waves;
    std::map<std::pair<double, long long>, DepthImage> images;
    const auto add = [&](int layer, bool down, double sign, double shift, double weight) {
        Wave& wave = waves[keyOf(layer, down, sign, shift)];
        wave.shift = shift;
        wave.weight += weight;
        if (layer == fieldLayer && std::abs(fieldDepth - (sign * sourceDepth + shift)) < reach) {
            DepthImage& image = images[{sign, std::llround(shift * 1e9)}];
            image.sign = sign;
            image.shift = shift;
            image.weight += weight;
        }
    };
    if (fieldLayer == sourceLayer && std::abs(fieldDepth - sourceDepth) < reach)
        images[{1.0, 0}] = {1, 1, 0};
    waves[keyOf(sourceLayer, true, 1, 0)] = {0, 1};
    waves[keyOf(sourceLayer, false, 1, 0)] = {0, 1};
    while (!waves.empty()) {
        std::map<Key, Wave> current;
        current.swap(waves);
        for (const auto& [key, wave] : current) {
            const auto& [m, down, sign, rounded] = key;
            const double image = sign * sourceDepth + wave.shift;
            const double boundary = down ? bottom(earth, m) : top(earth, m);
            // A wave goes on only while its path is short of the reach and
            // it still weighs something.
            if (!std::isfinite(boundary) || std::abs(boundary - image) >= reach ||
                std::abs(wave.weight) < kLeastWeight)
                continue;
            const double mirrored = 2 * boundary - wave.shift;
            if (!down && m == 0) {
                add(0, true, -sign, mirrored, wave.weight);  // the surface takes no current
                continue;
            }
            const int beyond = down ? m + 1 : m - 1;
            const double r = reflection(m, beyond);
            add(m, !down, -sign, mirrored, wave.weight * r);
            add(beyond, down, sign, wave.shift, wave.weight * (1 + r));
        }
    }
    const double rs = rho(sourceLayer);
    std::vector<DepthImage> near;
    for (const auto& [key, image] : images)
        near.push_back({rs * image.weight, image.sign, image.shift});
    return near;
}

double LayeredRemainder(const LayeredEarth& earth, const std::vector<DepthImage>& near, double r, double fieldDepth,
                        int fieldLayer, double sourceDepth, int sourceLayer)
{
    const J0Filter& filter = DeepHankelJ0Filter();
    const double rs = earth.rho[static_cast<std::size_t>(sourceLayer)];
    // The filter takes depths up to 10⁹ times the distance, and the rest's
    // depths reach 10⁵ layer thicknesses where the contrast is 1:10⁴: a
    // nearer point takes the value at a fiftieth of the thinnest layer,
    // where the rest, its nearest depth two thicknesses off, is flat.
    double thinnest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < earth.interfaces.size(); ++i)
        thinnest = std::min(thinnest, earth.interfaces[i] - (i == 0 ? 0 : earth.interfaces[i - 1]));
    const double at = std::max(std::abs(r), std::isfinite(thinnest) ? thinnest / 50 : 1e-3);
    double sum = 0;
    for (std::size_t i = 0; i < filter.weights.size(); ++i) {
        const double lambda = std::exp(filter.first + static_cast<double>(i) * filter.step) / at;
        double g = rs * LayeredTransform(earth, lambda, fieldDepth, fieldLayer, sourceDepth, sourceLayer);
        for (const DepthImage& image : near)
            g -= image.weight * std::exp(-lambda * std::abs(fieldDepth - (image.sign * sourceDepth + image.shift)));
        sum += filter.weights[i] * g;
    }
    return sum / at / (4 * std::numbers::pi);
}

}  // namespace core
