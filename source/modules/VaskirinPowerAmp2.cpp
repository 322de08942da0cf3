#include "VaskirinPowerAmp2.h"

#include <cmath>

VaskirinPowerAmp2::VaskirinPowerAmp2()
{
    name = "Vaskirin Power Amp 2";
    VaskirinPowerAmp2::reset();
}

double VaskirinPowerAmp2::curveConstant() noexcept { return 3.0 / (1.0 - std::exp (3.0)); }

double VaskirinPowerAmp2::halfCurve (double w, double b) noexcept
{
    double phi;
    if (w == 3.0)
    {
        phi = b + 1.0;
    }
    else
    {
        const double v = w - 3.0;
        phi = v / (1.0 - std::exp (-v)) + b;
    }
    return 1.0 - std::exp (-phi);
}

template <bool isStereo, typename Sample>
void VaskirinPowerAmp2::processBlock (Sample* left, Sample* right, int count) noexcept
{
    const double b = curveConstant();
    runBlock<isStereo> (left, right, count, [b] (double x, double f) { return curve ((x - f * 0.5) * 2.2, b); });
}

void VaskirinPowerAmp2::process (double* left, double* right, int count) { processBlock<true> (left, right, count); }
void VaskirinPowerAmp2::process (double* mono, int count) { processBlock<false> (mono, static_cast<double*> (nullptr), count); }
void VaskirinPowerAmp2::process (float* left, float* right, int count) { processBlock<true> (left, right, count); }
void VaskirinPowerAmp2::process (float* mono, int count) { processBlock<false> (mono, static_cast<float*> (nullptr), count); }
