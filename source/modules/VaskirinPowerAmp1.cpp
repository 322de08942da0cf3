#include "VaskirinPowerAmp1.h"

#include "dsp/ProcessFormsOfDefinitions.h"
#include <cmath>

VaskirinPowerAmp1::VaskirinPowerAmp1()
{
    name = "Vaskirin Power Amp 1";
    VaskirinPowerAmp1::reset();
}

double VaskirinPowerAmp1::curveConstant() noexcept { return 0.62 / (1.0 - std::exp (0.62)); }

double VaskirinPowerAmp1::curve (double u, double b) noexcept
{
    double phi;
    if (u == 0.62)
    {
        phi = b + 1.0;
    }
    else
    {
        const double v = u - 0.62;
        phi = v / (1.0 - std::exp (-v)) + b;
    }
    return 1.0 - std::exp (-phi);
}

template <bool isStereo, typename Sample>
void VaskirinPowerAmp1::processBlock (Sample* left, Sample* right, int count) noexcept
{
    const double b = curveConstant();
    runBlock<isStereo> (left, right, count, [b] (double x, double f) { return curve ((x - f * 0.5) * 2.5, b); });
}


template class ProcessFormsOf<VaskirinPowerAmp1, PowerAmpBase>;
