#include "RealFft.h"

#include <fftw3.h>

#include <cassert>
#include <cstring>
#include <mutex>

namespace
{
    constexpr int maxLog2 = 16;

    int log2Of (int n) noexcept
    {
        int bits = 0;
        while ((1 << bits) < n)
            ++bits;
        return bits;
    }

    // FFTW's planner is not thread-safe: every plan of this process is made here, under one lock,
    // once per length, and kept for the life of the process. Executing a plan on new arrays is
    // thread-safe, so all transforms of one length share the pair.
    struct PlanPair
    {
        fftw_plan forward = nullptr;
        fftw_plan inverse = nullptr;
    };

    PlanPair plansFor (int n)
    {
        static std::mutex lock;
        static PlanPair plans[maxLog2 + 1];

        const std::lock_guard<std::mutex> guard (lock);
        PlanPair& pair = plans[log2Of (n)];
        if (pair.forward == nullptr)
        {
            auto* in = fftw_alloc_real (static_cast<std::size_t> (n));
            auto* out = fftw_alloc_real (static_cast<std::size_t> (n));
            pair.forward = fftw_plan_r2r_1d (n, in, out, FFTW_R2HC, FFTW_ESTIMATE);
            pair.inverse = fftw_plan_r2r_1d (n, in, out, FFTW_HC2R, FFTW_ESTIMATE);
            fftw_free (in);
            fftw_free (out);
        }
        return pair;
    }

    // The plans were made on fftw_malloc arrays; new arrays must share their alignment.
    bool hasPlanAlignment (const double* p) noexcept { return fftw_alignment_of (const_cast<double*> (p)) == 0; }
}

bool RealFft::isSupportedLength (int n) noexcept
{
    return n >= 2 && n <= (1 << maxLog2) && (n & (n - 1)) == 0;
}

RealFft::RealFft (int n) : length (n), scale (1.0 / n)
{
    assert (isSupportedLength (n));
    const auto pair = plansFor (n);
    forwardPlan = pair.forward;
    inversePlan = pair.inverse;
    scratch = fftw_alloc_real (static_cast<std::size_t> (n));
    aligned = fftw_alloc_real (static_cast<std::size_t> (n));
    std::memset (scratch, 0, sizeof (double) * static_cast<std::size_t> (n));
    std::memset (aligned, 0, sizeof (double) * static_cast<std::size_t> (n));
}

RealFft::~RealFft()
{
    fftw_free (scratch);
    fftw_free (aligned);
}

// FFTW keeps the imaginary part of bin k at N - k; ours sits at N/2 + k.
void RealFft::forward (const double* x, double* f) noexcept
{
    const int n = length, half = n / 2;
    const double* in = x;
    if (! hasPlanAlignment (x))
    {
        std::memcpy (aligned, x, sizeof (double) * static_cast<std::size_t> (n));
        in = aligned;
    }
    fftw_execute_r2r (forwardPlan, const_cast<double*> (in), scratch);

    const double* __restrict s = scratch;
    double* __restrict out = f;
    for (int k = 0; k <= half; ++k)
        out[k] = s[k];
    for (int k = 1; k < half; ++k)
        out[half + k] = s[n - k];
}

void RealFft::inverse (const double* f, double* x) noexcept
{
    const int n = length, half = n / 2;
    {
        const double* __restrict in = f;
        double* __restrict s = scratch;
        for (int k = 0; k <= half; ++k)
            s[k] = in[k];
        for (int k = 1; k < half; ++k)
            s[n - k] = in[half + k];
    }
    // HC2R may overwrite its input: it only ever sees the scratch copy.
    if (hasPlanAlignment (x))
    {
        fftw_execute_r2r (inversePlan, scratch, x);
    }
    else
    {
        fftw_execute_r2r (inversePlan, scratch, aligned);
        std::memcpy (x, aligned, sizeof (double) * static_cast<std::size_t> (n));
    }
}

void RealFft::rescale (double* x) const noexcept
{
    for (int i = 0; i < length; ++i)
        x[i] *= scale;
}
