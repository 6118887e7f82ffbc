#pragma once
// The surface potential of elements carrying known currents, for the many
// points of a map. Each element's images are placed once; far from an
// element they act as a point and a correction, evaluated over all images
// at once, and near it (found by cell) in their exact line form. The
// kernel must be prepared for the elements.

#include "EarthKernel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace core {

class SurfacePotential {
    struct Images;

public:
    SurfacePotential(const EarthKernel& kernel, const std::vector<GroundElement>& elements,
                     const std::vector<double>& currents);
    double At(double x, double y) const;  // V

    // The potential at every node of a raster (x0 + i·step, y0 + j·step),
    // row by row along x into `values`, block by block of nodes, each block
    // a Local. `done` is told the share mapped.
    void OnRaster(double x0, double y0, double step, int nx, int ny, double* values, int threads = 0,
                  const std::function<void(double)>& done = {}) const;

    // The potential within one box of the plan, for many points in it: the
    // images far from the box summed once at Chebyshev points across it and
    // interpolated, the near ones at each point as At sums them. Within a
    // few parts in a hundred million of At. Holds the field by reference.
    class Local {
    public:
        Local(const SurfacePotential& field, double x0, double x1, double y0, double y1);
        double At(double x, double y) const;  // V

    private:
        const SurfacePotential* field_;
        std::vector<double> pointsX_, pointsY_;  // Chebyshev's, across the box
        std::vector<double> atPoints_;           // the far part there, by y then x
        std::shared_ptr<const Images> near_;     // the images near the box
    };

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
        void Add(const Images& from, std::size_t k);
    } images_;
    // The far form of the images of `m` (those `use` marks nonzero) at one
    // point, each where it is far from it.
    static double farForm(const Images& m, double x, double y);
    static double markedFarForm(const Images& m, double x, double y, const double* use);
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
