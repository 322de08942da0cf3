#pragma once

#include "modules/AmplifierChain.h"
#include "modules/VaskirinCompressor6.h"
#include "modules/VaskirinContour2.h"
#include "modules/VaskirinLowHigh2.h"
#include "modules/VaskirinLowHighBoost3.h"
#include "modules/VaskirinMidHigh.h"
#include "modules/VaskirinMidLow.h"
#include "modules/VaskirinPowerAmp1.h"
#include "modules/VaskirinPreAmp2.h"

// The "Fet" amplifier: compressor, saturating preamp with its voicing filter, sixth-order
// contour, bass and treble stack, the two mid controls, boost switches and the single-ended
// power amp. Its reset leaves the contour's history and coefficients as they are (the contour
// clears only in its own reset), so the next applyParameters glides the contour.
// Not usable for sound until its owner has set the rate, pushed the 13 parameters and called
// applyParameters. Audio thread only; nothing allocates after construction.
class VaskirinAmp2 final : public AmplifierChain<VaskirinAmp2>
{
public:
    VaskirinAmp2();

private:
    friend class AmplifierChain<VaskirinAmp2>;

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
    void applyPreAmp() noexcept
    {
        preAmp.applyVoicing();
        preAmp.applyGainCircuit();
    }
    void applyGainElement() noexcept { preAmp.applyGainCircuit(); }

    VaskirinCompressor6 compressor;
    VaskirinPreAmp2 preAmp;
    VaskirinContour2 contour;
    VaskirinLowHigh2 toneStack;
    VaskirinMidLow midLow;
    VaskirinMidHigh midHigh;
    VaskirinLowHighBoost3 boost;
    VaskirinPowerAmp1 powerAmp;
};
