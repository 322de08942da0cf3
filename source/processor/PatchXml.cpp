/*
 * Builds the orvaltPatch element tree from a PatchState and reads state and preset documents back.
 * write lays out Properties, Preset, Channel, Value and Text elements, setting each element's
 * attributes in a fixed order. readState, checkPreset, readPresetValues and differs read those
 * attributes by position through attributeText. They walk children with forEachEntry, which skips
 * text nodes. The shared Names table holds the writer's identifiers.
 */
#include "processor/PatchXml.h"

#include "processor/ParameterTable.h"
#include "processor/PatchEncoding.h"
#include "processor/PatchNumbers.h"
#include "processor/XmlDocumentScreen.h"

namespace
{
    juce::juce_wchar lowerAscii (juce::juce_wchar c) noexcept
    {
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    }

    bool equalsIgnoringAsciiCase (const juce::String& text, const char* name) noexcept
    {
        auto t = text.getCharPointer();
        for (; *name != 0; ++name)
        {
            const auto c = t.getAndAdvance();
            // Walks the ASCII name and lowercases both sides, so "ORVALTPATCH" matches; only A to
            // Z are folded. A text shorter than the name reaches its terminator and fails.
            if (c == 0 || lowerAscii (c) != lowerAscii (static_cast<juce::juce_wchar> (static_cast<unsigned char> (*name))))
                return false;
        }
        // The text must end where the name does, so "orvaltPatchX" fails here.
        return t.isEmpty();
    }

    // An element's following siblings, text nodes skipped.
    const juce::XmlElement* nextEntry (const juce::XmlElement* e) noexcept
    {
        while (e != nullptr && e->isTextElement())
            e = e->getNextElement();
        return e;
    }

    template <typename Visit>
    void forEachEntry (const juce::XmlElement* firstEntry, Visit&& visit)
    {
        for (auto* e = nextEntry (firstEntry); e != nullptr; e = nextEntry (e->getNextElement()))
            visit (*e);
    }

    template <typename Visit>
    void forEachChild (const juce::XmlElement& parent, Visit&& visit)
    {
        forEachEntry (parent.getFirstChildElement(), visit);
    }

    // The parameter index an entry names (0..58), or -1.
    int parameterIndexOf (const juce::String& property)
    {
        return ParameterTable::indexOf (property.toStdString());
    }

    // The writer's element and attribute names, made once: a name given as text is looked up
    // in the framework's global string pool, under its lock, every time it is used.
    struct Names
    {
        const juce::Identifier orvaltPatch { "orvaltPatch" }, deviceNameTag { "DeviceName" }, properties { "Properties" },
                               preset { "Preset" }, channel { "Channel" }, value { "Value" }, text { "Text" };
        const juce::Identifier version { "version" }, deviceProductID { "deviceProductID" }, deviceVersionAttribute { "deviceVersion" },
                               presetVersion { "presetVersion" }, activePreset { "activePreset" }, presetAttribute { "preset" },
                               activeChannel { "activeChannel" }, channelAttribute { "channel" }, presetPath { "presetPath" },
                               property { "property" }, type { "type" };
    };

    const Names& names()
    {
        // Built once on first use; the initialisation of a function-local static is thread-safe,
        // so readers on any thread share it.
        static const Names n;
        return n;
    }

    juce::XmlElement* addChild (juce::XmlElement& parent, const juce::Identifier& tag)
    {
        // addChildElement gives the parent ownership of the child, so no caller deletes the
        // returned pointer.
        auto* child = new juce::XmlElement (tag);
        parent.addChildElement (child);
        return child;
    }

    void writeEntries (juce::XmlElement& container, const PatchState::Set& set)
    {
        const auto& n = names();
        // Each set is written as 59 Value entries in index order, followed by one Text entry for
        // the path. Readers find an entry by its first attribute, so property must stay the first
        // attribute set.
        for (int k = 0; k < ParameterTable::count; ++k)
        {
            auto* value = addChild (container, n.value);
            value->setAttribute (n.property, ParameterTable::name (k));
            value->setAttribute (n.type, PatchEncoding::typeName (k));
            value->addTextElement (juce::String (PatchEncoding::encode (k, set.values[static_cast<std::size_t> (k)])));
        }

        auto* path = addChild (container, n.text);
        path->setAttribute (n.property, "irPath");
        path->setAttribute (n.type, "text");
        path->addTextElement (set.irPath);
    }
}

std::unique_ptr<juce::XmlElement> PatchXml::parseDocument (const juce::String& text)
{
    // Text the screen refuses is never handed to the parser; getDocumentElement gives nullptr when
    // parsing fails.
    if (! XmlDocumentScreen::accepts (text))
        return nullptr;
    juce::XmlDocument document (text);
    return document.getDocumentElement();
}

juce::XmlElement PatchXml::write (const PatchState& state, PatchMode mode)
{
    const auto& n = names();
    juce::XmlElement root (n.orvaltPatch);
    root.setAttribute (n.version, "1.0");
    addChild (root, n.deviceNameTag)->addTextElement (deviceName);

    auto* properties = addChild (root, n.properties);
    properties->setAttribute (n.deviceProductID, productIdentifier);
    properties->setAttribute (n.deviceVersionAttribute, deviceVersion);
    properties->setAttribute (n.presetVersion, formatVersion);

    // A preset writes only the current program's active set, with its entries directly inside
    // Properties and no activePreset attribute.
    if (mode != PatchMode::state)
    {
        writeEntries (*properties, state.current().active());
        return root;
    }

    // This becomes the fourth attribute of Properties, after deviceProductID, deviceVersion and
    // presetVersion. readState takes it from position 3, and versionText takes presetVersion from
    // position 2.
    properties->setAttribute (n.activePreset, static_cast<int> (state.currentIndex()));
    for (int i = 0; i < PatchState::numPrograms; ++i)
    {
        const auto& program = state.programs[static_cast<std::size_t> (i)];
        auto* preset = addChild (*properties, n.preset);
        preset->setAttribute (n.presetAttribute, i);
        // activeChannel is the second attribute of Preset and is read from position 1; any value
        // other than 1 is written as 0.
        preset->setAttribute (n.activeChannel, program.activeChannel == 1 ? 1 : 0);
        for (int j = 0; j < PatchState::numSets; ++j)
        {
            auto* channel = addChild (*preset, n.channel);
            channel->setAttribute (n.channelAttribute, j);
            channel->setAttribute (n.presetPath, program.presetName[static_cast<std::size_t> (j)]);
            writeEntries (*channel, program.sets[static_cast<std::size_t> (j)]);
        }
    }
    return root;
}

bool PatchXml::isPatchRoot (const juce::XmlElement& root) noexcept
{
    return equalsIgnoringAsciiCase (root.getTagName(), "orvaltPatch");
}

std::vector<const juce::XmlElement*> PatchXml::propertiesOf (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> found;
    forEachChild (root, [&found] (const juce::XmlElement& child) {
        if (equalsIgnoringAsciiCase (child.getTagName(), "Properties"))
            found.push_back (&child);
    });
    return found;
}

juce::String PatchXml::attributeText (const juce::XmlElement& element, int position)
{
    return position < element.getNumAttributes() ? element.getAttributeValue (position) : juce::String();
}

bool PatchXml::readStateDocument (const juce::XmlElement& root, PatchState& state)
{
    if (! isPatchRoot (root))
        return false;
    const auto allProperties = propertiesOf (root);
    // Each Properties element is read over the result of the one before, so with several of them
    // the last one decides the current program.
    for (const auto* properties : allProperties)
        readState (*properties, state);
    return ! allProperties.empty();
}

void PatchXml::readState (const juce::XmlElement& properties, PatchState& state)
{
    // Only the exact text "1.0" marks the first format; "1" or "1.00" do not.
    const bool firstFormat = versionText (properties) == "1.0";
    // An absent or non-numeric attribute parses as 0, so program 0 can still be chosen.
    const int64_t activePreset = PatchNumbers::parseInteger (attributeText (properties, 3).toRawUTF8());
    int chosenProgram = 0, chosenSet = 0;

    int i = 0;
    forEachChild (properties, [&] (const juce::XmlElement& presetElement) {
        // Children are taken by position whatever their tag; only the first twelve reach a program
        // slot.
        if (i >= PatchState::numPrograms)
            return;
        auto& program = state.programs[static_cast<std::size_t> (i)];
        const int64_t activeChannel = PatchNumbers::parseInteger (attributeText (presetElement, 1).toRawUTF8());
        // The raw parsed number is kept for the match below, so a Preset whose attribute reads 2
        // gets set A but is never chosen.
        program.activeChannel = activeChannel == 1 ? 1 : 0;

        int j = 0;
        forEachChild (presetElement, [&] (const juce::XmlElement& channelElement) {
            if (j >= PatchState::numSets)
                return;
            auto& set = program.sets[static_cast<std::size_t> (j)];
            program.presetName[static_cast<std::size_t> (j)] = attributeText (channelElement, 1);
            // Example: activePreset 3, with Preset 3 having activeChannel 1, chooses program 3 set
            // B when its second Channel is visited. If that Preset has only one Channel, no match
            // happens.
            if (activePreset == i && activeChannel == j)
            {
                chosenProgram = i;
                chosenSet = j;
            }
            readChannelValues (channelElement.getFirstChildElement(), set);
            // Files of the first format predate resampling of user responses.
            if (firstFormat)
                set.values[ParameterIndex::autoResample] = 0.0f;
            ++j;
        });
        ++i;
    });

    state.currentProgram = chosenProgram;
    // Without a match this forces program 0 to set A, even when its own attribute said B.
    state.programs[static_cast<std::size_t> (chosenProgram)].activeChannel = chosenSet;
}

void PatchXml::readChannelValues (const juce::XmlElement* firstEntry, PatchState::Set& set)
{
    forEachEntry (firstEntry, [&set] (const juce::XmlElement& entry) {
        const auto property = attributeText (entry, 0);
        const int k = parameterIndexOf (property);
        // A later entry for the same property overwrites an earlier one, an unknown property is
        // skipped, and a parameter absent from the file keeps its value. Decoded values are not
        // clamped here.
        if (k >= 0)
            set.values[static_cast<std::size_t> (k)] = PatchEncoding::decode (k, entry.getAllSubText().toRawUTF8());
        else if (property == "irPath")
            set.irPath = entry.getAllSubText();
    });
}

PatchLoadResult PatchXml::checkPreset (const juce::XmlElement& root, const juce::XmlElement*& properties)
{
    // Cleared first so that a failing check never leaves the caller a pointer from an earlier
    // call.
    properties = nullptr;
    if (! isPatchRoot (root))
        return PatchLoadResult::notPatch;
    const auto all = propertiesOf (root);
    if (all.empty())
        return PatchLoadResult::notPatch;
    // Only the first Properties element is checked, against attribute 0 (deviceProductID in the
    // writer's order), with an exact, case-sensitive comparison.
    if (attributeText (*all.front(), 0) != productIdentifier)
        return PatchLoadResult::otherProduct;
    properties = all.front();
    return PatchLoadResult::presetOk;
}

std::vector<PatchXml::PresetEntry> PatchXml::readPresetValues (const juce::XmlElement* firstEntry)
{
    std::vector<PresetEntry> entries;
    forEachEntry (firstEntry, [&entries] (const juce::XmlElement& entry) {
        const auto property = attributeText (entry, 0);
        const int k = parameterIndexOf (property);
        if (k >= 0)
            entries.push_back ({ k, PatchEncoding::decode (k, entry.getAllSubText().toRawUTF8()), {} });
        else if (property == "irPath")
            entries.push_back ({ -1, 0.0f, entry.getAllSubText() });
    });
    return entries;
}

juce::String PatchXml::versionText (const juce::XmlElement& properties)
{
    return attributeText (properties, 2);
}

double PatchXml::versionNumber (const juce::XmlElement& properties)
{
    // A missing presetVersion is empty text and reads as 0.
    return PatchNumbers::parseDecimal (versionText (properties).toRawUTF8());
}

bool PatchXml::differs (const juce::XmlElement& root, const PatchState::Set& current)
{
    if (! isPatchRoot (root))
        return false;

    for (const auto* properties : propertiesOf (root))
    {
        bool different = false;
        forEachChild (*properties, [&] (const juce::XmlElement& entry) {
            // Once an entry differs, the remaining entries of this Properties element are skipped.
            if (different)
                return;
            const auto property = attributeText (entry, 0);
            const int k = parameterIndexOf (property);
            if (k >= 0)
            {
                const float c = PatchEncoding::comparableValue (k, current.values[static_cast<std::size_t> (k)]);
                const float f = PatchEncoding::comparableText (k, entry.getAllSubText().toRawUTF8());
                // Example: a stored 0.123456 against the file's "0.12346" differs by about 4e-6
                // and counts as the same. An entry the file lacks never counts as a difference.
                different = ! PatchEncoding::sameWithinTolerance (c, f);
            }
            else if (property == "irPath")
            {
                // The path is compared as exact text, case included.
                different = entry.getAllSubText() != current.irPath;
            }
        });
        if (different)
            return true;

        // Loading a first-format file would switch autoResample off.
        if (versionText (*properties) == "1.0" && current.values[ParameterIndex::autoResample] > 0.0f)
            return true;
    }
    return false;
}
