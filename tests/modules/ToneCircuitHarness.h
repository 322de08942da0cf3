#pragma once

// Shared fixtures for the tone-circuit tests: a uniform handle on the circuits (their knob
// setters differ), the measured response of their block operations, and the digital response of
// their installed coefficients.

#include "dsp/SZBase3s.h"
#include "modules/VaskirinAFG1.h"
#include "modules/VaskirinContour1.h"
#include "modules/VaskirinContour2.h"
#include "modules/VaskirinContour3.h"
#include "modules/VaskirinGain1.h"
#include "modules/VaskirinLowHigh1.h"
#include "modules/VaskirinLowHigh2.h"
#include "modules/VaskirinLowHigh3.h"
#include "modules/VaskirinLowHighBoost3.h"
#include "modules/VaskirinMidHigh.h"
#include "modules/VaskirinMidLow.h"

#include "FrequencyResponse.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace tone_test
{
    using namespace testing_support;

    // Knob setters per circuit: `count` knobs, set from an array of that many values in 0..1.
    template <typename Circuit>
    struct Knobs;

    template <> struct Knobs<VaskirinGain1>
    {
        static constexpr int count = 1;
        static void set (VaskirinGain1& c, const float* k) { c.setGain (k[0]); }
    };

    template <> struct Knobs<VaskirinAFG1>
    {
        static constexpr int count = 0;
        static void set (VaskirinAFG1&, const float*) {}
    };

    template <typename Contour>
    struct ContourKnob
    {
        static constexpr int count = 1;
        static void set (Contour& c, const float* k) { c.setContour (k[0]); }
    };
    template <> struct Knobs<VaskirinContour1> : ContourKnob<VaskirinContour1> {};
    template <> struct Knobs<VaskirinContour2> : ContourKnob<VaskirinContour2> {};
    template <> struct Knobs<VaskirinContour3> : ContourKnob<VaskirinContour3> {};

    template <typename Stack>
    struct LowHighKnobs
    {
        static constexpr int count = 2; // low, high
        static void set (Stack& c, const float* k) { c.setLow (k[0]); c.setHigh (k[1]); }
    };
    template <> struct Knobs<VaskirinLowHigh1> : LowHighKnobs<VaskirinLowHigh1> {};
    template <> struct Knobs<VaskirinLowHigh2> : LowHighKnobs<VaskirinLowHigh2> {};
    template <> struct Knobs<VaskirinLowHigh3> : LowHighKnobs<VaskirinLowHigh3> {};

    template <> struct Knobs<VaskirinLowHighBoost3>
    {
        static constexpr int count = 2; // low boost, high boost
        static void set (VaskirinLowHighBoost3& c, const float* k) { c.setLowBoost (k[0]); c.setHighBoost (k[1]); }
    };

    template <typename Mid>
    struct MidKnobs
    {
        static constexpr int count = 2; // level, frequency
        static void set (Mid& c, const float* k) { c.setLevel (k[0]); c.setFrequency (k[1]); }
    };
    template <> struct Knobs<VaskirinMidLow> : MidKnobs<VaskirinMidLow> {};
    template <> struct Knobs<VaskirinMidHigh> : MidKnobs<VaskirinMidHigh> {};

    // Fixed gain a circuit's block operations apply outside the filter.
    template <typename Circuit>
    inline constexpr double fixedOutputGain = 1.0;
    template <>
    inline constexpr double fixedOutputGain<VaskirinContour3> = 9.0;

    // Type-erased circuit: the module plus its non-virtual block operations and coefficients.
    struct CircuitHandle
    {
        std::shared_ptr<SZBase> module;
        std::function<void (double*, double*, int)> processStereo;
        std::function<void (double*, int)> processMono;
        std::function<void (float*, float*, int)> processStereoFloat;
        std::function<void (float*, int)> processMonoFloat;
        std::function<std::vector<double>()> currentA; // a0..an (a0 = 1)
        std::function<std::vector<double>()> currentB; // b0..bn
        std::function<std::vector<double>()> analogDenominator;
        std::function<std::vector<double>()> analogNumerator;
        double outputGain = 1.0;                       // fixed gain outside the filter

        // measureResponse drives a per-sample stereo call: route it through the block form.
        void processSample (double& l, double& r) { processStereo (&l, &r, 1); }
    };

    template <typename Circuit>
    std::vector<double> coefficientsOf (const Circuit& c, bool denominator)
    {
        const auto& set = [&c]() -> const auto& {
            if constexpr (std::is_base_of_v<SZBase3s, Circuit>) return c.getCoefficients();
            else return c.getCurrentCoefficients();
        }();
        constexpr int n = Circuit::Coefficients::size / 2;
        std::vector<double> r;
        for (int k = 0; k < n; ++k)
            r.push_back (denominator ? (k == 0 ? 1.0 : set.a (k)) : set.b (k));
        return r;
    }

    template <typename Circuit>
    CircuitHandle makeHandle (std::shared_ptr<Circuit> c)
    {
        CircuitHandle h;
        h.module = c;
        h.processStereo = [c] (double* l, double* r, int n) { c->process (l, r, n); };
        h.processMono = [c] (double* m, int n) { c->process (m, n); };
        h.processStereoFloat = [c] (float* l, float* r, int n) { c->process (l, r, n); };
        h.processMonoFloat = [c] (float* m, int n) { c->process (m, n); };
        h.currentA = [c] { return coefficientsOf (*c, true); };
        h.currentB = [c] { return coefficientsOf (*c, false); };
        h.analogDenominator = [c] { const auto p = c->analogPrototype(); return std::vector<double> (p.denominator.begin(), p.denominator.end()); };
        h.analogNumerator = [c] { const auto p = c->analogPrototype(); return std::vector<double> (p.numerator.begin(), p.numerator.end()); };
        h.outputGain = fixedOutputGain<Circuit>;
        return h;
    }

    // A circuit at `rate` with its knobs set and its first applyParameters done.
    template <typename Circuit>
    std::shared_ptr<Circuit> configured (float rate, const std::vector<float>& knobs)
    {
        auto c = std::make_shared<Circuit>();
        c->setSampleRate (rate);
        Knobs<Circuit>::set (*c, knobs.data());
        c->applyParameters();
        return c;
    }

    template <typename Circuit>
    CircuitHandle configuredHandle (float rate, const std::vector<float>& knobs)
    {
        return makeHandle (configured<Circuit> (rate, knobs));
    }

    // Response of the installed coefficients, times the circuit's fixed output gain.
    inline std::complex<double> installedResponse (const CircuitHandle& h, double f, double fs)
    {
        return h.outputGain * digitalResponse (h.currentB(), h.currentA(), f, fs);
    }

    // Roots of a polynomial in ascending powers (Durand-Kerner iteration).
    inline std::vector<std::complex<double>> polynomialRoots (const std::vector<double>& c)
    {
        const size_t n = c.size() - 1;
        std::vector<std::complex<double>> roots (n);
        for (size_t i = 0; i < n; ++i)
            roots[i] = std::pow (std::complex<double> (0.4, 0.9), static_cast<double> (i));
        // Scale so the roots are of order 1: s = scale x.
        const double scale = std::pow (std::abs (c[0] / c[n]), 1.0 / static_cast<double> (n));
        std::vector<double> monic (c.size());
        for (size_t k = 0; k <= n; ++k)
            monic[k] = c[k] * std::pow (scale, static_cast<double> (k)) / (c[n] * std::pow (scale, static_cast<double> (n)));
        for (int iteration = 0; iteration < 2000; ++iteration)
            for (size_t i = 0; i < n; ++i)
            {
                std::complex<double> denominator = 1.0;
                for (size_t j = 0; j < n; ++j)
                    if (j != i) denominator *= roots[i] - roots[j];
                roots[i] -= evaluatePolynomial (monic, roots[i]) / denominator;
            }
        for (auto& r : roots) r *= scale;
        return roots;
    }

    // Samples after which every natural mode of the analog denominator has decayed by e^-20.
    inline int settlingSamples (const std::vector<double>& denominator, double fs)
    {
        double slowest = 1e300;
        for (const auto& r : polynomialRoots (denominator))
            slowest = std::min (slowest, std::abs (r.real()));
        return static_cast<int> (std::max (0.05, 20.0 / slowest) * fs);
    }

    struct Extremum
    {
        double frequency;
        double db;
    };

    // Deepest (or highest) point of the installed response between lo and hi: a fine logarithmic
    // scan (0.02 % steps), enough for the one-decimal values and "near" frequencies it is held to.
    inline Extremum findExtremum (const CircuitHandle& h, double fs, double lo, double hi, bool deepest)
    {
        Extremum best { lo, toDb (installedResponse (h, lo, fs)) };
        for (double f = lo; f <= hi; f *= 1.0002)
        {
            const double db = toDb (installedResponse (h, f, fs));
            if (deepest ? db < best.db : db > best.db)
                best = { f, db };
        }
        return best;
    }

    // Reference gains given to two decimals: within half the last digit.
    struct DbPoint
    {
        double frequency;
        double db;
    };
    constexpr double twoDecimals = 0.005 + 1e-9;
}
