#pragma once
// Where on the surface the analysis looks for each voltage: touch where a
// person can reach the grid's metal (inside the grid's outline and near a
// fence line of the grid), touch on each separate group's fence lines, and
// nowhere a person cannot stand (on top of a post that reaches the
// surface). Also the corner mesh where T1 and S1 are taken, when the
// layout has one.

#include "GridLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

// A person's hand reaches a fence this far from its line, m.
inline constexpr double kFenceReach = 1.0;
// A foot's radius: nearer than this to a post's top nobody stands, m.
inline constexpr double kFootRadius = 0.08;

struct PlanBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// Whether any stretch of the segment a–b lies strictly inside `box`.
bool ClipsInto(const LayoutPoint& a, const LayoutPoint& b, const PlanBox& box);

class SurfaceRegions {
public:
    explicit SurfaceRegions(const GridLayout& layout);

    // The box holding all metal and fence lines.
    const PlanBox& Metal() const { return metal_; }
    // The box holding the touch area.
    const PlanBox& TouchBox() const { return touchBox_; }
    const std::vector<LayoutPoint>& Outline() const { return outline_; }

    bool Standable(double x, double y) const;
    // Inside (or on) the grid's outline, or within reach of a grid fence.
    bool InTouchArea(double x, double y) const;
    // Within reach of one of separate group `group`'s fence lines.
    bool NearFenceOf(const std::string& group, double x, double y) const;
    bool HasFence(const std::string& group) const;
    std::optional<PlanBox> FenceBox(const std::string& group) const;

private:
    std::vector<LayoutPoint> outline_;
    std::vector<FenceLine> gridFences_;
    std::vector<FenceLine> separateFences_;
    std::vector<LayoutPoint> posts_;
    PlanBox metal_, touchBox_;
};

// The corner mesh T1 and S1 are taken at: the layout's first outline
// corner when it is a right angle along the axes and the mesh there is a
// rectangle no other conductor crosses.
struct CornerMesh {
    LayoutPoint corner;
    LayoutPoint centre;
};
std::optional<CornerMesh> CornerMeshOf(const GridLayout& layout, const std::vector<LayoutPoint>& outline);

}  // namespace core
