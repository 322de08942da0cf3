#pragma once

// Oracles shared by the tests: analog responses, digital responses of coefficient lists, and a
// measured response of a running stereo block.

#include <cmath>
#include <complex>
#include <vector>

namespace testing_support
{
    constexpr double pi = 3.14159265358979323846;

    inline double toDb (double gain) { return 20.0 * std::log10 (gain); }
    inline double toDb (std::complex<double> h) { return toDb (std::abs (h)); }

    // Analog frequency that the bilinear transform (no prewarp) maps onto f at rate fs.
    inline double bilinearOmega (double f, double fs) { return 2.0 * fs * std::tan (pi * f / fs); }

    // Polynomial in ascending powers of x.
    inline std::complex<double> evaluatePolynomial (const std::vector<double>& c, std::complex<double> x)
    {
        std::complex<double> sum = 0.0;
        for (auto it = c.rbegin(); it != c.rend(); ++it)
            sum = sum * x + *it;
        return sum;
    }

    // N(jw) / D(jw), both in ascending powers of s.
    inline std::complex<double> analogResponse (const std::vector<double>& numerator, const std::vector<double>& denominator, double omega)
    {
        const std::complex<double> s (0.0, omega);
        return evaluatePolynomial (numerator, s) / evaluatePolynomial (denominator, s);
    }

    // B(z) / A(z) at z = exp(j 2 pi f / fs); both lists in ascending powers of z^-1.
    inline std::complex<double> digitalResponse (const std::vector<double>& b, const std::vector<double>& a, double f, double fs)
    {
        const std::complex<double> zInv = std::polar (1.0, -2.0 * pi * f / fs);
        return evaluatePolynomial (b, zInv) / evaluatePolynomial (a, zInv);
    }

    // Runs a stereo block with a cosine on the left and a sine on the right: once settled,
    // left + j right = H exp(j w n). Returns H averaged over `measure` samples after `settle`.
    template <typename Block>
    std::complex<double> measureResponse (Block& block, double f, double fs, int settle = 20000, int measure = 2000)
    {
        const double w = 2.0 * pi * f / fs;
        std::complex<double> sum = 0.0;
        for (int n = 0; n < settle + measure; ++n)
        {
            double l = std::cos (w * n), r = std::sin (w * n);
            block.processSample (l, r);
            if (n >= settle)
                sum += std::complex<double> (l, r) * std::polar (1.0, -w * n);
        }
        return sum / static_cast<double> (measure);
    }
}
