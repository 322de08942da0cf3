// Fuzz target: any bytes as the host's state block, through setStateInformation. The stored
// state stays inside the data model; a block that is not a whole state document changes nothing;
// what was loaded is written, read by another processor and written again to the same bytes.

#include "ProcessorFuzzSupport.h"

#include "processor/HostStateBlock.h"

#include <cstddef>
#include <cstdint>
#include <limits>

using fuzz_support::check;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return 0;
    const int sizeInBytes = static_cast<int> (size);
    auto& processor = fuzz_support::processor (0);
    const auto before = processor.getPatchState();
    const bool isDocument = HostStateBlock::unpack (data, sizeInBytes) != nullptr;

    processor.setStateInformation (data, sizeInBytes);
    fuzz_support::checkStoredState (processor);
    if (! isDocument)
    {
        check (processor.getPatchState() == before, "a refused block changed the state");
        return 0;   // the state written back is the one the input before checked
    }

    if (! fuzz_support::everyPathSurvivesXmlText (processor.getPatchState()))
    {
        // Back to the factory state, so that the check applies to the inputs that follow.
        static const juce::MemoryBlock factory = [] {
            juce::MemoryBlock block;
            VaskirinBassAmpAudioProcessor().getStateInformation (block);
            return block;
        }();
        processor.setStateInformation (factory.getData(), static_cast<int> (factory.getSize()));
        return 0;
    }

    juce::MemoryBlock written;
    processor.getStateInformation (written);
    auto& reloaded = fuzz_support::processor (1);
    reloaded.setStateInformation (written.getData(), static_cast<int> (written.getSize()));
    juce::MemoryBlock again;
    reloaded.getStateInformation (again);
    check (again == written, "a loaded state does not survive writing and reading");
    return 0;
}
