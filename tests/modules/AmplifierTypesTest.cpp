// The three amplifier types: where each of the 13 controls lands, the output against the same
// stages run by hand in chain order, also across each control's single-stage recompute, the
// threshold mapping, reset and the compressor crossfade,
// the contour of the "Fet" amplifier across reset, and block-size independence.

#include "modules/VaskirinAmp1.h"
#include "modules/VaskirinAmp2.h"
#include "modules/VaskirinAmp3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{
    // The stages of each type in chain order, and the ones its controls address.
    template <typename Amp> struct Stages;

    // The first amplifier type. Chain lists every stage in the order the hand-built chain runs
    // them. The four aliases name the stages whose concrete type differs between amplifiers, so
    // the tests can reach them by type. The output tests compare with exact equality, so this
    // order has to reproduce the amplifier's result bit for bit.
    template <> struct Stages<VaskirinAmp1>
    {
        using GainPreAmp = VaskirinPreAmp1;
        using Contour = VaskirinContour1;
        using ToneStack = VaskirinLowHigh1;
        using PowerAmp = VaskirinPowerAmp2;
        using Chain = std::tuple<VaskirinCompressor6, VaskirinPreAmp1, VaskirinContour1, VaskirinLowHigh1, VaskirinMidLow,
                                 VaskirinMidHigh, VaskirinLowHighBoost3, VaskirinPowerAmp2>;
    };

    // The second type uses the same chain shape as the first, with the second preamp, contour and
    // tone stack and the first power amp.
    template <> struct Stages<VaskirinAmp2>
    {
        using GainPreAmp = VaskirinPreAmp2;
        using Contour = VaskirinContour2;
        using ToneStack = VaskirinLowHigh2;
        using PowerAmp = VaskirinPowerAmp1;
        using Chain = std::tuple<VaskirinCompressor6, VaskirinPreAmp2, VaskirinContour2, VaskirinLowHigh2, VaskirinMidLow,
                                 VaskirinMidHigh, VaskirinLowHighBoost3, VaskirinPowerAmp1>;
    };

    // The third type runs two preamp stages, VaskirinPreAmp41 and then VaskirinPreAmp4. Control 0
    // addresses only the second, so HandChain prepares and resets VaskirinPreAmp41 but never sets
    // any of its controls.
    template <> struct Stages<VaskirinAmp3>
    {
        using GainPreAmp = VaskirinPreAmp4;
        using Contour = VaskirinContour3;
        using ToneStack = VaskirinLowHigh3;
        using PowerAmp = VaskirinPowerAmp1;
        using Chain = std::tuple<VaskirinCompressor6, VaskirinPreAmp41, VaskirinPreAmp4, VaskirinContour3, VaskirinLowHigh3,
                                 VaskirinMidLow, VaskirinMidHigh, VaskirinLowHighBoost3, VaskirinPowerAmp1>;
    };

    // 10^((6.021 - 36.021 v) / 20) in double precision.
    double thresholdDb (float v) { return std::pow (10.0, (6.021 - 36.021 * static_cast<double> (v)) / 20.0); }

    // A setting of all 13 controls that keeps every stage busy.
    const float settings[13] = { 0.7f, 1.0f, 0.6f, 0.4f, 1.0f, 0.65f, 0.3f, 0.8f, 0.55f, 0.25f, 0.0f, 0.7f, 0.6f };

    // Flattens a stage's analog prototype, denominator first and numerator after, into one vector.
    // Two filter states can then be compared with == or element by element.
    template <typename Circuit>
    std::vector<double> prototypeOf (const Circuit& c)
    {
        const auto p = c.analogPrototype();
        std::vector<double> v (p.denominator.begin(), p.denominator.end());
        v.insert (v.end(), p.numerator.begin(), p.numerator.end());
        return v;
    }

    // Every control state the 13 parameters can reach, by stage.
    template <typename Amp>
    std::map<std::string, std::vector<double>> controlState (const Amp& amp)
    {
        // Takes a snapshot of every control-dependent value, keyed by the names that Route::stage
        // uses. A routing test can then check that one control changed its own entry and left
        // every other entry exactly as it was.
        const auto& c = amp.getCompressor();
        std::map<std::string, std::vector<double>> s {
            { "preamp", { static_cast<double> (amp.getPreAmp().getGain()) } },
            { "compressor switch", { c.getCrossfade().target, c.isActive() ? 1.0 : 0.0 } },
            { "compressor threshold", { c.getThresholdTarget() } },
            { "contour", prototypeOf (amp.getContour()) },
            { "tone stack", prototypeOf (amp.getToneStack()) },
            { "mid low", prototypeOf (amp.getMidLow()) },
            { "mid high", prototypeOf (amp.getMidHigh()) },
            { "boost", prototypeOf (amp.getBoost()) },
            { "power amp", { static_cast<double> (amp.getPowerAmp().getLevel()), amp.getPowerAmp().getLevelRamp().getTargetGain() } },
        };
        // The first type's preamp also has an input gain whose target follows control 0, so its
        // "preamp" entry holds two values.
        if constexpr (std::is_same_v<Amp, VaskirinAmp1>)
            s["preamp"].push_back (amp.getPreAmp().getInputGain().getTargetGain());
        // Only the third type has a triode stage. It gets its own key so the tests can show that
        // no control reaches it.
        if constexpr (std::is_same_v<Amp, VaskirinAmp3>)
            s["triode preamp"] = { static_cast<double> (amp.getTriodePreAmp().getGain()) };
        return s;
    }

    // The hand-built chain: the same stages, prepared, controlled and run one after another.
    template <typename Amp>
    struct HandChain
    {
        using S = Stages<Amp>;
        // std::get by type needs each type to appear exactly once in Chain, which holds for all
        // three specialisations.
        typename S::Chain stages;

        template <typename F>
        void each (F&& f)
        {
            // A comma fold is sequenced left to right, so f visits the stages in tuple order,
            // which is chain order.
            std::apply ([&] (auto&... stage) { (f (stage), ...); }, stages);
        }

        template <typename T> T& get() { return std::get<T> (stages); }

        // p holds the 13 controls indexed as the amplifier indexes them. The stages are set first
        // and applied afterwards, mirroring the free prepare, which stores all 13 controls and
        // then applies them once.
        void prepare (float rate, const float* p)
        {
            // As an owner prepares a stage: rate, then reset.
            each ([rate] (auto& stage) {
                stage.setSampleRate (rate);
                stage.reset();
            });
            get<typename S::GainPreAmp>().setParameter (0, p[0]);
            auto& compressor = get<VaskirinCompressor6>();
            compressor.setSwitch (p[1]);
            // The threshold mapping as the amplifier defines it, in single precision.
            compressor.setThresholdTarget (static_cast<double> (std::exp ((6.021f - 36.021f * p[2]) * 0.115129255f)));
            get<typename S::Contour>().setContour (p[3]);
            get<VaskirinLowHighBoost3>().setLowBoost (p[4]);
            get<typename S::ToneStack>().setLow (p[5]);
            get<VaskirinMidLow>().setFrequency (p[6]);
            get<VaskirinMidLow>().setLevel (p[7]);
            get<VaskirinMidHigh>().setFrequency (p[8]);
            get<VaskirinMidHigh>().setLevel (p[9]);
            get<VaskirinLowHighBoost3>().setHighBoost (p[10]);
            get<typename S::ToneStack>().setHigh (p[11]);
            get<typename S::PowerAmp>().setParameter (0, p[12]);

            get<typename S::GainPreAmp>().applyParameters();
            // This is the first commit after reset, so the compressor switches on at once with no
            // fade. The restart that follows jumps the threshold straight to its target instead of
            // gliding.
            compressor.commitParameters();
            compressor.restartThresholdGlide();
            get<typename S::Contour>().applyParameters();
            get<typename S::ToneStack>().applyParameters();
            get<VaskirinMidLow>().applyParameters();
            get<VaskirinMidHigh>().applyParameters();
            get<VaskirinLowHighBoost3>().applyParameters();
            get<typename S::PowerAmp>().applyParameters();
        }

        template <typename Sample>
        void process (Sample* l, Sample* r, int n)
        {
            // The pointers are captured by value. Each stage runs in place over the whole block
            // before the next stage reads it.
            each ([=] (auto& stage) { stage.process (l, r, n); });
        }

        template <typename Sample>
        void process (Sample* m, int n)
        {
            each ([=] (auto& stage) { stage.process (m, n); });
        }
    };

    // Sets rate, then reset, then stores all 13 controls, then makes a single applyParameters
    // call. That call is the first commit after reset, which the crossfade test relies on.
    template <typename Amp>
    void prepare (Amp& amp, float rate, const float* p)
    {
        amp.setSampleRate (rate);
        amp.reset();
        for (int k = 0; k < 13; ++k)
            amp.setParameter (k, p[k]);
        amp.applyParameters();
    }

    // Builds a plucked test signal. An envelope exp(-3 (t mod 0.25)) restarts every quarter
    // second, carrying a 41.2 Hz tone plus a 0.4-weighted tone at three times that frequency. At t
    // = 0.25 the envelope jumps from about 0.47 back to 1.
    std::vector<double> bassLine (int n, double rate, double amplitude)
    {
        std::vector<double> x (static_cast<size_t> (n));
        for (int i = 0; i < n; ++i)
        {
            const double t = i / rate;
            x[static_cast<size_t> (i)] = amplitude * std::exp (-3.0 * std::fmod (t, 0.25))
                                       * (std::sin (2 * 3.141592653589793 * 41.2 * t) + 0.4 * std::sin (2 * 3.141592653589793 * 123.6 * t));
        }
        return x;
    }
}

// The fixture is empty. The typed suite runs every TYPED_TEST once for each of the three
// amplifiers.
template <typename Amp>
class AmplifierType : public ::testing::Test {};
using AmplifierTypes = ::testing::Types<VaskirinAmp1, VaskirinAmp2, VaskirinAmp3>;
TYPED_TEST_SUITE (AmplifierType, AmplifierTypes);

TYPED_TEST (AmplifierType, EachControlReachesItsStageAndNoOther)
{
    using S = Stages<TypeParam>;
    // expected rebuilds the reference state from a default-constructed stage with only the one
    // setter applied. The amplifier's other controls are still at their default of 0, so the two
    // states are comparable.
    struct Route { int index; float value; const char* stage; std::function<std::vector<double>()> expected; };
    const Route routes[] = {
        { 0, 0.3f, "preamp", [] {
              std::vector<double> v { static_cast<double> (0.3f) };
              if constexpr (std::is_same_v<TypeParam, VaskirinAmp1>) v.push_back (static_cast<double> (0.3f));
              return v; } },
        { 1, 1.0f, "compressor switch", [] { return std::vector<double> { 1.0, 1.0 }; } },
        { 2, 0.3f, "compressor threshold", [] { return std::vector<double> { thresholdDb (0.3f) }; } },
        { 3, 0.3f, "contour", [] { typename S::Contour c; c.setContour (0.3f); return prototypeOf (c); } },
        { 4, 1.0f, "boost", [] { VaskirinLowHighBoost3 c; c.setLowBoost (1.0f); return prototypeOf (c); } },
        { 5, 0.3f, "tone stack", [] { typename S::ToneStack c; c.setLow (0.3f); return prototypeOf (c); } },
        { 6, 0.3f, "mid low", [] { VaskirinMidLow c; c.setFrequency (0.3f); return prototypeOf (c); } },
        { 7, 0.3f, "mid low", [] { VaskirinMidLow c; c.setLevel (0.3f); return prototypeOf (c); } },
        { 8, 0.3f, "mid high", [] { VaskirinMidHigh c; c.setFrequency (0.3f); return prototypeOf (c); } },
        { 9, 0.3f, "mid high", [] { VaskirinMidHigh c; c.setLevel (0.3f); return prototypeOf (c); } },
        { 10, 1.0f, "boost", [] { VaskirinLowHighBoost3 c; c.setHighBoost (1.0f); return prototypeOf (c); } },
        { 11, 0.3f, "tone stack", [] { typename S::ToneStack c; c.setHigh (0.3f); return prototypeOf (c); } },
        { 12, 0.3f, "power amp", [] { return std::vector<double> { static_cast<double> (0.3f), static_cast<double> (0.3f) }; } },
    };

    // A fresh amplifier for each route means every control starts from the same default state.
    for (const Route& route : routes)
    {
        TypeParam amp;
        const auto before = controlState (amp);
        amp.setParameter (route.index, route.value);
        const auto after = controlState (amp);
        EXPECT_EQ (amp.getParameter (route.index), route.value);
        for (const auto& [stage, values] : after)
        {
            if (stage == route.stage)
            {
                const auto expected = route.expected();
                ASSERT_EQ (values.size(), expected.size());
                for (size_t i = 0; i < values.size(); ++i)
                    EXPECT_NEAR (values[i], expected[i], 1e-6 * std::abs (expected[i])) << "index " << route.index << " -> " << stage;
            }
            else
            {
                // The other stages are compared exactly. at() cannot throw here, because both
                // snapshots come from the same type and so have the same keys.
                EXPECT_EQ (values, before.at (stage)) << "index " << route.index << " also changed " << stage;
            }
        }
    }

    // Out of range: nothing stored, nothing routed.
    TypeParam amp;
    const auto before = controlState (amp);
    // Index 13 is one past the last control, and -1 is below the first. Both must be ignored.
    amp.setParameter (13, 0.9f);
    amp.setParameter (-1, 0.9f);
    EXPECT_EQ (controlState (amp), before);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ (amp.getParameter (k), 0.0f);
}

TYPED_TEST (AmplifierType, OutputEqualsItsStagesRunByHandInChainOrder)
{
    for (float rate : { 44100.0f, 88200.0f })
    {
        TypeParam amp;
        HandChain<TypeParam> hand;
        prepare (amp, rate, settings);
        hand.prepare (rate, settings);

        // Different amplitudes on the two channels keep them distinct, so a swapped or shared
        // channel would show up.
        auto left = bassLine (6000, rate, 0.8), right = bassLine (6000, rate, 0.5);
        auto handLeft = left, handRight = right;
        // mono is taken from left before any processing, so it holds the raw input converted to
        // float.
        std::vector<float> mono (left.begin(), left.end()), handMono = mono;

        // Blocks of varying size, a control change with its single-stage recompute half-way.
        int start = 0;
        // These blocks total 4000 samples, including a one-sample block and odd sizes. The
        // remaining 2000 samples run after the contour change.
        for (int n : { 512, 1, 777, 2000, 710 })
        {
            amp.process (left.data() + start, right.data() + start, n);
            hand.process (handLeft.data() + start, handRight.data() + start, n);
            start += n;
        }
        amp.setParameter (3, 0.9f);
        // The amplifier recomputes only the contour stage. The hand chain matches that by setting
        // the contour and applying only that stage.
        amp.recomputeStage (3);
        hand.template get<typename Stages<TypeParam>::Contour>().setContour (0.9f);
        hand.template get<typename Stages<TypeParam>::Contour>().applyParameters();
        amp.process (left.data() + start, right.data() + start, 6000 - start);
        hand.process (handLeft.data() + start, handRight.data() + start, 6000 - start);

        // Vector == demands bit-identical samples, not closeness.
        ASSERT_EQ (left, handLeft) << rate;
        ASSERT_EQ (right, handRight) << rate;

        // The float mono form on fresh objects.
        TypeParam ampF;
        HandChain<TypeParam> handF;
        prepare (ampF, rate, settings);
        handF.prepare (rate, settings);
        ampF.process (mono.data(), 6000);
        handF.process (handMono.data(), 6000);
        ASSERT_EQ (mono, handMono) << rate;
    }
}

TYPED_TEST (AmplifierType, EachControlChangeRecomputesItsOwnStageAlone)
{
    // The owner pushes a changed control and recomputes only the stage it drives: the same as
    // the hand-built chain with that control set and that one stage recomputed (the compressor
    // through its commit for the switch and its glide restart for the threshold). A missing,
    // misrouted or extra recompute (a commit clears the compressor) changes the output.
    using S = Stages<TypeParam>;
    using Hand = HandChain<TypeParam>;
    // apply does by hand exactly what the amplifier's single-stage recompute is expected to do for
    // that control.
    struct Change { int index; float value; std::function<void (Hand&, float)> apply; };
    const Change changes[] = {
        { 0, 0.3f, [] (Hand& h, float v) { h.template get<typename S::GainPreAmp>().setParameter (0, v);
                                           h.template get<typename S::GainPreAmp>().applyParameters(); } },
        { 1, 0.0f, [] (Hand& h, float v) { h.template get<VaskirinCompressor6>().setSwitch (v);
                                           h.template get<VaskirinCompressor6>().commitParameters(); } },
        { 2, 0.2f, [] (Hand& h, float v) { h.template get<VaskirinCompressor6>().setThresholdTarget (
                                               static_cast<double> (std::exp ((6.021f - 36.021f * v) * 0.115129255f)));
                                           h.template get<VaskirinCompressor6>().restartThresholdGlide(); } },
        { 3, 0.9f, [] (Hand& h, float v) { h.template get<typename S::Contour>().setContour (v);
                                           h.template get<typename S::Contour>().applyParameters(); } },
        { 4, 0.0f, [] (Hand& h, float v) { h.template get<VaskirinLowHighBoost3>().setLowBoost (v);
                                           h.template get<VaskirinLowHighBoost3>().applyParameters(); } },
        { 5, 0.2f, [] (Hand& h, float v) { h.template get<typename S::ToneStack>().setLow (v);
                                           h.template get<typename S::ToneStack>().applyParameters(); } },
        { 6, 0.8f, [] (Hand& h, float v) { h.template get<VaskirinMidLow>().setFrequency (v);
                                           h.template get<VaskirinMidLow>().applyParameters(); } },
        { 7, 0.1f, [] (Hand& h, float v) { h.template get<VaskirinMidLow>().setLevel (v);
                                           h.template get<VaskirinMidLow>().applyParameters(); } },
        { 8, 0.1f, [] (Hand& h, float v) { h.template get<VaskirinMidHigh>().setFrequency (v);
                                           h.template get<VaskirinMidHigh>().applyParameters(); } },
        { 9, 0.9f, [] (Hand& h, float v) { h.template get<VaskirinMidHigh>().setLevel (v);
                                           h.template get<VaskirinMidHigh>().applyParameters(); } },
        { 10, 1.0f, [] (Hand& h, float v) { h.template get<VaskirinLowHighBoost3>().setHighBoost (v);
                                            h.template get<VaskirinLowHighBoost3>().applyParameters(); } },
        { 11, 0.2f, [] (Hand& h, float v) { h.template get<typename S::ToneStack>().setHigh (v);
                                            h.template get<typename S::ToneStack>().applyParameters(); } },
        { 12, 0.9f, [] (Hand& h, float v) { h.template get<typename S::PowerAmp>().setParameter (0, v);
                                            h.template get<typename S::PowerAmp>().applyParameters(); } },
    };

    for (const Change& change : changes)
    {
        // Each value differs from the prepared setting, so every change really moves its stage.
        ASSERT_NE (change.value, settings[change.index]);
        TypeParam amp;
        Hand hand;
        prepare (amp, 44100.0f, settings);
        hand.prepare (44100.0f, settings);
        auto left = bassLine (4000, 44100.0, 0.8), right = bassLine (4000, 44100.0, 0.5);
        auto handLeft = left, handRight = right;
        // 1500 samples first give the filters and compressor detectors some history. A stray
        // commit or reset would wipe that history and change the output.
        amp.process (left.data(), right.data(), 1500);
        hand.process (handLeft.data(), handRight.data(), 1500);

        amp.setParameter (change.index, change.value);
        amp.recomputeStage (change.index);
        change.apply (hand, change.value);
        amp.process (left.data() + 1500, right.data() + 1500, 2500);
        hand.process (handLeft.data() + 1500, handRight.data() + 1500, 2500);
        EXPECT_EQ (left, handLeft) << "index " << change.index;
        EXPECT_EQ (right, handRight) << "index " << change.index;
    }
}

TYPED_TEST (AmplifierType, RunsFiniteAndIndependentOfBlockSize)
{
    auto render = [] (int blockSize) {
        TypeParam amp;
        prepare (amp, 48000.0f, settings);
        auto l = bassLine (9600, 48000.0, 0.9), r = bassLine (9600, 48000.0, 0.3);
        // The final block is shorter when blockSize does not divide 9600. With 7 that leaves 3
        // samples, and with 4096 it leaves 1408.
        for (int start = 0; start < 9600; start += blockSize)
            amp.process (l.data() + start, r.data() + start, std::min (blockSize, 9600 - start));
        return std::make_pair (l, r);
    };
    const auto reference = render (4096);
    double energy = 0.0;
    for (double v : reference.first)
    {
        ASSERT_TRUE (std::isfinite (v));
        energy += v * v;
    }
    // Guards against a silent output, which would make the block-size comparison pass trivially.
    EXPECT_GT (energy, 1e-3) << "the amplifier makes sound";
    for (int blockSize : { 1, 7, 128 })
        EXPECT_EQ (render (blockSize), reference) << blockSize;
}

TYPED_TEST (AmplifierType, ThresholdControlIsASinglePrecisionDecibelMapping)
{
    TypeParam amp;
    // 0.0625 is 1/16, which float represents exactly, so the loop accumulates without error and
    // reaches 1.0 exactly, 17 steps in all.
    for (float v = 0.0f; v <= 1.0f; v += 0.0625f)
    {
        amp.setParameter (2, v);
        const double t = amp.getCompressor().getThresholdTarget();
        // A value that survives the round trip through float unchanged was produced in single
        // precision.
        EXPECT_EQ (static_cast<double> (static_cast<float> (t)), t) << "computed in single precision";
        EXPECT_NEAR (t, thresholdDb (v), 2e-6 * t) << v;
    }
    amp.setParameter (2, 0.0f);
    // 10^(6.021/20) is about 2.0, and 10^(-30/20) below is about 0.0316228.
    EXPECT_NEAR (amp.getCompressor().getThresholdTarget(), 2.0, 3e-4) << "+6.021 dB";
    amp.setParameter (2, 1.0f);
    EXPECT_NEAR (amp.getCompressor().getThresholdTarget(), 0.0316228, 1e-6) << "-30 dB";
}

TYPED_TEST (AmplifierType, ResetSwitchesTheCompressorAtOnceThenLaterChangesFade)
{
    TypeParam amp;
    prepare (amp, 44100.0f, settings); // compressor on
    // This reference stays bound to the live crossfade, so the checks after each later call see
    // its current state.
    const auto& fade = amp.getCompressor().getCrossfade();
    EXPECT_TRUE (amp.getCompressor().isActive());
    EXPECT_EQ (fade.current, 1.0) << "first commit after reset: no fade";
    EXPECT_EQ (fade.increment, 0.0);

    auto x = bassLine (1102 + 64, 44100.0, 0.5);
    amp.process (x.data(), 64);
    amp.setParameter (1, 0.0f);
    amp.recomputeStage (1);
    // Switching off after the first commit fades over 1102 samples at 44.1 kHz, dropping the
    // weight by 1/1102 per sample.
    EXPECT_NEAR (fade.increment, -1.0 / 1102.0, 1e-18);
    // After 1101 of the 1102 fade samples the compressor is still active. The next single sample
    // completes the fade.
    amp.process (x.data() + 64, 1101);
    EXPECT_TRUE (amp.getCompressor().isActive()) << "still fading";
    amp.process (x.data() + 1165, 1);
    EXPECT_FALSE (amp.getCompressor().isActive()) << "faded out after 1102 samples";

    // Reset re-arms: switching on again jumps instead of fading.
    amp.reset();
    amp.setParameter (1, 1.0f);
    amp.applyParameters();
    EXPECT_EQ (fade.current, 1.0);
    EXPECT_TRUE (amp.getCompressor().isActive());
}

// A non-finite sample leaves a non-finite history behind, in the Fet contour even through reset
// (which keeps that contour's history). Clearing every stage's signal history, the contour's
// included, brings the amplifier back: it then sounds exactly like a twin that never met the
// sample and was cleared alike.
TYPED_TEST (AmplifierType, ClearingAllSignalHistoryRecoversFromANonFiniteSample)
{
    TypeParam poisoned, twin;
    prepare (poisoned, 44100.0f, settings);
    prepare (twin, 44100.0f, settings);
    auto x = bassLine (2048, 44100.0, 0.5), y = x;
    // A single NaN at sample 100 is enough. The check below shows it still reaches the last of the
    // 2048 samples, carried by stage history.
    x[100] = std::numeric_limits<double>::quiet_NaN();
    poisoned.process (x.data(), 2048);
    twin.process (y.data(), 2048);
    EXPECT_TRUE (std::isnan (x.back()));

    // Both amplifiers are cleared alike, so they start the next run from the same state.
    poisoned.clearAllSignalState();
    twin.clearAllSignalState();
    auto a = bassLine (4096, 44100.0, 0.5), b = a;
    poisoned.process (a.data(), 4096);
    twin.process (b.data(), 4096);
    EXPECT_EQ (a, b);
}

TEST (AmplifierTypes, ResetLeavesTheFetContourToGlideWhileTheOthersJump)
{
    VaskirinAmp2 fet;
    prepare (fet, 44100.0f, settings);
    std::vector<double> x = bassLine (3000, 44100.0, 0.5);
    fet.process (x.data(), 3000);

    // These are the coefficients the Fet contour reached after 3000 samples.
    const auto beforeReset = fet.getContour().getCurrentCoefficients().values;
    fet.reset();
    EXPECT_EQ (fet.getContour().getCurrentCoefficients().values, beforeReset) << "coefficients untouched by reset";

    fet.setParameter (3, 1.0f);
    fet.applyParameters();
    EXPECT_EQ (fet.getContour().getCurrentCoefficients().values, beforeReset) << "glides from where it stood";
    // Applying the new contour leaves the current coefficients where they stood and puts the glide
    // at position 0. Only processing moves it.
    EXPECT_EQ (fet.getContour().getRampPosition(), 0);
    // One sample advances the glide by one step and changes the coefficients.
    fet.process (x.data(), 1);
    EXPECT_NE (fet.getContour().getCurrentCoefficients().values, beforeReset);
    EXPECT_EQ (fet.getContour().getRampPosition(), 1);

    // The "Valve" contour, reset alike, takes the new value at once.
    VaskirinAmp1 valve;
    prepare (valve, 44100.0f, settings);
    valve.reset();
    valve.setParameter (3, 1.0f);
    valve.applyParameters();
    // After reset and apply, the Valve contour has no first change still pending, and its current
    // coefficients already equal the target.
    EXPECT_FALSE (valve.getContour().isFirstChangePending());
    EXPECT_EQ (valve.getContour().getCurrentCoefficients().values, valve.getContour().getTargetCoefficients().values);
}

TEST (AmplifierTypes, NamesAndTheDriveTriodeKeepsItsConstructedSettings)
{
    EXPECT_STREQ (VaskirinAmp1().getName(), "Vaskirin Amp 1");
    EXPECT_STREQ (VaskirinAmp2().getName(), "Vaskirin Amp 2");
    EXPECT_STREQ (VaskirinAmp3().getName(), "Vaskirin Amp 3");

    VaskirinAmp3 drive;
    prepare (drive, 44100.0f, settings);
    // The triode keeps its constructed gain of 0.25, and its parameter slot stays 0, even after
    // all 13 controls are set.
    EXPECT_EQ (drive.getTriodePreAmp().getGain(), 0.25f);
    EXPECT_EQ (drive.getTriodePreAmp().getParameter (0), 0.0f);
    // The amplifier writes the preamp gain directly from control 0, which is 0.7 here, without
    // going through the preamp's own parameter array.
    EXPECT_EQ (drive.getPreAmp().getGain(), settings[0]);
    EXPECT_EQ (drive.getPreAmp().getParameter (0), 0.0f) << "the preamp's own array is not written";
}
