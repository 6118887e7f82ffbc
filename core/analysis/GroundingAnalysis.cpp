#include "GroundingAnalysis.h"

#include "CatmullRom.h"
#include "Errors.h"
#include "MutualColumns.h"
#include "SurfacePotential.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace core {

namespace {

constexpr double kStepReach = 1.0;      // m, a stride
constexpr int kStepDirections = 16;
constexpr double kRefineStep = 0.1;     // m
constexpr int kRefinedPoints = 6;       // worst raster points looked at closer
constexpr double kStepMargin = 1.0;     // m outside the perimeter where steps are taken
constexpr double kSurfaceMargin = kStepMargin + kStepReach;
// Images nearer than this many element lengths in depth (and at least
// this many metres) keep their line form; farther ones act as points.
constexpr double kNearImageLengths = 4;
constexpr double kNearImageDepth = 2;

class Cancelled {};

// Reports progress between `from` and `to` of the whole; throws Cancelled
// when told to stop.
class Phase {
public:
    Phase(const AnalysisProgress& progress, double from, double to) : progress_(progress), from_(from), to_(to) {}
    void Done(double share) const
    {
        if (progress_ && !progress_(from_ + (to_ - from_) * share))
            throw Cancelled();
    }

private:
    const AnalysisProgress& progress_;
    double from_, to_;
};

// The raster's nodes are whole steps from the grid's corner, so the
// corner and, where the step divides them, the sides are nodes.
SurfaceRaster rasterOver(double fromX, double toX, double fromY, double toY, double step)
{
    SurfaceRaster r;
    r.step = step;
    const double i0 = std::ceil(fromX / step - 1e-9);
    const double j0 = std::ceil(fromY / step - 1e-9);
    r.x0 = i0 * step;
    r.y0 = j0 * step;
    r.nx = static_cast<int>(std::floor(toX / step + 1e-9) - i0) + 1;
    r.ny = static_cast<int>(std::floor(toY / step + 1e-9) - j0) + 1;
    r.values.assign(static_cast<std::size_t>(r.nx) * static_cast<std::size_t>(r.ny),
                    std::numeric_limits<double>::quiet_NaN());
    return r;
}

double& cell(SurfaceRaster& r, int i, int j)
{
    return r.values[static_cast<std::size_t>(j) * static_cast<std::size_t>(r.nx) + static_cast<std::size_t>(i)];
}

// Catmull-Rom interpolation of the surface raster between its nodes.
double interpolate(const SurfaceRaster& r, double x, double y)
{
    const double fx = (x - r.x0) / r.step;
    const double fy = (y - r.y0) / r.step;
    const int i = std::clamp(static_cast<int>(std::floor(fx)), 1, r.nx - 3);
    const int j = std::clamp(static_cast<int>(std::floor(fy)), 1, r.ny - 3);
    return CatmullRom2D([&r](int a, int b) { return r.At(a, b); }, i, j, fx - i, fy - j);
}

// Where a stride from (x, y) in direction `d` of kStepDirections ends.
SurfacePoint strideEnd(double x, double y, int d)
{
    const double angle = 2 * std::numbers::pi * d / kStepDirections;
    return {x + kStepReach * std::cos(angle), y + kStepReach * std::sin(angle)};
}

// S1 strides out of the grid's corner along the diagonal.
constexpr int kDiagonalOutwards = kStepDirections * 5 / 8;

// The largest voltage across a stride from (x, y) in any of the directions.
template <typename Potential>
double stepAt(double x, double y, double here, const Potential& potential)
{
    double worst = 0;
    for (int d = 0; d < kStepDirections; ++d) {
        const SurfacePoint end = strideEnd(x, y, d);
        worst = std::max(worst, std::abs(here - potential(end.x, end.y)));
    }
    return worst;
}

// The raster's nodes with the largest values, each at least two steps from
// those before it.
std::vector<SurfacePoint> worstPoints(const SurfaceRaster& r)
{
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < r.values.size(); ++k) {
        if (!std::isnan(r.values[k]))
            order.push_back(k);
    }
    std::sort(order.begin(), order.end(), [&r](std::size_t a, std::size_t b) { return r.values[a] > r.values[b]; });
    std::vector<SurfacePoint> worst;
    for (const std::size_t k : order) {
        const SurfacePoint p = r.Point(static_cast<int>(k % static_cast<std::size_t>(r.nx)),
                                       static_cast<int>(k / static_cast<std::size_t>(r.nx)));
        const bool near = std::any_of(worst.begin(), worst.end(), [&](const SurfacePoint& q) {
            return std::hypot(p.x - q.x, p.y - q.y) < 2 * r.step;
        });
        if (!near)
            worst.push_back(p);
        if (static_cast<int>(worst.size()) == kRefinedPoints)
            break;
    }
    return worst;
}

struct Worst {
    double value = 0;
    SurfacePoint at;
};

// The largest of `value` on a fine raster around each of `points`, within
// the box [x0, x1] × [y0, y1].
template <typename Value>
Worst refine(const std::vector<SurfacePoint>& points, double reach, double x0, double x1, double y0, double y1,
             const Value& value, const Phase& phase)
{
    Worst worst{-std::numeric_limits<double>::infinity(), {}};
    const int half = static_cast<int>(std::lround(reach / kRefineStep));
    for (std::size_t k = 0; k < points.size(); ++k) {
        for (int j = -half; j <= half; ++j) {
            for (int i = -half; i <= half; ++i) {
                const double x = points[k].x + i * kRefineStep;
                const double y = points[k].y + j * kRefineStep;
                if (x < x0 - 1e-9 || x > x1 + 1e-9 || y < y0 - 1e-9 || y > y1 + 1e-9)
                    continue;
                const double v = value(x, y);
                if (v > worst.value)
                    worst = {v, {x, y}};
            }
        }
        phase.Done(static_cast<double>(k + 1) / static_cast<double>(points.size()));
    }
    return worst;
}

// The shares of the progress done once the far images are summed ahead
// (long only for a strong contrast or many depths) and once the system is
// assembled.
constexpr double kPreparedShare = 0.05;
constexpr double kAssemblyShare = 0.45;

std::vector<double> solveCurrents(const EarthKernel& kernel, const std::vector<GroundElement>& elements,
                                  const AnalysisProgress& progress)
{
    const auto n = static_cast<Eigen::Index>(elements.size());
    // The elements' mutual potentials, a column at a time, into both
    // triangles: the factorisation overwrites the lower one. The kernel
    // gives the same both ways round, so a mirrored grid gives the same
    // figures whatever order its elements come in.
    Eigen::MatrixXd z(n, n);
    MutualColumns columns(kernel, elements);
    const Phase assembly(progress, kPreparedShare, kAssemblyShare);
    for (Eigen::Index i = 0; i < n; ++i) {
        columns.Fill(static_cast<std::size_t>(i), z.col(i).data());
        for (Eigen::Index j = 0; j < i; ++j)
            z(i, j) = z(j, i);
        // Columns get longer: the work done grows with the square.
        const double columnsDone = static_cast<double>(i + 1) / static_cast<double>(n);
        assembly.Done(columnsDone * columnsDone);
    }
    // The system is symmetric and, the kernel being positive, positive
    // definite: factorised in place, so memory holds one matrix. Should
    // rounding say otherwise, LU takes over from the triangle kept above.
    const Eigen::VectorXd one = Eigen::VectorXd::Ones(n);
    Eigen::VectorXd current;
    const Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>, Eigen::Lower> cholesky(z);
    if (cholesky.info() == Eigen::Success) {
        current = cholesky.solve(one);
    } else {
        z.triangularView<Eigen::StrictlyLower>() = z.transpose().triangularView<Eigen::StrictlyLower>();
        for (Eigen::Index i = 0; i < n; ++i)
            z(i, i) = kernel.MutualPotential(elements[static_cast<std::size_t>(i)], elements[static_cast<std::size_t>(i)]);
        current = z.partialPivLu().solve(one);
    }
    return {current.data(), current.data() + n};
}

}  // namespace

std::vector<double> UnitCurrents(const EarthKernel& kernel, const std::vector<GroundElement>& elements)
{
    return solveCurrents(kernel, elements, {});
}

LayeredEarth MergedEarth(const LayeredEarth& earth)
{
    LayeredEarth merged;
    for (std::size_t i = 0; i < earth.rho.size(); ++i) {
        if (!merged.rho.empty() && earth.rho[i] == merged.rho.back())
            continue;  // the interface above this layer is no interface
        if (i > 0)
            merged.interfaces.push_back(earth.interfaces[i - 1]);
        merged.rho.push_back(earth.rho[i]);
    }
    return merged;
}

std::optional<AnalysisResult> AnalyzeGrounding(const AnalysisInputs& in, const AnalysisSettings& settings,
                                               const AnalysisProgress& progress)
{
    if (!(settings.elementLength > 0) || !(settings.rasterStep > 0))
        throw Exception("The element length and the raster step must be positive.");
    if (!(in.conductors.grid.profundidad > 0))
        throw Exception("The grid must be buried below the surface.");
    for (const double rho : in.earth.rho) {
        if (!(rho > 0) || !std::isfinite(rho))
            throw Exception("The soil's resistivities must be positive.");
    }
    const LayeredEarth earth = MergedEarth(in.earth);
    EarthKernel kernel(earth);
    const GridGeometry& g = in.conductors.grid;
    const double across = (g.ancho + 2 * kSurfaceMargin) / settings.rasterStep + 1;
    const double along = (g.largo + 2 * kSurfaceMargin) / settings.rasterStep + 1;
    if (!(across * along <= static_cast<double>(kMaxMapPoints)))
        throw Exception("The map would take more than " + std::to_string(kMaxMapPoints) +
                        " points: choose a longer raster step.");
    // The conductor's length in elements, before they are made; the ends
    // halved add at most a few per span.
    const double length = g.largo * g.nConductorAncho + g.ancho * g.nConductorLargo +
                          in.conductors.rodLength * static_cast<double>(in.conductors.rods.size());
    const std::string tooMany = "The grid would take more than " + std::to_string(kMaxAnalysisElements) +
                                " elements: choose longer elements.";
    if (!(length / settings.elementLength <= static_cast<double>(kMaxAnalysisElements)))
        throw Exception(tooMany);
    GroundMesh mesh = MeshGround(in.conductors, earth, settings.elementLength);
    if (mesh.elements.size() > kMaxAnalysisElements)
        throw Exception(tooMany);
    const std::vector<GroundElement>& elements = mesh.elements;
    if (ElementDepths(elements).size() > kMaxElementDepths)
        throw Exception("The rods would put elements at more than " + std::to_string(kMaxElementDepths) +
                        " depths: choose longer elements.");
    // From any point of the map to any element, and a little more.
    const double reach = std::hypot(in.conductors.grid.ancho + 2 * kSurfaceMargin + 1,
                                    in.conductors.grid.largo + 2 * kSurfaceMargin + 1);
    const auto n = static_cast<Eigen::Index>(elements.size());

    AnalysisResult result;
    result.elements = elements.size();
    result.notes = std::move(mesh.notes);
    try {
        const Phase preparing(progress, 0, kPreparedShare);
        kernel.Prepare(elements, reach, std::max(kNearImageLengths * settings.elementLength, kNearImageDepth),
                       [&preparing](double share) { preparing.Done(share); });
        const std::vector<double> unit = solveCurrents(kernel, elements, progress);
        Eigen::Map<const Eigen::VectorXd> current(unit.data(), n);
        const double total = current.sum();
        if (!(total > 0) || !std::isfinite(total))
            throw Exception("The grid's currents could not be solved.");
        result.rg = 1 / total;
        result.gpr = in.gridCurrent * result.rg;
        std::vector<double> amperes(elements.size());
        double rods = 0;
        for (std::size_t j = 0; j < elements.size(); ++j) {
            amperes[j] = current(static_cast<Eigen::Index>(j)) * result.gpr;
            if (elements[j].rod)
                rods += current(static_cast<Eigen::Index>(j));
        }
        result.rodShare = rods / total;
        // The surface potential on the raster, then touch and step from it.
        const double w = in.conductors.grid.ancho;
        const double l = in.conductors.grid.largo;
        SurfacePotential field(kernel, elements, amperes);
        field.SumFarAhead(-kSurfaceMargin, w + kSurfaceMargin, -kSurfaceMargin, l + kSurfaceMargin);
        const auto potential = [&field](double x, double y) { return field.At(x, y); };
        const double s = settings.rasterStep;
        result.surface = rasterOver(-kSurfaceMargin, w + kSurfaceMargin, -kSurfaceMargin, l + kSurfaceMargin, s);
        SurfaceRaster& surface = result.surface;
        const Phase mapping(progress, kAssemblyShare, 0.9);
        for (int j = 0; j < surface.ny; ++j) {
            for (int i = 0; i < surface.nx; ++i) {
                const SurfacePoint p = surface.Point(i, j);
                cell(surface, i, j) = field.At(p.x, p.y);
            }
            mapping.Done(static_cast<double>(j + 1) / surface.ny);
        }
        result.touch = rasterOver(0, w, 0, l, s);
        for (int j = 0; j < result.touch.ny; ++j) {
            for (int i = 0; i < result.touch.nx; ++i) {
                const SurfacePoint p = result.touch.Point(i, j);
                cell(result.touch, i, j) = result.gpr - interpolate(surface, p.x, p.y);
            }
        }
        result.step = rasterOver(-kStepMargin, w + kStepMargin, -kStepMargin, l + kStepMargin, s);
        const auto mapped = [&surface](double x, double y) { return interpolate(surface, x, y); };
        for (int j = 0; j < result.step.ny; ++j) {
            for (int i = 0; i < result.step.nx; ++i) {
                const SurfacePoint p = result.step.Point(i, j);
                cell(result.step, i, j) = stepAt(p.x, p.y, mapped(p.x, p.y), mapped);
            }
        }

        // The worst points, looked at closer with the surface potential
        // itself; so are the corners, where the corner mesh's touch and the
        // diagonal's step (T1, S1) are taken, whichever raster nodes came out
        // worst: no largest value may fall below one reported at a point.
        const double meshX = w / (g.nConductorAncho - 1);
        const double meshY = l / (g.nConductorLargo - 1);
        const std::vector<SurfacePoint> corners{{0, 0}, {w, 0}, {0, l}, {w, l}};
        const auto touchAt = [&](double x, double y) { return result.gpr - field.At(x, y); };
        Worst touch = refine(worstPoints(result.touch), s, 0, w, 0, l, touchAt, Phase(progress, 0.9, 0.95));
        if (const double t1 = touchAt(meshX / 2, meshY / 2); t1 > touch.value)
            touch = {t1, {meshX / 2, meshY / 2}};
        result.touchMax = touch.value;
        result.touchMaxAt = touch.at;
        const auto stepHere = [&](double x, double y) { return stepAt(x, y, field.At(x, y), potential); };
        Worst step = refine(worstPoints(result.step), s, -kStepMargin, w + kStepMargin, -kStepMargin,
                            l + kStepMargin, stepHere, Phase(progress, 0.95, 0.98));
        // A stride round each corner: a coarse map's nodes may all miss it.
        const Worst cornerStep = refine(corners, std::min(s, kStepReach), -kStepMargin, w + kStepMargin,
                                        -kStepMargin, l + kStepMargin, stepHere, Phase(progress, 0.98, 1));
        if (cornerStep.value > step.value)
            step = cornerStep;
        // A rod's top lifts the surface above it: its own step too, at the
        // point alone (a patch round each of hundreds of rods would cost more
        // than the map).
        for (const RodPosition& rod : in.conductors.rods) {
            const double v = stepHere(rod.x, rod.y);
            if (v > step.value)
                step = {v, {rod.x, rod.y}};
        }
        result.stepMax = step.value;
        result.stepMaxAt = step.at;

        result.t1 = touchAt(meshX / 2, meshY / 2);
        // The very stride the corner's refinement takes, so the largest step is never below it.
        const SurfacePoint out = strideEnd(0, 0, kDiagonalOutwards);
        result.s1 = field.At(0, 0) - field.At(out.x, out.y);
    } catch (const Cancelled&) {
        return std::nullopt;
    }
    return result;
}

}  // namespace core
