#pragma once
// Touch and step voltages where people stand, by solving the grid and its
// rods numerically in the layered soil: the grid's metal is one
// equipotential, each group of separate metal another that takes no net
// current, each element leaks a uniform current, and the potentials
// averaged over the elements' surfaces (Galerkin) give a symmetric system.
// Then the surface potential over the yard gives the touch voltage inside
// the grid's outline and near its fences, the step voltage over the whole
// map, and the touch on each separate group's fences, each on a raster and
// refined around its worst points.

#include "GroundElements.h"
#include "GridLayout.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The most elements an analysis takes: as many as make a dense system (N²
// doubles) that fits in a quarter of `memoryBytes`, by default this
// machine's memory.
std::size_t MaxAnalysisElements(double memoryBytes);
std::size_t MaxAnalysisElements();
// The most map points: beyond them the map would outgrow a desktop's patience.
inline constexpr std::size_t kMaxMapPoints = 400000;
// The most depths the elements' middles may lie at: the far images are
// summed ahead for every pair of them, which fine elements on long rods
// would make a matter of gigabytes and hours.
inline constexpr std::size_t kMaxElementDepths = 200;

// The element lengths and raster steps an engineer may choose, m.
inline constexpr double kShortestAnalysisLength = 0.05;
inline constexpr double kLongestAnalysisLength = 100;

// Who factorises the dense system: the tuned LAPACK, or Eigen's own
// (kept as the fallback and to check the other against).
enum class DenseSolver { Tuned, Eigen };

struct AnalysisSettings {
    double elementLength = 1.0;  // m, the longest element
    double rasterStep = 0.5;     // m, between the map's points
    DenseSolver solver = DenseSolver::Tuned;
    int threads = 0;  // the workers for the system and the map; 0: one per core
};

struct AnalysisInputs {
    GridLayout layout;
    LayeredEarth earth;
    double gridCurrent = 0;  // IG, A
};

struct SurfacePoint {
    double x = 0, y = 0;  // m from the layout's origin
};

// Values on a regular raster of points: (x0 + i·step, y0 + j·step).
struct SurfaceRaster {
    double x0 = 0, y0 = 0, step = 0;
    int nx = 0, ny = 0;
    std::vector<double> values;  // row by row along x; NaN where not computed

    double At(int i, int j) const { return values[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i)]; }
    SurfacePoint Point(int i, int j) const { return {x0 + i * step, y0 + j * step}; }
};

// A group of separate metal: the potential it takes, what it carries from
// the grid (GPR − its potential), and the touch on its fence lines.
struct SeparateMetalResult {
    std::string name;
    double potential = 0;    // V
    double transferred = 0;  // V
    std::optional<double> fenceTouchMax;  // V, when it has fence lines
    SurfacePoint fenceTouchAt;
};

struct AnalysisResult {
    std::size_t elements = 0;
    double rg = 0;        // Ω
    double gpr = 0;       // V
    double rodShare = 0;  // of IG leaving through the rods, 0 to 1
    // At the centre of the corner mesh, V; none without a right-angled
    // corner of rectangular mesh at the layout's first corner.
    std::optional<double> t1;
    double touchMax = 0;  // V
    SurfacePoint touchMaxAt;
    std::optional<double> s1;  // from that corner to 1 m outside it along the diagonal, V
    double stepMax = 0;
    SurfacePoint stepMaxAt;
    SurfaceRaster surface;  // potential, V, to 2 m beyond all metal
    SurfaceRaster touch;    // inside the outline and near the grid's fences
    SurfaceRaster step;     // to 1 m beyond all metal
    std::vector<SeparateMetalResult> separate;  // in the layout's order
    std::vector<std::string> notes;
};

// Told the share of the work done (0 to 1); returns false to stop.
using AnalysisProgress = std::function<bool(double done)>;

// The analysis, or nothing when `progress` stopped it. Throws Exception
// for a grid or soil it cannot take, and, before any long work, for one
// that would need more elements or map points than it takes.
std::optional<AnalysisResult> AnalyzeGrounding(const AnalysisInputs& inputs, const AnalysisSettings& settings,
                                               const AnalysisProgress& progress = {});

// Each run keeps what it prepared (the kernel's tables for the soil and the
// elements' depths, the currents with the metal at 1 V) for the next: a
// run with another current, map step, or rods moved at the same depths
// reuses it and gives the same figures. This lets it go.
void ForgetPreparedAnalysis();

class EarthKernel;

// The currents (A) leaving `elements` when the metal is held at 1 V; the
// resistance is one over their sum.
std::vector<double> UnitCurrents(const EarthKernel& kernel, const std::vector<GroundElement>& elements,
                                 DenseSolver solver = DenseSolver::Tuned, int threads = 0);

// Adjacent layers of equal resistivity as one.
LayeredEarth MergedEarth(const LayeredEarth& earth);

}  // namespace core
