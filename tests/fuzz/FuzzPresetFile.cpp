// Fuzz target: any bytes as a preset file, through the preset reader, loadPatchXml and
// differsFromPreset. The stored state stays inside the data model; a document that is refused,
// not a patch or another product's changes nothing; the set that results is written as a preset
// that reads back and does not differ from the set.

#include "ProcessorFuzzSupport.h"

#include "processor/PatchXml.h"
#include "processor/PresetFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using fuzz_support::check;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, std::size_t size)
{
    static const fuzz_support::ScratchFile scratch (".ovbp");
    auto& processor = fuzz_support::processor (0);
    const auto before = processor.getPatchState();

    auto xml = PresetFile::read (juce::File (scratch.write (data, size)));
    auto copy = xml != nullptr ? std::make_unique<juce::XmlElement> (*xml) : nullptr;
    const auto result = processor.loadPatchXml (xml, PatchMode::preset);
    check (xml == nullptr, "loadPatchXml did not take the element over");
    processor.differsFromPreset (copy);
    check (copy == nullptr, "differsFromPreset did not take the element over");
    fuzz_support::checkStoredState (processor);
    if (result == PatchLoadResult::notPatch || result == PatchLoadResult::otherProduct)
        check (processor.getPatchState() == before, "a refused preset changed the state");

    // Whatever the set holds now, its preset file is readable and matches it.
    if (! fuzz_support::pathSurvivesXmlText (processor.getCurrentIrPath()))
    {
        processor.setCurrentIrPath ({});
        return 0;
    }
    const auto text = processor.createPatchXml (PatchMode::preset).toString (PresetFile::textFormat());
    auto written = PatchXml::parseDocument (text);
    check (written != nullptr, "a written preset does not read back");
    check (! processor.differsFromPreset (written), "a written preset differs from the set it was written from");
    return 0;
}
