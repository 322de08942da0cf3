// Renders a fixed stereo test signal through a built VST 2.4 plug-in binary, loaded the way a
// host loads it, for every factory program at 44.1 and 96 kHz with double-rate processing off and
// on, and for a set of automation scenarios that move every parameter the audio thread reads
// (amplifier types and their crossfades, every amplifier control, gate, equaliser, input choices,
// levels, limiter, power and double-rate switches) at block boundaries, with uneven block lengths.
// Cabinet settings change only before preparation, where they are applied synchronously, so the
// output does not depend on when the plug-in's timer runs.
//
//   vaskirin_render PLUGIN.so OUTPUT_DIR
//
// writes one raw file per render (interleaved 32-bit floats, host byte order) and prints one
// line per render: its name and a 64-bit hash of its bytes. Two binaries that sound the same
// give identical files. One render per instance, one binary per process.

#include "HostedVstPlugin.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    // Parameter indices used by the scenarios (the plug-in's host order).
    enum Parameter
    {
        bypass = 0, inChannel = 1, inputVol = 2, gateOn = 3, gateThr = 4, gateAtt = 5, gateDec = 6,
        hiq = 7, ampOn = 8, ampType = 9, ampGain = 10, ampCompOn = 11, ampComp = 12, ampContour = 13,
        ampLowBoostOn = 14, ampLow = 15, ampMidLowFreq = 16, ampMidLow = 17, ampMidHighFreq = 18,
        ampMidHigh = 19, ampHighBoostOn = 20, ampHigh = 21, ampVol = 22, geqOn = 23, geqLevel62 = 24,
        geqLevel250 = 26, geqLevel1K = 28, geqLevel4K = 30, cabIrType = 31, cabOnA = 32, cabTypeA = 33,
        micTypeA = 34, micPhaseOnA = 35, micAngleA = 36, micAxisA = 37, micDistanceA = 38, micPanA = 39,
        micVolA = 40, diToneA = 41, diCharacterA = 42, cabOnB = 43, cabTypeB = 44, micTypeB = 45,
        micAngleB = 47, micAxisB = 48, micDistanceB = 49, micPanB = 50, micRatio = 54, limOn = 55,
        dryWet = 56, outputVol = 57
    };

    struct Change
    {
        int block;   // applied before this block (-1: before preparation)
        int parameter;
        float value;
    };

    struct Scenario
    {
        const char* name;
        std::vector<int> blockLengths;   // cycled
        std::vector<Change> changes;
    };

    const std::vector<Scenario>& scenarios()
    {
        static const std::vector<Scenario> list {
            { "amplifier-types", { 512 }, {
                { -1, ampType, 0.0f },
                { 6, ampType, 0.5f }, { 12, ampType, 1.0f }, { 13, ampType, 0.0f },   // restart mid-fade
                { 20, ampOn, 0.0f }, { 24, ampGain, 0.9f }, { 24, ampLow, 0.1f }, { 30, ampOn, 1.0f },
                { 36, ampType, 0.3f }, { 40, ampType, 0.5f }, { 41, ampOn, 0.0f }, { 46, ampType, 1.0f },
                { 47, ampOn, 1.0f }, { 60, ampType, 0.0f } } },
            { "amplifier-controls", { 300, 64, 777 }, {
                { 3, ampGain, 0.8f }, { 5, ampCompOn, 0.0f }, { 8, ampComp, 0.6f }, { 8, ampCompOn, 1.0f },
                { 11, ampContour, 0.2f }, { 13, ampLowBoostOn, 1.0f }, { 15, ampLow, 0.9f },
                { 17, ampMidLowFreq, 0.3f }, { 17, ampMidLow, 0.8f }, { 19, ampMidHighFreq, 0.7f },
                { 20, ampMidHigh, 0.1f }, { 22, ampHighBoostOn, 1.0f }, { 22, ampHigh, 0.95f },
                { 24, ampVol, 0.9f }, { 26, ampType, 1.0f }, { 30, ampGain, 0.2f }, { 30, ampComp, 1.0f },
                { 33, ampLowBoostOn, 0.0f }, { 33, ampHigh, 0.2f }, { 36, ampType, 0.0f },
                { 39, ampContour, 0.9f }, { 39, ampMidLow, 0.3f }, { 42, ampVol, 0.3f }, { 42, ampCompOn, 0.0f },
                { 50, ampGain, 1.0f }, { 54, ampCompOn, 1.0f } } },
            { "gate-and-equaliser", { 256, 1000 }, {
                { -1, gateOn, 1.0f }, { -1, gateThr, 0.25f }, { 10, gateAtt, 0.5f }, { 14, gateDec, 0.8f },
                { 20, gateThr, 0.5f }, { 26, gateOn, 0.0f }, { 30, gateOn, 1.0f }, { 33, gateThr, 0.1f },
                { 8, geqLevel62, 1.0f }, { 12, geqLevel250, 0.0f }, { 16, geqOn, 0.0f }, { 22, geqOn, 1.0f },
                { 23, geqLevel1K, 0.9f }, { 23, geqLevel4K, 0.1f }, { 36, geqOn, 0.0f } } },
            { "stereo-input-and-cabinets", { 512, 128 }, {
                { -1, inChannel, 1.0f }, { -1, cabIrType, 1.0f }, { -1, micPanA, 0.1f }, { -1, micPanB, 0.85f },
                { -1, cabTypeA, 0.0f }, { -1, diToneA, 0.7f }, { -1, diCharacterA, 0.4f },
                { -1, micTypeB, 1.0f }, { -1, micAngleB, 1.0f }, { -1, micPhaseOnA, 1.0f },
                { -1, micRatio, 0.3f }, { -1, micAxisB, 0.4f }, { -1, micDistanceB, 0.7f },
                { 10, inChannel, 1.0f / 3.0f }, { 20, inChannel, 2.0f / 3.0f }, { 30, inChannel, 0.0f },
                { 40, inChannel, 1.0f } } },
            { "single-cabinet-mono", { 1024 }, {
                { -1, inChannel, 2.0f / 3.0f }, { -1, cabOnB, 0.0f }, { -1, cabTypeA, 1.0f / 3.0f },
                { -1, micTypeA, 0.8f }, { -1, micAngleA, 1.0f }, { -1, micAxisA, 0.9f },
                { -1, micDistanceA, 0.05f }, { -1, micVolA, 0.8f }, { 20, ampType, 1.0f } } },
            { "levels-limiter-power", { 333, 2048 }, {
                { -1, cabOnA, 0.0f }, { -1, cabOnB, 0.0f }, { -1, limOn, 0.0f }, { -1, outputVol, 1.0f },
                { 4, inputVol, 1.0f }, { 8, dryWet, 0.4f }, { 12, outputVol, 0.3f }, { 14, limOn, 1.0f },
                { 18, bypass, 0.0f }, { 21, bypass, 1.0f }, { 22, outputVol, 1.0f }, { 24, limOn, 0.0f },
                { 27, inputVol, 0.0f }, { 28, inputVol, 0.7f }, { 30, dryWet, 1.0f }, { 33, limOn, 1.0f } } },
            { "double-rate-switching", { 512, 96 }, {
                { 8, hiq, 1.0f }, { 16, ampType, 0.0f }, { 17, hiq, 0.0f }, { 30, hiq, 1.0f },
                { 34, ampOn, 0.0f }, { 40, ampOn, 1.0f }, { 41, hiq, 0.0f } } },
        };
        return list;
    }

    // 1.5 s of a decaying bass tone on the left, a different tone on the right, a burst near full
    // scale and a near-silent stretch, so that every stage and the limiter have work.
    void makeInput (double rate, std::vector<float>& left, std::vector<float>& right)
    {
        const auto n = static_cast<std::size_t> (1.5 * rate);
        left.resize (n);
        right.resize (n);
        for (std::size_t k = 0; k < n; ++k)
        {
            const double t = static_cast<double> (k) / rate;
            const double envelope = std::exp (-2.0 * std::fmod (t, 0.5));
            double l = 0.4 * envelope * (std::sin (2.0 * M_PI * 55.0 * t) + 0.3 * std::sin (2.0 * M_PI * 110.0 * t));
            double r = 0.3 * envelope * (std::sin (2.0 * M_PI * 41.2 * t) + 0.4 * std::sin (2.0 * M_PI * 247.0 * t));
            if (t >= 0.6 && t < 0.75)
            {
                l = 0.97 * std::sin (2.0 * M_PI * 73.4 * t);
                r = -0.95 * std::sin (2.0 * M_PI * 98.0 * t);
            }
            if (t >= 1.1 && t < 1.25)
            {
                l *= 1e-4;
                r *= 1e-4;
            }
            left[k] = static_cast<float> (l);
            right[k] = static_cast<float> (r);
        }
    }

    std::uint64_t fnv1a (const std::vector<float>& data)
    {
        std::uint64_t h = 14695981039346656037ull;
        const auto* bytes = reinterpret_cast<const unsigned char*> (data.data());
        for (std::size_t i = 0; i < data.size() * sizeof (float); ++i)
        {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
        return h;
    }

    struct Render
    {
        std::string name;
        int rate;
        float doubleRate;
        int program;               // -1: leave the current one
        const Scenario* scenario;  // null: a factory program as it is
    };

    // Runs one render on a fresh instance and returns the interleaved output.
    bool render (const VstPluginLibrary& library, const Render& r, std::vector<float>& interleaved)
    {
        static const Scenario plain { "factory", { 512 }, {} };
        const Scenario& s = r.scenario != nullptr ? *r.scenario : plain;
        const int maxBlock = *std::max_element (s.blockLengths.begin(), s.blockLengths.end());

        HostedVstPlugin plugin (library, r.rate, maxBlock);
        if (! plugin.isLoaded())
            return false;
        if (r.program >= 0)
            plugin.dispatch (effSetProgram, 0, r.program);
        plugin.setParameter (hiq, r.doubleRate);
        for (const auto& c : s.changes)
            if (c.block < 0)
                plugin.setParameter (c.parameter, c.value);
        plugin.dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (r.rate));
        plugin.dispatch (effSetBlockSize, 0, maxBlock);
        plugin.dispatch (effMainsChanged, 0, 1);

        std::vector<float> inL, inR;
        makeInput (r.rate, inL, inR);
        const std::size_t total = inL.size();
        std::vector<float> outL (total), outR (total);
        std::size_t start = 0;
        for (int block = 0; start < total; ++block)
        {
            for (const auto& c : s.changes)
                if (c.block == block)
                    plugin.setParameter (c.parameter, c.value);
            const auto length = static_cast<std::size_t> (s.blockLengths[static_cast<std::size_t> (block) % s.blockLengths.size()]);
            const std::size_t n = std::min (length, total - start);
            float* inputs[] = { inL.data() + start, inR.data() + start };
            float* outputs[] = { outL.data() + start, outR.data() + start };
            plugin.processReplacing (inputs, outputs, static_cast<int> (n));
            start += n;
        }
        plugin.dispatch (effMainsChanged, 0, 0);

        interleaved.resize (2 * total);
        for (std::size_t k = 0; k < total; ++k)
        {
            interleaved[2 * k] = outL[k];
            interleaved[2 * k + 1] = outR[k];
        }
        return true;
    }

    std::vector<Render> allRenders()
    {
        std::vector<Render> list;
        for (const int rate : { 44100, 96000 })
            for (const float doubleRate : { 0.0f, 1.0f })
            {
                const std::string suffix = std::to_string (rate) + (doubleRate > 0.0f ? "-hiq" : "");
                for (int p = 0; p < 12; ++p)
                    list.push_back ({ "program" + std::to_string (p) + "-" + suffix, rate, doubleRate, p, nullptr });
                for (const auto& s : scenarios())
                    list.push_back ({ std::string (s.name) + "-" + suffix, rate, doubleRate, -1, &s });
            }
        return list;
    }
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s PLUGIN.so OUTPUT_DIR\n", argv[0]);
        return 2;
    }

    const VstPluginLibrary library (argv[1]);
    if (! library.isLoaded())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", argv[1], library.error().c_str());
        return 1;
    }

    const std::string directory = argv[2];
    for (const auto& r : allRenders())
    {
        std::vector<float> out;
        if (! render (library, r, out))
        {
            std::fprintf (stderr, "the plug-in refused to open for %s\n", r.name.c_str());
            return 1;
        }
        const std::string path = directory + "/" + r.name + ".f32";
        FILE* file = std::fopen (path.c_str(), "wb");
        if (file == nullptr || std::fwrite (out.data(), sizeof (float), out.size(), file) != out.size())
        {
            std::fprintf (stderr, "cannot write %s\n", path.c_str());
            if (file != nullptr)
                std::fclose (file);
            return 1;
        }
        std::fclose (file);
        std::printf ("%s %016" PRIx64 "\n", r.name.c_str(), fnv1a (out));
    }
    return 0;
}
