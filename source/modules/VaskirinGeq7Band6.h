#pragma once

#include "dsp/ProcessFormsOf.h"
#include "modules/BiquadHighShelf.h"
#include "modules/BiquadPeak.h"
#include "modules/OnOffCrossfade.h"

#include <array>

// Seven-band graphic equaliser: six peaking bands (62.5 Hz to 2 kHz, Q 1.414) and a high shelf
// at 4 kHz (Q 0.707) in series, each -15..+15 dB. Parameters: on/off (25 ms crossfade), then
// the seven band gains 0..1 from the lowest band up. A gain set while running takes effect
// through that band's applyBand (a glide over the band's ramp length) or at the next commit.
// Audio thread only; no allocation.
class VaskirinGeq7Band6 final : public ProcessFormsOf<VaskirinGeq7Band6>
{
public:
    static constexpr int numBands = 7;
    struct Param
    {
        enum : int { onOff, firstBand, lastBand = firstBand + numBands - 1 };
    };
    static constexpr int numParameters = 1 + numBands;

    struct BandSetting
    {
        float frequency;
        float q;
    };
    static constexpr BandSetting bandTable[numBands] = {
        { 62.5f, 1.414f }, { 125.0f, 1.414f }, { 250.0f, 1.414f }, { 500.0f, 1.414f },
        { 1000.0f, 1.414f }, { 2000.0f, 1.414f }, { 4000.0f, 0.707f },
    };

    VaskirinGeq7Band6();

    void setSampleRate (float rate) override;
    void reset() override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    void setParameter (int index, float value) override;

    // Switch to the crossfade; while switched on, also takes over the pending gains, resets and
    // clears every band and installs their coefficients at once.
    void commitParameters() noexcept;

    // Recomputes one band (0..6) from its present gain; it glides there without clearing.
    void applyBand (int band) noexcept;
    // Acts at once on what one parameter drives: the switch commits, a band gain recomputes its band.
    void applyParameter (int index) noexcept;

    bool isActive() const noexcept { return active; }
    const OnOffCrossfade& getCrossfade() const noexcept { return crossfade; }
    const BiquadPeak& getBand (int band) const noexcept { return *bandPointers[static_cast<std::size_t> (band)]; }

private:
    friend class ProcessFormsOf<VaskirinGeq7Band6>;
    template <bool isStereo, typename Sample>
    void processBlock (Sample* left, Sample* right, int count) noexcept;

    template <typename Function>
    void forEachBand (Function&& function)
    {
        for (auto& band : peakBands)
            function (band);
        function (shelfBand);
    }

    bool active = false;
    std::array<BiquadPeak, 6> peakBands;
    BiquadHighShelf shelfBand;
    std::array<BiquadPeak*, numBands> bandPointers;
    std::array<float, numBands> pendingGains {};
    OnOffCrossfade crossfade;
};
