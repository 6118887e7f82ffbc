#include "SurfacePotential.h"

#include "ParallelWork.h"
#include "VectorClones.h"

#include "CatmullRom.h"
#include "SegmentIntegrals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace core {

namespace {

constexpr double kFourPi = 4 * std::numbers::pi;

struct Placed {
    double weight = 0;
    Point3 a, b;
};

}  // namespace

SurfacePotential::SurfacePotential(const EarthKernel& kernel, const std::vector<GroundElement>& elements,
                                   const std::vector<double>& currents)
{
    std::vector<Placed> placed;
    for (std::size_t j = 0; j < elements.size(); ++j) {
        const GroundElement& e = elements[j];
        const Point3 middle = e.Middle();
        if (const EarthKernel::FarTable* far = kernel.SurfaceFarImages(e)) {
            auto group = std::find_if(tabled_.begin(), tabled_.end(), [far](const Tabled& t) { return t.table == far; });
            if (group == tabled_.end())
                group = tabled_.insert(tabled_.end(), Tabled{far, {}, {}, {}});
            group->x.push_back(middle.x);
            group->y.push_back(middle.y);
            group->current.push_back(currents[j]);
        }
        // The near images; the far ones, or the rest, are tabled. Seen from
        // the surface an image and its mirror in it are alike: each is
        // placed below the surface, and images alike are one.
        placed.clear();
        for (const DepthImage& image : kernel.SurfaceNearImages(e)) {
            Point3 a = Imaged(e.a, image);
            Point3 b = Imaged(e.b, image);
            if (a.z + b.z < 0) {
                a.z = -a.z;
                b.z = -b.z;
            }
            const double weight = image.weight * currents[j] / kFourPi;
            const auto same = [&](const Placed& p) {
                return std::abs(p.a.z - a.z) < 1e-12 && std::abs(p.b.z - b.z) < 1e-12 && std::abs(p.a.x - a.x) < 1e-12 &&
                       std::abs(p.a.y - a.y) < 1e-12;
            };
            if (const auto twin = std::find_if(placed.begin(), placed.end(), same); twin != placed.end())
                twin->weight += weight;
            else
                placed.push_back({weight, a, b});
        }
        const double length = e.Length();
        const double reach = kFarSegmentLengths * length;
        for (const Placed& p : placed)
            place(p.weight, p.a, p.b, length, reach * reach);
    }
    sortIntoCells();
}

void SurfacePotential::place(double weight, Point3 a, Point3 b, double length, double nearAcross2)
{
    Images& m = images_;
    m.weight.push_back(weight);
    m.x.push_back((a.x + b.x) / 2);
    m.y.push_back((a.y + b.y) / 2);
    m.z.push_back((a.z + b.z) / 2);
    m.ux.push_back((b.x - a.x) / length);
    m.uy.push_back((b.y - a.y) / length);
    m.uz.push_back((b.z - a.z) / length);
    m.length.push_back(length);
    m.nearAcross2.push_back(nearAcross2);
}

void SurfacePotential::Images::Add(const Images& from, std::size_t k)
{
    weight.push_back(from.weight[k]);
    x.push_back(from.x[k]);
    y.push_back(from.y[k]);
    z.push_back(from.z[k]);
    ux.push_back(from.ux[k]);
    uy.push_back(from.uy[k]);
    uz.push_back(from.uz[k]);
    length.push_back(from.length[k]);
    nearAcross2.push_back(from.nearAcross2[k]);
}

void SurfacePotential::sortIntoCells()
{
    const std::size_t n = images_.size();
    cellStart_.assign(1, 0);
    cellImages_.clear();
    cellsX_ = cellsY_ = 0;
    if (n == 0)
        return;
    const auto [minX, maxX] = std::minmax_element(images_.x.begin(), images_.x.end());
    const auto [minY, maxY] = std::minmax_element(images_.y.begin(), images_.y.end());
    const double spanX = *maxX - *minX;
    const double spanY = *maxY - *minY;
    const double reach = std::sqrt(*std::max_element(images_.nearAcross2.begin(), images_.nearAcross2.end()));
    // Never more cells than images, however short the elements. A hair
    // wider than the reach, so an image exactly one reach away still lies
    // in a neighbouring cell after rounding: the far sum leaves it out.
    cellSize_ = std::max({reach * (1 + 1e-9), std::sqrt(spanX * spanY / static_cast<double>(n)), 1e-6});
    cellX0_ = *minX;
    cellY0_ = *minY;
    cellsX_ = static_cast<int>(spanX / cellSize_) + 1;
    cellsY_ = static_cast<int>(spanY / cellSize_) + 1;
    const auto cellOf = [this](std::size_t k) {
        const int i = std::min(static_cast<int>((images_.x[k] - cellX0_) / cellSize_), cellsX_ - 1);
        const int j = std::min(static_cast<int>((images_.y[k] - cellY0_) / cellSize_), cellsY_ - 1);
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(cellsX_) + static_cast<std::size_t>(i);
    };
    const std::size_t cells = static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_);
    cellStart_.assign(cells + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        ++cellStart_[cellOf(k) + 1];
    for (std::size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellImages_.resize(n);
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t k = 0; k < n; ++k)
        cellImages_[filled[cellOf(k)]++] = static_cast<std::uint32_t>(k);
}

double SurfacePotential::At(double x, double y) const { return imagesPart(x, y) + tabledPart(x, y); }

double SurfacePotential::imagesPart(double x, double y) const
{
    return farForm(images_, x, y) + nearImagesPart(x, y);
}

namespace {

// The far form of image k of `m` at (x, y): a point and its correction,
// zero where the point is near (that lane is computed, then dropped,
// without a branch, which would keep a loop to one image at a time).
template <typename Images>
inline double farFormTerm(const Images& m, std::size_t k, double x, double y)
{
    const double dx = x - m.x[k];
    const double dy = y - m.y[k];
    const double dz = -m.z[k];
    const double across2 = dx * dx + dy * dy;
    // Kept off zero without a branch.
    const double r2 = across2 + dz * dz + 1e-300;
    const double t = dx * m.ux[k] + dy * m.uy[k] + dz * m.uz[k];
    const double far = m.weight[k] * FarMeanInverseDistance(r2, t, m.length[k] * m.length[k], 0, 0);
    return across2 > m.nearAcross2[k] ? far : 0.0;
}

}  // namespace

ZENDRILO_VECTOR_CLONES double SurfacePotential::farForm(const Images& m, double x, double y)
{
    const std::size_t n = m.size();
    double v = 0;
#pragma omp simd reduction(+ : v)
    for (std::size_t k = 0; k < n; ++k)
        v += farFormTerm(m, k, x, y);
    return v;
}

ZENDRILO_VECTOR_CLONES double SurfacePotential::markedFarForm(const Images& m, double x, double y, const double* use)
{
    const std::size_t n = m.size();
    double v = 0;
#pragma omp simd reduction(+ : v)
    for (std::size_t k = 0; k < n; ++k) {
        const double term = farFormTerm(m, k, x, y);
        v += use[k] != 0 ? term : 0.0;
    }
    return v;
}

namespace {

// Chebyshev's points across a box's side, where its far part is summed: a
// degree the far images' potential, smooth over the box's width and more,
// follows to a few parts in a hundred million.
constexpr int kChebyshevPoints = 8;

std::vector<double> chebyshevPoints(double from, double to)
{
    if (!(to - from > 1e-9))
        return {(from + to) / 2};
    std::vector<double> points;
    for (int a = 0; a < kChebyshevPoints; ++a)
        points.push_back((from + to) / 2 + (to - from) / 2 * std::cos((2 * a + 1) * std::numbers::pi / (2 * kChebyshevPoints)));
    return points;
}

// The interpolation's weights at x over Chebyshev's points (barycentric).
void chebyshevWeights(const std::vector<double>& points, double x, double* weights)
{
    const std::size_t n = points.size();
    double sum = 0;
    for (std::size_t a = 0; a < n; ++a) {
        if (x == points[a]) {
            std::fill(weights, weights + n, 0.0);
            weights[a] = 1;
            return;
        }
        const double angle = static_cast<double>(2 * a + 1) * std::numbers::pi / (2 * static_cast<double>(n));
        weights[a] = (a % 2 == 0 ? 1 : -1) * std::sin(angle) / (x - points[a]);
        sum += weights[a];
    }
    for (std::size_t a = 0; a < n; ++a)
        weights[a] /= sum;
}

}  // namespace

SurfacePotential::Local::Local(const SurfacePotential& field, double x0, double x1, double y0, double y1)
    : field_(&field), pointsX_(chebyshevPoints(x0, x1)), pointsY_(chebyshevPoints(y0, y1))
{
    // Near: within the box's own width of it, and never nearer than the
    // farthest an image is near, so each far image is far from every
    // point of the box.
    const Images& all = field.images_;
    const double reach = all.size() == 0 ? 0 : std::sqrt(*std::max_element(all.nearAcross2.begin(), all.nearAcross2.end()));
    const double margin = std::max({x1 - x0, y1 - y0, reach * (1 + 1e-9)});
    std::vector<double> far(all.size());
    auto near = std::make_shared<Images>();
    for (std::size_t k = 0; k < all.size(); ++k) {
        const double dx = std::max({x0 - all.x[k], 0.0, all.x[k] - x1});
        const double dy = std::max({y0 - all.y[k], 0.0, all.y[k] - y1});
        const bool isFar = dx * dx + dy * dy >= margin * margin;
        far[k] = isFar ? 1 : 0;
        if (!isFar)
            near->Add(all, k);
    }
    near_ = std::move(near);
    atPoints_.resize(pointsX_.size() * pointsY_.size());
    for (std::size_t b = 0; b < pointsY_.size(); ++b) {
        for (std::size_t a = 0; a < pointsX_.size(); ++a)
            atPoints_[b * pointsX_.size() + a] = markedFarForm(all, pointsX_[a], pointsY_[b], far.data());
    }
}

double SurfacePotential::Local::At(double x, double y) const
{
    double wx[kChebyshevPoints], wy[kChebyshevPoints];
    chebyshevWeights(pointsX_, x, wx);
    chebyshevWeights(pointsY_, y, wy);
    const std::size_t px = pointsX_.size();
    double interpolated = 0;
    for (std::size_t b = 0; b < pointsY_.size(); ++b) {
        double along = 0;
        for (std::size_t a = 0; a < px; ++a)
            along += wx[a] * atPoints_[b * px + a];
        interpolated += wy[b] * along;
    }
    return interpolated + farForm(*near_, x, y) + field_->nearImagesPart(x, y) + field_->tabledPart(x, y);
}

void SurfacePotential::OnRaster(double x0, double y0, double step, int nx, int ny, double* values, int threads,
                                const std::function<void(double)>& done) const
{
    // Blocks as wide as their nodes allow for the Chebyshev points to pay.
    constexpr int kBlockNodes = 24;
    const int blocksX = (nx + kBlockNodes - 1) / kBlockNodes;
    const int blocksY = (ny + kBlockNodes - 1) / kBlockNodes;
    const std::size_t blocks = static_cast<std::size_t>(blocksX) * static_cast<std::size_t>(blocksY);
    ParallelFor(
        blocks, WorkerCount(threads),
        [&](int, std::size_t block) {
            const int i0 = static_cast<int>(block % static_cast<std::size_t>(blocksX)) * kBlockNodes;
            const int j0 = static_cast<int>(block / static_cast<std::size_t>(blocksX)) * kBlockNodes;
            const int i1 = std::min(nx, i0 + kBlockNodes), j1 = std::min(ny, j0 + kBlockNodes);
            const Local local(*this, x0 + i0 * step, x0 + (i1 - 1) * step, y0 + j0 * step, y0 + (j1 - 1) * step);
            for (int j = j0; j < j1; ++j) {
                for (int i = i0; i < i1; ++i)
                    values[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i)] =
                        local.At(x0 + i * step, y0 + j * step);
            }
        },
        [&](std::size_t finished) {
            if (done)
                done(static_cast<double>(finished) / static_cast<double>(std::max<std::size_t>(blocks, 1)));
        });
}

ZENDRILO_VECTOR_CLONES double SurfacePotential::nearImagesPart(double x, double y) const
{
    const double fx = (x - cellX0_) / cellSize_;
    const double fy = (y - cellY0_) / cellSize_;
    if (!(fx > -1 && fy > -1 && fx < cellsX_ + 1 && fy < cellsY_ + 1))
        return 0;  // farther than any image is near
    const int ci = static_cast<int>(std::floor(fx));
    const int cj = static_cast<int>(std::floor(fy));
    const Images& m = images_;
    double v = 0;
    for (int j = std::max(cj - 1, 0); j <= std::min(cj + 1, cellsY_ - 1); ++j) {
        for (int i = std::max(ci - 1, 0); i <= std::min(ci + 1, cellsX_ - 1); ++i) {
            const std::size_t cell = static_cast<std::size_t>(j) * static_cast<std::size_t>(cellsX_) + static_cast<std::size_t>(i);
            for (std::uint32_t c = cellStart_[cell]; c < cellStart_[cell + 1]; ++c) {
                const std::size_t k = cellImages_[c];
                const double dx = x - m.x[k];
                const double dy = y - m.y[k];
                if (dx * dx + dy * dy > m.nearAcross2[k])
                    continue;
                // Along the image from its middle, half its length either way.
                const Point3 toMiddle{m.x[k] - x, m.y[k] - y, m.z[k]};
                const double t = Dot(toMiddle, {m.ux[k], m.uy[k], m.uz[k]});
                const double across = std::sqrt(std::max(0.0, Dot(toMiddle, toMiddle) - t * t));
                const double half = m.length[k] / 2;
                v += m.weight[k] * InverseDistanceIntegral(t - half, t + half, std::max(across, 1e-12)) / m.length[k];
            }
        }
    }
    return v;
}

double SurfacePotential::tabledPart(double x, double y) const
{
    const double fx = farStep_ > 0 ? (x - farX0_) / farStep_ : -1;
    const double fy = farStep_ > 0 ? (y - farY0_) / farStep_ : -1;
    if (!(fx >= 1 && fy >= 1 && fx <= farNx_ - 2 && fy <= farNy_ - 2))
        return tabledSum(x, y);
    const int i = std::min(static_cast<int>(fx), farNx_ - 3);
    const int j = std::min(static_cast<int>(fy), farNy_ - 3);
    return CatmullRom2D(
        [this](int a, int b) {
            return farAhead_[static_cast<std::size_t>(b) * static_cast<std::size_t>(farNx_) + static_cast<std::size_t>(a)];
        },
        i, j, fx - i, fy - j);
}

ZENDRILO_VECTOR_CLONES double SurfacePotential::tabledSum(double x, double y) const
{
    double sum = 0;
    for (const Tabled& group : tabled_) {
        const EarthKernel::FarTable& table = *group.table;
        const double* values = table.values.data();
        const double toIndex = table.ToIndex();
        const int highest = static_cast<int>(table.values.size()) - 3;
        const double* gx = group.x.data();
        const double* gy = group.y.data();
        const double* current = group.current.data();
        const std::size_t n = group.current.size();
#pragma omp simd reduction(+ : sum)
        for (std::size_t k = 0; k < n; ++k) {
            const double dx = x - gx[k];
            const double dy = y - gy[k];
            sum += current[k] * FarTableAt(values, highest, toIndex, dx * dx + dy * dy);
        }
    }
    return sum / kFourPi;
}

void SurfacePotential::SumFarAhead(double x0, double x1, double y0, double y1, int threads)
{
    farAhead_.clear();
    farStep_ = 0;
    double scale = 0;
    for (const Tabled& group : tabled_)
        scale = scale == 0 ? group.table->smoothness : std::min(scale, group.table->smoothness);
    if (scale == 0)
        return;  // nothing tabled
    const double step = scale / 4;
    // Two points beyond each side, so the spline reaches the box's edges.
    const double fromX = x0 - 2 * step;
    const double fromY = y0 - 2 * step;
    const int nx = static_cast<int>(std::ceil((x1 - x0) / step)) + 5;
    const int ny = static_cast<int>(std::ceil((y1 - y0) / step)) + 5;
    std::vector<double> values(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    ParallelFor(
        static_cast<std::size_t>(ny), WorkerCount(threads),
        [&](int, std::size_t row) {
            const int j = static_cast<int>(row);
            for (int i = 0; i < nx; ++i)
                values[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i)] =
                    tabledSum(fromX + i * step, fromY + j * step);
        },
        [](std::size_t) {});
    farX0_ = fromX;
    farY0_ = fromY;
    farNx_ = nx;
    farNy_ = ny;
    farAhead_ = std::move(values);
    farStep_ = step;
}

}  // namespace core
