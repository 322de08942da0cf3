// Loads the built VST 2.4 plug-in the way a host does, through its exported VSTPluginMain and
// the effect record's dispatcher (a minimal host written from the fst interface headers), and
// checks its identity, parameters, programs, state chunk and audio.

#include "BuildMachinePath.h"
#include "BuiltPlugin.h"
#include "HostedVstPlugin.h"
#include "TestSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{
    // One plug-in instance for the tests below that share it, as a host keeps one.
    HostedVstPlugin& sharedPlugin()
    {
        static HostedVstPlugin plugin (builtPlugin());
        return plugin;
    }

    constexpr int renderBlock = 512;

    // The signal's next numFrames samples, the same on both inputs, through the effect in blocks;
    // the output interleaved (left, right).
    std::vector<float> render (HostedVstPlugin& plugin, TestSignal& signal, int numFrames)
    {
        std::vector<float> inL (renderBlock), inR (renderBlock), outL (renderBlock), outR (renderBlock);
        float* inputs[] = { inL.data(), inR.data() };
        float* outputs[] = { outL.data(), outR.data() };
        std::vector<float> output;
        output.reserve (2 * static_cast<size_t> (numFrames));
        for (int done = 0; done < numFrames; done += renderBlock)
        {
            const int n = std::min (renderBlock, numFrames - done);
            for (size_t k = 0; k < static_cast<size_t> (n); ++k)
                inL[k] = inR[k] = signal.next();
            plugin.processReplacing (inputs, outputs, n);
            for (size_t k = 0; k < static_cast<size_t> (n); ++k)
                output.insert (output.end(), { outL[k], outR[k] });
        }
        return output;
    }

    float peakOf (const std::vector<float>& samples)
    {
        float peak = 0.0f;
        for (const float s : samples)
            peak = std::max (peak, std::abs (s));
        return peak;
    }

    const char* const parameterNames[] = {
        "bypass", "inChannel", "inputVol", "gateOn", "gateThr", "gateAtt", "gateDec", "hiq", "ampOn", "ampType",
        "ampGain", "ampCompOn", "ampComp", "ampContour", "ampLowBoostOn", "ampLow", "ampMidLowFreq", "ampMidLow",
        "ampMidHighFreq", "ampMidHigh", "ampHighBoostOn", "ampHigh", "ampVol", "geqOn", "geqLevel62", "geqLevel125",
        "geqLevel250", "geqLevel500", "geqLevel1K", "geqLevel2K", "geqLevel4K", "cabIrType", "cabOnA", "cabTypeA",
        "micTypeA", "micPhaseOnA", "micAngleA", "micAxisA", "micDistanceA", "micPanA", "micVolA", "diToneA",
        "diCharacterA", "cabOnB", "cabTypeB", "micTypeB", "micPhaseOnB", "micAngleB", "micAxisB", "micDistanceB",
        "micPanB", "micVolB", "diToneB", "diCharacterB", "micRatio", "limOn", "dryWet", "outputVol", "autoResample",
    };
}

TEST (Plugin, LoadsThroughItsEntryPointWithItsIdentity)
{
    auto& plugin = sharedPlugin();
    ASSERT_TRUE (plugin.isLoaded()) << plugin.error();
    const AEffect* effect = plugin.plugin();
    EXPECT_EQ (effect->magic, kEffectMagic);
    EXPECT_EQ (effect->uniqueID, CCONST ('Z', 'R', 'V', 'b'));
    EXPECT_EQ (effect->version, 108);
    EXPECT_EQ (effect->numParams, 59);
    EXPECT_EQ (effect->numPrograms, 12);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_NE (effect->flags & effFlagsProgramChunks, 0);
    EXPECT_NE (effect->flags & effFlagsCanReplacing, 0);
    EXPECT_NE (effect->flags & effFlagsHasEditor, 0);
    EXPECT_EQ (effect->flags & effFlagsIsSynth, 0);

    EXPECT_EQ (plugin.text (effGetEffectName), "Orvalt Vaskirin Bass Amp");
    EXPECT_EQ (plugin.text (effGetVendorString), "Orvalt, Inc.");
    EXPECT_EQ (plugin.dispatch (effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ (plugin.dispatch (effGetVstVersion), kVstVersion);
}

TEST (Plugin, ParametersAndPrograms)
{
    auto& plugin = sharedPlugin();
    ASSERT_TRUE (plugin.isLoaded());
    for (int i = 0; i < 59; ++i)
        EXPECT_EQ (plugin.text (effGetParamName, i), parameterNames[i]) << i;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin.text (effGetProgramNameIndexed, i), "Classic Jbass") << i;

    EXPECT_FLOAT_EQ (plugin.getParameter (2), 0.4688f);
    EXPECT_EQ (plugin.text (effGetParamDisplay, 2), "4.69");
    plugin.setParameter (9, 1.0f);
    EXPECT_EQ (plugin.getParameter (9), 1.0f);
    EXPECT_EQ (plugin.text (effGetParamDisplay, 9), "Drive");
    plugin.setParameter (9, 0.5f);

    plugin.dispatch (effSetProgram, 0, 4);
    EXPECT_EQ (plugin.dispatch (effGetProgram), 4);
    plugin.dispatch (effSetProgram, 0, 0);
}

TEST (Plugin, StateChunkRoundTrip)
{
    auto& plugin = sharedPlugin();
    ASSERT_TRUE (plugin.isLoaded());
    plugin.setParameter (15, 0.25f);   // ampLow

    void* data = nullptr;
    const auto size = plugin.dispatch (effGetChunk, 0, 0, &data);
    ASSERT_GT (size, 8);
    ASSERT_NE (data, nullptr);
    const std::vector<char> saved (static_cast<const char*> (data), static_cast<const char*> (data) + size);

    plugin.setParameter (15, 0.75f);
    EXPECT_EQ (plugin.getParameter (15), 0.75f);
    plugin.dispatch (effSetChunk, 0, static_cast<VstIntPtr> (saved.size()), const_cast<char*> (saved.data()));
    EXPECT_NEAR (plugin.getParameter (15), 0.25f, 1e-5f);
}

// A host that saves a session keeps the state chunk and every parameter as text with six
// significant digits; reopening it sets the chunk and then the parameters again. Every control
// must come back as it was saved: 2/3 returns as 0.666667 and is still the same item.
TEST (Plugin, SessionReopenedFromRoundedTextKeepsEveryChoice)
{
    std::vector<char> chunk;
    std::vector<std::string> savedTexts, savedValues;
    {
        HostedVstPlugin saved (builtPlugin());
        ASSERT_TRUE (saved.isLoaded()) << saved.error();
        const struct { int index; float value; } settings[] = {
            { 1, 2.0f / 3.0f },    // inChannel: Sum L + R
            { 33, 2.0f / 3.0f },   // cabTypeA: California (4 x 10), the default
            { 44, 1.0f / 3.0f },   // cabTypeB: German (1 x 12)
            { 34, 0.6f },          // micTypeA
            { 9, 1.0f },           // ampType
        };
        for (const auto& [index, value] : settings)
            saved.setParameter (index, value);

        void* data = nullptr;
        const auto size = saved.dispatch (effGetChunk, 0, 0, &data);
        ASSERT_GT (size, 8);
        chunk.assign (static_cast<const char*> (data), static_cast<const char*> (data) + size);
        for (int i = 0; i < 59; ++i)
        {
            char text[32];
            std::snprintf (text, sizeof (text), "%.6g", static_cast<double> (saved.getParameter (i)));
            savedValues.emplace_back (text);
            savedTexts.push_back (saved.text (effGetParamDisplay, i));
        }
    }

    HostedVstPlugin reopened (builtPlugin());
    ASSERT_TRUE (reopened.isLoaded()) << reopened.error();
    reopened.dispatch (effSetChunk, 0, static_cast<VstIntPtr> (chunk.size()), chunk.data());
    for (int i = 0; i < 59; ++i)
        reopened.setParameter (i, std::strtof (savedValues[static_cast<size_t> (i)].c_str(), nullptr));
    for (int i = 0; i < 59; ++i)
        EXPECT_EQ (reopened.text (effGetParamDisplay, i), savedTexts[static_cast<size_t> (i)]) << parameterNames[i] << " set back as " << savedValues[static_cast<size_t> (i)];
}

TEST (Plugin, ProcessesFiniteAudibleSound)
{
    auto& plugin = sharedPlugin();
    ASSERT_TRUE (plugin.isLoaded());
    plugin.dispatch (effSetSampleRate, 0, 0, nullptr, 44100.0f);
    plugin.dispatch (effSetBlockSize, 0, renderBlock);
    plugin.dispatch (effMainsChanged, 0, 1);
    TestSignal signal (44100.0);
    const auto output = render (plugin, signal, 40 * renderBlock);
    plugin.dispatch (effMainsChanged, 0, 0);

    double energy = 0.0;
    bool finite = true;
    for (size_t i = 0; i < output.size(); i += 2)
    {
        finite = finite && std::isfinite (output[i]) && std::isfinite (output[i + 1]);
        energy += static_cast<double> (output[i]) * output[i];
    }
    EXPECT_TRUE (finite);
    EXPECT_GT (energy / (40.0 * renderBlock), 1e-6);
}

// A fixed signal through a fresh instance in three settings: the factory program; the "Drive"
// amplifier at double rate; "Fet" with the gate and the equaliser on. Written to the build folder;
// a Windows build compares its output with the Linux build's (VASKIRIN_REFERENCE_RENDER).
TEST (Plugin, RendersTheFixedSignalAlikeOnEveryPlatform)
{
    HostedVstPlugin plugin (builtPlugin());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.error();
    plugin.dispatch (effSetSampleRate, 0, 0, nullptr, 44100.0f);
    plugin.dispatch (effSetBlockSize, 0, renderBlock);
    plugin.dispatch (effMainsChanged, 0, 1);

    struct Setting { int parameter; float value; };
    const std::vector<std::vector<Setting>> settings {
        {},
        { { 9, 1.0f }, { 7, 1.0f } },                               // ampType Drive, hiq
        { { 9, 0.5f }, { 7, 0.0f }, { 3, 1.0f }, { 23, 1.0f } },    // ampType Fet, gateOn, geqOn
    };
    TestSignal signal (44100.0);
    std::vector<float> output;
    for (const auto& setting : settings)
    {
        for (const auto& [parameter, value] : setting)
            plugin.setParameter (parameter, value);
        const auto part = render (plugin, signal, 44100);
        output.insert (output.end(), part.begin(), part.end());
    }
    plugin.dispatch (effMainsChanged, 0, 0);

    ASSERT_TRUE (std::all_of (output.begin(), output.end(), [] (float s) { return std::isfinite (s); }));
    const float peak = peakOf (output);
    ASSERT_GT (peak, 1e-3f);
    {
        std::ofstream file (build_machine::path (VASKIRIN_RENDER_OUTPUT), std::ios::binary);
        file.write (reinterpret_cast<const char*> (output.data()), static_cast<std::streamsize> (output.size() * sizeof (float)));
        ASSERT_TRUE (file.good()) << VASKIRIN_RENDER_OUTPUT;
    }

#if defined(VASKIRIN_REFERENCE_RENDER)
    std::ifstream file (build_machine::path (VASKIRIN_REFERENCE_RENDER), std::ios::binary);
    ASSERT_TRUE (file.good()) << "no reference render at " << VASKIRIN_REFERENCE_RENDER;
    std::vector<float> reference (output.size() + 1);
    file.read (reinterpret_cast<char*> (reference.data()), static_cast<std::streamsize> (reference.size() * sizeof (float)));
    ASSERT_EQ (static_cast<size_t> (file.gcount()), output.size() * sizeof (float));
    reference.pop_back();

    // Float rounding: a few units in the last place at the signal's peak. The chain runs in
    // double precision; libm's last bits (coefficients, the saturators) may differ between the
    // C libraries, and FFTW may take other SIMD paths.
    const float tolerance = 4.0f * peak * std::numeric_limits<float>::epsilon();
    float largest = 0.0f;
    size_t where = 0;
    for (size_t i = 0; i < output.size(); ++i)
        if (const float d = std::abs (output[i] - reference[i]); d > largest)
            largest = d, where = i;
    EXPECT_LE (largest, tolerance) << "at sample frame " << where / 2 << " of " << output.size() / 2;
    std::printf ("largest difference from the reference: %.3g (peak %.3g)\n", static_cast<double> (largest), static_cast<double> (peak));
#endif
}
