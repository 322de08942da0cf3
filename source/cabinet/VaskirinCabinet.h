#pragma once

#include "AlignedBuffer.h"
#include "ConvolutionEngine.h"

#include "dsp/ChebyFilter.h"
#include "dsp/FxBase.h"

#include <atomic>
#include <cstdint>

// Two miked speaker cabinets (channels A and B) by convolution. A build blends six stored
// responses per channel (cabinet, microphone, angle and position, or the D.I.'s tone and
// character), mixes the channels into a stereo pair (level and pan) or one mono response (ratio),
// low-passes and converts it from the stored rate (88.2 or 96 kHz) to the host rate, and stages
// it in the zero-latency convolution engine; the next float process call installs it.
//
// Threads. The member setters may run on any thread; each stores its value and then raises the
// rebuild request. The build (applyParameters) runs on one non-audio thread at a time: it takes
// the request first (exchanging it to false), so a change that arrives while it runs raises the
// request again and is built next time. The float process forms run on the audio thread and never
// wait. The double process forms do nothing. All memory exists from construction on.
class VaskirinCabinet final : public FxBase
{
public:
    static constexpr int numParameters = 25; // entry 0 unused, entries 1..24 are the members

    // The members, numbered as the parameter array: member = host parameter index - 30.
    enum Member
    {
        cabIrType = 1, cabOnA, cabTypeA, micTypeA, micPhaseOnA, micAngleA, micAxisA, micDistanceA,
        micPanA, micVolA, diToneA, diCharacterA, cabOnB, cabTypeB, micTypeB, micPhaseOnB, micAngleB,
        micAxisB, micDistanceB, micPanB, micVolB, diToneB, diCharacterB, micRatio
    };

    VaskirinCabinet();
    ~VaskirinCabinet() override;

    void setSampleRate (float rate) override;
    void reset() override;
    void clearState() override;
    void resetCoefficients() override;
    // Builds and stages a new response (message thread; never the audio thread).
    void applyParameters() override;

    // Stores into the parameter array only; the build reads the members.
    void setParameter (int index, float value) override;

    void process (double* left, double* right, int count) noexcept override;
    void process (double* mono, int count) noexcept override;
    void process (float* left, float* right, int count) noexcept override;
    void process (float* mono, int count) noexcept override;
    // Audio thread: zeroes the convolution's signal history at once, keeping the response.
    void clearSignalState() noexcept { engine.clearSignalState(); }

    // Stores the value into the member, then raises the rebuild request; any thread, and several
    // at once (a host's control thread and the window). The plain parameter array, which nothing
    // reads, is left to setParameter. Members outside 1..24 are ignored.
    void setMember (int member, float value) noexcept;
    float getMember (int member) const noexcept;

    void setCabIrType (float v) noexcept { setMember (cabIrType, v); }
    void setCabOnA (float v) noexcept { setMember (cabOnA, v); }
    void setCabTypeA (float v) noexcept { setMember (cabTypeA, v); }
    void setMicTypeA (float v) noexcept { setMember (micTypeA, v); }
    void setMicPhaseOnA (float v) noexcept { setMember (micPhaseOnA, v); }
    void setMicAngleA (float v) noexcept { setMember (micAngleA, v); }
    void setMicAxisA (float v) noexcept { setMember (micAxisA, v); }
    void setMicDistanceA (float v) noexcept { setMember (micDistanceA, v); }
    void setMicPanA (float v) noexcept { setMember (micPanA, v); }
    void setMicVolA (float v) noexcept { setMember (micVolA, v); }
    void setDiToneA (float v) noexcept { setMember (diToneA, v); }
    void setDiCharacterA (float v) noexcept { setMember (diCharacterA, v); }
    void setCabOnB (float v) noexcept { setMember (cabOnB, v); }
    void setCabTypeB (float v) noexcept { setMember (cabTypeB, v); }
    void setMicTypeB (float v) noexcept { setMember (micTypeB, v); }
    void setMicPhaseOnB (float v) noexcept { setMember (micPhaseOnB, v); }
    void setMicAngleB (float v) noexcept { setMember (micAngleB, v); }
    void setMicAxisB (float v) noexcept { setMember (micAxisB, v); }
    void setMicDistanceB (float v) noexcept { setMember (micDistanceB, v); }
    void setMicPanB (float v) noexcept { setMember (micPanB, v); }
    void setMicVolB (float v) noexcept { setMember (micVolB, v); }
    void setDiToneB (float v) noexcept { setMember (diToneB, v); }
    void setDiCharacterB (float v) noexcept { setMember (diCharacterB, v); }
    void setMicRatio (float v) noexcept { setMember (micRatio, v); }

    // True while a member changed after the last build started.
    bool isRebuildRequested() const noexcept { return rebuildRequested.load (std::memory_order_acquire); }
    // Clears the request and tells whether it was raised; for an owner that decides not to build.
    bool takeRebuildRequest() noexcept { return rebuildRequested.exchange (false, std::memory_order_acq_rel); }

    // out[0..8191] := the blended stored response of a key at the cabinet's rate family, negated
    // when invertPolarity. Unknown keys select key 211.
    void selectStoredResponse (double* out, float position, float distance, int16_t key, bool invertPolarity) const noexcept;

    // Inspection while no other thread builds or processes.
    const double* getSelectedResponseA() const noexcept { return selectedResponseA.data(); }
    const double* getSelectedResponseB() const noexcept { return selectedResponseB.data(); }
    const double* getStagedLeft() noexcept { return engine.getStagedLeft(); }
    const double* getStagedRight() noexcept { return engine.getStagedRight(); }

private:
    // One channel's choice as the build reads it.
    struct ChannelSelection
    {
        int16_t key = 0;
        float position = 0.0f, distance = 0.0f;
        bool invert = false;
    };

    ChannelSelection channelSelection (int first) const noexcept;
    void buildImpulseResponse() noexcept;

    // The band steps: stored rate to host rate, writing the staged responses.
    template <typename Mix> void mixDownsample4 (Mix mix, double* out, ChebyFilter& first, ChebyFilter& second) noexcept;
    template <typename Mix> void mixDownsample2 (Mix mix, double* out, ChebyFilter& first, ChebyFilter& second) noexcept;
    template <typename Mix> void mixDirect (Mix mix, double* out) noexcept;
    template <typename Mix> void mixUpsample2 (Mix mix, double* out, ChebyFilter& first, ChebyFilter& second) noexcept;

    std::atomic<float> members[numParameters] {};
    std::atomic<bool> rebuildRequested { false };

    AlignedBuffer selectedResponseA { ConvolutionEngine::maxResponseLength };
    AlignedBuffer selectedResponseB { ConvolutionEngine::maxResponseLength };
    ConvolutionEngine engine;

    // Used only while building: the left response passes Left1 then Left2, the right Right1 then Right2.
    ChebyFilter responseFilterLeft1, responseFilterLeft2, responseFilterRight1, responseFilterRight2;
};
