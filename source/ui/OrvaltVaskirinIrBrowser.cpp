/*
 * Load panel that takes a WAV impulse response chosen in the framework's file list, checks it, and
 * passes its path to both the processor and the impulse-response menu. show picks the starting
 * folder from the processor's current path. OK runs loadChosenIr, whose checks run in order: byte
 * length, then existence and extension, then a header read through the shared reader. The reader's
 * samples are freed after each check and again on destruction.
 */
#include "ui/OrvaltVaskirinIrBrowser.h"

#include "cabinet/IRLoader2.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/OrvaltIrMenu.h"
#include "ui/OverlayImages.h"

OrvaltVaskirinIrBrowser::OrvaltVaskirinIrBrowser (const juce::String& name, const juce::String& titleText,
                                                  const juce::File& startFolder, const juce::String& pattern,
                                                  VaskirinBassAmpAudioProcessor* processorToLoad, OrvaltIrMenu* menu)
    : OrvaltFileBrowser (name, titleText, startFolder, pattern, openOneFile, 2, OverlayImages::loadStyle),
      processor (processorToLoad),
      irMenu (menu)
{
    alert.setBounds (77, 130, 486, 200);
    addChildComponent (alert);
}

OrvaltVaskirinIrBrowser::~OrvaltVaskirinIrBrowser()
{
    reader.freeSamples();
}

void OrvaltVaskirinIrBrowser::show()
{
    if (irMenu == nullptr || processor == nullptr)
        return;

    const auto currentPath = processor->getCurrentIrPath();
    // A relative or empty stored path gives no file, so the list falls back to the documents
    // folder.
    const auto currentFile = juce::File::isAbsolutePath (currentPath) ? juce::File (currentPath) : juce::File();
    getFileBrowser()->setRoot (currentFile.existsAsFile() ? currentFile.getParentDirectory()
                                                          : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    OrvaltFileBrowser::show();
}

void OrvaltVaskirinIrBrowser::okPressed() { loadChosenIr(); }
void OrvaltVaskirinIrBrowser::cancelPressed() { hide(); }

bool OrvaltVaskirinIrBrowser::isUsableIrFile (const juce::String& path)
{
    const bool usable = reader.checkFile (path.toRawUTF8());
    reader.freeSamples();
    return usable;
}

void OrvaltVaskirinIrBrowser::showAlert (const char* text)
{
    alert.setText (text);
    alert.show (OrvaltAlertComponent::okOnly, OrvaltAlertComponent::warningIcon);
}

void OrvaltVaskirinIrBrowser::loadChosenIr()
{
    if (irMenu == nullptr || processor == nullptr)
        return;

    const auto chosenFile = getFileBrowser()->getSelectedFile (0);
    const auto chosen = chosenFile.getFullPathName();
    // Measured in UTF-8 bytes, so a path with accented letters can be within the limit in
    // characters yet over it in bytes; an over-long path is reported, not cut.
    if (chosen.getNumBytesAsUTF8() > static_cast<std::size_t> (IRLoader2::maxPathBytes))
        return showAlert (tooLongText);
    // These cases return silently and leave the panel open; the extension test ignores case, so
    // "x.WAV" passes.
    if (chosen.isEmpty() || ! chosenFile.existsAsFile() || ! chosen.getLastCharacters (3).equalsIgnoreCase ("wav"))
        return;
    if (! isUsableIrFile (chosen))
        return showAlert (unrecognisedText);

    processor->setCurrentIrPath (chosen);
    irMenu->setIrFile (chosen);
    // Set before the processor's flag is raised and forgotten afterwards, so one call to
    // setSkipRefreshFlag affects only the next successful load.
    if (skipRefreshFlag != nullptr)
        *skipRefreshFlag = true;
    processor->raiseFlag (processor->irFileChanged);
    skipRefreshFlag = nullptr;
    hide();
}
