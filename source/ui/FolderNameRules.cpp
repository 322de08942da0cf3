/*
 * Judges a proposed folder name against dot names, trailing dots or spaces and Windows device
 * names.
 */
#include "ui/FolderNameRules.h"

namespace
{
    bool isReservedDeviceName (const juce::String& name)
    {
        // The stem is the part before the first dot with trailing spaces dropped and upper-cased,
        // so "com1 .txt" becomes COM1 and is refused.
        const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
        if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
            return true;
        // Only the digits 1 to 9 count, so COM0 and LPT0 pass.
        return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
            && stem.getLastCharacter() >= '1' && stem.getLastCharacter() <= '9';
    }
}

bool FolderNameRules::isAcceptableFolderName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const auto last = name.getLastCharacter();
    if (last == '.' || last == ' ')
        return false;
    return ! isReservedDeviceName (name);
}
