#include "GroundingAnalysis.h"

#include "DenseCholesky.h"

#include "CatmullRom.h"
#include "Errors.h"
#include "MutualColumns.h"
#include "ParallelWork.h"
#include "SurfacePotential.h"
#include "SurfaceRegions.h"

#include <Eigen/Dense>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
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

// The largest voltage across a stride from (x, y) in any of the directions
// whose end a foot can stand on.
template <typename Potential, typename Standable>
double stepAt(double x, double y, double here, const Potential& potential, const Standable& standable)
{
    double worst = 0;
    for (int d = 0; d < kStepDirections; ++d) {
        const SurfacePoint end = strideEnd(x, y, d);
        if (standable(end.x, end.y))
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

// The values of `value` on a patch of (2·half + 1)² nodes `spacing` apart
// round each of `points`, where `allowed` says a person may stand (−∞
// elsewhere), patch by patch and row by row. Each patch takes the surface
// potential through a Local of its own, over the patch and a stride round
// it, which `value(local, x, y)` is given. Each row is a piece of work.
template <typename Value, typename Allowed>
std::vector<Worst> patches(const SurfacePotential& field, const std::vector<SurfacePoint>& points, int half,
                           double spacing, const Allowed& allowed, const Value& value, const Phase& phase, int threads)
{
    const auto side = static_cast<std::size_t>(2 * half + 1);
    const int workers = WorkerCount(threads);
    std::vector<std::unique_ptr<SurfacePotential::Local>> locals(points.size());
    const double reach = half * spacing + kStepReach;
    ParallelFor(
        points.size(), workers,
        [&](int, std::size_t k) {
            const SurfacePoint& p = points[k];
            locals[k] = std::make_unique<SurfacePotential::Local>(field, p.x - reach, p.x + reach, p.y - reach, p.y + reach);
        },
        [](std::size_t) {});
    std::vector<Worst> all(points.size() * side * side, Worst{-std::numeric_limits<double>::infinity(), {}});
    ParallelFor(
        points.size() * side, workers,
        [&](int, std::size_t row) {
            const SurfacePoint& p = points[row / side];
            const SurfacePotential::Local& local = *locals[row / side];
            const int j = static_cast<int>(row % side) - half;
            for (int i = -half; i <= half; ++i) {
                const double x = p.x + i * spacing;
                const double y = p.y + j * spacing;
                if (allowed(x, y))
                    all[row * side + static_cast<std::size_t>(i + half)] = {value(local, x, y), {x, y}};
            }
        },
        [&](std::size_t done) {
            phase.Done(static_cast<double>(done) / static_cast<double>(std::max<std::size_t>(points.size() * side, 1)));
        });
    return all;
}

// The first of the largest, in the order given.
Worst largest(const std::vector<Worst>& all)
{
    Worst worst{-std::numeric_limits<double>::infinity(), {}};
    for (const Worst& w : all) {
        if (w.value > worst.value)
            worst = w;
    }
    return worst;
}

// The largest of `value` on a fine raster (kRefineStep) over `reach` round
// each of `points`, where `allowed` says a person may stand. Patches wider
// than kFinePatch nodes each way are searched coarse to fine instead, so
// the cost does not grow with the square of the map's step: 21 × 21 nodes
// over the patch, then round its three largest at a tenth of the spacing,
// down to kRefineStep.
constexpr int kFinePatch = 10;
constexpr int kCoarseCandidates = 3;

template <typename Value, typename Allowed>
Worst refine(const SurfacePotential& field, const std::vector<SurfacePoint>& points, double reach,
             const Allowed& allowed, const Value& value, const Phase& phase, int threads)
{
    const int half = static_cast<int>(std::lround(reach / kRefineStep));
    if (half <= kFinePatch)
        return largest(patches(field, points, half, kRefineStep, allowed, value, phase, threads));
    std::vector<SurfacePoint> around = points;
    double spacing = reach / kFinePatch;
    Worst best{-std::numeric_limits<double>::infinity(), {}};
    for (;;) {
        std::vector<Worst> found = patches(field, around, kFinePatch, spacing, allowed, value, Phase({}, 0, 1), threads);
        const Worst here = largest(found);
        if (here.value > best.value)
            best = here;
        if (spacing <= kRefineStep * (1 + 1e-9))
            break;
        // The largest few, apart from one another, in a fixed order.
        std::stable_sort(found.begin(), found.end(), [](const Worst& a, const Worst& b) { return a.value > b.value; });
        around.clear();
        for (const Worst& w : found) {
            if (!std::isfinite(w.value))
                break;
            const bool near = std::any_of(around.begin(), around.end(), [&](const SurfacePoint& q) {
                return std::hypot(w.at.x - q.x, w.at.y - q.y) < spacing;
            });
            if (!near)
                around.push_back(w.at);
            if (static_cast<int>(around.size()) == kCoarseCandidates)
                break;
        }
        if (around.empty())
            break;
        spacing = std::max(spacing / kFinePatch, kRefineStep);
        phase.Done(kRefineStep / spacing);
    }
    phase.Done(1);
    return best;
}

bool inBox(const PlanBox& box, double x, double y)
{
    return x >= box.x0 - 1e-9 && x <= box.x1 + 1e-9 && y >= box.y0 - 1e-9 && y <= box.y1 + 1e-9;
}

PlanBox grown(const PlanBox& box, double by) { return {box.x0 - by, box.x1 + by, box.y0 - by, box.y1 + by}; }

SurfaceRaster rasterOver(const PlanBox& box, double step) { return rasterOver(box.x0, box.x1, box.y0, box.y1, step); }

// What a run prepared, for the next run of the same design: the kernel's
// tables and the currents with the metal at 1 V.
struct PreparedRun {
    LayeredEarth earth;
    std::vector<double> depths;
    double reach = 0, nearDepth = 0;
    std::shared_ptr<const EarthKernel> kernel;
    std::vector<GroundElement> elements;
    DenseSolver solver = DenseSolver::Tuned;
    std::vector<double> unit, potentials;
};

std::mutex preparedLock;
std::shared_ptr<const PreparedRun> preparedRun;

std::shared_ptr<const PreparedRun> lastPrepared()
{
    const std::lock_guard<std::mutex> hold(preparedLock);
    return preparedRun;
}

void keepPrepared(std::shared_ptr<const PreparedRun> run)
{
    const std::lock_guard<std::mutex> hold(preparedLock);
    preparedRun = std::move(run);
}

// The shares of the progress done once the far images are summed ahead
// (long only for a strong contrast or many depths) and once the system is
// assembled.
constexpr double kPreparedShare = 0.05;
constexpr double kAssemblyShare = 0.45;

// The currents (A) leaving the elements with the grid held at 1 V and each
// separate group of `groups` at the potential (V) that leaves it no net
// current, given back in `potentials`.
std::vector<double> solveCurrents(const EarthKernel& kernel, const std::vector<GroundElement>& elements, int groups,
                                  std::vector<double>& potentials, const AnalysisProgress& progress, DenseSolver solver,
                                  int threads)
{
    const auto n = static_cast<Eigen::Index>(elements.size());
    // The elements' mutual potentials, a column at a time down to the
    // diagonal: the upper triangle, which the factorisation takes and
    // overwrites. The kernel gives the same both ways round, so a mirrored
    // grid gives the same figures whatever order its elements come in.
    Eigen::MatrixXd z(n, n);
    // Each worker its own scratch; column i's fill writes rows 0..i of
    // column i, which no other column touches.
    const int workers = WorkerCount(threads);
    std::vector<MutualColumns> columns;
    columns.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w)
        columns.emplace_back(kernel, elements);
    const auto assemble = [&](const Phase& assembly) {
        // The longest columns first, so no worker is left with one at the end.
        ParallelFor(
            static_cast<std::size_t>(n), workers,
            [&](int worker, std::size_t k) {
                const Eigen::Index i = n - 1 - static_cast<Eigen::Index>(k);
                columns[static_cast<std::size_t>(worker)].Fill(static_cast<std::size_t>(i), z.col(i).data());
            },
            [&](std::size_t finished) {
                // The longest first: the share of the work grows less than the count.
                const double left =
                    1 - static_cast<double>(finished) / static_cast<double>(std::max<Eigen::Index>(n, 1));
                assembly.Done(1 - left * left);
            });
    };
    assemble(Phase(progress, kPreparedShare, kAssemblyShare));
    // One right-hand side per equipotential: its elements at 1 V. With the
    // grid alone that is every element.
    Eigen::MatrixXd unit = Eigen::MatrixXd::Zero(n, groups + 1);
    for (Eigen::Index i = 0; i < n; ++i)
        unit(i, elements[static_cast<std::size_t>(i)].group) = 1;
    // The system is symmetric and, the kernel being positive, positive
    // definite: factorised in place, so memory holds one matrix. Should
    // rounding say otherwise, LU takes over from the system made again.
    // The grid alone solves for one vector, by the vector's own kernels.
    Eigen::VectorXd single;
    Eigen::MatrixXd solved;
    bool factorised = false;
    if (solver == DenseSolver::Tuned && n <= std::numeric_limits<int>::max()) {
        Eigen::MatrixXd right = groups == 0 ? Eigen::MatrixXd::Ones(n, 1) : unit;
        factorised = TunedCholeskySolve(z.data(), static_cast<int>(n), right.data(), static_cast<int>(right.cols()),
                                        WorkerCount(threads));
        if (factorised) {
            if (groups == 0)
                single = right.col(0);
            else
                solved = std::move(right);
        }
    } else {
        const Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>, Eigen::Upper> cholesky(z);
        factorised = cholesky.info() == Eigen::Success;
        if (factorised) {
            if (groups == 0)
                single = cholesky.solve(Eigen::VectorXd::Ones(n));
            else
                solved = cholesky.solve(unit);
        }
    }
    if (!factorised) {
        assemble(Phase({}, 0, 1));
        z.triangularView<Eigen::StrictlyLower>() = z.transpose().triangularView<Eigen::StrictlyLower>();
        const Eigen::PartialPivLU<Eigen::MatrixXd> lu = z.partialPivLu();
        if (groups == 0)
            single = lu.solve(Eigen::VectorXd::Ones(n));
        else
            solved = lu.solve(unit);
    }
    if (groups == 0) {
        potentials.clear();
        return {single.data(), single.data() + n};
    }
    potentials.assign(static_cast<std::size_t>(groups), 0);
    // Each group's net current, sum over its elements of the columns, must
    // vanish: a small system for the groups' potentials.
    const Eigen::MatrixXd net = unit.transpose() * solved;  // by group, then right-hand side
    const Eigen::MatrixXd own = net.bottomRightCorner(groups, groups);
    const Eigen::VectorXd fromGrid = -net.block(1, 0, groups, 1);
    const Eigen::VectorXd v = own.fullPivLu().solve(fromGrid);
    Eigen::VectorXd all(groups + 1);
    all(0) = 1;
    all.tail(groups) = v;
    const Eigen::VectorXd current = solved * all;
    for (int g = 0; g < groups; ++g)
        potentials[static_cast<std::size_t>(g)] = v(g);
    return {current.data(), current.data() + n};
}

// Each separate group's potential, what it carries from the grid, and the
// touch within reach of its fence lines: its potential less the surface's.
std::vector<SeparateMetalResult> separateFigures(const GridLayout& layout, const SurfaceRegions& regions,
                                                 const std::vector<double>& potentials, double gpr,
                                                 const SurfaceRaster& surface, const SurfacePotential& field,
                                                 int threads)
{
    std::vector<SeparateMetalResult> all;
    for (std::size_t g = 0; g < layout.separate.size(); ++g) {
        SeparateMetalResult r;
        r.name = layout.separate[g].name;
        r.potential = potentials[g] * gpr;
        r.transferred = gpr - r.potential;
        if (const std::optional<PlanBox> box = regions.FenceBox(r.name)) {
            const auto near = [&](double x, double y) {
                return regions.NearFenceOf(r.name, x, y) && regions.Standable(x, y);
            };
            SurfaceRaster band = rasterOver(*box, surface.step);
            for (int j = 0; j < band.ny; ++j) {
                for (int i = 0; i < band.nx; ++i) {
                    const SurfacePoint p = band.Point(i, j);
                    if (near(p.x, p.y))
                        cell(band, i, j) = std::abs(r.potential - interpolate(surface, p.x, p.y));
                }
            }
            const auto touch = [&](const auto& at, double x, double y) { return std::abs(r.potential - at.At(x, y)); };
            const Worst worst = refine(field, worstPoints(band), surface.step, near, touch, Phase({}, 0, 1), threads);
            if (std::isfinite(worst.value)) {
                r.fenceTouchMax = worst.value;
                r.fenceTouchAt = worst.at;
            }
        }
        all.push_back(r);
    }
    return all;
}

}  // namespace

void ForgetPreparedAnalysis() { keepPrepared(nullptr); }

std::size_t MaxAnalysisElements(double memoryBytes)
{
    if (!(memoryBytes > 0))
        return 0;
    return static_cast<std::size_t>(std::floor(std::sqrt(memoryBytes / 4 / sizeof(double))));
}

std::size_t MaxAnalysisElements()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // A machine that does not say has at least a laptop's 4 GiB.
    const double memory = pages > 0 && pageSize > 0 ? static_cast<double>(pages) * static_cast<double>(pageSize)
                                                    : 4.0 * 1024 * 1024 * 1024;
    return MaxAnalysisElements(memory);
}

std::vector<double> UnitCurrents(const EarthKernel& kernel, const std::vector<GroundElement>& elements,
                                 DenseSolver solver, int threads)
{
    std::vector<double> potentials;
    int groups = 0;
    for (const GroundElement& e : elements)
        groups = std::max(groups, e.group);
    return solveCurrents(kernel, elements, groups, potentials, {}, solver, threads);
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
    for (const double rho : in.earth.rho) {
        if (!(rho > 0) || !std::isfinite(rho))
            throw Exception("The soil's resistivities must be positive.");
    }
    if (in.layout.conductors.empty())
        throw Exception("The layout has no grid conductor.");
    const LayeredEarth earth = MergedEarth(in.earth);
    EarthKernel fresh(earth);
    const SurfaceRegions regions(in.layout);
    const PlanBox& metal = regions.Metal();
    const PlanBox mapBox = grown(metal, kSurfaceMargin);
    const double across = (metal.x1 - metal.x0 + 2 * kSurfaceMargin) / settings.rasterStep + 1;
    const double along = (metal.y1 - metal.y0 + 2 * kSurfaceMargin) / settings.rasterStep + 1;
    if (!(across * along <= static_cast<double>(kMaxMapPoints)))
        throw Exception("The map would take more than " + std::to_string(kMaxMapPoints) +
                        " points: choose a longer raster step.");
    // The metal's length in elements, before they are made; the ends
    // halved add at most a few per span.
    const std::size_t most = MaxAnalysisElements();
    const auto tooMany = [most](double count) {
        // GiB to a tenth, and the count as a whole number.
        const double gib = count * count * 8 / (1024.0 * 1024 * 1024);
        char needs[32];
        std::snprintf(needs, sizeof needs, "%.1f", gib);
        return Exception("The grid would take " + std::to_string(static_cast<long long>(std::ceil(count))) +
                         " elements, whose system needs " + needs + " GiB of memory; this machine takes at most " +
                         std::to_string(most) + ": choose longer elements.");
    };
    if (const double estimate = MetalLength(in.layout) / settings.elementLength;
        !(estimate <= static_cast<double>(most)))
        throw tooMany(estimate);
    GroundMesh mesh = MeshGround(in.layout, earth, settings.elementLength);
    if (mesh.elements.size() > most)
        throw tooMany(static_cast<double>(mesh.elements.size()));
    const std::vector<GroundElement>& elements = mesh.elements;
    if (ElementDepths(elements).size() > kMaxElementDepths)
        throw Exception("The rods would put elements at more than " + std::to_string(kMaxElementDepths) +
                        " depths: choose longer elements.");
    // From any point of the map to any element, and a little more.
    const double reach = std::hypot(metal.x1 - metal.x0 + 2 * kSurfaceMargin + 1,
                                    metal.y1 - metal.y0 + 2 * kSurfaceMargin + 1);
    const auto n = static_cast<Eigen::Index>(elements.size());
    const int groups = static_cast<int>(in.layout.separate.size());

    AnalysisResult result;
    result.elements = elements.size();
    result.notes = std::move(mesh.notes);
    try {
        const Phase preparing(progress, 0, kPreparedShare);
        const double nearDepth = std::max(kNearImageLengths * settings.elementLength, kNearImageDepth);
        // What the last run prepared serves again while the soil, the
        // elements' depths and the reach are its own; its currents while the
        // elements themselves are.
        std::shared_ptr<const PreparedRun> last = lastPrepared();
        const std::vector<double> depths = ElementDepths(elements);
        std::shared_ptr<const EarthKernel> prepared;
        if (last && last->earth == earth && last->depths == depths && last->reach == reach &&
            last->nearDepth == nearDepth)
            prepared = last->kernel;
        if (!prepared) {
            fresh.Prepare(elements, reach, nearDepth, [&preparing](double share) { preparing.Done(share); },
                           settings.threads);
            prepared = std::make_shared<const EarthKernel>(std::move(fresh));
        }
        const EarthKernel& kernel = *prepared;
        std::vector<double> potentials;
        std::vector<double> unit;
        if (last && last->kernel == prepared && last->elements == elements && last->solver == settings.solver) {
            unit = last->unit;
            potentials = last->potentials;
        } else {
            unit = solveCurrents(kernel, elements, groups, potentials, progress, settings.solver, settings.threads);
        }
        keepPrepared(std::make_shared<const PreparedRun>(
            PreparedRun{earth, depths, reach, nearDepth, prepared, elements, settings.solver, unit, potentials}));
        Eigen::Map<const Eigen::VectorXd> current(unit.data(), n);
        // The separate groups take no net current: the grid's is the whole.
        double total = 0;
        if (groups == 0) {
            total = current.sum();
        } else {
            for (std::size_t j = 0; j < elements.size(); ++j)
                total += elements[j].group == 0 ? unit[j] : 0.0;
        }
        if (!(total > 0) || !std::isfinite(total))
            throw Exception("The grid's currents could not be solved.");
        result.rg = 1 / total;
        result.gpr = in.gridCurrent * result.rg;
        std::vector<double> amperes(elements.size());
        double rods = 0;
        for (std::size_t j = 0; j < elements.size(); ++j) {
            amperes[j] = current(static_cast<Eigen::Index>(j)) * result.gpr;
            if (elements[j].rod && elements[j].group == 0)
                rods += current(static_cast<Eigen::Index>(j));
        }
        result.rodShare = rods / total;
        // The surface potential on the raster, then touch and step from it.
        SurfacePotential field(kernel, elements, amperes);
        field.SumFarAhead(mapBox.x0, mapBox.x1, mapBox.y0, mapBox.y1, settings.threads);
        const double s = settings.rasterStep;
        // Two nodes more round the map than it shows, so the cubic between
        // nodes never reaches past its last one, whose extrapolation a
        // coarse step would make far off at the map's edge.
        SurfaceRaster surface = rasterOver(grown(mapBox, 2 * s), s);
        const Phase mapping(progress, kAssemblyShare, 0.9);
        const int workers = WorkerCount(settings.threads);
        field.OnRaster(surface.x0, surface.y0, s, surface.nx, surface.ny, surface.values.data(), settings.threads,
                       [&mapping](double share) { mapping.Done(share); });
        result.surface = rasterOver(mapBox, s);
        const int shownX = static_cast<int>(std::lround((result.surface.x0 - surface.x0) / s));
        const int shownY = static_cast<int>(std::lround((result.surface.y0 - surface.y0) / s));
        for (int j = 0; j < result.surface.ny; ++j) {
            for (int i = 0; i < result.surface.nx; ++i)
                cell(result.surface, i, j) = surface.At(i + shownX, j + shownY);
        }
        const auto mapped = [&surface](double x, double y) { return interpolate(surface, x, y); };
        const auto touchable = [&regions](double x, double y) {
            return regions.InTouchArea(x, y) && regions.Standable(x, y);
        };
        result.touch = rasterOver(regions.TouchBox(), s);
        for (int j = 0; j < result.touch.ny; ++j) {
            for (int i = 0; i < result.touch.nx; ++i) {
                const SurfacePoint p = result.touch.Point(i, j);
                if (touchable(p.x, p.y))
                    cell(result.touch, i, j) = result.gpr - mapped(p.x, p.y);
            }
        }
        const auto foot = [&regions](double x, double y) { return regions.Standable(x, y); };
        const PlanBox stepBox = grown(metal, kStepMargin);
        const auto standable = [&](double x, double y) { return inBox(stepBox, x, y) && regions.Standable(x, y); };
        result.step = rasterOver(stepBox, s);
        ParallelFor(
            static_cast<std::size_t>(result.step.ny), workers,
            [&](int, std::size_t row) {
                const int j = static_cast<int>(row);
                for (int i = 0; i < result.step.nx; ++i) {
                    const SurfacePoint p = result.step.Point(i, j);
                    if (regions.Standable(p.x, p.y))
                        cell(result.step, i, j) = stepAt(p.x, p.y, mapped(p.x, p.y), mapped, foot);
                }
            },
            [](std::size_t) {});

        // The worst points, looked at closer with the surface potential
        // itself; so are the outline's corners, where the corner mesh's touch
        // and the diagonal's step (T1, S1) are taken, whichever raster nodes
        // came out worst: no largest value may fall below one reported at a
        // point.
        const std::optional<CornerMesh> corner = CornerMeshOf(in.layout, regions.Outline());
        std::vector<SurfacePoint> corners;
        for (const LayoutPoint& p : regions.Outline())
            corners.push_back({p.x, p.y});
        std::sort(corners.begin(), corners.end(),
                  [](const SurfacePoint& a, const SurfacePoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        const auto touchAt = [&](const auto& at, double x, double y) { return result.gpr - at.At(x, y); };
        Worst touch = refine(field, worstPoints(result.touch), s, touchable, touchAt, Phase(progress, 0.9, 0.95),
                             settings.threads);
        // The map's nodes are summed in part through Chebyshev points, a few
        // parts in a hundred million off the exact sum the refinement takes:
        // the largest never falls below a node the map shows.
        for (int j = 0; j < result.touch.ny; ++j) {
            for (int i = 0; i < result.touch.nx; ++i) {
                const double v = result.touch.At(i, j);
                if (v > touch.value)
                    touch = {v, result.touch.Point(i, j)};
            }
        }
        if (corner) {
            result.t1 = touchAt(field, corner->centre.x, corner->centre.y);
            if (*result.t1 > touch.value)
                touch = {*result.t1, {corner->centre.x, corner->centre.y}};
        }
        result.touchMax = touch.value;
        result.touchMaxAt = touch.at;
        const auto stepHere = [&](const auto& at, double x, double y) {
            return stepAt(x, y, at.At(x, y), [&at](double px, double py) { return at.At(px, py); }, foot);
        };
        Worst step = refine(field, worstPoints(result.step), s, standable, stepHere, Phase(progress, 0.95, 0.98),
                            settings.threads);
        // A stride round each corner: a coarse map's nodes may all miss it.
        const Worst cornerStep =
            refine(field, corners, std::min(s, kStepReach), standable, stepHere, Phase(progress, 0.98, 1), settings.threads);
        if (cornerStep.value > step.value)
            step = cornerStep;
        // A rod's top lifts the surface above it: its own step too, at the
        // point alone (a patch round each of hundreds of rods would cost more
        // than the map). A post's top is nowhere to stand.
        const auto rodSteps = [&](const std::vector<LayoutRod>& all) {
            // Each rod's on a worker; the largest taken in the rods' order.
            std::vector<double> v(all.size(), -std::numeric_limits<double>::infinity());
            ParallelFor(
                all.size(), WorkerCount(settings.threads),
                [&](int, std::size_t k) {
                    if (regions.Standable(all[k].at.x, all[k].at.y))
                        v[k] = stepHere(field, all[k].at.x, all[k].at.y);
                },
                [](std::size_t) {});
            for (std::size_t k = 0; k < all.size(); ++k) {
                if (v[k] > step.value)
                    step = {v[k], {all[k].at.x, all[k].at.y}};
            }
        };
        rodSteps(in.layout.rods);
        for (const MetalGroup& g : in.layout.separate)
            rodSteps(g.rods);
        if (corner) {
            // The very stride the corner's refinement takes; none where a
            // post's top leaves no foot to take it. The refinement's patches
            // sum the far images through Chebyshev points, a few parts in a
            // hundred million off this exact sum: the largest step is kept
            // no lower, as the largest touch is kept no lower than T1.
            const SurfacePoint out = strideEnd(corner->corner.x, corner->corner.y, kDiagonalOutwards);
            if (standable(corner->corner.x, corner->corner.y) && foot(out.x, out.y)) {
                result.s1 = field.At(corner->corner.x, corner->corner.y) - field.At(out.x, out.y);
                if (*result.s1 > step.value)
                    step = {*result.s1, {corner->corner.x, corner->corner.y}};
            }
        }
        result.stepMax = step.value;
        result.stepMaxAt = step.at;
        result.separate =
            separateFigures(in.layout, regions, potentials, result.gpr, surface, field, settings.threads);
    } catch (const Cancelled&) {
        return std::nullopt;
    }
    return result;
}

}  // namespace core
