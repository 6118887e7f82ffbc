#pragma once
// The surface potential of elements carrying known currents, for the many
// points of a map. Each element's images are placed once; far from an
// element they act as a point and a correction, evaluated over all images
// at once, and near it (found by cell) in their exact line form. The
// kernel must be prepared for the elements.

#include "EarthKernel.h"

#include <cstdint>
#include <vector>

namespace core {

class SurfacePotential {
public:
    SurfacePotential(const EarthKernel& kernel, const std::vector<GroundElement>& elements,
                     const std::vector<double>& currents);
    double At(double x, double y) const;  // V

    // Sums the tabled part, smooth over metres, ahead on a raster over
    // [x0, x1] × [y0, y1] at a quarter of the tables' smoothness; points
    // inside take it from there.
    void SumFarAhead(double x0, double x1, double y0, double y1, int threads = 0);

private:
    void place(double weight, Point3 a, Point3 b, double length, double nearAcross2);
    void sortIntoCells();
    double imagesPart(double x, double y) const;
    double nearImagesPart(double x, double y) const;
    double tabledPart(double x, double y) const;
    double tabledSum(double x, double y) const;

    // The placed images below the surface, field by field side by side so
    // the loop over all of them runs several at a time.
    struct Images {
        std::vector<double> weight;                  // V·m, the image's weight times its current over 4π
        std::vector<double> x, y, z;                 // its middle
        std::vector<double> ux, uy, uz;              // along it
        std::vector<double> length;
        std::vector<double> nearAcross2;             // within this square of horizontal distance, exact
        std::size_t size() const { return weight.size(); }
    } images_;
    // The images by square cell of their element's middle, each cell at
    // least as wide as the farthest an image is near, so a point's near
    // images lie in its cell and the eight around it.
    double cellX0_ = 0, cellY0_ = 0, cellSize_ = 1;
    int cellsX_ = 0, cellsY_ = 0;
    std::vector<std::uint32_t> cellStart_;  // into cellImages_, one more than cells
    std::vector<std::uint32_t> cellImages_;

    // The elements whose far images are tabled, by table.
    struct Tabled {
        const EarthKernel::FarTable* table = nullptr;
        std::vector<double> x, y, current;  // each element's middle and current
    };
    std::vector<Tabled> tabled_;
    // The tabled part on a raster, when summed ahead.
    double farX0_ = 0, farY0_ = 0, farStep_ = 0;
    int farNx_ = 0, farNy_ = 0;
    std::vector<double> farAhead_;
};

}  // namespace core
