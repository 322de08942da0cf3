#pragma once

#include <cstddef>

struct fftw_plan_s;

// Real FFT of a power-of-two length N (2 to 65536) in double precision, in the half-complex
// layout the convolution works in: f[0] .. f[N/2] hold the real parts of bins 0 to N/2 and
// f[N/2 + k] the imaginary part of bin k (1 <= k < N/2), for X[k] = sum x[n] e^(-2 pi i k n / N).
// The inverse is unscaled (it returns N times the signal); rescale divides by N.
//
// FFTW does the work. Its plans are made once per process and length, under a lock, so the
// constructor must not run on the audio thread; forward, inverse and rescale allocate nothing,
// take no lock and may run on any thread, one call at a time per object (each object has its
// own scratch buffer). Input and output may be the same array.
class RealFft final
{
public:
    explicit RealFft (int length);
    ~RealFft();

    RealFft (const RealFft&) = delete;
    RealFft& operator= (const RealFft&) = delete;

    void forward (const double* x, double* f) noexcept;
    void inverse (const double* f, double* x) noexcept;
    void rescale (double* x) const noexcept;

    int getLength() const noexcept { return length; }

    static bool isSupportedLength (int length) noexcept;

private:
    int length;
    double scale;
    fftw_plan_s* forwardPlan = nullptr;
    fftw_plan_s* inversePlan = nullptr;
    double* scratch = nullptr;   // FFTW's interleaved complex spectrum, N/2 + 1 bins
    double* aligned = nullptr;   // stand-in for caller arrays that lack the plans' alignment
};
