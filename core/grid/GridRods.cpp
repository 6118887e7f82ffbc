#include "GridRods.h"

#include <cstdint>

namespace core {

namespace {

// The crossing's coordinate: the last one exactly at the far edge.
double at(std::int64_t i, std::int64_t count, double extent)
{
    return i == count - 1 ? extent : extent * static_cast<double>(i) / static_cast<double>(count - 1);
}

// The crossings of a side of `count` that take rods: every k-th from the
// first corner, and the far corner; none when they are too many.
std::vector<std::int64_t> sideCrossings(std::int64_t count, std::int64_t every)
{
    if ((count - 1) / every + 2 > static_cast<std::int64_t>(kMaxRods))
        return {};
    std::vector<std::int64_t> side;
    for (std::int64_t i = 0; i < count - 1; i += every)
        side.push_back(i);
    side.push_back(count - 1);
    return side;
}

}  // namespace

std::vector<RodPosition> RodPositions(const GridGeometry& grid, const RodLayout& rods)
{
    const std::int64_t across = grid.nConductorAncho;
    const std::int64_t along = grid.nConductorLargo;
    if (rods.pattern == RodPattern::None || across < 2 || along < 2)
        return {};
    std::vector<RodPosition> positions;
    const auto add = [&](std::int64_t i, std::int64_t j) {
        positions.push_back({at(i, across, grid.ancho), at(j, along, grid.largo)});
    };
    switch (rods.pattern) {
        case RodPattern::None: break;
        case RodPattern::Corners:
            for (std::int64_t j : {std::int64_t{0}, along - 1}) {
                add(0, j);
                add(across - 1, j);
            }
            break;
        case RodPattern::Perimeter: {
            const std::int64_t every = rods.every < 1 ? 1 : rods.every;
            const std::vector<std::int64_t> width = sideCrossings(across, every);
            const std::vector<std::int64_t> length = sideCrossings(along, every);
            if (width.empty() || length.empty() || 2 * (width.size() + length.size()) > kMaxRods)
                return {};
            for (std::int64_t i : width)
                add(i, 0);
            for (std::size_t n = 1; n + 1 < length.size(); ++n) {
                add(0, length[n]);
                add(across - 1, length[n]);
            }
            for (std::int64_t i : width)
                add(i, along - 1);
            break;
        }
        case RodPattern::All:
            if (across * along > static_cast<std::int64_t>(kMaxRods))
                return {};
            for (std::int64_t j = 0; j < along; ++j) {
                for (std::int64_t i = 0; i < across; ++i)
                    add(i, j);
            }
            break;
    }
    return positions;
}

}  // namespace core
