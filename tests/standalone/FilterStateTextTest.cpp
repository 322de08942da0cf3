// The processor state as settings text: what the framework writes reads back, and text that is
// not exactly that form is refused before the framework decodes it.

#include "standalone/FilterStateText.h"

#include <gtest/gtest.h>

namespace standalone_test
{
    TEST (FilterStateTextTest, EveryBlockReadsBackAsWritten)
    {
        juce::Random random (3);
        for (size_t size : { 1u, 2u, 3u, 4u, 5u, 6u, 257u, 40000u })
        {
            juce::MemoryBlock block (size);
            for (size_t i = 0; i < size; ++i)
                block[i] = static_cast<char> (random.nextInt (256));

            juce::MemoryBlock decoded;
            ASSERT_TRUE (FilterStateText::decode (FilterStateText::encode (block), decoded)) << size;
            EXPECT_EQ (decoded, block) << size;
        }
    }

    TEST (FilterStateTextTest, TextNotInTheWrittenFormIsRefusedAndLeavesTheBlock)
    {
        const char* texts[] = {
            "",                         // nothing saved
            "AAAA",                     // no count
            ".AAAA",                    // empty count
            "0.",                       // an empty block
            "3.AB",                     // too few characters for three bytes
            "3.ABCDE",                  // too many
            "3.AB D",                   // a character outside the alphabet
            "3.AB=D",
            "-3.ABCD",                  // a sign the framework would read as a huge size
            "+3.ABCD",
            "3x.ABCD",
            "99999999999.AAAA",         // beyond any block the processor writes
            "2147483648.AAAA",
            "12345678901234567890.A",
        };
        for (const char* text : texts)
        {
            juce::MemoryBlock block ("kept", 4);
            EXPECT_FALSE (FilterStateText::decode (text, block)) << text;
            EXPECT_EQ (block, juce::MemoryBlock ("kept", 4)) << text;
        }
    }
}
