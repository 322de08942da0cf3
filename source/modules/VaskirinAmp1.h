#pragma once

#include "modules/AmplifierChain.h"
#include "modules/VaskirinCompressor6.h"
#include "modules/VaskirinContour1.h"
#include "modules/VaskirinLowHigh1.h"
#include "modules/VaskirinLowHighBoost3.h"
#include "modules/VaskirinMidHigh.h"
#include "modules/VaskirinMidLow.h"
#include "modules/VaskirinPowerAmp2.h"
#include "modules/VaskirinPreAmp1.h"

// The "Valve" amplifier: compressor, triode preamp with ramped input gain, contour, bass and
// treble stack, the two mid controls, boost switches and the push-pull power amp.
// Not usable for sound until its owner has set the rate, pushed the 13 parameters and called
// applyParameters. Audio thread only; nothing allocates after construction.
class VaskirinAmp1 final : public AmplifierChain<VaskirinAmp1>
{
public:
    VaskirinAmp1();

private:
    friend class AmplifierChain<VaskirinAmp1>;

    template <typename F>
    void forEachStage (F&& f)
    {
        f (compressor);
        f (preAmp);
        f (contour);
        f (toneStack);
        f (midLow);
        f (midHigh);
        f (boost);
        f (powerAmp);
    }

    void setPreAmpGain (float value) noexcept { preAmp.setGain (value); }
    void applyPreAmp() noexcept { preAmp.applyParameters(); }        // the input gain ramp
    void applyGainElement() noexcept { preAmp.applyParameters(); }

    VaskirinCompressor6 compressor;
    VaskirinPreAmp1 preAmp;
    VaskirinContour1 contour;
    VaskirinLowHigh1 toneStack;
    VaskirinMidLow midLow;
    VaskirinMidHigh midHigh;
    VaskirinLowHighBoost3 boost;
    VaskirinPowerAmp2 powerAmp;
};
