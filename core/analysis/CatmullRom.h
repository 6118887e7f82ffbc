#pragma once
// The cubic through four evenly spaced values, between the middle two
// (t from 0 to 1): the interpolation the analysis's tables and rasters use.

namespace core {

inline double CatmullRom(double p0, double p1, double p2, double p3, double t)
{
    return p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

}  // namespace core
