#include "modules/VaskirinLowHighBoost3.h"

#include "dsp/ProcessForms.h"

AnalogPolynomials<3> VaskirinLowHighBoost3::analogPrototype() const noexcept
{
    // Each switch shorts its large resistor; what remains is the small one in series.
    const double rl = 6800.0 + (lowBoost > 0.0 ? 0.0 : 390000.0);
    const double rh = 22000.0 + (highBoost > 0.0 ? 0.0 : 1000000.0);

    // The negative terms belong to the network; every coefficient of D is positive for all four
    // switch states. The gain at 0 Hz is -1.3436 in every state.
    AnalogPolynomials<3> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    den[0] = 3.418122e14;
    den[1] = 751986.84 * rh + 1.60651734e8 * rl + 98751444320.0;
    den[2] = 0.3534338148 * rh * rl + 255.236696 * rh + 848695.0290304 * rl - 104331352.752;
    den[3] = 0.00188498131756 * rh * rl - 24.51786789672 * rl;
    num[0] = -4.592652e14;
    num[1] = -1010383.44 * rh - 215854644.0 * rl - 3.75150695712e12;
    num[2] = -0.4748802168 * rh * rl - 8214.617136 * rh - 885737.8030464 * rl - 106294323.168;
    num[3] = -0.00193043502696 * rh * rl - 24.97916594448 * rl;
    return p;
}

void VaskirinLowHighBoost3::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}

namespace
{
    // One channel of direct form II, state w = w1, w2, w3 (most recent first):
    //   w = x - a1 w1 - a2 w2 - a3 w3,  y = b0 w + b1 w1 + b2 w2 + b3 w3
    inline double runDirectFormTwo (const SZBase3x::Coefficients& c, double* w, double x) noexcept
    {
        const double w0 = x - c.a (1) * w[0] - c.a (2) * w[1] - c.a (3) * w[2];
        const double y = c.b (0) * w0 + c.b (1) * w[0] + c.b (2) * w[1] + c.b (3) * w[2];
        w[2] = w[1];
        w[1] = w[0];
        w[0] = w0;
        return y;
    }
}

template <bool isStereo, typename Sample>
void VaskirinLowHighBoost3::processBlock (Sample* left, Sample* right, int count) noexcept
{
    forEachSample<isStereo> (left, right, count, [this] (double& l, [[maybe_unused]] double& r) {
        glideStep();
        l = runDirectFormTwo (currentCoefficients, history1.data(), l);
        if constexpr (isStereo) r = runDirectFormTwo (currentCoefficients, history2.data(), r);
    });
}

void VaskirinLowHighBoost3::process (double* left, double* right, int count) noexcept { processBlock<true> (left, right, count); }
void VaskirinLowHighBoost3::process (double* mono, int count) noexcept { processBlock<false> (mono, static_cast<double*> (nullptr), count); }
void VaskirinLowHighBoost3::process (float* left, float* right, int count) noexcept { processBlock<true> (left, right, count); }
void VaskirinLowHighBoost3::process (float* mono, int count) noexcept { processBlock<false> (mono, static_cast<float*> (nullptr), count); }
