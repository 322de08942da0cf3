#pragma once

#include <juce_core/juce_core.h>

// Decides whether a file lies inside a root folder (the presets folder, a scanned tree) and
// names it relative to that root. Paths are compared in their canonical form: ".." and "."
// resolved and symbolic links followed as far as the path exists, so neither a traversal, a
// sibling folder whose name merely starts with the root's, nor a link leading out of the tree
// counts as inside. Letter case follows the platform's file names. Stored relative names use
// the preset format's separator "\"; they are turned back into files with getChildFile, one
// component at a time, never by joining strings. Message thread (file system).
class FolderContainment final
{
public:
    static constexpr juce::juce_wchar storedSeparator = '\\';

    // The file with ".." and "." resolved and symbolic links of its existing part followed.
    static juce::File normalised (const juce::File& file);

    // Whether candidate is root itself or lies below it.
    static bool isInsideOrRoot (const juce::File& root, const juce::File& candidate);
    // Whether candidate lies below root (root itself does not count).
    static bool isInside (const juce::File& root, const juce::File& candidate);

    // The path of a file inside root, relative to it, with "\" separators and no leading
    // separator; empty when the file is not inside root.
    static juce::String relativeName (const juce::File& root, const juce::File& file);

    // A stored name ("Slap\Bright.ovbp" or "Slap/Bright.ovbp") as a file below root, or an
    // absolute path as it stands. Whether the result is inside root is the caller's check.
    static juce::File resolve (const juce::File& root, const juce::String& name);

    // A stored name with every "/" turned into the stored separator.
    static juce::String toStoredForm (const juce::String& name);
    // A stored name as the user reads paths on this system: with the platform's separator.
    // Only for showing; files and state keep the stored form.
    static juce::String toShownForm (const juce::String& name);

    FolderContainment() = delete;
};
