// Loads the built VST 2.4 plug-in the way a host does, through its exported VSTPluginMain and
// the effect record's dispatcher (a minimal host written from the fst interface headers), and
// checks its identity, parameters, programs, state chunk and audio.

#include <pluginterfaces/fst/aeffectx.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    std::atomic<int> automationCalls { 0 };

    VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
    {
        switch (opcode)
        {
            case audioMasterVersion:       return kVstVersion;
            case audioMasterGetSampleRate: return 44100;
            case audioMasterGetBlockSize:  return 512;
            case audioMasterAutomate:      ++automationCalls; return 0;
            default:                       return 0;
        }
    }

    using PluginMain = AEffect* (*) (audioMasterCallback);

    // One plug-in instance for all tests: hosts load the library once and keep it loaded.
    class Plugin
    {
    public:
        static AEffect* instance()
        {
            static Plugin plugin;
            return plugin.effect;
        }

        static VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
        {
            auto* e = instance();
            return e->dispatcher (e, opcode, index, value, ptr, opt);
        }

        static std::string text (int opcode, int index = 0)
        {
            char buffer[256] = {};
            dispatch (opcode, index, 0, buffer);
            return buffer;
        }

    private:
        ~Plugin()
        {
            if (effect != nullptr)
                effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
            if (library != nullptr)
                dlclose (library);
        }

        Plugin()
        {
            library = dlopen (VASKIRIN_VST_PATH, RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
                return;
            if (auto main = reinterpret_cast<PluginMain> (dlsym (library, "VSTPluginMain")))
                effect = main (hostCallback);
            if (effect != nullptr)
                effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        }

        void* library = nullptr;
        AEffect* effect = nullptr;
    };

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
    AEffect* effect = Plugin::instance();
    ASSERT_NE (effect, nullptr) << dlerror();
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

    EXPECT_EQ (Plugin::text (effGetEffectName), "Orvalt Vaskirin Bass Amp");
    EXPECT_EQ (Plugin::text (effGetVendorString), "Orvalt, Inc.");
    EXPECT_EQ (Plugin::dispatch (effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ (Plugin::dispatch (effGetVstVersion), kVstVersion);
}

TEST (Plugin, ParametersAndPrograms)
{
    ASSERT_NE (Plugin::instance(), nullptr);
    for (int i = 0; i < 59; ++i)
        EXPECT_EQ (Plugin::text (effGetParamName, i), parameterNames[i]) << i;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (Plugin::text (effGetProgramNameIndexed, i), "Classic Jbass") << i;

    AEffect* effect = Plugin::instance();
    EXPECT_FLOAT_EQ (effect->getParameter (effect, 2), 0.4688f);
    EXPECT_EQ (Plugin::text (effGetParamDisplay, 2), "4.69");
    effect->setParameter (effect, 9, 1.0f);
    EXPECT_EQ (effect->getParameter (effect, 9), 1.0f);
    EXPECT_EQ (Plugin::text (effGetParamDisplay, 9), "Drive");
    effect->setParameter (effect, 9, 0.5f);

    Plugin::dispatch (effSetProgram, 0, 4);
    EXPECT_EQ (Plugin::dispatch (effGetProgram), 4);
    Plugin::dispatch (effSetProgram, 0, 0);
}

TEST (Plugin, StateChunkRoundTrip)
{
    AEffect* effect = Plugin::instance();
    ASSERT_NE (effect, nullptr);
    effect->setParameter (effect, 15, 0.25f);   // ampLow

    void* data = nullptr;
    const auto size = Plugin::dispatch (effGetChunk, 0, 0, &data);
    ASSERT_GT (size, 8);
    ASSERT_NE (data, nullptr);
    const std::vector<char> saved (static_cast<const char*> (data), static_cast<const char*> (data) + size);

    effect->setParameter (effect, 15, 0.75f);
    EXPECT_EQ (effect->getParameter (effect, 15), 0.75f);
    Plugin::dispatch (effSetChunk, 0, static_cast<VstIntPtr> (saved.size()), const_cast<char*> (saved.data()));
    EXPECT_NEAR (effect->getParameter (effect, 15), 0.25f, 1e-5f);
}

TEST (Plugin, ProcessesFiniteAudibleSound)
{
    AEffect* effect = Plugin::instance();
    ASSERT_NE (effect, nullptr);
    constexpr int block = 512;
    Plugin::dispatch (effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Plugin::dispatch (effSetBlockSize, 0, block);
    Plugin::dispatch (effMainsChanged, 0, 1);

    std::vector<float> inL (block), inR (block), outL (block), outR (block);
    float* inputs[] = { inL.data(), inR.data() };
    float* outputs[] = { outL.data(), outR.data() };
    double energy = 0.0;
    bool finite = true;
    for (int b = 0; b < 40; ++b)
    {
        for (int k = 0; k < block; ++k)
        {
            const double t = (b * block + k) / 44100.0;
            inL[static_cast<size_t> (k)] = inR[static_cast<size_t> (k)] = static_cast<float> (0.3 * std::sin (2.0 * M_PI * 55.0 * t));
        }
        effect->processReplacing (effect, inputs, outputs, block);
        for (int k = 0; k < block; ++k)
        {
            finite = finite && std::isfinite (outL[static_cast<size_t> (k)]) && std::isfinite (outR[static_cast<size_t> (k)]);
            energy += static_cast<double> (outL[static_cast<size_t> (k)]) * outL[static_cast<size_t> (k)];
        }
    }
    Plugin::dispatch (effMainsChanged, 0, 0);

    EXPECT_TRUE (finite);
    EXPECT_GT (energy / (40.0 * block), 1e-6);
}
