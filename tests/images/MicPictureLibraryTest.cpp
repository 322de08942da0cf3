/*
 * Checks that the microphone picture library decodes a picture only on its first get and counts
 * its decodes. Repeated requests must return the same pixel buffer, and indices outside
 * 0..micPictureCount - 1 must give a null image without decoding. Holders of a
 * juce::SharedResourcePointer must share one library.
 */
#include "images/MicPictureLibrary.h"

#include <gtest/gtest.h>

using namespace vaskirin::images;

TEST (MicPictureLibrary, DecodesEachPictureOnceWhenFirstAskedFor)
{
    MicPictureLibrary library;
    EXPECT_EQ (library.decodedCount(), 0);

    const auto first = library.get (6);
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getWidth(), micPictureWidth);
    // Index 6 is type 2, side 1, straight.
    EXPECT_EQ (first.getHeight(), inventoryEntry (micPicture (2, 1, false)).height);
    EXPECT_EQ (library.decodedCount(), 1);

    // A second request hands out the same pixels, not a second copy.
    const auto again = library.get (6);
    EXPECT_EQ (library.decodedCount(), 1);
    juce::Image::BitmapData a (first, juce::Image::BitmapData::readOnly), b (again, juce::Image::BitmapData::readOnly);
    // Equal data pointers show that both images read one pixel buffer.
    EXPECT_EQ (a.data, b.data);
}

TEST (MicPictureLibrary, OutOfRangeIndexGivesNullImage)
{
    MicPictureLibrary library;
    EXPECT_FALSE (library.get (-1).isValid());
    EXPECT_FALSE (library.get (micPictureCount).isValid());
    EXPECT_EQ (library.decodedCount(), 0);
}

TEST (MicPictureLibrary, HoldersOfTheSharedLibrarySeeOneDecode)
{
    juce::SharedResourcePointer<MicPictureLibrary> processorOne;
    juce::SharedResourcePointer<MicPictureLibrary> processorTwo;
    const auto picture = processorOne->get (23);
    ASSERT_TRUE (picture.isValid());
    // The count is read through the other pointer, so both reach one instance.
    EXPECT_EQ (processorTwo->decodedCount(), 1);
    juce::Image::BitmapData a (picture, juce::Image::BitmapData::readOnly), b (processorTwo->get (23), juce::Image::BitmapData::readOnly);
    EXPECT_EQ (a.data, b.data);
}
