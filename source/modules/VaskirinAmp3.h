#pragma once

#include "modules/AmplifierChain.h"
#include "modules/VaskirinCompressor6.h"
#include "modules/VaskirinContour3.h"
#include "modules/VaskirinLowHigh3.h"
#include "modules/VaskirinLowHighBoost3.h"
#include "modules/VaskirinMidHigh.h"
#include "modules/VaskirinMidLow.h"
#include "modules/VaskirinPowerAmp1.h"
#include "modules/VaskirinPreAmp4.h"
#include "modules/VaskirinPreAmp41.h"

// The "Drive" amplifier: compressor, a fixed triode stage into the saturating preamp (which
// carries the gain control), contour, bass and treble stack, the two mid controls, boost
// switches and the single-ended power amp.
// Not usable for sound until its owner has set the rate, pushed the 13 parameters and called
// applyParameters. Audio thread only; nothing allocates after construction.
class VaskirinAmp3 final : public AmplifierChain<VaskirinAmp3>
{
public:
    VaskirinAmp3();

    const VaskirinPreAmp41& getTriodePreAmp() const noexcept { return triodePreAmp; }

private:
    friend class AmplifierChain<VaskirinAmp3>;

    template <typename F>
    void forEachStage (F&& f)
    {
        f (compressor);
        f (triodePreAmp);
        f (preAmp);
        f (contour);
        f (toneStack);
        f (midLow);
        f (midHigh);
        f (boost);
        f (powerAmp);
    }

    // The triode stage has no control and no coefficients: the gain goes to the second preamp.
    void setPreAmpGain (float value) noexcept { preAmp.setGain (value); }
    void applyPreAmp() noexcept { preAmp.applyGainCircuit(); }
    void applyGainElement() noexcept { preAmp.applyGainCircuit(); }

    VaskirinCompressor6 compressor;
    VaskirinPreAmp41 triodePreAmp;
    VaskirinPreAmp4 preAmp;
    VaskirinContour3 contour;
    VaskirinLowHigh3 toneStack;
    VaskirinMidLow midLow;
    VaskirinMidHigh midHigh;
    VaskirinLowHighBoost3 boost;
    VaskirinPowerAmp1 powerAmp;
};
