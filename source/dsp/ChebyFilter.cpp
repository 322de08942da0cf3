/*
 * Supplies ChebyFilter's coefficients from a table of precomputed sixth-order Butterworth designs:
 * nine rate bands, each with its own design rate, times three cutoff modes. rateBandIndex maps a
 * rate to a band through bandLimits, and the band with the mode picks the design. applyParameters
 * copies the numerator and stores the denominator terms a1..a6 negated in feedback. The
 * constructor builds the shared table first, then clears both histories and loads the
 * coefficients.
 */
#include "ChebyFilter.h"

#include "ButterworthDesign.h"
#include "SampleRateBands.h"

#include <cmath>

namespace
{
    constexpr float bandLimits[] = { 23025.0f, 34050.0f, 46000.0f, 68000.0f, 92000.0f, 136000.0f, 184200.0f, 272400.0f };
    constexpr double designRates[] = { 22050.0, 24000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 };
    constexpr int numBands = 9;

    double cutoffForBand (int band, int32_t mode) noexcept
    {
        // Bands 0 and 1 (22050 and 24000 Hz) always get 10 kHz, since 15 or 20 kHz would lie above
        // their Nyquist frequencies of 11025 and 12000 Hz.
        if (band < 2 || mode == 1)
            return 10000.0;
        return mode == 2 ? 15000.0 : 20000.0;
    }

    // Every (band, cutoff) design, computed once at start-up.
    struct DesignTable
    {
        ButterworthDesign sets[numBands][3];

        DesignTable()
        {
            for (int band = 0; band < numBands; ++band)
                for (int32_t mode = 1; mode <= 3; ++mode)
                    sets[band][mode - 1] = designButterworth6 (designRates[band], cutoffForBand (band, mode));
        }
    };

    const DesignTable& designTable()
    {
        static const DesignTable table;
        return table;
    }

    // Any mode other than 1 or 2, such as 0 or 7, uses slot 2, the 20 kHz design.
    int modeSlot (int32_t mode) noexcept { return (mode == 1 || mode == 2) ? mode - 1 : 2; }
}

ChebyFilter::ChebyFilter()
{
    designTable(); // build the shared table here, never first on an audio thread
    ChebyFilter::reset();
    applyParameters();
}

void ChebyFilter::setMode (float x) noexcept
{
    // Values of x map to modes as follows: x = 0 gives 1, x = 0.3 and 0.5 give 2, and x = 0.7
    // gives 3.
    const float m = std::ceil (2.0f * x + 1.0f);
    // Values far outside 0..1 (or NaN) cannot be cast; any mode but 1 and 2 means 20 kHz anyway.
    mode = (m > -1.0e6f && m < 1.0e6f) ? static_cast<int32_t> (m) : 3;
}

double ChebyFilter::designRateFor (float rate) noexcept { return designRates[rateBandIndex (rate, bandLimits)]; }

double ChebyFilter::cutoffFor (float rate, int32_t m) noexcept
{
    return cutoffForBand (rateBandIndex (rate, bandLimits), m == 1 || m == 2 ? m : 3);
}

void ChebyFilter::applyParameters()
{
    const auto& set = designTable().sets[rateBandIndex (sampleRate, bandLimits)][modeSlot (mode)];
    numerator = set.numerator;
    for (std::size_t k = 0; k < 6; ++k)
        feedback[k] = -set.denominator[k + 1];
}

void ChebyFilter::reset()
{
    history1.fill (0.0);
    history2.fill (0.0);
}
