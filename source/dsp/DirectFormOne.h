#pragma once

#include "DenormalGuard.h"
#include "SZBase.h"

// One channel of a direct-form-I filter of order n. history holds x[n-1]..x[n-order], then
// y[n-1]..y[n-order].
//   y = bn x[n-n] + ... + b1 x[n-1] + b0 x[n] - an y[n-n] - ... - a1 y[n-1]
// summed from the oldest input term, then the output terms subtracted from the oldest; the
// result passes the subtract-first denormal guard before it enters the history.
template <int order>
inline double runDirectFormOne (const CoefficientSet<order>& c, double* history, double x) noexcept
{
    double* xHist = history;
    double* yHist = history + order;

    double y = c.b (order) * xHist[order - 1];
    for (int k = order - 1; k >= 1; --k)
        y += c.b (k) * xHist[k - 1];
    y += c.b (0) * x;
    for (int k = order; k >= 1; --k)
        y -= c.a (k) * yHist[k - 1];

    y = flushDenormalSubtractFirst (y);

    for (int k = order - 1; k >= 1; --k)
    {
        xHist[k] = xHist[k - 1];
        yHist[k] = yHist[k - 1];
    }
    xHist[0] = x;
    yHist[0] = y;
    return y;
}
