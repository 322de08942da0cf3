/*
 * Renders a cabinet model's sampled frequency response into a fixed-length impulse table, and
 * measures a table's band-limited power. The constructor fills the twiddle table that transform
 * reads. render samples the half spectrum into the shared spectrum buffer and converts it with
 * toTimeDomain. It then locates the direct-sound peak, applies a phase ramp that moves the peak to
 * peakSeconds, converts again and fades the result. The buffer work is scratch shared by
 * toTimeDomain and bandPower, so calls on one instance must not overlap.
 */
#include "ImpulseRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr double pi = 3.14159265358979323846;
}

ImpulseRenderer::ImpulseRenderer (double rate)
    : sampleRate (rate),
      twiddles (fftSize / 2),
      work (fftSize),
      spectrum (fftSize / 2 + 1),
      impulse (fftSize)
{
    // Holds exp(-j 2 pi k / fftSize) for k below fftSize / 2; the inverse transform uses their
    // conjugates.
    for (int k = 0; k < fftSize / 2; ++k)
        twiddles[static_cast<size_t> (k)] = std::polar (1.0, -2.0 * pi * k / fftSize);
}

// Iterative radix-2 FFT, in place; the inverse is unscaled.
void ImpulseRenderer::transform (std::vector<std::complex<double>>& data, bool inverse) const
{
    const size_t n = data.size();
    // Bit-reversal permutation: j carries the reversed index of i, incremented from the top bit
    // down; for n = 8, i = 1 gives j = 4. Swapping only when i < j exchanges each pair once.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (data[i], data[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        // stride picks this stage's twiddles out of the full-size table, so data must be exactly
        // fftSize long, a power of two.
        const size_t stride = n / len;
        for (size_t start = 0; start < n; start += len)
            for (size_t k = 0; k < len / 2; ++k)
            {
                std::complex<double> w = twiddles[k * stride];
                if (inverse)
                    w = std::conj (w);
                const auto a = data[start + k];
                const auto b = data[start + k + len / 2] * w;
                data[start + k] = a + b;
                data[start + k + len / 2] = a - b;
            }
    }
}

void ImpulseRenderer::toTimeDomain (const std::vector<std::complex<double>>& half, std::vector<double>& out)
{
    const int n = fftSize;
    // DC and Nyquist keep only their real parts, and the upper bins mirror as conjugates, so the
    // inverse yields a real signal; dividing by n completes the scaling.
    work[0] = std::complex<double> (half[0].real(), 0.0);
    work[static_cast<size_t> (n / 2)] = std::complex<double> (half[static_cast<size_t> (n / 2)].real(), 0.0);
    for (int k = 1; k < n / 2; ++k)
    {
        work[static_cast<size_t> (k)] = half[static_cast<size_t> (k)];
        work[static_cast<size_t> (n - k)] = std::conj (half[static_cast<size_t> (k)]);
    }
    transform (work, true);
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t> (i)] = work[static_cast<size_t> (i)].real() / n;
}

std::vector<double> ImpulseRenderer::render (const CabinetModel& model, const CabinetModel::Placement& placement, int length)
{
    const double binHz = sampleRate / fftSize;
    model.sampleResponse (placement, binHz, fftSize / 2 + 1, spectrum.data());
    toTimeDomain (spectrum, impulse);

    // The direct sound's peak: the largest sample of the first 5 ms, refined by a parabola.
    const int searchEnd = static_cast<int> (0.005 * sampleRate);
    // Starting at 1 keeps peak - 1 a valid index for the parabola fit.
    int peak = 1;
    for (int i = 1; i < searchEnd; ++i)
        if (impulse[static_cast<size_t> (i)] > impulse[static_cast<size_t> (peak)])
            peak = i;
    const double ym = impulse[static_cast<size_t> (peak - 1)], y0 = impulse[static_cast<size_t> (peak)], yp = impulse[static_cast<size_t> (peak + 1)];
    const double curvature = ym - 2.0 * y0 + yp;
    // The parabola's vertex is used only for a true maximum (negative curvature). For ym = 0.5, y0
    // = 1 and yp = 0.7, the curvature is -0.8 and the offset is 0.125.
    const double offset = curvature < 0.0 ? 0.5 * (ym - yp) / curvature : 0.0;
    const double peakTime = (peak + offset) / sampleRate;

    // Shift by peakSeconds - peakTime: a band-limited fractional delay, exp(-j 2 pi f shift).
    const double shift = peakSeconds - peakTime;
    for (int k = 0; k <= fftSize / 2; ++k)
        spectrum[static_cast<size_t> (k)] *= std::polar (1.0, -2.0 * pi * k * binHz * shift);
    toTimeDomain (spectrum, impulse);

    std::vector<double> table (static_cast<size_t> (length));
    for (int i = 0; i < length; ++i)
    {
        const double t = i / sampleRate;
        double w = 1.0;
        if (t >= fadeEndSeconds)
            w = 0.0;
        else if (t > fadeStartSeconds)
            w = 0.5 * (1.0 + std::cos (pi * (t - fadeStartSeconds) / (fadeEndSeconds - fadeStartSeconds)));
        // Reads impulse by index, so length must not exceed fftSize.
        table[static_cast<size_t> (i)] = w * impulse[static_cast<size_t> (i)];
    }
    return table;
}

double ImpulseRenderer::bandPower (const std::vector<double>& table)
{
    std::fill (work.begin(), work.end(), std::complex<double> (0.0, 0.0));
    // Zero-padded to fftSize; samples past fftSize are ignored.
    for (size_t i = 0; i < table.size() && i < work.size(); ++i)
        work[i] = table[i];
    transform (work, false);

    const double binHz = sampleRate / fftSize;
    double sum = 0.0, weight = 0.0;
    // The first bin is at or above 60 Hz; at 44.1 kHz, binHz is about 2.69, so k starts at 23. The
    // result is the 1/f-weighted mean of |H|^2.
    for (int k = static_cast<int> (std::ceil (60.0 / binHz)); k * binHz <= 5000.0; ++k)
    {
        const double wk = 1.0 / (k * binHz); // equal weight per octave
        sum += wk * std::norm (work[static_cast<size_t> (k)]);
        weight += wk;
    }
    return sum / weight;
}
