/*
 * Turns the stored knob into a third-order analog prototype for the base in applyParameters. The
 * four process overloads run each sample through the base's tick and then multiply it by 9, in
 * single precision for float buffers.
 */
#include "modules/VaskirinContour3.h"

#include "dsp/ProcessForms.h"

#include <type_traits>

AnalogPolynomials<3> VaskirinContour3::analogPrototype() const noexcept
{
    // rc1 runs from 10000 at 0 to 60000 at 1, and rc2 from 50000 to 0. Their sum stays 60000,
    // while their product is zero at 1 and largest at a knob of 0.4.
    const double rc1 = 50000.0 * contour + 10000.0;
    const double rc2 = 50000.0 * (1.0 - contour);
    const double rc12 = rc1 * rc2;

    // Direct current is blocked (num[0] = 0); the gain of 9 is not part of the network.
    AnalogPolynomials<3> p;
    auto& den = p.denominator;
    auto& num = p.numerator;
    den[0] = rc12 + 22000.0 * rc1 + 22000.0 * rc2 + 4.84e8;
    den[1] = 0.0543091 * rc12 + 1039.4362 * rc1 + 1039.4362 * rc2 + 1.94495884e7;
    den[2] = 0.000230429528 * rc12 + 3.970537296 * rc1 + 3.970537296 * rc2 + 63175.749472;
    den[3] = 3.472238e-8 * rc12 + 0.00056264516 * rc1 + 0.00056264516 * rc2 + 7.95075512;
    num[0] = 0.0;
    num[1] = 0.0292941 * rc12 + 489.1062 * rc1;
    num[2] = 5.6687608e-5 * rc12 + 0.148215056 * rc1;
    num[3] = 2.150918e-8 * rc12 + 0.00027195476 * rc1;
    return p;
}

void VaskirinContour3::applyParameters()
{
    prepareCoefficients();
    const auto p = analogPrototype();
    setAnalogCoefficients (p.denominator.data(), p.numerator.data());
}

namespace
{
    template <typename Sample>
    double withOutputGain (double y) noexcept
    {
        if constexpr (std::is_same_v<Sample, float>)
            return static_cast<double> (static_cast<float> (y) * 9.0f);
        else
            return y * 9.0;
    }
}

template <bool isStereo, typename Sample>
void VaskirinContour3::processBlock (Sample* left, Sample* right, int count) noexcept
{
    // In mono only l passes through tick and the gain; r is never touched.
    forEachSample<isStereo> (left, right, count, [this] (double& l, [[maybe_unused]] double& r) {
        if constexpr (isStereo)
        {
            tick (l, r);
            r = withOutputGain<Sample> (r);
        }
        else
        {
            tick (l);
        }
        l = withOutputGain<Sample> (l);
    });
}

void VaskirinContour3::process (double* left, double* right, int count) noexcept { processBlock<true> (left, right, count); }
// The null right pointer is cast to the sample type so that Sample is deduced as one type from
// both arguments; a bare nullptr would deduce std::nullptr_t and the deduction would fail.
void VaskirinContour3::process (double* mono, int count) noexcept { processBlock<false> (mono, static_cast<double*> (nullptr), count); }
void VaskirinContour3::process (float* left, float* right, int count) noexcept { processBlock<true> (left, right, count); }
void VaskirinContour3::process (float* mono, int count) noexcept { processBlock<false> (mono, static_cast<float*> (nullptr), count); }
