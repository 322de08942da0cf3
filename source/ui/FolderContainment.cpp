#include "ui/FolderContainment.h"

#include <filesystem>
#include <system_error>

juce::File FolderContainment::normalised (const juce::File& file)
{
    if (file == juce::File())
        return {};

    // The framework's paths are UTF-8; a plain std::string path would be read in the system's
    // code page on Windows and name another file.
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical (std::filesystem::u8path (file.getFullPathName().toStdString()), error);
    if (error)
        return file;   // the framework's form already has ".." and "." resolved
    return juce::File (juce::String::fromUTF8 (canonical.u8string().c_str()));
}

bool FolderContainment::isInsideOrRoot (const juce::File& root, const juce::File& candidate)
{
    if (root == juce::File() || candidate == juce::File())
        return false;
    const auto realRoot = normalised (root);
    const auto realCandidate = normalised (candidate);
    return realCandidate == realRoot || realCandidate.isAChildOf (realRoot);
}

bool FolderContainment::isInside (const juce::File& root, const juce::File& candidate)
{
    if (root == juce::File() || candidate == juce::File())
        return false;
    return normalised (candidate).isAChildOf (normalised (root));
}

juce::String FolderContainment::relativeName (const juce::File& root, const juce::File& file)
{
    if (! isInside (root, file))
        return {};
    return normalised (file).getRelativePathFrom (normalised (root))
               .replaceCharacter (juce::File::getSeparatorChar(), storedSeparator);
}

juce::File FolderContainment::resolve (const juce::File& root, const juce::String& name)
{
    if (name.isEmpty())
        return {};
    if (juce::File::isAbsolutePath (name))
        return juce::File (name);
    if (root == juce::File())
        return {};

    // One component at a time: a "\" inside a name is the stored separator, never part of a
    // file name, and an empty component (doubled separator) adds nothing.
    juce::StringArray components;
    components.addTokens (name, "\\/", {});
    auto file = root;
    for (const auto& component : components)
        if (component.isNotEmpty())
            file = file.getChildFile (component);
    return file;
}

juce::String FolderContainment::toStoredForm (const juce::String& name)
{
    return name.replaceCharacter ('/', storedSeparator);
}

juce::String FolderContainment::toShownForm (const juce::String& name)
{
    const auto separator = juce::File::getSeparatorChar();
    return name.replaceCharacter ('/', separator).replaceCharacter (storedSeparator, separator);
}
