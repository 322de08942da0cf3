#pragma once

#include "processor/PatchState.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// The layout a patch is written or read in: the whole state (12 programs of two sets) or one
// preset file (the current program's active set).
enum class PatchMode : int
{
    state = 0,
    preset = 1
};

// What loading a patch did. There is no value 3.
enum class PatchLoadResult : int
{
    notPatch = 0,      // no document, or (preset) not a patch root or no Properties
    presetOk = 1,      // the preset's entries were applied
    otherProduct = 2,  // (preset) another product's identifier; nothing changed
    newerPreset = 4,   // (preset) applied, but written by a newer format version
    stateLoaded = 5    // (state) always, for any document
};

// The patch vocabulary: writing a PatchState as the "orvaltPatch" element tree, and reading
// documents back. Readers address attributes by position, not by name (the write order is part
// of the format); an entry's property is its first attribute and its text is all its text
// nodes. Only the root and Properties names are compared, and without regard to ASCII case.
// State documents are read within the data model: Preset elements past the twelfth and Channel
// elements past the second are ignored, and an active set other than 0 or 1 reads as 0.
// Pure functions on their arguments, any thread.
class PatchXml final
{
public:
    // The product identifier, written as deviceProductID and required of a preset on loading.
    static constexpr const char* productIdentifier = "com.orvalt.VaskirinBassAmp";
    static constexpr const char* deviceName = "Vaskirin Bass Amp";
    static constexpr const char* deviceVersion = "1.0.8";
    static constexpr const char* formatVersion = "2.0";

    // Parses document text; text that XmlDocumentScreen refuses gives no element.
    static std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text);

    // The patch of a state: all programs (state) or the current program's active set (preset;
    // any mode other than state).
    static juce::XmlElement write (const PatchState& state, PatchMode mode);

    static bool isPatchRoot (const juce::XmlElement& root) noexcept;
    // The root's children named Properties, in document order.
    static std::vector<const juce::XmlElement*> propertiesOf (const juce::XmlElement& root);
    // The text of an element's attribute at a position; empty when there is none.
    static juce::String attributeText (const juce::XmlElement& element, int position);

    // Reads every Properties element of a state document into state, in document order;
    // whether the root is a patch with at least one Properties element (otherwise state is as
    // it was).
    static bool readStateDocument (const juce::XmlElement& root, PatchState& state);
    // Reads the programs of one Properties element of a state document into state (its
    // entries over the values already there), then chooses the current program and its active
    // set from activePreset, or program 0 with set A when nothing matches.
    static void readState (const juce::XmlElement& properties, PatchState& state);
    // Reads an entry and its following siblings into one set.
    static void readChannelValues (const juce::XmlElement* firstEntry, PatchState::Set& set);

    // One recognised entry of a preset: a parameter value (index 0..58) or the path (index -1).
    struct PresetEntry
    {
        int index = -1;
        float value = 0.0f;
        juce::String irPath;
    };

    // The checks of a preset document before anything is applied: notPatch, otherProduct, or
    // presetOk with properties set to its first Properties element.
    static PatchLoadResult checkPreset (const juce::XmlElement& root, const juce::XmlElement*& properties);
    // The recognised entries from firstEntry on, in document order.
    static std::vector<PresetEntry> readPresetValues (const juce::XmlElement* firstEntry);
    // The presetVersion text of a Properties element and its decimal value.
    static juce::String versionText (const juce::XmlElement& properties);
    static double versionNumber (const juce::XmlElement& properties);

    // Whether a set differs from a preset document: each of its entries compared in the
    // writer's terms, and a format "1.0" file differs while the set's autoResample is on.
    // A document that is not a patch differs from nothing.
    static bool differs (const juce::XmlElement& root, const PatchState::Set& current);

    PatchXml() = delete;
};
