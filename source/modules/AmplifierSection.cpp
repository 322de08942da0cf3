#include "AmplifierSection.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace
{
    using Param = VaskirinAmpBase::Param;

    // The controls that drive one stage each, in push order; a changed member pushes the whole
    // group and recomputes its stage once.
    struct ControlGroup
    {
        int first;
        int second;   // -1 for a group of one
    };

    constexpr ControlGroup controlGroups[] = {
        { Param::gain, -1 }, { Param::compressorOn, -1 }, { Param::compressorThreshold, -1 },
        { Param::contour, -1 }, { Param::lowBoost, Param::highBoost }, { Param::low, Param::high },
        { Param::midLowFrequency, Param::midLowLevel }, { Param::midHighFrequency, Param::midHighLevel },
        { Param::volume, -1 },
    };

    constexpr float silentWeight = 1e-15f;
}

AmplifierSection::AmplifierSection()
{
    for (auto* filter : { &upsamplerCurrent, &downsamplerCurrent, &upsamplerIncoming, &downsamplerIncoming })
        filter->init();
}

void AmplifierSection::prepare (float rate, int maxLength)
{
    baseRate = rate;
    maxBlockLength = std::max (maxLength, 1);
    const auto length = static_cast<std::size_t> (maxBlockLength);
    fadeInputLeft.assign (length, 0.0f);
    fadeInputRight.assign (length, 0.0f);
    doubleRateLeft.assign (2 * length, 0.0f);
    doubleRateRight.assign (2 * length, 0.0f);
    setRates (false);
    fadeLength = std::floor (rate * 0.025f);
}

void AmplifierSection::release()
{
    maxBlockLength = 0;
    fadeInputLeft = {};
    fadeInputRight = {};
    doubleRateLeft = {};
    doubleRateRight = {};
}

VaskirinAmpBase* AmplifierSection::amplifier (int type) noexcept
{
    switch (type)
    {
        case 0:  return &amp1;
        case 1:  return &amp2;
        case 2:  return &amp3;
        default: return nullptr;
    }
}

void AmplifierSection::setRates (bool doubleRateOn) noexcept
{
    doubleRate = doubleRateOn;
    const float rate = baseRate * (doubleRateOn ? 2.0f : 1.0f);
    if (doubleRateOn)
        for (auto* filter : { &upsamplerCurrent, &downsamplerCurrent, &upsamplerIncoming, &downsamplerIncoming })
            filter->clear();
    amp1.setSampleRate (rate);
    amp2.setSampleRate (rate);
    amp3.setSampleRate (rate);
}

void AmplifierSection::start (int type, bool doubleRateOn, AmplifierControlSource& controls) noexcept
{
    setRates (doubleRateOn);
    currentType = incomingType = static_cast<int16_t> (type);
    select (type, controls);
    fading = false;
    fadeGain = 1.0f;
}

void AmplifierSection::setDoubleRate (bool doubleRateOn, AmplifierControlSource& controls) noexcept
{
    setRates (doubleRateOn);
    select (currentType, controls);
    // A type fading in must not keep the coefficients of the old rate either.
    if (fading && incomingType != currentType)
        select (incomingType, controls);
}

void AmplifierSection::clearSignalState() noexcept
{
    for (auto* filter : { &upsamplerCurrent, &downsamplerCurrent, &upsamplerIncoming, &downsamplerIncoming })
        filter->clear();
    amp1.clearAllSignalState();
    amp2.clearAllSignalState();
    amp3.clearAllSignalState();
}

void AmplifierSection::select (int type, AmplifierControlSource& controls) noexcept
{
    auto* amp = amplifier (type);
    if (amp != nullptr)
        amp->reset();
    for (int k = 0; k < VaskirinAmpBase::numParameters; ++k)
    {
        const float v = controls.take (k);
        if (amp != nullptr)
            amp->setParameter (k, v);
    }
    if (amp != nullptr)
        amp->applyParameters();
}

void AmplifierSection::pushPendingControls (VaskirinAmpBase& amp, VaskirinAmpBase* incoming, AmplifierControlSource& controls) noexcept
{
    for (const auto& group : controlGroups)
    {
        const bool changed = controls.isPending (group.first) || (group.second >= 0 && controls.isPending (group.second));
        if (! changed)
            continue;
        const float first = controls.take (group.first);
        const float second = group.second >= 0 ? controls.take (group.second) : 0.0f;
        for (auto* target : { &amp, incoming })
        {
            if (target == nullptr)
                continue;
            target->setParameter (group.first, first);
            if (group.second >= 0)
                target->setParameter (group.second, second);
            target->recomputeStage (group.first);
        }
    }
}

void AmplifierSection::turnFadeRound() noexcept
{
    std::swap (currentType, incomingType);
    std::swap (upsamplerCurrent, upsamplerIncoming);
    std::swap (downsamplerCurrent, downsamplerIncoming);
    fadeGain = 1.0f - fadeGain;
}

// The amplifier in place at the base rate, or at twice the rate between the up- and the
// down-sampler: a zero after every sample (the input doubled to keep the level), every sample
// through the filters, every second output kept.
void AmplifierSection::run (VaskirinAmpBase& amp, OversamplingFilter& up, OversamplingFilter& down,
                            float* left, float* right, int n, bool stereoChain) noexcept
{
    if (! doubleRate)
    {
        if (stereoChain)
            amp.process (left, right, n);
        else
            amp.process (left, n);
        return;
    }

    float* wideLeft = doubleRateLeft.data();
    float* wideRight = doubleRateRight.data();
    for (int k = 0; k < n; ++k)
    {
        wideLeft[2 * k] = static_cast<float> (up.processLeft (2.0 * left[k]));
        wideLeft[2 * k + 1] = static_cast<float> (up.processLeft (0.0));
    }
    if (stereoChain)
        for (int k = 0; k < n; ++k)
        {
            wideRight[2 * k] = static_cast<float> (up.processRight (2.0 * right[k]));
            wideRight[2 * k + 1] = static_cast<float> (up.processRight (0.0));
        }

    if (stereoChain)
        amp.process (wideLeft, wideRight, 2 * n);
    else
        amp.process (wideLeft, 2 * n);

    for (int k = 0; k < n; ++k)
    {
        left[k] = static_cast<float> (down.processLeft (wideLeft[2 * k]));
        down.processLeft (wideLeft[2 * k + 1]);
    }
    if (stereoChain)
        for (int k = 0; k < n; ++k)
        {
            right[k] = static_cast<float> (down.processRight (wideRight[2 * k]));
            down.processRight (wideRight[2 * k + 1]);
        }
}

void AmplifierSection::process (float* left, float* right, int n, bool stereoChain, bool stereoOut,
                                int requestedType, AmplifierControlSource& controls) noexcept
{
    const auto requested = static_cast<int16_t> (requestedType);

    // Asked back for the type that still carries the main signal: the fade turns round from
    // where it stands. Restarting it would reset that type in mid-stream and then run it twice
    // in every block, as the outgoing and as the incoming type.
    if (fading && requested == currentType && requested != incomingType)
        turnFadeRound();

    // The copies for the incoming type are made whenever a fade may run in this block.
    if (fading || requested != incomingType)
    {
        std::copy (left, left + n, fadeInputLeft.data());
        const float* source = stereoOut ? right : left;
        std::copy (source, source + n, fadeInputRight.data());
    }

    if (auto* amp = amplifier (currentType))
    {
        // Changes during a fade reach the incoming type too, which keeps them when it takes over.
        pushPendingControls (*amp, fading && incomingType != currentType ? amplifier (incomingType) : nullptr, controls);
        run (*amp, upsamplerCurrent, downsamplerCurrent, left, right, n, stereoChain);
    }

    if (requested != incomingType)
    {
        fadeGain = 1.0f;
        fading = true;
        fadeStep = -1.0f / fadeLength;
        select (requested, controls);
        incomingType = requested;
    }
    if (! fading)
        return;

    if (auto* amp = amplifier (incomingType))
        run (*amp, upsamplerIncoming, downsamplerIncoming, fadeInputLeft.data(), fadeInputRight.data(), n, stereoChain);

    float gain = fadeGain;
    bool finished = false;
    for (int k = 0; k < n; ++k)
    {
        if (gain > silentWeight)
            gain += fadeStep;
        if (gain <= silentWeight)
        {
            gain = 0.0f;
            finished = k == n - 1;
        }
        left[k] = (1.0f - gain) * fadeInputLeft[static_cast<std::size_t> (k)] + gain * left[k];
        if (stereoOut)
            right[k] = (1.0f - gain) * fadeInputRight[static_cast<std::size_t> (k)] + gain * right[k];
    }
    fadeGain = gain;

    if (finished)
    {
        // The incoming type takes over, and with it the filters that carried its signal, so that
        // the down-sampler's history continues the incoming type's output.
        fading = false;
        currentType = incomingType;
        std::swap (upsamplerCurrent, upsamplerIncoming);
        std::swap (downsamplerCurrent, downsamplerIncoming);
    }
}
