#pragma once

#include "dsp/OversamplingFilter.h"
#include "modules/VaskirinAmp1.h"
#include "modules/VaskirinAmp2.h"
#include "modules/VaskirinAmp3.h"

#include <cstdint>
#include <vector>

// Where the amplifier section reads its 13 controls (the amplifier parameters, in module form:
// switches already 0 or 1): the owner's parameter store, which knows what changed since it was
// last taken.
class AmplifierControlSource
{
public:
    // Whether a control changed since it was last taken.
    virtual bool isPending (int control) const noexcept = 0;
    // The control's present value; it is no longer pending.
    virtual float take (int control) noexcept = 0;

protected:
    ~AmplifierControlSource() = default;
};

// The amplifier section of the chain: the three amplifier types, always constructed, of which the
// requested one runs, optionally at twice the rate between an up- and a down-sampler, with a
// linear 25 ms crossfade whenever the requested type changes (type `none` is the unprocessed
// signal, so switching the amplifier off or on fades too); asked back for the outgoing type
// during a fade, the section turns the fade round. Changed controls reach the running type (and
// during a fade the incoming one) in the groups that drive one stage each, and only that stage
// recomputes; a type that starts running is reset and loaded with all 13 controls.
//
// Audio thread only, except prepare and release (no block running). process allocates nothing.
class AmplifierSection final
{
public:
    static constexpr int numTypes = 3;
    static constexpr int none = 3;   // the type number of "no amplifier"

    AmplifierSection();

    // Work buffers for blocks of up to maxBlockLength samples; the types run at the base rate
    // until start.
    void prepare (float baseRate, int maxBlockLength);
    void release();
    int getMaxBlockLength() const noexcept { return maxBlockLength; }

    // Starts steady on `type` (reset and loaded), at twice the rate when doubleRate (the
    // oversampling filters then start from silence).
    void start (int type, bool doubleRate, AmplifierControlSource& controls) noexcept;

    // The double-rate switch while running: new rates, and the running type (and a type fading
    // in) reset and reloaded at its new rate; no crossfade.
    void setDoubleRate (bool doubleRate, AmplifierControlSource& controls) noexcept;

    // Clears the signal history of every type and filter, the contours' included; coefficients,
    // glides, the fade and the controls stay.
    void clearSignalState() noexcept;

    // Processes one block in place (n up to the prepared length). The running type takes the
    // pending controls first. stereoChain: both channels are processed; stereoOut: the right
    // channel exists and takes part in the crossfade (its copy is the left one when not
    // stereoChain).
    void process (float* left, float* right, int n, bool stereoChain, bool stereoOut,
                  int requestedType, AmplifierControlSource& controls) noexcept;

    // The running type (its output is the main signal) and the one fading in.
    int getCurrentType() const noexcept { return currentType; }
    int getIncomingType() const noexcept { return incomingType; }
    bool isFading() const noexcept { return fading; }
    int getFadeLength() const noexcept { return static_cast<int> (fadeLength); }
    bool isDoubleRate() const noexcept { return doubleRate; }

    // The amplifier of type 0..2, null for `none`.
    VaskirinAmpBase* amplifier (int type) noexcept;

private:
    void setRates (bool doubleRateOn) noexcept;
    // Resets `type` and loads all 13 controls into it (with `none` the controls are only taken).
    void select (int type, AmplifierControlSource& controls) noexcept;
    // The changed control groups into amp, and into incoming as well unless it is null.
    void pushPendingControls (VaskirinAmpBase& amp, VaskirinAmpBase* incoming, AmplifierControlSource& controls) noexcept;
    // The incoming type becomes the current one and the other way round, each with its filters;
    // the fade goes on from the same mix, now towards the former current type.
    void turnFadeRound() noexcept;
    void run (VaskirinAmpBase& amp, OversamplingFilter& up, OversamplingFilter& down,
              float* left, float* right, int n, bool stereoChain) noexcept;

    VaskirinAmp1 amp1;
    VaskirinAmp2 amp2;
    VaskirinAmp3 amp3;
    OversamplingFilter upsamplerCurrent, downsamplerCurrent, upsamplerIncoming, downsamplerIncoming;
    std::vector<float> fadeInputLeft, fadeInputRight, doubleRateLeft, doubleRateRight;
    int maxBlockLength = 0;

    float baseRate = 44100.0f;
    bool doubleRate = false;
    int16_t incomingType = 0, currentType = 0;
    bool fading = false;
    float fadeGain = 1.0f, fadeStep = 0.0f, fadeLength = 1102.0f;
};
