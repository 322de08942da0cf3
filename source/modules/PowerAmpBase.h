#pragma once

#include "dsp/FxBase.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/ProcessForms.h"
#include "dsp/SmoothVolume.h"

// Shared frame of the power amps: a saturating curve y = curve((x - 0.5 f) k) whose feedback f is
// the curve's own output of the previous sample through a 100 Hz low-pass, then an 80 Hz output
// high-pass, the volume ramp (parameter 0) and a gain of 2. The leaves supply the curve.
// Audio thread only; nothing allocates after construction.
class PowerAmpBase : public FxBase
{
public:
    void setSampleRate (float rate) override;
    void clearState() override;
    void resetCoefficients() override;
    void applyParameters() override;

    // Parameter 0 is the volume, heard after applyParameters; the parameter array is not written.
    void setParameter (int index, float value) override;
    void setLevel (float value) noexcept
    {
        level = value;
        levelRamp.targetGain = static_cast<double> (value);
    }
    float getLevel() const noexcept { return level; }
    const SmoothVolume& getLevelRamp() const noexcept { return levelRamp; }
    // The low-passed curve output of the previous sample (channel 0 = left or mono, 1 = right).
    double getFeedbackState (int channel) const noexcept { return feedbackState[channel == 0 ? 0 : 1]; }

    // The exponential saturation both power amps build on, with its knee k:
    //   H(w) = 1 - exp(-phi), phi = (w - k) / (1 - exp(-(w - k))) + B, phi = B + 1 at w = k exactly,
    // and B = k / (1 - exp(k)), which makes H pass through 0 at w = 0.
    static double kneeConstant (double knee) noexcept;
    static double exponentialCurve (double w, double knee, double b) noexcept;

protected:
    PowerAmpBase();

    // Stage is (input, feedback) -> curve output, with the block's curve constant bound in.
    template <bool isStereo, typename Sample, typename Stage>
    void runBlock (Sample* left, Sample* right, int count, Stage&& stage) noexcept
    {
        forEachSample<isStereo> (left, right, count, [&] (double& l, [[maybe_unused]] double& r) {
            if constexpr (isStereo)
            {
                double yl = stage (l, feedbackState[0]);
                double yr = stage (r, feedbackState[1]);
                feedbackState[0] = yl;
                feedbackState[1] = yr;
                feedbackFilter.processSample (feedbackState[0], feedbackState[1]);
                outputFilter.processSample (yl, yr);
                levelRamp.processSample (yl, yr);
                l = yl * 2.0;
                r = yr * 2.0;
            }
            else
            {
                double y = stage (l, feedbackState[0]);
                feedbackState[0] = y;
                feedbackFilter.processSample (feedbackState[0]);
                outputFilter.processSample (y);
                levelRamp.processSample (y);
                l = y * 2.0;
            }
        });
    }

    float level = 0.5f;
    double feedbackState[2] = { 0.0, 0.0 };
    VaskirinLowPass feedbackFilter;
    VaskirinHighPass outputFilter;
    SmoothVolume levelRamp;
};
