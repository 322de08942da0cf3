// The 59 parameters: names, defaults, display texts and choice decoding, against values worked
// out by hand (single-precision products where the texts use them), and the processor's
// parameter interface and host parameter objects.

#include "processor/ParameterTable.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
    // One expected row per parameter, in host index order: the tests compare table[i] with
    // parameter i, so a row's position is its parameter number.
    struct Row
    {
        // Must match ParameterTable::name (i) exactly, and indexOf must map it back to the same i.
        const char* name;
        // Compared with exact float equality, so each default is written as the same
        // single-precision value, e.g. 2.0f / 3.0f for the cabinet types.
        float defaultValue;
        // Texts at 0, at the default and at 1; for a switch whose default is 0 or 1, two of the
        // three coincide.
        const char* textAtZero;
        const char* textAtDefault;
        const char* textAtOne;
    };

    // Texts at 0, at the default and at 1, worked out from the display rules.
    const Row table[] = {
        { "bypass",         1.0f,        "Off", "On", "On" },
        { "inChannel",      0.0f,        "Input L", "Input L", "Stereo" },
        { "inputVol",       0.4688f,     "0.00", "4.69", "10.00" },
        { "gateOn",         0.0f,        "Off", "Off", "On" },
        { "gateThr",        0.0f,        "inf", "inf", "0" },
        { "gateAtt",        0.0f,        "1.00", "1.00", "100.00" },
        { "gateDec",        0.0f,        "1.00", "1.00", "1000.00" },
        { "hiq",            0.0f,        "Off", "Off", "On" },
        { "ampOn",          1.0f,        "Off", "On", "On" },
        { "ampType",        0.5f,        "Valve", "Fet", "Drive" },
        { "ampGain",        0.375f,      "0.00", "3.75", "10.00" },
        { "ampCompOn",      1.0f,        "Off", "On", "On" },
        { "ampComp",        0.0f,        "0.00", "0.00", "10.00" },
        { "ampContour",     0.7813f,     "0.00", "7.81", "10.00" },
        { "ampLowBoostOn",  0.0f,        "Off", "Off", "On" },
        { "ampLow",         0.6718f,     "-10.00", "3.44", "10.00" },
        { "ampMidLowFreq",  0.8437f,     "100", "859", "1000" },
        { "ampMidLow",      0.0f,        "-10.00", "-10.00", "10.00" },
        { "ampMidHighFreq", 0.3437f,     "500", "2046", "5000" },
        { "ampMidHigh",     0.625f,      "-10.00", "2.50", "10.00" },
        { "ampHighBoostOn", 0.0f,        "Off", "Off", "On" },
        { "ampHigh",        0.5f,        "-10.00", "0.00", "10.00" },
        { "ampVol",         0.5782f,     "0.00", "5.78", "10.00" },
        { "geqOn",          1.0f,        "Off", "On", "On" },
        { "geqLevel62",     0.313f,      "-15.00db", "-5.61db", "15.00db" },
        { "geqLevel125",    0.299f,      "-15.00db", "-6.03db", "15.00db" },
        { "geqLevel250",    0.435f,      "-15.00db", "-1.95db", "15.00db" },
        { "geqLevel500",    0.393f,      "-15.00db", "-3.21db", "15.00db" },
        { "geqLevel1K",     0.543f,      "-15.00db", "1.29db", "15.00db" },
        { "geqLevel2K",     0.5f,        "-15.00db", "0.00db", "15.00db" },
        { "geqLevel4K",     0.5f,        "-15.00db", "0.00db", "15.00db" },
        { "cabIrType",      0.0f,        "Mono", "Mono", "Stereo" },
        { "cabOnA",         1.0f,        "Off", "On", "On" },
        { "cabTypeA",       2.0f / 3.0f, "D.I.", "California (4 x 10)", "Classic USA (8 x 10)" },
        { "micTypeA",       0.2f,        "Dynamic 57", "Dynamic 112", "Ribbon" },
        { "micPhaseOnA",    0.0f,        "Off", "Off", "On" },
        { "micAngleA",      0.0f,        "Straight", "Straight", "Angled" },
        { "micAxisA",       0.1094f,     "Cap: 0%, Edge: 100%", "Cap: 22%, Edge: 78%", "Cap: 0%, Edge: 100%" },
        { "micDistanceA",   0.2343f,     "0.00", "2.34", "10.00" },
        { "micPanA",        0.5f,        "L: 100%, R: 0%", "L: 50%, R: 50%", "L: 0%, R: 100%" },
        { "micVolA",        0.4374f,     "0.00", "4.37", "10.00" },
        { "diToneA",        0.0f,        "0.00", "0.00", "10.00" },
        { "diCharacterA",   0.0f,        "0.00", "0.00", "10.00" },
        { "cabOnB",         1.0f,        "Off", "On", "On" },
        { "cabTypeB",       2.0f / 3.0f, "D.I.", "California (4 x 10)", "Classic USA (8 x 10)" },
        { "micTypeB",       0.4f,        "Dynamic 57", "Dynamic 421", "Ribbon" },
        { "micPhaseOnB",    0.0f,        "Off", "Off", "On" },
        { "micAngleB",      0.0f,        "Straight", "Straight", "Angled" },
        { "micAxisB",       0.85155f,    "Cap: 0%, Edge: 100%", "Cap: 30%, Edge: 70%", "Cap: 0%, Edge: 100%" },
        { "micDistanceB",   0.2811f,     "0.00", "2.81", "10.00" },
        { "micPanB",        0.5f,        "L: 100%, R: 0%", "L: 50%, R: 50%", "L: 0%, R: 100%" },
        { "micVolB",        0.6562f,     "0.00", "6.56", "10.00" },
        { "diToneB",        0.0f,        "0.00", "0.00", "10.00" },
        { "diCharacterB",   0.0f,        "0.00", "0.00", "10.00" },
        { "micRatio",       0.60004f,    "A: 100%, B: 0%", "A: 39%, B: 60%", "A: 0%, B: 100%" },
        { "limOn",          1.0f,        "Off", "On", "On" },
        { "dryWet",         1.0f,        "Dry: 100%, Wet: 0%", "Dry: 0%, Wet: 100%", "Dry: 0%, Wet: 100%" },
        { "outputVol",      0.5468f,     "0.00", "5.47", "10.00" },
        { "autoResample",   0.0f,        "Off", "Off", "On" },
    };

    // Ties the table's length to ParameterTable::count, so a parameter added without a row fails
    // to compile instead of the loops below reading past the table's end.
    static_assert (std::size (table) == ParameterTable::count);
}

// Each parameter is checked for name, reverse lookup, default and three texts; SCOPED_TRACE puts
// the row's name on any failure.
TEST (ParameterTable, NamesDefaultsAndTextsOfAllParameters)
{
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE (row.name);
        EXPECT_STREQ (ParameterTable::name (i), row.name);
        EXPECT_EQ (ParameterTable::indexOf (row.name), i);
        EXPECT_EQ (ParameterTable::defaultValue (i), row.defaultValue);
        EXPECT_EQ (ParameterTable::displayText (i, 0.0f), row.textAtZero);
        EXPECT_EQ (ParameterTable::displayText (i, row.defaultValue), row.textAtDefault);
        EXPECT_EQ (ParameterTable::displayText (i, 1.0f), row.textAtOne);
    }
}

// Indices one past either end and an unknown name give empty texts, a zero default and -1 rather
// than failing; "irPath" is not among the 59 names.
TEST (ParameterTable, OutOfRangeIndices)
{
    EXPECT_STREQ (ParameterTable::name (ParameterTable::count), "");
    EXPECT_STREQ (ParameterTable::name (-1), "");
    EXPECT_EQ (ParameterTable::defaultValue (ParameterTable::count), 0.0f);
    EXPECT_EQ (ParameterTable::displayText (ParameterTable::count, 0.5f), "");
    EXPECT_EQ (ParameterTable::indexOf ("irPath"), -1);
}

// Choices decode by a ceiling: inChannel 0.1 times 3 is 0.3, whose ceiling 1 is "Input R". The
// frequency and decay texts lie on straight lines from their texts at 0 and 1: 100 + 900 x 0.5 =
// 550, 500 + 4500 x 0.25 = 1625, 1 + 999 x 0.5 = 500.5.
TEST (ParameterTable, TextsAtIntermediateValues)
{
    struct Case { int index; float value; const char* text; };
    const Case cases[] = {
        { ParameterIndex::gateOn, 0.0001f, "On" },
        { ParameterIndex::inChannel, 0.1f, "Input R" },          // ceiling of 0.3
        { ParameterIndex::inChannel, 1.0f / 3.0f, "Input R" },
        { ParameterIndex::inChannel, 2.0f / 3.0f, "Sum L + R" },
        { ParameterIndex::ampType, 0.3f, "Fet" },                // ceiling of 0.6
        { ParameterIndex::gateThr, 0.01f, "-120" },              // 60 log10 (0.01)
        { ParameterIndex::gateThr, 0.5f, "-18.0618" },           // 60 log10 (0.5), six digits
        { ParameterIndex::micAxisA, 0.5f, "Cap: 100%, Edge: 0%" },
        { ParameterIndex::micAngleA, 0.2f, "Angled" },
        { ParameterIndex::cabIrType, 0.01f, "Stereo" },
        { ParameterIndex::ampMidLowFreq, 0.5f, "550" },
        { ParameterIndex::ampMidHighFreq, 0.25f, "1625" },
        { ParameterIndex::gateDec, 0.5f, "500.50" },
        { ParameterIndex::ampLow, 0.4999f, "-0.00" },            // a negative value keeps its sign
        { ParameterIndex::inputVol, 0.0125f, "0.13" },           // 0.125 rounds half up
    };
    // The failure message names the parameter and the value, since several cases share an index.
    for (const auto& c : cases)
        EXPECT_EQ (ParameterTable::displayText (c.index, c.value), c.text) << ParameterTable::name (c.index) << " at " << c.value;
}

// The argument is a double and the rounding follows its exact binary value: 2.675 is stored a
// little below itself and gives 2.67, while 9.9951 and 999.999 carry into another integer digit;
// 1e-30 prints as plain "0.00".
TEST (ParameterTable, TwoDecimalsRoundTheExactBinaryValueHalfUp)
{
    EXPECT_EQ (ParameterTable::formatTwoDecimals (0.125), "0.13");
    EXPECT_EQ (ParameterTable::formatTwoDecimals (0.375), "0.38");
    EXPECT_EQ (ParameterTable::formatTwoDecimals (-0.125), "-0.13");
    EXPECT_EQ (ParameterTable::formatTwoDecimals (2.675), "2.67");   // 2.67499999... in binary
    EXPECT_EQ (ParameterTable::formatTwoDecimals (9.995), "9.99");   // 9.99499999...
    EXPECT_EQ (ParameterTable::formatTwoDecimals (9.9951), "10.00");
    EXPECT_EQ (ParameterTable::formatTwoDecimals (999.999), "1000.00");
    EXPECT_EQ (ParameterTable::formatTwoDecimals (0.0), "0.00");
    EXPECT_EQ (ParameterTable::formatTwoDecimals (1e-30), "0.00");
}

// ceilChoice multiplies in float, so 2/3 on three steps gives item 2 and 0.2 and 0.4 on five steps
// give items 1 and 2, the default cabinet and microphones.
TEST (ParameterTable, ChoicesDecodeInSinglePrecision)
{
    // In double precision 3 x (2/3 as a float) lies above 2 and 5 x (0.2 as a float) above 1,
    // which would shift the default cabinet and microphone by one.
    EXPECT_EQ (ParameterTable::ceilChoice (2.0f / 3.0f, 3), 2);
    // Checks the double route rather than the table, to show that it lands one item higher (3) on
    // the same input and that the single-precision decoding matters.
    EXPECT_EQ (static_cast<int> (std::ceil (3.0 * static_cast<double> (2.0f / 3.0f))), 3);
    EXPECT_EQ (ParameterTable::ceilChoice (0.2f, 5), 1);
    EXPECT_EQ (ParameterTable::ceilChoice (0.4f, 5), 2);

    // Any ampOn above 0, even 0.0001, leaves the type in charge: 0 and 0.3 give 0, 0.5 and 0.99
    // give 1, and only 1.0 gives 2; ampOn exactly 0 gives 3 whatever the type.
    struct Case { float ampOn, ampType; int amplifier; };
    const Case cases[] = {
        { 1.0f, 0.0f, 0 }, { 1.0f, 0.3f, 0 }, { 1.0f, 0.5f, 1 }, { 1.0f, 0.99f, 1 }, { 1.0f, 1.0f, 2 },
        { 0.0001f, 0.5f, 1 }, { 0.0f, 0.5f, 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ParameterTable::requestedAmplifier (c.ampOn, c.ampType), c.amplifier) << c.ampOn << ", " << c.ampType;
}

// NaN becomes the parameter's own default (0.4688 for inputVol, 1 for bypass); values outside
// 0..1, infinities included, clamp to the nearer end.
TEST (ParameterTable, SanitiseClampsAndReplacesNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ (ParameterTable::sanitise (ParameterIndex::inputVol, nan), 0.4688f);
    EXPECT_EQ (ParameterTable::sanitise (ParameterIndex::bypass, nan), 1.0f);
    EXPECT_EQ (ParameterTable::sanitise (ParameterIndex::ampLow, -0.5f), 0.0f);
    EXPECT_EQ (ParameterTable::sanitise (ParameterIndex::ampLow, 1.5f), 1.0f);
    EXPECT_EQ (ParameterTable::sanitise (ParameterIndex::ampLow, inf), 1.0f);
    EXPECT_EQ (ParameterTable::sanitise (ParameterIndex::ampLow, -inf), 0.0f);
    EXPECT_EQ (ParameterTable::sanitise (ParameterIndex::ampLow, 0.25f), 0.25f);
}

// The audio thread flushes denormals, so a value below the smallest normal float must already
// be 0 where it is stored, or a switch would read and save as on and act as off.
TEST (ParameterTable, SanitiseFlushesDenormalsToZero)
{
    // Anything smaller in size than FLT_MIN, whether positive or negative, must become +0; FLT_MIN
    // itself and 2e-38, just above it, pass unchanged.
    const float smallestNormal = std::numeric_limits<float>::min();
    const struct { float value; float expected; } cases[] = {
        { 1e-45f, 0.0f },
        { std::nextafter (smallestNormal, 0.0f), 0.0f },
        { -1e-40f, 0.0f },
        { smallestNormal, smallestNormal },
        { 2e-38f, 2e-38f },
    };
    // Runs each value through a switch and a knob, so the flushing must not depend on the
    // parameter's kind.
    for (const auto& c : cases)
        for (int index : { ParameterIndex::gateOn, ParameterIndex::ampLow })
        {
            const float v = ParameterTable::sanitise (index, c.value);
            EXPECT_EQ (v, c.expected) << c.value;
            // -1e-40 must come back as +0, not -0.
            EXPECT_FALSE (std::signbit (v)) << c.value;
        }
}

// The third argument is what an unreadable text returns ("loud" gives 0.3); "99" clamps to 1, and
// "5.00" on the -10..10 scale is (5 + 10) / 20 = 0.75. Condenser is item 4 of micTypeB's five
// steps, 4 / 5 = 0.8. Parsed knob values are compared within a few ulps.
TEST (ParameterTable, TextsTypedByTheHostMapBack)
{
    EXPECT_EQ (ParameterTable::valueForText (ParameterIndex::gateOn, "On", 0.0f), 1.0f);
    EXPECT_EQ (ParameterTable::valueForText (ParameterIndex::cabTypeA, "D.I.", 0.5f), 0.0f);
    EXPECT_EQ (ParameterTable::valueForText (ParameterIndex::micTypeB, "Condenser", 0.0f), 0.8f);
    EXPECT_FLOAT_EQ (ParameterTable::valueForText (ParameterIndex::ampLow, "5.00", 0.0f), 0.75f);
    EXPECT_FLOAT_EQ (ParameterTable::valueForText (ParameterIndex::geqLevel4K, "-15.00db", 0.5f), 0.0f);
    EXPECT_EQ (ParameterTable::valueForText (ParameterIndex::ampGain, "loud", 0.3f), 0.3f);
    EXPECT_EQ (ParameterTable::valueForText (ParameterIndex::ampGain, "99", 0.3f), 1.0f);
}

//==============================================================================
// The processor's parameter interface

TEST (ProcessorParameters, CountNamesAndDefaults)
{
    VaskirinBassAmpAudioProcessor processor;
    // Matches ParameterTable::count; 58 is the last valid index.
    EXPECT_EQ (processor.getNumParameters(), 59);
    EXPECT_EQ (processor.getParameterName (58), "autoResample");
    // Index 59, one past the end, and -1 read as an empty name and zeros rather than failing.
    EXPECT_EQ (processor.getParameterName (59), "");
    EXPECT_EQ (processor.getParameterDefaultValue (59), 0.0f);
    EXPECT_EQ (processor.getParameter (59), 0.0f);
    EXPECT_EQ (processor.getParameter (-1), 0.0f);
    EXPECT_EQ (processor.getParameterText (ParameterIndex::inputVol), "4.69");

    // Every program and set starts with the defaults.
    for (int program = 0; program < processor.getNumPrograms(); ++program)
    {
        // Each of the processor's programs, each with sets 0 and 1, must read every parameter
        // exactly at its table default.
        processor.setCurrentProgram (program);
        for (int set = 0; set < 2; ++set)
        {
            processor.setActiveChannel (set);
            for (int i = 0; i < ParameterTable::count; ++i)
                ASSERT_EQ (processor.getParameter (i), table[i].defaultValue) << program << " " << set << " " << table[i].name;
        }
    }
}

TEST (ProcessorParameters, OutsideValuesAreSanitisedAndBadIndicesIgnored)
{
    VaskirinBassAmpAudioProcessor processor;
    // A NaN from the host leaves the default 0.6718; 7 and -7 clamp to 1 and 0, and the live value
    // follows the stored one.
    processor.setParameter (ParameterIndex::ampLow, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (processor.getParameter (ParameterIndex::ampLow), 0.6718f);
    processor.setParameter (ParameterIndex::ampLow, 7.0f);
    EXPECT_EQ (processor.getParameter (ParameterIndex::ampLow), 1.0f);
    EXPECT_EQ (processor.getLiveParameter (ParameterIndex::ampLow), 1.0f);
    processor.setParameter (ParameterIndex::ampLow, -7.0f);
    EXPECT_EQ (processor.getParameter (ParameterIndex::ampLow), 0.0f);

    // The flag is cleared by hand so that setting indices 59 and -1 can be seen to leave it false.
    processor.parametersChanged = false;
    processor.setParameter (59, 0.5f);
    processor.setParameter (-1, 0.5f);
    EXPECT_FALSE (processor.parametersChanged.load());
}

// A denormal switch value reads, shows, saves and sounds as off alike: the limiter at 1e-45 lets
// a doubled full-scale signal through unlimited.
TEST (ProcessorParameters, DenormalSwitchValuesAreOffEverywhere)
{
    VaskirinBassAmpAudioProcessor processor;
    // Mono in and out, so the single-channel buffer below fills the whole layout.
    processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } });
    processor.setParameter (ParameterIndex::inputVol, 0.5f);
    // Fully dry at full output volume: the sine of amplitude 1 is expected above 1.9 at the
    // output, which a limiter holding full scale would not let through.
    processor.setParameter (ParameterIndex::dryWet, 0.0f);
    processor.setParameter (ParameterIndex::outputVol, 1.0f);
    for (int index : { ParameterIndex::limOn, ParameterIndex::gateOn, ParameterIndex::cabIrType, ParameterIndex::micAngleA })
    {
        // 1e-45 is the smallest positive denormal; each of the four switches must store and read
        // it as 0.
        processor.setParameter (index, 1e-45f);
        EXPECT_EQ (processor.getParameter (index), 0.0f) << index;
        EXPECT_EQ (processor.getLiveParameter (index), 0.0f) << index;
        // Switches name their off state differently: Off, Mono or Straight.
        EXPECT_TRUE (processor.getParameterText (index) == "Off" || processor.getParameterText (index) == "Mono"
                     || processor.getParameterText (index) == "Straight") << processor.getParameterText (index);
    }

    // The saved preset must hold the limiter switch as "false", not as the nonzero value it was
    // given.
    const auto preset = processor.createPatchXml (PatchMode::preset);
    const auto* limiterEntry = preset.getChildByName ("Properties")->getChildByAttribute ("property", "limOn");
    ASSERT_NE (limiterEntry, nullptr);
    EXPECT_EQ (limiterEntry->getAllSubText(), "false");

    // Eight blocks of 256; the sine's argument runs on across blocks through b * 256 + k, and the
    // peak is the largest magnitude of any block.
    processor.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (1, 256);
    juce::MidiBuffer midi;
    float peak = 0.0f;
    for (int b = 0; b < 8; ++b)
    {
        for (int k = 0; k < 256; ++k)
            buffer.setSample (0, k, std::sin (0.05f * static_cast<float> (b * 256 + k)));
        processor.processBlock (buffer, midi);
        peak = std::max (peak, buffer.getMagnitude (0, 0, 256));
    }
    EXPECT_GT (peak, 1.9f);
}

// Setting a parameter to the value it already has must still raise its topic flag.
TEST (ProcessorParameters, TopicFlagsFollowTheIndexWhetherOrNotTheValueChanged)
{
    VaskirinBassAmpAudioProcessor processor;
    struct Case { int index; std::atomic<bool>* flag; };
    const Case cases[] = {
        { ParameterIndex::cabIrType, &processor.irTypeChanged },
        { ParameterIndex::cabOnA, &processor.cabinetAChanged },
        { ParameterIndex::cabTypeA, &processor.cabinetAChanged },
        { ParameterIndex::micTypeA, &processor.micAChanged },
        { ParameterIndex::micAngleA, &processor.micAChanged },
        { ParameterIndex::cabOnB, &processor.cabinetBChanged },
        { ParameterIndex::cabTypeB, &processor.cabinetBChanged },
        { ParameterIndex::micTypeB, &processor.micBChanged },
        { ParameterIndex::micAngleB, &processor.micBChanged },
    };
    std::atomic<bool>* const topics[] = { &processor.irTypeChanged, &processor.cabinetAChanged, &processor.cabinetBChanged,
                                          &processor.micAChanged, &processor.micBChanged };

    // Every index raises parametersChanged, the nine above their own topic, all others none.
    for (int index = 0; index < ParameterTable::count; ++index)
    {
        // Stays null for indices outside the nine cases, so every topic flag must then stay false.
        std::atomic<bool>* expected = nullptr;
        for (const auto& c : cases)
            if (c.index == index)
                expected = c.flag;

        // All flags are cleared before each index so that a flag set by an earlier index is not
        // counted.
        processor.parametersChanged = false;
        for (auto* topic : topics)
            *topic = false;
        // Writes back the value it already holds, so any flag raised here comes from the index
        // alone.
        processor.setParameter (index, processor.getParameter (index));
        for (auto* topic : topics)
            EXPECT_EQ (topic->load(), topic == expected) << ParameterTable::name (index);
        EXPECT_TRUE (processor.parametersChanged.load()) << ParameterTable::name (index);
    }
}

TEST (ProcessorParameters, HostParameterObjectsAreBoundToTheProcessor)
{
    VaskirinBassAmpAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // One host parameter object per table row, in the same order.
    ASSERT_EQ (parameters.size(), 59);
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = parameters[i];
        // The length limit of 100 is above the longest name, so the full name is expected.
        EXPECT_EQ (parameter->getName (100), table[i].name);
        EXPECT_EQ (parameter->getDefaultValue(), table[i].defaultValue);
        EXPECT_EQ (parameter->getValue(), table[i].defaultValue);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
    }

    auto* gain = parameters[ParameterIndex::inputVol];
    // A change from the host parameter object must reach the processor's own value and its display
    // text; 0.0125 gives 0.125, shown as "0.13".
    gain->setValueNotifyingHost (0.0125f);
    EXPECT_EQ (processor.getParameter (ParameterIndex::inputVol), 0.0125f);
    EXPECT_EQ (gain->getCurrentValueAsText(), "0.13");
    // Rendered for 1.0 and limited to 3 characters, "10.00" becomes "10.".
    EXPECT_EQ (gain->getText (1.0f, 3), "10.");
    // The default 0.2 decodes as item 1 of the microphone choice, Dynamic 112.
    EXPECT_EQ (parameters[ParameterIndex::micTypeA]->getCurrentValueAsText(), "Dynamic 112");
}
