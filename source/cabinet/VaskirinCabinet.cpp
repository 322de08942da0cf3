#include "VaskirinCabinet.h"

#include "StoredImpulses.h"

#include "dsp/ChoiceDecoding.h"
#include "dsp/SampleRateBands.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
    constexpr int storedLength = StoredImpulseLayout::tableLength;

    // A number read back from a member in single precision. Values far outside any range (or
    // NaN) become 0, which no key uses, so they select the fallback tables like any other stray
    // value.
    int keyDigit (float c) noexcept
    {
        return (c >= -99.0f && c <= 99.0f) ? static_cast<int> (c) : 0;
    }
}

VaskirinCabinet::VaskirinCabinet()
{
    name = "Vaskirin Cabinet";
    allocateParameters (numParameters);
    VaskirinCabinet::setSampleRate (44100.0f);
}

VaskirinCabinet::~VaskirinCabinet() = default;

void VaskirinCabinet::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    engine.setLowRate (rate < 68000.0f);

    // The filters always run at the stored rate: four, two, one or half times the host rate.
    constexpr float filterRateFactors[] = { 4.0f, 2.0f, 1.0f, 0.5f };
    const int band = RateBands::common (rate);
    const float filterRate = filterRateFactors[band] * rate;
    const float mode = band == 0 ? 0.0f : 1.0f; // 10 kHz below 34050 Hz, else 20 kHz
    for (ChebyFilter* filter : { &responseFilterLeft1, &responseFilterLeft2, &responseFilterRight1, &responseFilterRight2 })
    {
        filter->setSampleRate (filterRate);
        filter->setMode (mode);
        filter->applyParameters();
    }
}

void VaskirinCabinet::reset()
{
    selectedResponseA.clear();
    selectedResponseB.clear();
    engine.reset();
}

void VaskirinCabinet::clearState() { engine.clearState(); }

void VaskirinCabinet::resetCoefficients()
{
    selectedResponseA.clear();
    selectedResponseB.clear();
    engine.resetCoefficients();
}

void VaskirinCabinet::applyParameters()
{
    // Taken before anything is read: a member changed from here on raises the request again.
    rebuildRequested.exchange (false, std::memory_order_acq_rel);
    engine.beginStaging();
    buildImpulseResponse();
    engine.stageImpulse();
}

void VaskirinCabinet::setParameter (int index, float value)
{
    if (isParameterIndex (index))
        parameters[static_cast<unsigned> (index)] = value;
}

void VaskirinCabinet::setMember (int member, float value) noexcept
{
    if (member < 1 || member >= numParameters)
        return;
    members[member].store (value, std::memory_order_relaxed);
    rebuildRequested.store (true, std::memory_order_release);
}

float VaskirinCabinet::getMember (int member) const noexcept
{
    return (member >= 1 && member < numParameters) ? members[member].load (std::memory_order_relaxed) : 0.0f;
}

void VaskirinCabinet::process (double*, double*, int) noexcept {}
void VaskirinCabinet::process (double*, int) noexcept {}
void VaskirinCabinet::process (float* left, float* right, int count) noexcept { engine.process (left, right, count); }
void VaskirinCabinet::process (float* mono, int count) noexcept { engine.process (mono, count); }

void VaskirinCabinet::selectStoredResponse (double* out, float position, float distance, int16_t key, bool invertPolarity) const noexcept
{
    const auto t = StoredImpulses::tablesForKey (key, StoredImpulses::familyFor (sampleRate));
    auto samples = [] (int index) { return StoredImpulses::table (index).samples; };
    blendStoredResponses (out, position, distance, samples (t[0]), samples (t[1]), samples (t[2]), samples (t[3]), samples (t[4]), samples (t[5]));
    if (invertPolarity)
        for (int i = 0; i < storedLength; ++i)
            out[i] = -out[i];
}

// Channel A's members start at cabTypeA, channel B's eleven places later, in the same order.
VaskirinCabinet::ChannelSelection VaskirinCabinet::channelSelection (int offset) const noexcept
{
    // Cabinet and microphone are choices (ceilf (3v + 1), ceilf (5v + 1), allowing for a host's
    // rounding as every reader of a choice does); the angle is a switch, on above 0.
    const int cabinet = keyDigit (ChoiceDecoding::ceilItem (3.0f * getMember (cabTypeA + offset) + 1.0f));
    const int microphone = keyDigit (ChoiceDecoding::ceilItem (5.0f * getMember (micTypeA + offset) + 1.0f));
    const int angle = keyDigit (std::ceil (getMember (micAngleA + offset) + 1.0f));

    ChannelSelection s;
    s.key = static_cast<int16_t> (cabinet * 100 + microphone * 10 + angle);
    s.invert = getMember (micPhaseOnA + offset) > 0.0f;
    if (cabinet == 1)
    {
        s.position = getMember (diToneA + offset);
        s.distance = getMember (diCharacterA + offset);
    }
    else
    {
        s.position = std::fabs (2.0f * getMember (micAxisA + offset) - 1.0f);
        s.distance = getMember (micDistanceA + offset);
    }
    return s;
}

void VaskirinCabinet::buildImpulseResponse() noexcept
{
    const ChannelSelection a = channelSelection (0);
    const ChannelSelection b = channelSelection (cabTypeB - cabTypeA);
    selectStoredResponse (selectedResponseA.data(), a.position, a.distance, a.key, a.invert);
    selectStoredResponse (selectedResponseB.data(), b.position, b.distance, b.key, b.invert);

    // Neither channel switched on: both take part.
    const bool onA = getMember (cabOnA) > 0.0f, onB = getMember (cabOnB) > 0.0f;
    const bool useA = onA || ! onB, useB = onB || ! onA;
    const bool stereo = getMember (cabIrType) > 0.0f;

    // Weights in single precision, products and sums in double precision.
    float leftA, leftB, rightA = 0.0f, rightB = 0.0f;
    if (stereo)
    {
        const float panA = getMember (micPanA), volA = getMember (micVolA);
        const float panB = getMember (micPanB), volB = getMember (micVolB);
        leftA = (1.0f - panA) * volA;
        leftB = (1.0f - panB) * volB;
        rightA = panA * volA;
        rightB = panB * volB;
    }
    else
    {
        const float ratio = getMember (micRatio);
        leftA = useB ? 1.0f - ratio : 1.0f;
        leftB = useA ? ratio : 1.0f;
    }

    const double* A = selectedResponseA.data();
    const double* B = selectedResponseB.data();
    auto mixOf = [A, B, useA, useB] (double wA, double wB) {
        return [A, B, useA, useB, wA, wB] (int s) {
            if (useA && useB)
                return wA * A[s] + wB * B[s];
            return useA ? wA * A[s] : wB * B[s];
        };
    };
    const auto mixLeft = mixOf (leftA, leftB);
    const auto mixRight = mixOf (rightA, rightB);

    double* left = engine.getStagedLeft();
    double* right = engine.getStagedRight();
    switch (RateBands::common (sampleRate))
    {
        case 0:
            mixDownsample4 (mixLeft, left, responseFilterLeft1, responseFilterLeft2);
            if (stereo) mixDownsample4 (mixRight, right, responseFilterRight1, responseFilterRight2);
            break;
        case 1:
            mixDownsample2 (mixLeft, left, responseFilterLeft1, responseFilterLeft2);
            if (stereo) mixDownsample2 (mixRight, right, responseFilterRight1, responseFilterRight2);
            break;
        case 2:
            mixDirect (mixLeft, left);
            if (stereo) mixDirect (mixRight, right);
            break;
        default:
            mixUpsample2 (mixLeft, left, responseFilterLeft1, responseFilterLeft2);
            if (stereo) mixUpsample2 (mixRight, right, responseFilterRight1, responseFilterRight2);
            break;
    }

    if (! stereo)
        for (int i = 0; i < storedLength; ++i)
        {
            left[i] *= 0.5;
            right[i] = left[i];
        }
}

// Four times the stored rate to the host rate: 4 x the mix through the low-pass pair, every
// fourth output kept (response[j] = y(4j + 3)); 2048 taps.
template <typename Mix>
void VaskirinCabinet::mixDownsample4 (Mix mix, double* out, ChebyFilter& first, ChebyFilter& second) noexcept
{
    first.reset();
    second.reset();
    for (int i = 0; i < storedLength; ++i)
        out[i / 4] = second.processMono (first.processMono (4.0 * mix (i)));
    std::fill (out + storedLength / 4, out + storedLength, 0.0);
}

// Twice the host rate: 2 x the mix through the pair, every second output kept; 4096 taps.
template <typename Mix>
void VaskirinCabinet::mixDownsample2 (Mix mix, double* out, ChebyFilter& first, ChebyFilter& second) noexcept
{
    first.reset();
    second.reset();
    for (int i = 0; i < storedLength; ++i)
        out[i / 2] = second.processMono (first.processMono (2.0 * mix (i)));
    std::fill (out + storedLength / 2, out + storedLength, 0.0);
}

// The host runs at the stored rate: the mix as it is.
template <typename Mix>
void VaskirinCabinet::mixDirect (Mix mix, double* out) noexcept
{
    for (int i = 0; i < storedLength; ++i)
        out[i] = mix (i);
}

// Half the host rate: a zero after every stored sample, through the pair (set for half the host
// rate, so its cutoff lies at twice the nominal, below the images); the first 4096 stored samples.
template <typename Mix>
void VaskirinCabinet::mixUpsample2 (Mix mix, double* out, ChebyFilter& first, ChebyFilter& second) noexcept
{
    first.reset();
    second.reset();
    for (int i = 0; i < storedLength; ++i)
        out[i] = second.processMono (first.processMono (i % 2 == 0 ? mix (i / 2) : 0.0));
}
