#include "EarthKernel.h"

#include "Errors.h"

#include <array>
#include <cmath>
#include <numbers>

namespace core {

namespace {

// Images whose weight falls below this share of the first are left out.
constexpr double kImageTolerance = 1e-9;
constexpr double kFourPi = 4 * std::numbers::pi;

struct Gauss {
    std::array<double, 10> nodes{};    // on [−1, 1]
    std::array<double, 10> weights{};  // summing to 2
    int count = 0;
};

constexpr Gauss kGauss1{{0}, {2}, 1};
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

Point3 minus(const Point3& p, const Point3& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
double dot(const Point3& p, const Point3& q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
double norm(const Point3& p) { return std::sqrt(dot(p, p)); }

Point3 imaged(const Point3& p, const DepthImage& image) { return {p.x, p.y, image.sign * p.z + image.shift}; }

// ∫ dt / √(t² + c²) from t1 to t2, without cancellation wherever p lies.
double inverseDistanceIntegral(double t1, double t2, double c)
{
    const double r1 = std::hypot(t1, c);
    const double r2 = std::hypot(t2, c);
    if (t1 >= 0)
        return std::log((t2 + r2) / (t1 + r1));
    if (t2 <= 0)
        return std::log((r1 - t1) / (r2 - t2));
    return std::asinh(t2 / c) - std::asinh(t1 / c);
}

double phi(double t, double c) { return t * std::asinh(t / c) - std::hypot(t, c); }

// Two layers' images (first layer `h` thick) for each pair of layers.
std::vector<std::vector<DepthImage>> twoLayerImages(double rho1, double rho2, double h)
{
    const double k = (rho2 - rho1) / (rho2 + rho1);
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
    double kn = 1;
    for (int n = 1; k != 0; ++n) {
        kn *= k;
        if (std::abs(kn) < kImageTolerance)
            break;
        const double shift = 2 * n * h;
        for (const double s : {shift, -shift}) {
            in11.push_back({rho1 * kn, 1, -s});
            in11.push_back({rho1 * kn, -1, -s});
        }
        in12.push_back({rho1 * (1 + k) * kn, 1, shift});
        in12.push_back({rho1 * (1 + k) * kn, -1, -shift});
        in21.push_back({rho1 * (1 + k) * kn, 1, -shift});
        in21.push_back({rho1 * (1 + k) * kn, -1, -shift});
        in22.push_back({rho2 * (1 - k * k) * kn, -1, -shift});
    }
    return images;
}

}  // namespace

double SegmentMeanInverseDistance(const Point3& p, const Point3& a, const Point3& b, double radius)
{
    const Point3 along = minus(b, a);
    const double length = norm(along);
    const Point3 u{along.x / length, along.y / length, along.z / length};
    const Point3 toStart = minus(a, p);
    const double t1 = dot(toStart, u);
    const double across = std::max(0.0, dot(toStart, toStart) - t1 * t1);
    const double c = std::max(std::sqrt(across + radius * radius), 1e-12);
    return inverseDistanceIntegral(t1, t1 + length, c) / length;
}

double ParallelMeanInverseDistance(const Point3& a, const Point3& b, const Point3& c, const Point3& d,
                                   double radius)
{
    const Point3 along = minus(b, a);
    const double li = norm(along);
    const Point3 u{along.x / li, along.y / li, along.z / li};
    double q1 = dot(minus(c, a), u);
    double q2 = dot(minus(d, a), u);
    if (q1 > q2)
        std::swap(q1, q2);
    const Point3 toC = minus(c, a);
    const double across = std::max(0.0, dot(toC, toC) - dot(toC, u) * dot(toC, u));
    const double e = std::max(std::sqrt(across + radius * radius), 1e-12);
    const double lj = q2 - q1;
    return (phi(li - q1, e) - phi(li - q2, e) - phi(-q1, e) + phi(-q2, e)) / (li * lj);
}

EarthKernel::EarthKernel(const LayeredEarth& earth)
{
    if (earth.rho.empty() || earth.interfaces.size() + 1 != earth.rho.size())
        throw Exception("The soil needs a resistivity per layer and an interface between each two.");
    if (earth.rho.size() == 1) {
        images_ = {{{earth.rho[0], 1, 0}, {earth.rho[0], -1, 0}}};
        return;
    }
    if (earth.rho.size() > 2)
        throw Exception("The numerical analysis takes one or two distinct soil layers so far.");
    layers_ = 2;
    images_ = twoLayerImages(earth.rho[0], earth.rho[1], earth.interfaces[0]);
}

const std::vector<DepthImage>& EarthKernel::Images(int fieldLayer, int sourceLayer) const
{
    return images_[static_cast<std::size_t>(fieldLayer * layers_ + sourceLayer)];
}

double EarthKernel::PointPotential(const Point3& p, int layer, const GroundElement& source) const
{
    double sum = 0;
    for (const DepthImage& image : Images(layer, source.layer))
        sum += image.weight * SegmentMeanInverseDistance(p, imaged(source.a, image), imaged(source.b, image), 0);
    return sum / kFourPi;
}

double EarthKernel::MutualPotential(const GroundElement& field, const GroundElement& source) const
{
    const Point3 fieldAlong = minus(field.b, field.a);
    const double fieldLength = norm(fieldAlong);
    const Point3 sourceAlong = minus(source.b, source.a);
    const double sourceLength = norm(sourceAlong);
    const double longer = std::max(fieldLength, sourceLength);
    const bool parallel =
        std::abs(std::abs(dot(fieldAlong, sourceAlong)) - fieldLength * sourceLength) < 1e-12 * longer * longer;
    const Point3 middle = field.Middle();

    double sum = 0;
    for (const DepthImage& image : Images(field.layer, source.layer)) {
        const Point3 a = imaged(source.a, image);
        const Point3 b = imaged(source.b, image);
        const Point3 sourceMiddle{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
        const double apart = norm(minus(middle, sourceMiddle)) / longer;
        double mean = 0;
        if (parallel && apart < 6) {
            mean = ParallelMeanInverseDistance(field.a, field.b, a, b, source.radius);
        } else {
            // The source's mean over the field element, by Gauss-Legendre:
            // more points the nearer the two are.
            const Gauss& gauss = apart >= 6 ? kGauss1 : apart >= 2 ? kGauss3 : kGauss10;
            for (int g = 0; g < gauss.count; ++g) {
                const double s = (1 + gauss.nodes[static_cast<std::size_t>(g)]) / 2;
                const Point3 p{field.a.x + fieldAlong.x * s, field.a.y + fieldAlong.y * s, field.a.z + fieldAlong.z * s};
                mean += gauss.weights[static_cast<std::size_t>(g)] / 2 * SegmentMeanInverseDistance(p, a, b, source.radius);
            }
        }
        sum += image.weight * mean;
    }
    return sum / kFourPi;
}

}  // namespace core
