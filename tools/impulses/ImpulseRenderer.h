#pragma once

#include "CabinetModel.h"

#include <complex>
#include <vector>

// Turns the model's frequency response into a stored table at one sample rate: the response is
// sampled on a fine grid up to half the rate, brought into the time domain, shifted (by a
// fractional delay in the frequency domain) so that its direct-sound peak lands at a fixed time,
// and faded to exactly zero before the end of the table. The fade is defined in seconds, so both
// rate families see the same window.
class ImpulseRenderer final
{
public:
    static constexpr int fftSize = 16384;             // 186 ms at 88.2 kHz: the model has died away long before
    static constexpr double peakSeconds = 0.0003;     // direct-sound peak of every table
    static constexpr double fadeStartSeconds = 0.010;
    static constexpr double fadeEndSeconds = 0.045;

    explicit ImpulseRenderer (double sampleRate);

    // Renders `length` samples of the placement's response.
    std::vector<double> render (const CabinetModel& model, const CabinetModel::Placement& placement, int length);

    // Mean power gain over 60 Hz..5 kHz on a logarithmic frequency scale: the level measure used
    // to set relative table levels.
    double bandPower (const std::vector<double>& table);

    double getSampleRate() const { return sampleRate; }

private:
    void transform (std::vector<std::complex<double>>& data, bool inverse) const;
    // Real impulse response from the half spectrum (bins 0..fftSize / 2).
    void toTimeDomain (const std::vector<std::complex<double>>& halfSpectrum, std::vector<double>& out);

    double sampleRate;
    std::vector<std::complex<double>> twiddles, work, spectrum;
    std::vector<double> impulse;
};
