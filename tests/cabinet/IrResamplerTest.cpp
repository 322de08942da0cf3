// The impulse-response resampler: output lengths, a sine's frequency and level across common
// rate pairs, equal rates, and rates it refuses to convert.

#include "cabinet/IrResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    constexpr double pi = 3.14159265358979323846;

    TEST (IrResampler, OutputLengthIsFloorOfLengthTimesRateRatio)
    {
        struct Case { int length, source, target, expected; };
        const Case cases[] = {
            { 1000, 48000, 44100, 918 }, { 1000, 44100, 48000, 1088 }, { 10000, 44100, 96000, 21768 },
            { 8192, 96000, 44100, 3763 }, { 777, 48000, 48000, 777 }, { 3, 192000, 44100, 0 },
        };
        const std::vector<double> values (10000, 0.25);
        for (const auto& c : cases)
        {
            IrResampler resampler (values.data(), c.length, c.source, c.target);
            EXPECT_EQ (resampler.getOutputLength(), c.expected) << c.length << " samples " << c.source << " -> " << c.target;
        }
    }

    TEST (IrResampler, RefusesRatesOutsideTheSaneRange)
    {
        const std::vector<double> values (100, 1.0);
        for (const auto& [source, target] : { std::pair { 0, 44100 }, { 44100, 0 }, { 999, 44100 }, { -48000, 48000 }, { 1600001, 44100 }, { 44100, 2000000 } })
        {
            EXPECT_FALSE (IrResampler::canConvert (source, target));
            IrResampler resampler (values.data(), 100, source, target);
            EXPECT_EQ (resampler.getOutputLength(), 0) << source << " -> " << target;
            resampler.resample();
        }
        EXPECT_TRUE (IrResampler::canConvert (1000, 1600000));
    }

    // Frequency from upward zero crossings (linearly interpolated) between 10 % and 90 % of the
    // signal, clear of the filter's start and the zero-padded end.
    double measuredFrequency (const double* y, int length, double rate)
    {
        double first = -1.0, last = -1.0;
        int crossings = 0;
        for (int n = length / 10; n < length * 9 / 10; ++n)
            if (y[n - 1] < 0.0 && y[n] >= 0.0)
            {
                const double at = n - 1 + y[n - 1] / (y[n - 1] - y[n]);
                if (first < 0.0)
                    first = at;
                last = at;
                ++crossings;
            }
        return (crossings - 1) / (last - first) * rate;
    }

    double rmsOfMiddle (const double* y, int length)
    {
        double sum = 0.0;
        for (int n = length / 10; n < length * 9 / 10; ++n)
            sum += y[n] * y[n];
        return std::sqrt (sum / (length * 9 / 10 - length / 10));
    }

    TEST (IrResampler, KeepsASinesFrequencyAndLevel)
    {
        const std::pair<int, int> ratePairs[] = { { 44100, 48000 }, { 48000, 44100 }, { 44100, 96000 }, { 96000, 48000 },
                                                  { 192000, 44100 }, { 22050, 48000 }, { 48000, 48000 } };
        constexpr double frequency = 997.0;
        for (const auto& [source, target] : ratePairs)
        {
            const int length = source / 4;
            std::vector<double> x (static_cast<std::size_t> (length));
            for (int n = 0; n < length; ++n)
                x[static_cast<std::size_t> (n)] = std::sin (2.0 * pi * frequency * n / source);

            IrResampler resampler (x.data(), length, source, target);
            const double* y = resampler.resample();
            const int outLength = resampler.getOutputLength();
            EXPECT_NEAR (measuredFrequency (y, outLength, target), frequency, 0.02) << source << " -> " << target;
            EXPECT_NEAR (rmsOfMiddle (y, outLength), std::sqrt (0.5), 0.005) << source << " -> " << target;
        }
    }

    // Root mean square of what is left of the middle of y after removing the best-fitting sinusoid
    // of the given frequency (least squares on a cosine and a sine).
    double residualAfterSine (const double* y, int length, double frequency, double rate)
    {
        const int begin = length / 10, end = length * 9 / 10;
        double cc = 0.0, ss = 0.0, cs = 0.0, yc = 0.0, ys = 0.0;
        for (int n = begin; n < end; ++n)
        {
            const double c = std::cos (2.0 * pi * frequency * n / rate), s = std::sin (2.0 * pi * frequency * n / rate);
            cc += c * c, ss += s * s, cs += c * s, yc += y[n] * c, ys += y[n] * s;
        }
        const double det = cc * ss - cs * cs;
        const double a = (yc * ss - ys * cs) / det, b = (ys * cc - yc * cs) / det;
        double sum = 0.0;
        for (int n = begin; n < end; ++n)
        {
            const double e = y[n] - a * std::cos (2.0 * pi * frequency * n / rate) - b * std::sin (2.0 * pi * frequency * n / rate);
            sum += e * e;
        }
        return std::sqrt (sum / (end - begin));
    }

    std::vector<double> sine (double frequency, int rate, int length)
    {
        std::vector<double> x (static_cast<std::size_t> (length));
        for (int n = 0; n < length; ++n)
            x[static_cast<std::size_t> (n)] = std::sin (2.0 * pi * frequency * n / rate);
        return x;
    }

    // Going down, the low-pass runs at the source rate before the interpolation: a 30 kHz tone
    // at 96 kHz must not alias into 44.1 kHz. The analog sixth-order Butterworth at 20 kHz passes
    // 1 / sqrt(1 + 1.5^12) = 0.087 of it (the bilinear transform only steepens that), so at most
    // 0.087 / sqrt(2) root mean square is left. Going up, it runs at the target rate after the
    // interpolation, removing the images of a 15 kHz tone at 44.1 kHz.
    TEST (IrResampler, LowPassComesBeforeGoingDownAndAfterGoingUp)
    {
        const auto high = sine (30000.0, 96000, 24000);
        IrResampler down (high.data(), 24000, 96000, 44100);
        EXPECT_LT (rmsOfMiddle (down.resample(), down.getOutputLength()), 0.087 / std::sqrt (2.0));

        const auto tone = sine (15000.0, 44100, 11025);
        IrResampler up (tone.data(), 11025, 44100, 96000);
        EXPECT_LT (residualAfterSine (up.resample(), up.getOutputLength(), 15000.0, 96000.0), 0.05);
    }

    // The cubic through the samples at k, k + 1, k + 2, k + 3 evaluated at k + t, by Neville's
    // scheme (zeros past the end of the input).
    double cubicThrough (const std::vector<double>& x, int k, double t)
    {
        double p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<std::size_t> (k + i) < x.size() ? x[static_cast<std::size_t> (k + i)] : 0.0;
        for (int level = 1; level < 4; ++level)
            for (int i = 0; i + level < 4; ++i)
                p[i] = ((t - i) * p[i + 1] - (t - (i + level)) * p[i]) / level;
        return p[0];
    }

    // The interpolation reaches forward: output j lies between input k = floor(j step) and k + 1
    // on the cubic through k .. k + 3 (a window centred on k .. k + 1 would give the same sine
    // frequency and level, one input sample late). Going down the low-pass runs on the input
    // first, going up on the interpolated output; the end of the input reads as zeros.
    TEST (IrResampler, InterpolatesForwardOnTheCubicThroughFourSamples)
    {
        struct Case { int source, target; };
        for (const Case c : { Case { 48000, 44100 }, Case { 44100, 48000 }, Case { 44100, 96000 }, Case { 96000, 32000 } })
        {
            SCOPED_TRACE (std::to_string (c.source) + " -> " + std::to_string (c.target));
            std::vector<double> x (300);
            for (std::size_t n = 0; n < x.size(); ++n)
                x[n] = std::sin (0.9 * static_cast<double> (n)) + 0.3 * std::cos (2.3 * static_cast<double> (n) + 1.0);

            const bool down = c.target <= c.source;
            ChebyFilter reference;
            reference.setSampleRate (static_cast<float> (down ? c.source : c.target));
            reference.setMode (1.0f);
            reference.applyParameters();
            std::vector<double> input = x;
            if (down)
                for (double& v : input)
                    v = reference.processMono (v);

            const int expectedLength = static_cast<int> (300LL * c.target / c.source);
            std::vector<double> expected (static_cast<std::size_t> (expectedLength));
            for (int j = 0; j < expectedLength; ++j)
            {
                // j source / target as an exact fraction: k and t without rounding doubts.
                const long long numerator = static_cast<long long> (j) * c.source;
                const int k = static_cast<int> (numerator / c.target);
                const double t = static_cast<double> (numerator % c.target) / c.target;
                const double v = cubicThrough (input, k, t);
                expected[static_cast<std::size_t> (j)] = down ? v : reference.processMono (v);
            }

            IrResampler resampler (x.data(), 300, c.source, c.target);
            ASSERT_EQ (resampler.getOutputLength(), expectedLength);
            const double* y = resampler.resample();
            for (int j = 0; j < expectedLength; ++j)
                ASSERT_NEAR (y[j], expected[static_cast<std::size_t> (j)], 1e-9) << "output " << j;
        }
    }

    // At equal rates the positions fall on the samples (weights 1, 0, 0, 0): the output is the
    // input through the low-pass at that rate.
    TEST (IrResampler, EqualRatesGiveTheLowPassedInput)
    {
        std::vector<double> x (500);
        for (std::size_t n = 0; n < x.size(); ++n)
            x[n] = std::cos (0.7 * static_cast<double> (n)) * std::exp (-0.01 * static_cast<double> (n));

        IrResampler resampler (x.data(), 500, 44100, 44100);
        const double* y = resampler.resample();
        ASSERT_EQ (resampler.getOutputLength(), 500);

        ChebyFilter reference;
        reference.setSampleRate (44100.0f);
        reference.setMode (1.0f);
        reference.applyParameters();
        for (std::size_t n = 0; n < x.size(); ++n)
            ASSERT_EQ (y[n], reference.processMono (x[n])) << n;
    }
}
