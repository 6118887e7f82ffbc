#pragma once
// What an ASCII DXF drawing (releases 12 to 2018) holds for a layout: its
// lines, polylines (2D and 3D, open and closed, arcs in them as chords),
// arcs (as chords), circles, points and block insertions, layer by layer,
// in the drawing's own units and coordinates. Nothing else of the drawing
// is kept. A file that cannot be read is refused with its line and why.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class DxfKind { Line, Polyline, Arc, Circle, Point, Insert };
inline constexpr std::size_t kDxfKinds = 6;

struct DxfPoint {
    double x = 0, y = 0, z = 0;

    bool operator==(const DxfPoint&) const = default;
};

// A straight piece: a line, a polyline's edge, an arc's chord.
struct DxfSegment {
    DxfPoint a, b;
    DxfKind from = DxfKind::Line;
};

// A place: a circle's centre, a point, a block's insertion.
struct DxfMark {
    DxfPoint at;
    DxfKind from = DxfKind::Point;
};

struct DxfLayer {
    std::string name;
    std::array<std::size_t, kDxfKinds> counts{};  // entities of each kind, by DxfKind
    std::vector<DxfSegment> segments;
    std::vector<DxfMark> marks;
    bool hasZ = false;  // some entity of it lies off the plane z = 0

    std::size_t Count(DxfKind kind) const { return counts[static_cast<std::size_t>(kind)]; }
};

struct DxfDrawing {
    std::optional<int> insunits;  // $INSUNITS, when the header has it
    std::vector<DxfLayer> layers;  // in the order first met
    std::size_t bulges = 0;        // arcs inside polylines, split into chords
};

class DxfError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kDxfMaxBytes = std::size_t{64} << 20;
inline constexpr std::size_t kDxfMaxSegments = 500000;
inline constexpr std::size_t kDxfMaxMarks = 100000;
// Farther than this from the origin, in the drawing's units, is no drawing.
inline constexpr double kDxfFarthest = 1e9;

// `chord` is the longest chord an arc is cut into, in metres as the
// drawing's $INSUNITS give them (its units taken as metres without one).
// Throws DxfError: "línea 12: ..." or the file's whole problem.
DxfDrawing ReadDxf(std::string_view text, double chord);

// Metres per drawing unit for $INSUNITS 1 (in), 2 (ft), 4 (mm), 5 (cm),
// 6 (m); none for a unit a yard is not drawn in or no unit at all.
std::optional<double> MetresPerDxfUnit(int insunits);

}  // namespace core
