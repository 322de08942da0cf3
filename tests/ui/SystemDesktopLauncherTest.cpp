// The desktop launcher hands a document to the desktop's opener as it is: a path that a shell
// would read differently, and a document with the execute bit (every file on a FAT or NTFS
// mount has it), reach the opener untouched, and the document itself is never run. The opener
// here is a stand-in on PATH that writes down the path it was given.

#include "ScratchFolder.h"

#include "ui/SystemDesktopLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace
{
class SystemDesktopLauncherTest : public ::testing::Test
{
protected:
    SystemDesktopLauncherTest()
    {
        const auto bin = scratch.folder.getChildFile ("bin");
        bin.createDirectory();
        writeExecutable (bin.getChildFile ("xdg-open"),
                         "#!/bin/sh\nprintf '%s' \"$1\" > '" + record().getFullPathName() + ".part'\n"
                         "mv '" + record().getFullPathName() + ".part' '" + record().getFullPathName() + "'\n");
        if (const char* path = std::getenv ("PATH"))
            previousPath = path;
        ::setenv ("PATH", (bin.getFullPathName() + ":" + juce::String (previousPath.value_or ("/usr/bin:/bin"))).toRawUTF8(), 1);
    }

    ~SystemDesktopLauncherTest() override
    {
        if (previousPath)
            ::setenv ("PATH", previousPath->c_str(), 1);
        else
            ::unsetenv ("PATH");
    }

    static void writeExecutable (const juce::File& file, const juce::String& text)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0755), 0);
    }

    juce::File record() const { return scratch.folder.getChildFile ("opened"); }
    juce::File marker() const { return scratch.folder.getChildFile ("document-ran"); }

    // What the opener was given, once it has run (empty when it never ran).
    juce::String openedPath() const
    {
        for (int waited = 0; waited < 5000 && ! record().existsAsFile(); waited += 10)
            juce::Thread::sleep (10);
        return record().existsAsFile() ? record().loadFileAsString() : juce::String();
    }

    ScratchFolder scratch { "vaskirin-launcher-test" };
    std::optional<std::string> previousPath;
};
}

TEST_F (SystemDesktopLauncherTest, HandsTheDocumentToTheOpenerAsItIsAndNeverRunsIt)
{
    const struct { const char* folder; bool executable; } cases[] = {
        { "User Manuals", true },                  // a script with the execute bit: opened, not run
        { "it's \"odd\" $HOME `x` ; y", false },   // what a shell would expand or split
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.folder);
        record().deleteFile();
        marker().deleteFile();
        const auto document = scratch.folder.getChildFile (c.folder).getChildFile ("VaskirinBassAmp Manual.pdf");
        const juce::String script = "#!/bin/sh\ntouch '" + marker().getFullPathName() + "'\n";
        if (c.executable)
            writeExecutable (document, script);
        else
            ASSERT_TRUE (document.getParentDirectory().createDirectory().wasOk() && document.replaceWithText (script, false, false, "\n"));

        SystemDesktopLauncher launcher;
        EXPECT_TRUE (launcher.openFile (document));
        EXPECT_EQ (openedPath(), document.getFullPathName());
        EXPECT_FALSE (marker().exists());
    }

    SystemDesktopLauncher launcher;
    EXPECT_FALSE (launcher.openFile (scratch.folder.getChildFile ("missing.pdf")));
}
