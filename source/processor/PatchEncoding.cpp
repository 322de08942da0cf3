/*
 * Picks one of five text codes for each parameter and converts between stored floats and patch
 * texts with it. decode inverts encode on a parameter's grid, and the two comparable functions
 * bring a stored value and a file text onto one scale for preset comparison.
 */
#include "processor/PatchEncoding.h"

#include "processor/ParameterTable.h"
#include "processor/PatchNumbers.h"

#include "dsp/ChoiceDecoding.h"

#include <cmath>

PatchEncoding::Code PatchEncoding::code (int index) noexcept
{
    if (! ParameterTable::isIndex (index))
        return Code::fixed5;

    switch (ParameterTable::kind (index))
    {
        case ParameterTable::Kind::switchValue:
            return Code::boolean;
        case ParameterTable::Kind::choice:
            // Three items are written as floor(2v), six items as the item of 5v, and any other
            // item count falls through to the item of 3v.
            switch (ParameterTable::choiceItems (index))
            {
                case 3:  return Code::floor2;   // ampType
                case 6:  return Code::ceil5;    // micTypeA, micTypeB
                default: return Code::ceil3;    // inChannel, cabTypeA, cabTypeB
            }
        case ParameterTable::Kind::knob:
            break;
    }
    return Code::fixed5;
}

const char* PatchEncoding::typeName (int index) noexcept
{
    return code (index) == Code::boolean ? "boolean" : "number";
}

std::string PatchEncoding::encode (int index, float value)
{
    switch (code (index))
    {
        // Only a value above 0 is written as "true"; 0, -0 and NaN are all written as "false".
        case Code::boolean: return value > 0.0f ? "true" : "false";
        case Code::ceil3:   return std::to_string (PatchNumbers::saturateToInt (ChoiceDecoding::ceilItem (value * 3.0f)));
        // Example: ampType 0.5 gives floor(1.0) = 1 and is written "1", which decode turns back
        // into 1 x 0.5 = 0.5.
        case Code::floor2:  return std::to_string (PatchNumbers::saturateToInt (std::floor (value * 2.0f)));
        case Code::ceil5:   return std::to_string (PatchNumbers::saturateToInt (ChoiceDecoding::ceilItem (value * 5.0f)));
        case Code::fixed5:  break;
    }
    return PatchNumbers::formatFixed5 (static_cast<double> (value));
}

float PatchEncoding::decode (int index, std::string_view text) noexcept
{
    // parseDecimal gives 0 for text without a number and toFloat gives 0 past float range, so
    // every code decodes to a finite value.
    const auto number = [text] { return PatchNumbers::toFloat (PatchNumbers::parseDecimal (text)); };

    switch (code (index))
    {
        // Only the exact text "true" reads as on; "TRUE" or " true" reads as off.
        case Code::boolean: return text == "true" ? 1.0f : 0.0f;
        case Code::ceil3:   return number() / 3.0f;
        case Code::floor2:  return number() * 0.5f;
        case Code::ceil5:   return number() / 5.0f;
        case Code::fixed5:  break;
    }
    return number();
}

float PatchEncoding::comparableValue (int index, float value) noexcept
{
    switch (code (index))
    {
        case Code::boolean:
            if (value > 0.0f)
                return 1.0f;
            return value == 0.0f ? 0.0f : value;
        case Code::ceil3:  return ChoiceDecoding::ceilItem (value * 3.0f);
        case Code::floor2: return std::floor (value * 2.0f);
        case Code::ceil5:  return ChoiceDecoding::ceilItem (value * 5.0f);
        case Code::fixed5: break;
    }
    return value;
}

float PatchEncoding::comparableText (int index, std::string_view text) noexcept
{
    if (code (index) == Code::boolean)
        return text == "true" ? 1.0f : 0.0f;
    return PatchNumbers::toFloat (PatchNumbers::parseDecimal (text));
}

bool PatchEncoding::sameWithinTolerance (float current, float fromFile) noexcept
{
    // The float difference, its magnitude taken in double and narrowed back.
    const float difference = current - fromFile;
    // Five-decimal text lies within about 5e-6 of the value it was written from, so a plain value
    // that is written and read back passes. A NaN difference never passes.
    return static_cast<float> (std::fabs (static_cast<double> (difference))) < 1e-5f;
}
