/*
 * Checks the image inventory against sizes written out here. There must be 99 entries in id order,
 * each with a unique name, a description and a frame count that divides its height evenly. It also
 * checks the editor images' and overlay panels' layout sizes, the microphone picture index formula
 * and heights, and the mapping from a proportion to a frame. editorSizes and micHeights are typed
 * in by hand, so any change to an image's size or frames must be made in both places.
 */
#include "images/ImageInventory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vaskirin::images;

namespace
{
// The whole strip in pixels and the number of frames stacked vertically in it.
struct Size { int width, height, frames; };

// The editor's images 1 to 61 as the window's layout needs them.
constexpr Size editorSizes[61] = {
    { 800, 600, 1 }, { 800, 30, 1 }, { 800, 30, 1 }, { 26, 1326, 51 }, { 46, 160, 10 }, { 27, 40, 2 },
    { 14, 32, 2 }, { 14, 32, 2 }, { 47, 40, 2 }, { 47, 40, 2 }, { 47, 40, 2 }, { 32, 24, 2 },
    { 15, 765, 51 }, { 29, 38, 2 }, { 29, 38, 2 }, { 21, 42, 2 },
    { 34, 3434, 101 }, { 34, 3434, 101 }, { 34, 3434, 101 }, { 34, 3434, 101 }, { 34, 3434, 101 },
    { 34, 3434, 101 }, { 34, 3434, 101 }, { 34, 3434, 101 }, { 34, 3434, 101 }, { 34, 3434, 101 },
    { 29, 168, 3 }, { 23, 66, 2 }, { 23, 66, 2 }, { 23, 66, 2 }, { 23, 76, 2 },
    { 14, 8888, 101 }, { 14, 8888, 101 }, { 14, 8888, 101 }, { 14, 8888, 101 }, { 14, 8888, 101 },
    { 14, 8888, 101 }, { 14, 8888, 101 }, { 35, 46, 2 }, { 28, 35, 1 }, { 6, 8, 1 }, { 6, 8, 1 },
    { 20, 40, 2 }, { 289, 20, 1 }, { 20, 40, 2 }, { 289, 21, 1 }, { 289, 21, 1 }, { 10, 8, 1 },
    { 20, 40, 2 }, { 20, 40, 2 }, { 301, 20, 1 }, { 637, 21, 1 }, { 24, 40, 2 }, { 27, 36, 2 },
    { 20, 40, 2 }, { 20, 40, 2 }, { 14, 40, 2 }, { 14, 40, 2 }, { 27, 36, 2 }, { 12, 24, 2 }, { 80, 20, 2 },
};

// Whole picture heights of the microphone filmstrips by type (1 to 6): straight, angled.
constexpr int micHeights[6][2] = { { 8382, 7920 }, { 9108, 9438 }, { 9042, 8943 }, { 8415, 7920 }, { 8910, 9075 }, { 8712, 8712 } };
} // namespace

TEST (ImageInventory, ListsEveryImageOnceInIdOrder)
{
    const auto& inventory = imageInventory();
    // Because the total is pinned, adding or removing an image means updating this number.
    ASSERT_EQ (inventory.size(), 99u);
    std::set<std::string> names;
    for (size_t i = 0; i < inventory.size(); ++i)
    {
        const auto& entry = inventory[i];
        EXPECT_EQ (static_cast<size_t> (entry.id), i);
        // set::insert returns false for a name already present, which catches duplicates.
        EXPECT_TRUE (names.insert (entry.name).second) << entry.name;
        EXPECT_GT (entry.frames, 0) << entry.name;
        // An uneven split would give frames of unequal height; 3434 rows over 101 frames gives
        // exactly 34 each.
        EXPECT_EQ (entry.height % entry.frames, 0) << entry.name << ": frames must stack evenly";
        EXPECT_NE (std::string (entry.shows), "") << entry.name;
    }
}

TEST (ImageInventory, EditorImagesHaveTheLayoutsSizes)
{
    // Editor images are numbered from 1 but editorSizes is indexed from 0.
    for (int n = 1; n <= editorImageCount; ++n)
    {
        const auto& entry = inventoryEntry (editorImage (n));
        const auto& expected = editorSizes[n - 1];
        EXPECT_EQ (entry.width, expected.width) << "editor image " << n;
        EXPECT_EQ (entry.height, expected.height) << "editor image " << n;
        EXPECT_EQ (entry.frames, expected.frames) << "editor image " << n;
    }
}

TEST (ImageInventory, OverlayImagesHaveTheirPanelSizes)
{
    const struct { ImageId id; Size size; } overlays[] = {
        { ImageId::browserPanel, { 640, 480, 1 } }, { ImageId::titleSaveAs, { 100, 20, 1 } }, { ImageId::titleLoad, { 100, 20, 1 } },
        { ImageId::buttonOk, { 108, 60, 2 } }, { ImageId::buttonCancel, { 108, 60, 2 } }, { ImageId::buttonSave, { 108, 60, 2 } },
        { ImageId::buttonLoad, { 108, 60, 2 } }, { ImageId::buttonNewFolder, { 108, 60, 2 } }, { ImageId::alertPanel, { 486, 200, 1 } },
        { ImageId::iconWarning, { 50, 50, 1 } }, { ImageId::iconSmile, { 50, 50, 1 } }, { ImageId::iconSad, { 50, 50, 1 } },
        { ImageId::aboutPanel, { 460, 532, 1 } }, { ImageId::aboutCloseButton, { 40, 96, 2 } },
    };
    // Pins the list at 14 entries so that a dropped entry is noticed.
    ASSERT_EQ (std::size (overlays), 14u);
    for (const auto& o : overlays)
    {
        const auto& entry = inventoryEntry (o.id);
        EXPECT_EQ (entry.width, o.size.width) << entry.name;
        EXPECT_EQ (entry.height, o.size.height) << entry.name;
        EXPECT_EQ (entry.frames, o.size.frames) << entry.name;
    }
}

TEST (ImageInventory, MicrophonePicturesFollowTypeSideAndAngle)
{
    // Picture k = 4 x (type - 1) + 2 x side + angled; both sides of a type share the sizes.
    EXPECT_EQ (micPicture (1, 0, false), ImageId::micPicture0);
    // Type 2, side 1, straight: 4 x 1 + 2 x 1 + 0 = 6.
    EXPECT_EQ (static_cast<int> (micPicture (2, 1, false)) - static_cast<int> (ImageId::micPicture0), 6);
    // Type 6, side 1, angled: 4 x 5 + 2 + 1 = 23.
    EXPECT_EQ (micPicture (6, 1, true), ImageId::micPicture23);
    for (int type = 1; type <= 6; ++type)
        for (int side = 0; side < 2; ++side)
            for (bool angled : { false, true })
            {
                const auto& entry = inventoryEntry (micPicture (type, side, angled));
                EXPECT_EQ (entry.width, 370) << entry.name;
                EXPECT_EQ (entry.frames, 33) << entry.name;
                // Height depends only on type and angle, never on side.
                EXPECT_EQ (entry.height, micHeights[type - 1][angled ? 1 : 0]) << entry.name;
            }
}

TEST (ImageInventory, FrameIsTheCeilingOfTheProportion)
{
    // Expected frame is the ceiling of proportion x (frames - 1): 0.00001 of 101 gives ceiling
    // (0.001) = 1, 0.05 of 10 gives ceiling (0.45) = 1, and 0.25 of 33 gives 8.
    const struct { double proportion; int frames, frame; } cases[] = {
        { 0.0, 101, 0 }, { 0.00001, 101, 1 }, { 0.5, 101, 50 }, { 1.0, 101, 100 }, { 0.5, 51, 25 },
        { 0.0, 10, 0 }, { 0.05, 10, 1 }, { 1.0, 10, 9 }, { 0.25, 33, 8 }, { 0.5, 3, 1 }, { 1.0, 2, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (frameForProportion (c.proportion, c.frames), c.frame) << c.proportion << " of " << c.frames;
}
