// The file-system safety of the overlays: one containment check for the presets folder (and any
// scanned root), stored relative names, and the names a new folder may take.

#include "OverlayTestSupport.h"

#include "ui/FolderContainment.h"
#include "ui/FolderNameRules.h"

#include <gtest/gtest.h>

using namespace overlay_test;

namespace
{
struct ContainmentCase
{
    const char* what;
    // Built at run time from the home made for this test, since every path depends on it.
    std::function<juce::File (const ScopedHome&)> candidate;
    bool inside;
    const char* relativeName;   // the stored name when inside
};

TEST (FolderContainment, DecidesInsideFromTheCanonicalPath)
{
    ScopedHome home;
    // Real folders are made so that canonical paths can be resolved.
    const auto root = makeFolder (home.presets());
    makeFolder (root.getChildFile ("Slap"));
    // These siblings share the root's name as a prefix or differ only in letter case, so a plain
    // string comparison would wrongly match them.
    makeFolder (root.getSiblingFile ("VaskirinBassAmp-old"));
    makeFolder (root.getSiblingFile ("vaskirinbassamp"));
    makeFolder (home.outside());

    // Stored names use a backslash between components on every platform, and the root itself
    // counts as not inside, with an empty name.
    std::vector<ContainmentCase> cases {
        { "a file in the root", [] (auto& h) { return h.presets().getChildFile ("mine.ovbp"); }, true, "mine.ovbp" },
        { "a file in a subfolder", [] (auto& h) { return h.presets().getChildFile ("Slap").getChildFile ("Bright.ovbp"); }, true, "Slap\\Bright.ovbp" },
        { "non-ASCII names", [] (auto& h) { return h.presets().getChildFile (juce::CharPointer_UTF8 ("B\xc3\xa4sse")).getChildFile (juce::CharPointer_UTF8 ("\xe2\x99\xaa.ovbp")); }, true, "B\xc3\xa4sse\\\xe2\x99\xaa.ovbp" },
        { "traversal out of the root", [] (auto& h) { return h.presets().getChildFile ("Slap/../../escape.ovbp"); }, false, "" },
        { "traversal that stays inside", [] (auto& h) { return h.presets().getChildFile ("Slap/../kept.ovbp"); }, true, "kept.ovbp" },
        { "an absolute path elsewhere", [] (auto& h) { return h.outside().getChildFile ("x.ovbp"); }, false, "" },
        { "a sibling folder with a longer name", [] (auto& h) { return h.presets().getSiblingFile ("VaskirinBassAmp-old").getChildFile ("x.ovbp"); }, false, "" },
        { "the root's name in other letters", [] (auto& h) { return h.presets().getSiblingFile ("vaskirinbassamp").getChildFile ("x.ovbp"); }, ! juce::File::areFileNamesCaseSensitive(),
          juce::File::areFileNamesCaseSensitive() ? "" : "x.ovbp" },
        { "the root itself", [] (auto& h) { return h.presets(); }, false, "" },
        { "no file", [] (auto&) { return juce::File(); }, false, "" },
    };
   #if ! defined(_WIN32)
    // Links are made only where _WIN32 is undefined. The expected name for LinkIn is its target's
    // path, Slap\x.ovbp, so links are followed before the name is formed.
    ASSERT_TRUE (makeLink (home.outside(), root.getChildFile ("LinkOut")));
    ASSERT_TRUE (makeLink (root.getChildFile ("Slap"), root.getChildFile ("LinkIn")));
    cases.push_back ({ "a link leading out of the tree", [] (auto& h) { return h.presets().getChildFile ("LinkOut").getChildFile ("x.ovbp"); }, false, "" });
    cases.push_back ({ "a link within the tree", [] (auto& h) { return h.presets().getChildFile ("LinkIn").getChildFile ("x.ovbp"); }, true, "Slap\\x.ovbp" });
   #endif

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = c.candidate (home);
        EXPECT_EQ (FolderContainment::isInside (root, file), c.inside);
        // An empty name is expected for every outside case, so the two calls must agree.
        EXPECT_EQ (FolderContainment::relativeName (root, file), juce::String (juce::CharPointer_UTF8 (c.relativeName)));
    }
    // Unlike isInside, isInsideOrRoot accepts the root itself; an empty root is refused.
    EXPECT_TRUE (FolderContainment::isInsideOrRoot (root, root));
    EXPECT_FALSE (FolderContainment::isInsideOrRoot (juce::File(), root));
}

TEST (FolderContainment, ResolvesStoredNamesOneComponentAtATime)
{
    ScopedHome home;
    const auto root = home.presets();
    // Backslash, slash and a doubled backslash all resolve to the same child, the empty component
    // between the doubled backslashes being skipped.
    EXPECT_EQ (FolderContainment::resolve (root, "Slap\\Bright.ovbp"), root.getChildFile ("Slap").getChildFile ("Bright.ovbp"));
    EXPECT_EQ (FolderContainment::resolve (root, "Slap/Bright.ovbp"), root.getChildFile ("Slap").getChildFile ("Bright.ovbp"));
    EXPECT_EQ (FolderContainment::resolve (root, "Slap\\\\Bright.ovbp"), root.getChildFile ("Slap").getChildFile ("Bright.ovbp"));
    // An absolute stored path resolves to itself, outside the root. Resolve does not contain
    // paths, so containment must be checked separately, as the next line does for "..".
    EXPECT_EQ (FolderContainment::resolve (root, home.outside().getFullPathName()), home.outside());
    EXPECT_FALSE (FolderContainment::isInside (root, FolderContainment::resolve (root, "..\\..\\escape.ovbp")));
    EXPECT_EQ (FolderContainment::resolve (root, ""), juce::File());
    EXPECT_EQ (FolderContainment::resolve (juce::File(), "x.ovbp"), juce::File());
}

// Shown to the user, a stored name reads as this system's own relative paths do.
TEST (FolderContainment, ShowsStoredNamesWithThePlatformsSeparator)
{
    ScopedHome home;
    const auto root = home.presets();
    // The expectation comes from the framework's own relative path, so it holds whichever
    // separator the platform uses.
    const auto platformForm = root.getChildFile ("Live Rig").getChildFile ("Slap Tone.ovbp").getRelativePathFrom (root);
    for (const auto* stored : { "Live Rig\\Slap Tone.ovbp", "Live Rig/Slap Tone.ovbp" })
        EXPECT_EQ (FolderContainment::toShownForm (stored), platformForm) << stored;
    EXPECT_EQ (FolderContainment::toShownForm ("Classic Jbass.ovbp"), "Classic Jbass.ovbp");
}

TEST (FolderNameRules, RefusesNamesThatNameSomethingElse)
{
    // Reserved device names are refused in any letter case and with an extension, like Nul.txt.
    // COM1 and lpt9 are refused, but COM10, LPT0 and CONSOLE pass. A trailing dot or space is
    // refused; a leading dot is not.
    const std::vector<std::pair<const char*, bool>> cases {
        { "Slap", true }, { "Live Takes", true }, { "v1.2", true }, { ".hidden", true }, { "CONSOLE", true }, { "COM10", true },
        { "", false }, { ".", false }, { "..", false }, { "trailing.", false }, { "trailing ", false },
        { "CON", false }, { "con", false }, { "Nul.txt", false }, { "aux", false }, { "PRN", false },
        { "COM1", false }, { "lpt9", false }, { "LPT0", true },
    };
    for (const auto& [name, acceptable] : cases)
        EXPECT_EQ (FolderNameRules::isAcceptableFolderName (name), acceptable) << "'" << name << "'";
}
} // namespace
