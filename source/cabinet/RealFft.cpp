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

    // The real-to-complex transforms are used rather than FFTW's own half-complex ones: they run
    // with SIMD and are between two and three times faster at these lengths.
    //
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
            auto* real = fftw_alloc_real (static_cast<std::size_t> (n));
            auto* spectrum = fftw_alloc_complex (static_cast<std::size_t> (n / 2 + 1));
            pair.forward = fftw_plan_dft_r2c_1d (n, real, spectrum, FFTW_ESTIMATE);
            pair.inverse = fftw_plan_dft_c2r_1d (n, spectrum, real, FFTW_ESTIMATE);
            fftw_free (real);
            fftw_free (spectrum);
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
    scratch = fftw_alloc_real (static_cast<std::size_t> (n + 2));
    aligned = fftw_alloc_real (static_cast<std::size_t> (n));
    std::memset (scratch, 0, sizeof (double) * static_cast<std::size_t> (n + 2));
    std::memset (aligned, 0, sizeof (double) * static_cast<std::size_t> (n));
}

RealFft::~RealFft()
{
    fftw_free (scratch);
    fftw_free (aligned);
}

// FFTW's complex spectrum interleaves real and imaginary parts of bins 0 to N/2; ours holds
// the real parts first, then the imaginary part of bin k at N/2 + k.
void RealFft::forward (const double* x, double* f) noexcept
{
    const int n = length, half = n / 2;
    const double* in = x;
    if (! hasPlanAlignment (x))
    {
        std::memcpy (aligned, x, sizeof (double) * static_cast<std::size_t> (n));
        in = aligned;
    }
    fftw_execute_dft_r2c (forwardPlan, const_cast<double*> (in), reinterpret_cast<fftw_complex*> (scratch));

    const double* __restrict s = scratch;
    double* __restrict out = f;
    for (int k = 0; k <= half; ++k)
        out[k] = s[2 * k];
    for (int k = 1; k < half; ++k)
        out[half + k] = s[2 * k + 1];
}

void RealFft::inverse (const double* f, double* x) noexcept
{
    const int n = length, half = n / 2;
    {
        const double* __restrict in = f;
        double* __restrict s = scratch;
        for (int k = 0; k <= half; ++k)
            s[2 * k] = in[k];
        s[1] = 0.0;
        for (int k = 1; k < half; ++k)
            s[2 * k + 1] = in[half + k];
        s[2 * half + 1] = 0.0;
    }
    // The complex-to-real transform overwrites its input: it only ever sees the scratch copy.
    auto* spectrum = reinterpret_cast<fftw_complex*> (scratch);
    if (hasPlanAlignment (x))
    {
        fftw_execute_dft_c2r (inversePlan, spectrum, x);
    }
    else
    {
        fftw_execute_dft_c2r (inversePlan, spectrum, aligned);
        std::memcpy (x, aligned, sizeof (double) * static_cast<std::size_t> (n));
    }
}

void RealFft::rescale (double* x) const noexcept
{
    for (int i = 0; i < length; ++i)
        x[i] *= scale;
}
