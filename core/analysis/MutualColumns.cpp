#include "MutualColumns.h"

#include "VectorClones.h"

#include "SegmentIntegrals.h"

#include <algorithm>
#include <numbers>

namespace core {

MutualColumns::MutualColumns(const EarthKernel& kernel, const std::vector<GroundElement>& elements)
    : kernel_(kernel), elements_(elements)
{
    for (std::size_t j = 0; j < elements.size(); ++j) {
        const GroundElement& e = elements[j];
        const Point3 middle = e.Middle();
        auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const DepthGroup& g) { return std::abs(g.depth - middle.z) < 1e-9; });
        if (group == groups_.end()) {
            group = groups_.insert(groups_.end(), DepthGroup{});
            group->depth = middle.z;
        }
        const double length = e.Length();
        group->index.push_back(j);
        group->x.push_back(middle.x);
        group->y.push_back(middle.y);
        group->z.push_back(middle.z);
        group->ux.push_back((e.b.x - e.a.x) / length);
        group->uy.push_back((e.b.y - e.a.y) / length);
        group->uz.push_back((e.b.z - e.a.z) / length);
        group->length.push_back(length);
    }
}

ZENDRILO_VECTOR_CLONES void MutualColumns::Fill(std::size_t i, double* column)
{
    const GroundElement& field = elements_[i];
    const Point3 m = field.Middle();
    const double fieldLength = field.Length();
    const Point3 u{(field.b.x - field.a.x) / fieldLength, (field.b.y - field.a.y) / fieldLength,
                   (field.b.z - field.a.z) / fieldLength};
    const double fieldLength2 = fieldLength * fieldLength;
    for (const DepthGroup& group : groups_) {
        const std::size_t count =
            static_cast<std::size_t>(std::upper_bound(group.index.begin(), group.index.end(), i) - group.index.begin());
        const EarthKernel::DepthPair* pair = kernel_.Prepared(m.z, group.depth);
        if (!pair) {
            for (std::size_t k = 0; k < count; ++k)
                column[group.index[k]] = kernel_.MutualPotential(field, elements_[group.index[k]]);
            continue;
        }
        value_.resize(count);
        across2_.resize(count);
        double* value = value_.data();
        double* across2 = across2_.data();
        const double* x = group.x.data();
        const double* y = group.y.data();
        const double* z = group.z.data();
        const double* ux = group.ux.data();
        const double* uy = group.uy.data();
        const double* uz = group.uz.data();
        const double* length = group.length.data();
        // The tabled far images, then each near image as a point and its
        // corrections along both elements, the same either way round.
#pragma omp simd
        for (std::size_t k = 0; k < count; ++k) {
            const double dx = x[k] - m.x;
            const double dy = y[k] - m.y;
            across2[k] = dx * dx + dy * dy;
            value[k] = 0;
        }
        if (const EarthKernel::FarTable& table = pair->far; !table.values.empty()) {
            const double* values = table.values.data();
            const int highest = static_cast<int>(table.values.size()) - 3;
            const double toIndex = table.ToIndex();
#pragma omp simd
            for (std::size_t k = 0; k < count; ++k)
                value[k] = FarTableAt(values, highest, toIndex, across2[k]);
        }
        for (const DepthImage& image : pair->near) {
#pragma omp simd
            for (std::size_t k = 0; k < count; ++k) {
                const double dx = x[k] - m.x;
                const double dy = y[k] - m.y;
                const double dz = image.sign * z[k] + image.shift - m.z;
                const double r2 = across2[k] + dz * dz + 1e-300;  // off zero without a branch; such lanes are redone
                const double ti = dx * u.x + dy * u.y + dz * u.z;
                const double tj = dx * ux[k] + dy * uy[k] + dz * image.sign * uz[k];
                value[k] += image.weight * FarMeanInverseDistance(r2, ti, fieldLength2, tj, length[k] * length[k]);
            }
        }
        // Pairs nearer than that, where an image may keep its line form,
        // are left to the kernel.
        for (std::size_t k = 0; k < count; ++k) {
            const double longer = std::max(fieldLength, length[k]);
            const std::size_t j = group.index[k];
            if (across2[k] >= kFarSegmentLengths * kFarSegmentLengths * longer * longer)
                column[j] = value[k] / (4 * std::numbers::pi);
            else
                column[j] = kernel_.MutualPotential(field, elements_[j]);
        }
    }
}

}  // namespace core
