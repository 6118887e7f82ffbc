#include "FaultDuty.h"

#include "CheckedMath.h"
#include "Errors.h"

#include <cmath>

namespace core {

namespace {

constexpr long double kKcmilPerMm2 = 1.0L / 0.506707479L;

Ext Ln(Ext x)
{
    if (!(x.Value() > 0)) [[unlikely]]
        throw EInvalidOp();
    return std::log(x.Value());
}

// The square root's argument in the sizing formula, per mm² per kA.
Ext sizingFactor(const ConductorMaterial& m, Ext durationS, Ext ambientC, Ext maximumC)
{
    return Sqrt(Ext(m.tcap) * Ext(1e-4L) / (durationS * Ext(m.alphaR) * Ext(m.rhoR)) *
                Ln((Ext(m.k0) + maximumC) / (Ext(m.k0) + ambientC)));
}

}  // namespace

double DecrementFactor(double xOverR, double frequencyHz, double faultDurationS)
{
    const Ext ta = Ext(xOverR) / (Ext(2) * Ext(kPi) * Ext(frequencyHz));
    if (!(ta.Value() > 0))
        return 1;
    const Ext tf = faultDurationS;
    const long double decay = std::exp(static_cast<long double>((Ext(-2) * tf / ta).Value()));
    return Store(Sqrt(Ext(1) + ta / tf * (Ext(1) - Ext(decay))));
}

double MinimumConductorArea(const ConductorMaterial& material, double currentA, double durationS, double ambientC,
                            double maximumC)
{
    return Store(Ext(currentA) / Ext(1000) / sizingFactor(material, durationS, ambientC, maximumC));
}

double MaterialKf(const ConductorMaterial& material)
{
    return Store(Ext(kKcmilPerMm2) / sizingFactor(material, Ext(1), Ext(kDefaultAmbientTemperature),
                                                  Ext(material.fusingTemperature)));
}

}  // namespace core
