/*
 * Gives each host parameter its default, its display text and the reverse mapping from text back
 * to a value. Everything is keyed by the host index of the routing table, which supplies the
 * names, kinds and item counts. The rows array holds only what that table lacks, a default and a
 * text format, in the same order. displayText maps a stored 0..1 value through a format's scale
 * and offset. valueForText inverts the numeric formats and passes the result through sanitise, so
 * a typed value lands in 0..1 like any host write.
 */
#include "processor/ParameterTable.h"

#include "dsp/ChoiceDecoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
    // The display format of a row; several parameters share one, such as every 0..10 knob using
    // tenTimes.
    enum class Text
    {
        onOff, inChannel, tenTimes, gateThreshold, gateAttack, gateDecay, ampType, plusMinusTen,
        midLowFrequency, midHighFrequency, equaliserDb, monoStereo, cabinetType, micType,
        micAngle, micAxis, micPan, micRatio, dryWet
    };

    // The part of a parameter's description that is not in the routing table.
    struct Row
    {
        float defaultValue;
        Text text;
    };

    // Item 2 of the four cabinet texts, stored as 2 / (4 - 1).
    constexpr float twoThirds = 2.0f / 3.0f;

    // In host order; the names are the routing table's.
    constexpr std::array<Row, ParameterTable::count> rows { {
        { 1.0f,      Text::onOff            },   // bypass
        { 0.0f,      Text::inChannel        },   // inChannel
        { 0.4688f,   Text::tenTimes         },   // inputVol
        { 0.0f,      Text::onOff            },   // gateOn
        { 0.0f,      Text::gateThreshold    },   // gateThr
        { 0.0f,      Text::gateAttack       },   // gateAtt
        { 0.0f,      Text::gateDecay        },   // gateDec
        { 0.0f,      Text::onOff            },   // hiq
        { 1.0f,      Text::onOff            },   // ampOn
        { 0.5f,      Text::ampType          },   // ampType
        { 0.375f,    Text::tenTimes         },   // ampGain
        { 1.0f,      Text::onOff            },   // ampCompOn
        { 0.0f,      Text::tenTimes         },   // ampComp
        { 0.7813f,   Text::tenTimes         },   // ampContour
        { 0.0f,      Text::onOff            },   // ampLowBoostOn
        { 0.6718f,   Text::plusMinusTen     },   // ampLow
        { 0.8437f,   Text::midLowFrequency  },   // ampMidLowFreq
        { 0.0f,      Text::plusMinusTen     },   // ampMidLow
        { 0.3437f,   Text::midHighFrequency },   // ampMidHighFreq
        { 0.625f,    Text::plusMinusTen     },   // ampMidHigh
        { 0.0f,      Text::onOff            },   // ampHighBoostOn
        { 0.5f,      Text::plusMinusTen     },   // ampHigh
        { 0.5782f,   Text::tenTimes         },   // ampVol
        { 1.0f,      Text::onOff            },   // geqOn
        { 0.313f,    Text::equaliserDb      },   // geqLevel62
        { 0.299f,    Text::equaliserDb      },   // geqLevel125
        { 0.435f,    Text::equaliserDb      },   // geqLevel250
        { 0.393f,    Text::equaliserDb      },   // geqLevel500
        { 0.543f,    Text::equaliserDb      },   // geqLevel1K
        { 0.5f,      Text::equaliserDb      },   // geqLevel2K
        { 0.5f,      Text::equaliserDb      },   // geqLevel4K
        { 0.0f,      Text::monoStereo       },   // cabIrType
        { 1.0f,      Text::onOff            },   // cabOnA
        { twoThirds, Text::cabinetType      },   // cabTypeA
        { 0.2f,      Text::micType          },   // micTypeA
        { 0.0f,      Text::onOff            },   // micPhaseOnA
        { 0.0f,      Text::micAngle         },   // micAngleA
        { 0.1094f,   Text::micAxis          },   // micAxisA
        { 0.2343f,   Text::tenTimes         },   // micDistanceA
        { 0.5f,      Text::micPan           },   // micPanA
        { 0.4374f,   Text::tenTimes         },   // micVolA
        { 0.0f,      Text::tenTimes         },   // diToneA
        { 0.0f,      Text::tenTimes         },   // diCharacterA
        { 1.0f,      Text::onOff            },   // cabOnB
        { twoThirds, Text::cabinetType      },   // cabTypeB
        { 0.4f,      Text::micType          },   // micTypeB
        { 0.0f,      Text::onOff            },   // micPhaseOnB
        { 0.0f,      Text::micAngle         },   // micAngleB
        { 0.85155f,  Text::micAxis          },   // micAxisB
        { 0.2811f,   Text::tenTimes         },   // micDistanceB
        { 0.5f,      Text::micPan           },   // micPanB
        { 0.6562f,   Text::tenTimes         },   // micVolB
        { 0.0f,      Text::tenTimes         },   // diToneB
        { 0.0f,      Text::tenTimes         },   // diCharacterB
        { 0.60004f,  Text::micRatio         },   // micRatio
        { 1.0f,      Text::onOff            },   // limOn
        { 1.0f,      Text::dryWet           },   // dryWet
        { 0.5468f,   Text::tenTimes         },   // outputVol
        { 0.0f,      Text::onOff            },   // autoResample
    } };

    // Index i is choice item i; the list lengths match the routing table's item counts (4, 3, 4
    // and 6).
    constexpr const char* inChannelTexts[] = { "Input L", "Input R", "Sum L + R", "Stereo" };
    constexpr const char* ampTypeTexts[] = { "Valve", "Fet", "Drive" };
    constexpr const char* cabinetTexts[] = { "D.I.", "German (1 x 12)", "California (4 x 10)", "Classic USA (8 x 10)" };
    constexpr const char* micTexts[] = { "Dynamic 57", "Dynamic 112", "Dynamic 421", "Dynamic 441", "Condenser", "Ribbon" };

    // Item i of a list; every item past the last shows the last text (as do negative ones, which
    // a clamped value cannot give).
    template <std::size_t N>
    const char* listItem (const char* const (&texts)[N], int item) noexcept
    {
        return (item >= 0 && item < static_cast<int> (N)) ? texts[item] : texts[N - 1];
    }

    // Exact, case-sensitive match against the list; -1 when nothing matches, which fromItem in
    // valueForText turns into "keep the current value".
    template <std::size_t N>
    int findItem (const char* const (&texts)[N], const std::string& text) noexcept
    {
        for (std::size_t i = 0; i < N; ++i)
            if (text == texts[i])
                return static_cast<int> (i);
        return -1;
    }

    // Integer part of a single-precision value, truncated toward zero.
    int integerPart (float x) noexcept { return static_cast<int> (x); }

    // Both percentages are truncated separately, so they can sum to 99. For example, v = 0.333
    // gives "66%" and "33%".
    std::string percentPair (const char* first, const char* second, float v)
    {
        return std::string (first) + std::to_string (integerPart (100.0f * (1.0f - v))) + "%, "
             + second + std::to_string (integerPart (100.0f * v)) + "%";
    }

    // The number at the start of a text (leading blanks skipped), or nothing.
    bool leadingNumber (const std::string& text, double& number)
    {
        // strtod skips leading blanks and stops at the first character it cannot use, so "3.00db"
        // yields 3. Infinities and NaN are refused.
        const char* begin = text.c_str();
        char* end = nullptr;
        number = std::strtod (begin, &end);
        return end != begin && std::isfinite (number);
    }
}

// Out-of-range indices give an empty name instead of reading past the routing table.
const char* ParameterTable::name (int index) noexcept
{
    return isIndex (index) ? ParameterRouting::route (index).name : "";
}

float ParameterTable::defaultValue (int index) noexcept
{
    return isIndex (index) ? rows[static_cast<std::size_t> (index)].defaultValue : 0.0f;
}

ParameterTable::Kind ParameterTable::kind (int index) noexcept
{
    return isIndex (index) ? ParameterRouting::route (index).kind : Kind::knob;
}

int ParameterTable::choiceItems (int index) noexcept
{
    return isIndex (index) ? ParameterRouting::route (index).items : 0;
}

int ParameterTable::indexOf (const std::string& parameterName) noexcept
{
    // Linear search over the routing names; the result is the host index, or -1 for an unknown
    // name.
    for (int i = 0; i < count; ++i)
        if (parameterName == ParameterRouting::route (i).name)
            return i;
    return -1;
}

float ParameterTable::sanitise (int index, float value) noexcept
{
    // A NaN falls back to the parameter's default, and an index outside the table gives 0.
    // Infinities end up clamped to 0 or 1.
    if (std::isnan (value))
        return defaultValue (index);
    // The audio thread flushes denormals to 0, so they are stored as 0: a switch then reads,
    // shows, saves and sounds the same.
    if (std::fabs (value) < std::numeric_limits<float>::min())
        return 0.0f;
    return std::clamp (value, 0.0f, 1.0f);
}

int ParameterTable::ceilChoice (float value, int steps) noexcept
{
    // steps is the item count minus one, matching the storage item / (items - 1); the item number
    // is narrowed to int16_t.
    return static_cast<int16_t> (ChoiceDecoding::ceilItem (value * static_cast<float> (steps)));
}

int ParameterTable::floorChoice (float value, int steps) noexcept
{
    // For example, 0.5 with 2 steps gives 1, and 0.49 gives 0.
    return static_cast<int16_t> (std::floor (value * static_cast<float> (steps)));
}

float ParameterTable::switchValue (float value) noexcept
{
    // Any positive fraction turns a switch on: 0.3 gives 1, while 0 stays 0.
    return std::ceil (value);
}

int ParameterTable::requestedAmplifier (float ampOnValue, float ampTypeValue) noexcept
{
    // A switch that is not above 0 (NaN included) selects 3, no amplifier.
    if (! (ampOnValue > 0.0f))
        return 3;
    const int type = floorChoice (ampTypeValue, 2);
    // The floor makes 0.5..0.99 the second type. Any result other than 0 or 1, such as from a
    // negative value, selects 2.
    return type == 0 ? 0 : (type == 1 ? 1 : 2);
}

std::string ParameterTable::formatTwoDecimals (double x)
{
    // The exact decimal expansion of the binary value, then half-up rounding on its digits.
    char digits[512];
    // Formatting the magnitude keeps the digit logic free of a sign; the sign is put back at the
    // end.
    std::snprintf (digits, sizeof (digits), "%.80f", std::fabs (x));
    std::string text (digits);
    const auto point = text.find ('.');
    std::string whole = text.substr (0, point);
    std::string fraction = text.substr (point + 1, 2);
    // For example, 0.125 gives fraction "12" and next digit '5', so it rounds up to "0.13".
    const bool roundUp = text[point + 3] >= '5';

    std::string kept = whole + fraction;
    if (roundUp)
    {
        // The carry runs left over nines. For example, 9.996 gives kept "999", which becomes "000"
        // with i < 0, so a '1' is prepended, giving "10.00".
        int i = static_cast<int> (kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t> (i)] == '9'; --i)
            kept[static_cast<std::size_t> (i)] = '0';
        if (i < 0)
            kept.insert (kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t> (i)];
    }

    std::string result = kept.substr (0, kept.size() - 2) + "." + kept.substr (kept.size() - 2);
    return (x < 0.0 ? "-" : "") + result;
}

std::string ParameterTable::formatGeneral (double x)
{
    // %g keeps six significant digits and drops trailing zeros; for example -20 shows "-20".
    char text[64];
    std::snprintf (text, sizeof (text), "%g", x);
    return text;
}

std::string ParameterTable::displayText (int index, float v)
{
    if (! isIndex (index))
        return "";

    switch (rows[static_cast<std::size_t> (index)].text)
    {
        // Only an exact 0 shows Off; sanitise has already turned denormals into 0.
        case Text::onOff:            return v == 0.0f ? "Off" : "On";
        case Text::monoStereo:       return v == 0.0f ? "Mono" : "Stereo";
        case Text::inChannel:        return listItem (inChannelTexts, ceilChoice (v, 3));
        case Text::ampType:          return listItem (ampTypeTexts, ceilChoice (v, 2));
        case Text::cabinetType:      return listItem (cabinetTexts, ceilChoice (v, 3));
        case Text::micType:          return listItem (micTexts, ceilChoice (v, 5));
        // Any value above 0 shows "Angled".
        case Text::micAngle:         return std::ceil (v) == 0.0f ? "Straight" : "Angled";
        case Text::tenTimes:         return formatTwoDecimals (10.0f * v);
        case Text::gateAttack:       return formatTwoDecimals (99.0f * v + 1.0f);
        case Text::gateDecay:        return formatTwoDecimals (999.0f * v + 1.0f);
        case Text::plusMinusTen:     return formatTwoDecimals (20.0f * v - 10.0f);
        case Text::equaliserDb:      return formatTwoDecimals (30.0f * v - 15.0f) + "db";
        // Truncated, not rounded; for example, v = 0.8437 gives 859.33, shown as "859".
        case Text::midLowFrequency:  return std::to_string (integerPart (900.0f * v + 100.0f));
        case Text::midHighFrequency: return std::to_string (integerPart (4500.0f * v + 500.0f));
        // For example, v = 0.5 gives v cubed 0.125, whose logarithm times the factor shows as
        // "-18.0618".
        case Text::gateThreshold:
            // 20 log10 of the linear threshold v cubed, in single precision.
            return v == 0.0f ? "inf" : formatGeneral (8.685889f * std::log (v * v * v));
        case Text::micAxis:
        {
            // The distance of v from the centre, in percent. For example, v = 0.1094 gives |0.2188
            // - 1| = 0.7812, shown as "Cap: 22%, Edge: 78%".
            const int edge = integerPart (100.0f * std::fabs (2.0f * v - 1.0f));
            return "Cap: " + std::to_string (100 - edge) + "%, Edge: " + std::to_string (edge) + "%";
        }
        case Text::micPan:           return percentPair ("L: ", "R: ", v);
        case Text::micRatio:         return percentPair ("A: ", "B: ", v);
        case Text::dryWet:           return percentPair ("Dry: ", "Wet: ", v);
    }
    return "";
}

float ParameterTable::valueForText (int index, const std::string& text, float current)
{
    if (! isIndex (index))
        return current;

    // Takes the item count rather than the step count; for example, "Fet" gives 1 / (3 - 1) = 0.5.
    const auto fromItem = [&] (int item, int items) {
        return item < 0 ? current : static_cast<float> (item) / static_cast<float> (items - 1);
    };
    // Inverts displayText's scale and offset, then clamps. For example, "3.00db" gives (3 + 15) /
    // 30 = 0.6, and "20db" clamps to 1.
    const auto fromNumber = [&] (double scale, double offset) {
        double number = 0.0;
        return leadingNumber (text, number) ? sanitise (index, static_cast<float> ((number - offset) / scale)) : current;
    };

    switch (rows[static_cast<std::size_t> (index)].text)
    {
        // Only the exact texts are accepted; any other spelling keeps the current value.
        case Text::onOff:            return text == "Off" ? 0.0f : (text == "On" ? 1.0f : current);
        case Text::monoStereo:       return text == "Mono" ? 0.0f : (text == "Stereo" ? 1.0f : current);
        case Text::micAngle:         return text == "Straight" ? 0.0f : (text == "Angled" ? 1.0f : current);
        case Text::inChannel:        return fromItem (findItem (inChannelTexts, text), 4);
        case Text::ampType:          return fromItem (findItem (ampTypeTexts, text), 3);
        case Text::cabinetType:      return fromItem (findItem (cabinetTexts, text), 4);
        case Text::micType:          return fromItem (findItem (micTexts, text), 6);
        case Text::tenTimes:         return fromNumber (10.0, 0.0);
        case Text::gateAttack:       return fromNumber (99.0, 1.0);
        case Text::gateDecay:        return fromNumber (999.0, 1.0);
        case Text::plusMinusTen:     return fromNumber (20.0, -10.0);
        case Text::equaliserDb:      return fromNumber (30.0, -15.0);
        case Text::midLowFrequency:  return fromNumber (900.0, 100.0);
        case Text::midHighFrequency: return fromNumber (4500.0, 500.0);
        case Text::gateThreshold:
        {
            double db = 0.0;
            if (text == "inf")
                return 0.0f;
            // The display's 20 log10 of v cubed equals 60 log10 v, so v = 10^(db / 60); for
            // example, -18.06 gives about 0.5. A positive dB value exceeds 1 and is clamped.
            return leadingNumber (text, db) ? sanitise (index, static_cast<float> (std::pow (10.0, db / 60.0))) : current;
        }
        // These two-part percentage texts are not parsed back; the value stays as it is.
        case Text::micAxis:
        case Text::micPan:
        case Text::micRatio:
        case Text::dryWet:
            return current;
    }
    return current;
}
