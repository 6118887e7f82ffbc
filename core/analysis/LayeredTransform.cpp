#include "LayeredTransform.h"

#include "Errors.h"
#include "J0Filter.h"

#include <Eigen/Dense>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <numbers>

namespace core {

namespace {

// The depth of the top of `layer`, and of its bottom (infinite for the last).
double top(const LayeredEarth& e, int layer) { return layer == 0 ? 0 : e.interfaces[static_cast<std::size_t>(layer - 1)]; }
double bottom(const LayeredEarth& e, int layer)
{
    return layer < static_cast<int>(e.interfaces.size()) ? e.interfaces[static_cast<std::size_t>(layer)]
                                                         : std::numeric_limits<double>::infinity();
}

}  // namespace

LayeredRest LayeredRestAt(const LayeredEarth& earth, double lambda)
{
    using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, 2 * kMostLayers - 1, 2 * kMostLayers - 1>;
    using Columns = Eigen::Matrix<double, Eigen::Dynamic, 2, 0, 2 * kMostLayers - 1, 2>;
    const int layers = static_cast<int>(earth.rho.size());
    if (layers > kMostLayers)
        throw Exception("The numerical analysis takes at most four soil layers.");
    const int unknowns = 2 * layers - 1;
    const auto rho = [&earth](int m) { return earth.rho[static_cast<std::size_t>(m)]; };
    // In layer m: F = S + A e^(−λ(z − top)) + B e^(−λ(bottom − z)), S the
    // direct term in the source's layer; the last layer has no B.
    const auto a = [](int m) { return 2 * m; };
    const auto b = [](int m) { return 2 * m + 1; };
    const auto thicknessFactor = [&](int m) { return std::exp(-lambda * (bottom(earth, m) - top(earth, m))); };

    Matrix system = Matrix::Zero(unknowns, unknowns);
    // No current leaves through the surface: F'(0) = 0.
    system(0, a(0)) = -1;
    if (layers > 1)
        system(0, b(0)) = thicknessFactor(0);
    for (int m = 0; m + 1 < layers; ++m) {
        const double upper = 1 / rho(m);
        const double lower = 1 / rho(m + 1);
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
        // The current across, continuous: (1/ρ) F' on both sides.
        system(currentRow, a(m)) = -upper * em;
        system(currentRow, b(m)) = upper;
        system(currentRow, a(m + 1)) = lower;
        if (lowerHasB)
            system(currentRow, b(m + 1)) = -lower * en;
    }
    const Eigen::PartialPivLU<Matrix> lu(system);

    LayeredRest rest;
    for (int s = 0; s < layers; ++s) {
        // The direct term's values and slopes at the source layer's top and
        // bottom are p = E0(z') and q = E1(z') times ±1: the conditions'
        // right-hand side is p times the first column and q times the
        // second, so the coefficients are too.
        Columns rhs = Columns::Zero(unknowns, 2);
        if (s == 0) {
            rhs(0, 0) = -1;  // the slope at the surface, from a source just below it
        } else {
            rhs(1 + 2 * (s - 1), 0) += 1;               // potential at its top
            rhs(2 + 2 * (s - 1), 0) += 1 / rho(s);      // current at its top
        }
        if (s + 1 < layers) {
            rhs(1 + 2 * s, 1) -= 1;                     // potential at its bottom
            rhs(2 + 2 * s, 1) += 1 / rho(s);            // current at its bottom
        }
        const Columns x = lu.solve(rhs);
        const double rs = rho(s);
        for (int f = 0; f < layers; ++f) {
            std::array<double, 4>& w = rest.weights[static_cast<std::size_t>(f * kMostLayers + s)];
            w[0] = rs * x(a(f), 0);
            w[1] = rs * x(a(f), 1);
            w[2] = f + 1 < layers ? rs * x(b(f), 0) : 0;
            w[3] = f + 1 < layers ? rs * x(b(f), 1) : 0;
            // Less the singular images (NearLayeredImages), each a product
            // of the same exponentials.
            if (f == s) {
                w[0] -= rs * std::exp(-2 * lambda * top(earth, s));  // the mirror in the surface
                if (s + 1 < layers)
                    w[3] -= rs * (rho(s + 1) - rs) / (rho(s + 1) + rs);
                if (s > 0)
                    w[0] -= rs * (rho(s - 1) - rs) / (rho(s - 1) + rs);
            } else if (f == s - 1) {
                w[2] -= rs * (1 + (rho(f) - rs) / (rho(f) + rs));
            } else if (f == s + 1) {
                w[1] -= rs * (1 + (rho(f) - rs) / (rho(f) + rs));
            }
        }
    }
    return rest;
}

std::array<double, 2> LayerExponentials(const LayeredEarth& earth, double lambda, double depth, int layer)
{
    const double below = bottom(earth, layer);
    return {std::exp(-lambda * (depth - top(earth, layer))), std::isfinite(below) ? std::exp(-lambda * (below - depth)) : 0.0};
}

double LayeredRest::At(int fieldLayer, const std::array<double, 2>& field, int sourceLayer,
                       const std::array<double, 2>& source) const
{
    const std::array<double, 4>& w = weights[static_cast<std::size_t>(fieldLayer * kMostLayers + sourceLayer)];
    return field[0] * (w[0] * source[0] + w[1] * source[1]) + field[1] * (w[2] * source[0] + w[3] * source[1]);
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

double LayeredRemainder(const LayeredEarth& earth, double r, double fieldDepth, int fieldLayer, double sourceDepth,
                        int sourceLayer)
{
    // The rest's images reach 10⁵ layer thicknesses down where the contrast
    // is 1:10⁴, within the deep filter's 10⁹ times the distance.
    const J0Filter& filter = DeepHankelJ0Filter();
    const double at = std::max(std::abs(r), RestNearestDistance(earth));
    double sum = 0;
    for (std::size_t i = 0; i < filter.weights.size(); ++i) {
        const double lambda = std::exp(filter.first + static_cast<double>(i) * filter.step) / at;
        const LayeredRest rest = LayeredRestAt(earth, lambda);
        sum += filter.weights[i] * rest.At(fieldLayer, LayerExponentials(earth, lambda, fieldDepth, fieldLayer),
                                           sourceLayer, LayerExponentials(earth, lambda, sourceDepth, sourceLayer));
    }
    return sum / at / (4 * std::numbers::pi);
}

double RestNearestDistance(const LayeredEarth& earth)
{
    double thinnest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < earth.interfaces.size(); ++i)
        thinnest = std::min(thinnest, earth.interfaces[i] - (i == 0 ? 0 : earth.interfaces[i - 1]));
    return std::isfinite(thinnest) ? thinnest / 50 : 1e-3;
}

}  // namespace core
