#include "VaskirinPowerAmp2.h"

#include "dsp/ProcessFormsOfDefinitions.h"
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


template class ProcessFormsOf<VaskirinPowerAmp2, PowerAmpBase>;
