/*
 * Carries out the bilinear transform by expanding each term directly. For every power i of s, the
 * product (1 - z^-1)^i (1 + z^-1)^(n-i) is expanded through factorial sums, scaled by (2 fs)^i and
 * weighted by that analog coefficient. Each digital coefficient is then divided by the
 * denominator's z^0 term.
 */
#include "BilinearTransform.h"

#include <algorithm>

double factorial (int m) noexcept
{
    return m <= 0 ? 1.0 : static_cast<double> (m) * factorial (m - 1);
}

namespace
{
    // x^i by repeated squaring.
    double powerBySquaring (double x, int i) noexcept
    {
        double result = 1.0;
        while (i > 0)
        {
            if ((i & 1) != 0)
                result *= x;
            x *= x;
            i >>= 1;
        }
        return result;
    }

    // S(i, k) = sum_j (-1)^j i! (n - i)! / (j! (i - j)! (k - j)! (n - i - k + j)!)
    double binomialProductTerm (int n, int i, int k) noexcept
    {
        double sum = 0.0;
        // The j range keeps every factorial argument at zero or above. For n = 2, i = 1, k = 2,
        // only j = 1 runs and gives -1, the z^-2 coefficient of (1 - z^-1)(1 + z^-1).
        const int jFirst = std::max (0, i + k - n);
        const int jLast = std::min (i, k);
        for (int j = jFirst; j <= jLast; ++j)
        {
            const double term = factorial (i) * factorial (n - i)
                              / (factorial (j) * factorial (i - j) * factorial (k - j) * factorial (n - i - k + j));
            sum += (j % 2 == 0) ? term : -term;
        }
        return sum;
    }
}

double bilinearCoefficient (const double* c, int n, int k, double fs) noexcept
{
    double sum = 0.0;
    for (int i = 0; i <= n; ++i)
        sum += c[i] * powerBySquaring (2.0 * fs, i) * binomialProductTerm (n, i, k);
    return sum;
}

void bilinearTransform (const double* denominator, const double* numerator, int n, double fs, double* set) noexcept
{
    const double a0 = bilinearCoefficient (denominator, n, 0, fs);
    set[0] = 1.0;
    for (int k = 1; k <= n; ++k)
        set[k] = bilinearCoefficient (denominator, n, k, fs) / a0;
    for (int k = 0; k <= n; ++k)
        set[n + 1 + k] = bilinearCoefficient (numerator, n, k, fs) / a0;
}
