// The FFT adapter against a plain DFT: layout of the half-complex spectrum, sign convention
// shared by forward and inverse, unscaled inverse and the 1/N rescale.

#include "cabinet/AlignedBuffer.h"
#include "cabinet/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
    // Kept in long double, as are the DFT sums below, so the reference adds far less rounding than
    // the tolerance allows.
    constexpr long double twoPi = 6.283185307179586476925286766559L;

    class RealFftTest : public testing::TestWithParam<int> {};

    TEST_P (RealFftTest, MatchesPlainDftAndRoundTrips)
    {
        const int n = GetParam();
        // Seeded with the length, so each length always gets the same input.
        std::mt19937 random (static_cast<unsigned> (n));
        std::uniform_real_distribution<double> value (-1.0, 1.0);

        // One extra value so the transform also runs on an array off the plans' alignment.
        AlignedBuffer storage (static_cast<std::size_t> (n) + 1);
        for (std::size_t i = 0; i < storage.size(); ++i)
            storage[i] = value (random);

        for (const int offset : { 0, 1 })
        {
            const double* x = storage.data() + offset;
            RealFft fft (n);
            std::vector<double> f (static_cast<std::size_t> (n));
            fft.forward (x, f.data());

            // The half-complex layout checked below: f[0] to f[half] hold the real parts of bins 0
            // to half, and f[half + k] the imaginary part of bin k for 0 < k < half; for n = 8
            // that is bins 0..4 in f[0..4] and the imaginary parts of bins 1..3 in f[5..7].
            const int half = n / 2;
            double worst = 0.0;
            for (int k = 0; k <= half; ++k)
            {
                long double re = 0.0L, im = 0.0L;
                for (int t = 0; t < n; ++t)
                {
                    // Reducing k t modulo n in integers keeps the angle within one turn before it
                    // becomes floating point.
                    const long double phase = twoPi * static_cast<long double> ((static_cast<long long> (k) * t) % n) / n;
                    re += x[t] * std::cos (phase);
                    // The minus sign makes the forward transform's exponent negative.
                    im -= x[t] * std::sin (phase);
                }
                worst = std::max (worst, std::abs (static_cast<double> (re) - f[static_cast<std::size_t> (k)]));
                if (k > 0 && k < half)
                    worst = std::max (worst, std::abs (static_cast<double> (im) - f[static_cast<std::size_t> (half + k)]));
            }
            EXPECT_LT (worst, 1e-12 * n) << "offset " << offset;

            std::vector<double> back (static_cast<std::size_t> (n) + 1);
            // The inverse keeps a factor of n; rescale removes it, so back matches x, written at
            // the same offset as the input.
            fft.inverse (f.data(), back.data() + offset);
            fft.rescale (back.data() + offset);
            for (int t = 0; t < n; ++t)
                ASSERT_NEAR (back[static_cast<std::size_t> (t + offset)], x[t], 1e-14 * n) << "offset " << offset << " sample " << t;
        }
    }

    INSTANTIATE_TEST_SUITE_P (Lengths, RealFftTest, testing::Values (8, 128, 256, 1024, 2048));
}
