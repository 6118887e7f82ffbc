#include "SafetyCheck.h"

#include "CheckedMath.h"
#include "Errors.h"
#include "FaultDuty.h"
#include "GridSummary.h"
#include "LayoutFigures.h"
#include "MeshShape.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

Ext Ln(Ext x)
{
    if (!(x.Value() > 0)) [[unlikely]]
        throw EInvalidOp();
    return std::log(x.Value());
}

Ext Pow(Ext base, Ext exponent)
{
    const long double result = std::pow(base.Value(), exponent.Value());
    if (std::isnan(result)) [[unlikely]]
        throw EInvalidOp();
    if (!std::isfinite(result)) [[unlikely]]
        throw EOverflow();
    return result;
}

}  // namespace

SafetyDesign SafetyDesignOf(const DesignState& s, std::optional<GridLayout> layout)
{
    return {GridGeometryOf(s), s.Rho[1], s.RhoEq, s.Resistencia, std::move(layout)};
}

namespace {

// IG typed, or Df · Sf · 3I0.
void gridCurrent(const SafetyInputs& in, SafetyResult& r)
{
    if (!in.fault) {
        r.gridCurrent = in.gridCurrent;
        return;
    }
    const FaultInputs& f = *in.fault;
    r.df = f.xOverR ? DecrementFactor(*f.xOverR, f.frequency, f.duration) : 1.0;
    r.gridCurrent = Store(Ext(r.df) * Ext(f.splitFactor) * Ext(f.faultCurrent));
}

// The conductor sized for the whole fault current when it is known: the
// grid's share of it flows in the conductors next to the fault, but all of
// it can reach one conductor.
void conductorDuty(const SafetyInputs& in, SafetyResult& r)
{
    const ConductorDuty& c = in.conductor;
    r.sizedByFault = in.fault.has_value();
    if (in.fault) {
        const FaultInputs& f = *in.fault;
        const double df = f.xOverR ? DecrementFactor(*f.xOverR, f.frequency, c.duration) : 1.0;
        r.sizingCurrent = Store(Ext(df) * Ext(f.faultCurrent));
    } else {
        r.sizingCurrent = r.gridCurrent;
    }
    r.minimumArea =
        MinimumConductorArea(kConductorMaterials[c.material], r.sizingCurrent, c.duration, c.ambient, c.maximum);
    if (c.areaMm2)
        r.conductorSufficient = *c.areaMm2 >= r.minimumArea;
}

// Em and Es once LC, LR, Lp, A, n and the spacings are set; the diagonal
// (m) sets the rods' share of LM. Then the verdict.
void meshVoltages(const SafetyDesign& g, const SafetyInputs& in, Ext diagonal, SafetyResult& r)
{
    const Ext h = g.profundidad;
    const Ext d = in.conductorDiameter;
    const Ext n = r.n;
    r.Ki = Store(Ext(0.644L) + Ext(0.148L) * n);
    r.Kh = Store(Sqrt(Ext(1) + h / Ext(1)));
    // Rods at the corners or along the perimeter take the corner meshes' extra
    // touch voltage away.
    const bool rods = !r.rods.empty();
    r.Kii = rods ? 1.0 : Store(Ext(1) / Pow(Ext(2) * n, Ext(2) / n));
    const Ext D = r.spacingKm;
    r.Km = Store(
        Ext(1) / (Ext(2) * Ext(kPi)) *
        (Ln(D * D / (Ext(16) * h * d) + (D + Ext(2) * h) * (D + Ext(2) * h) / (Ext(8) * D * d) - h / (Ext(4) * d)) +
         Ext(r.Kii) / Ext(r.Kh) * Ln(Ext(8) / (Ext(kPi) * (Ext(2) * n - Ext(1))))));
    const Ext Ds = r.spacingKs;
    r.Ks = Store(Ext(1) / Ext(kPi) *
                 (Ext(1) / (Ext(2) * h) + Ext(1) / (Ds + h) + Ext(1) / Ds * (Ext(1) - Pow(Ext(0.5L), n - Ext(2)))));
    const Ext lc = r.totalLength;
    const Ext lr = r.rodsLength;
    // A layout's rods may differ in length: each counts as their mean.
    const Ext rodLength = g.layout && rods ? lr / Ext(static_cast<long double>(r.rods.size())) : Ext(in.rods.length);
    const Ext lm = rods ? lc + (Ext(1.55L) + Ext(1.22L) * rodLength / diagonal) * lr : lc;
    const Ext ls = rods ? Ext(0.75L) * lc + Ext(0.85L) * lr : Ext(0.75L) * lc;
    r.lengthMesh = Store(lm);
    r.lengthStep = Store(ls);
    r.eMesh = Store(Ext(r.rho) * Ext(r.Km) * Ext(r.Ki) * Ext(r.gridCurrent) / lm);
    r.eStepGrid = Store(Ext(r.rho) * Ext(r.Ks) * Ext(r.Ki) * Ext(r.gridCurrent) / ls);
    r.meshVoltagesComputed = true;

    r.outsideValidity = !(r.n <= 25) || !(g.profundidad >= 0.25 && g.profundidad <= 2.5) ||
                        !(in.conductorDiameter < 0.25 * g.profundidad) || !(r.spacingKs > 2.5);

    // IEEE 80's procedure on the soil itself: the product's divisor is the
    // maker's factor for the resistance and changes none of the voltages
    // a person meets.
    const bool voltagesWithin = r.eMesh <= r.eTouch && r.eStepGrid <= r.eStep;
    r.decidedByGpr = r.gprWithoutProduct <= r.eTouch;
    r.verdict = r.decidedByGpr || voltagesWithin ? SafetyVerdict::Cumple : SafetyVerdict::NoCumple;
}

// A layout's figures in place of the rectangle's: LC, LR, A and Lp from
// the layout, n = na·nb·nc·nd, and the mesh's spacings when it has even
// ones; otherwise the equations were not made for it, and no Em or Es.
void layoutSafety(const SafetyDesign& g, const SafetyInputs& in, SafetyResult& r)
{
    const LayoutFigures f = MeasureLayout(*g.layout);
    for (const LayoutRod& rod : g.layout->rods)
        r.rods.push_back({rod.at.x, rod.at.y});
    r.rodsLength = f.rodLength;
    r.resistanceWithoutProduct = Store(Ext(g.rhoEq) / (Ext(4) * Sqrt(Ext(f.area) / Ext(kPi))) +
                                       Ext(g.rhoEq) / (Ext(f.conductorLength) + Ext(f.rodLength)));
    r.gprWithoutProduct = Store(Ext(r.gridCurrent) * Ext(r.resistanceWithoutProduct));
    const MeshShape shape = MeshShapeOf(*g.layout);
    if (!shape.spacings) {
        r.notForLayout = shape.whyNot;
        return;
    }
    r.totalLength = f.conductorLength;
    r.perimeter = f.perimeter;
    r.area = f.area;
    r.spacingKm = std::max(shape.spacings->across, shape.spacings->along);
    r.spacingKs = std::min(shape.spacings->across, shape.spacings->along);
    const ParallelConductors p = ParallelConductorsOf(f);
    r.na = p.na;
    r.nb = p.nb;
    r.nc = p.nc;
    r.nd = p.nd;
    r.n = p.n;
    meshVoltages(g, in, Sqrt(Ext(f.extentX) * Ext(f.extentX) + Ext(f.extentY) * Ext(f.extentY)), r);
}

}  // namespace

SafetyResult ComputeSafety(const SafetyDesign& g, const SafetyInputs& in)
{
    // The equations divide by the depth, and a conductor thicker than twice
    // it would not be buried: neither is a grid they describe.
    if (!(g.profundidad > 0))
        throw Exception("La profundidad de la malla debe ser mayor que 0 m para verificar la seguridad.");
    if (!(in.conductorDiameter <= 2 * g.profundidad))
        throw Exception("El diámetro del conductor supera el doble de la profundidad de la malla: el conductor no "
                        "quedaría enterrado.");
    SafetyResult r;
    gridCurrent(in, r);
    conductorDuty(in, r);
    const double ig = r.gridCurrent;
    // The product lowers the conductors' resistance, not the potential of
    // the soil around them: the larger of the two resistivities, undivided.
    r.rho = std::max(g.rho1, g.rhoEq);
    const bool surface = in.surfaceResistivity && in.surfaceThickness;
    r.rhoS = surface ? *in.surfaceResistivity : r.rho;
    r.Cs = surface ? Store(Ext(1) - Ext(0.09L) * (Ext(1) - Ext(r.rho) / Ext(r.rhoS)) /
                                        (Ext(2) * Ext(*in.surfaceThickness) + Ext(0.09L)))
                   : 1.0;
    r.k = in.bodyWeight == 70 ? 0.157 : 0.116;
    const Ext rootTs = Sqrt(Ext(in.faultDuration));
    r.eTouch = Store((Ext(1000) + Ext(1.5L) * Ext(r.Cs) * Ext(r.rhoS)) * Ext(r.k) / rootTs);
    r.eStep = Store((Ext(1000) + Ext(6) * Ext(r.Cs) * Ext(r.rhoS)) * Ext(r.k) / rootTs);
    r.resistanceWithProduct = g.resistencia;
    r.gpr = Store(Ext(ig) * Ext(g.resistencia));
    if (g.layout) {
        layoutSafety(g, in, r);
        return r;
    }
    const double totalLength = TotalConductorLength(g.largo, g.nConductorAncho, g.ancho, g.nConductorLargo);
    r.rods = RodPositions(g, in.rods);
    r.rodsLength = Store(Ext(static_cast<long double>(r.rods.size())) * Ext(in.rods.length));
    // Laurent-Niemann with the undivided equivalent resistivity, the rods
    // counted in the buried length. (The design's resistance, with the
    // product, leaves them out: it is only lower with them.)
    r.resistanceWithoutProduct = Store(Ext(g.rhoEq) / (Ext(4) * Sqrt(Ext(g.largo) * Ext(g.ancho) / Ext(kPi))) +
                                       Ext(g.rhoEq) / (Ext(totalLength) + Ext(r.rodsLength)));
    r.gprWithoutProduct = Store(Ext(ig) * Ext(r.resistanceWithoutProduct));

    if (g.nConductorAncho < 2 || g.nConductorLargo < 2)
        return r;
    r.tooManyRods = in.rods.pattern != RodPattern::None && r.rods.empty();
    if (r.tooManyRods)
        return r;
    r.totalLength = totalLength;
    r.perimeter = Store(Ext(2) * (Ext(g.largo) + Ext(g.ancho)));
    r.area = Store(Ext(g.largo) * Ext(g.ancho));
    const double spacingAncho = ConductorSpacing(g.ancho, g.nConductorAncho);
    const double spacingLargo = ConductorSpacing(g.largo, g.nConductorLargo);
    // The conservative spacing for each: the larger raises Km, the smaller Ks.
    r.spacingKm = std::max(spacingAncho, spacingLargo);
    r.spacingKs = std::min(spacingAncho, spacingLargo);

    const Ext na = Ext(2) * Ext(r.totalLength) / Ext(r.perimeter);
    const Ext nb = Sqrt(Ext(r.perimeter) / (Ext(4) * Sqrt(Ext(r.area))));
    r.n = Store(na * nb);
    meshVoltages(g, in, Sqrt(Ext(g.largo) * Ext(g.largo) + Ext(g.ancho) * Ext(g.ancho)), r);
    return r;
}

}  // namespace core
