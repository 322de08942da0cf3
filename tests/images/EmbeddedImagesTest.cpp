/*
 * Decodes the embedded images and checks what their pixels show. Each inventory image must be a
 * valid PNG of its listed size, with every filmstrip frame visible and unlike the one before, and
 * unknown ids must give no data. Sampled frames of knobs, the input meter, a fader and the
 * microphone pictures must move the way their controls do. frameOf splits a vertical strip into
 * equal frames, so every check relies on the inventory's frame count matching how the strip was
 * drawn.
 */
#include "images/EmbeddedImages.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vaskirin::images;

namespace
{
// Gives an invalid image when the id has no data or the bytes fail to decode, which is why callers
// assert isValid first.
juce::Image decode (ImageId id)
{
    const auto data = embeddedImage (id);
    return juce::ImageFileFormat::loadFrom (data.data, data.size);
}

// Frame f of n stacked frames starts at row f x (height / n). For a 1326-row strip of 51 frames
// each frame is 26 rows, so frame 3 starts at row 78; integer division drops any leftover rows.
juce::Image frameOf (const juce::Image& strip, int frame, int frames)
{
    const int height = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height });
}

// Walks only a's size, so both images must be the same size, as frames of one strip are; it stops
// at the first differing pixel.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// A fully transparent frame returns false; any pixel with nonzero alpha makes it true.
bool hasVisiblePixels (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
    return false;
}

// Perceived brightness on a 0..255 scale, multiplied by alpha so that transparent pixels count as
// black; the pointer and fader checks use thresholds on this scale.
float luminance (juce::Colour c) { return c.getPerceivedBrightness() * 255.0f * c.getFloatAlpha(); }

// Direction of a knob's pointer, in degrees clockwise from twelve o'clock: the centroid of the
// pointer's pixels in a ring on the knob's face (bright pointer on a dark face, or dark on metal).
float pointerAngle (const juce::Image& frame, float inner, float outer, bool darkPointer)
{
    // Inner and outer are radii in pixels measured from the frame's middle.
    const float cx = static_cast<float> (frame.getWidth()) * 0.5f, cy = static_cast<float> (frame.getHeight()) * 0.5f;
    double sx = 0.0, sy = 0.0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
        {
            const float dx = static_cast<float> (x) + 0.5f - cx, dy = static_cast<float> (y) + 0.5f - cy;
            const float r = std::hypot (dx, dy);
            if (r < inner || r > outer)
                continue;
            const float lum = luminance (frame.getPixelAt (x, y));
            // Only pixels darker than 90 (dark pointer) or brighter than 170 (bright pointer)
            // count, weighted by how far past the threshold they lie; a pixel at 200 on a bright
            // pointer weighs 30.
            const float weight = darkPointer ? juce::jmax (0.0f, 90.0f - lum) : juce::jmax (0.0f, lum - 170.0f);
            // Each pixel adds its unit direction from the centre, so its distance within the ring
            // does not change its pull.
            sx += weight * dx / r;
            sy += weight * dy / r;
        }
    // Because image y runs downward, atan2 (sx, -sy) measures clockwise from straight up: a sum
    // pointing right gives 90 and one pointing left gives -90.
    return static_cast<float> (std::atan2 (sx, -sy) * 180.0 / juce::MathConstants<double>::pi);
}
} // namespace

TEST (EmbeddedImages, EveryImageDecodesAtItsInventorySizeWithDistinctFrames)
{
    for (const auto& entry : imageInventory())
    {
        SCOPED_TRACE (entry.name);
        const auto data = embeddedImage (entry.id);
        ASSERT_NE (data.data, nullptr);
        ASSERT_GT (data.size, 8u);
        // The data must start with the standard eight-byte PNG signature; the size check above
        // keeps this comparison inside the data.
        EXPECT_EQ (std::memcmp (data.data, "\x89PNG\r\n\x1a\n", 8), 0);

        const auto image = juce::ImageFileFormat::loadFrom (data.data, data.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);

        // Every frame shows something, and each differs from the one before: a filmstrip whose
        // frames repeat would leave a control standing still while its value moves.
        juce::Image previous;
        for (int f = 0; f < entry.frames; ++f)
        {
            const auto frame = frameOf (image, f, entry.frames);
            EXPECT_TRUE (hasVisiblePixels (frame)) << "frame " << f;
            // Frame 0 has nothing before it, so the repeat check starts at frame 1.
            if (f > 0)
            {
                EXPECT_FALSE (samePixels (frame, previous)) << "frame " << f << " repeats frame " << f - 1;
            }
            previous = frame;
        }
    }
}

TEST (EmbeddedImages, UnknownIdHasNoData)
{
    // One past the last id and -1 both lie outside the inventory.
    EXPECT_EQ (embeddedImage (static_cast<ImageId> (imageCount)).data, nullptr);
    EXPECT_EQ (embeddedImage (static_cast<ImageId> (-1)).size, 0u);
}

TEST (EmbeddedImages, KnobPointersTurnFromSevenToFiveOClock)
{
    // Ring radii are given as fractions of the image width; the two mid-frequency knobs have a
    // dark pointer.
    const struct { ImageId id; float inner, outer; bool dark; float tolerance; } knobs[] = {
        { ImageId::levelKnob, 0.26f, 0.36f, false, 8.0f }, { ImageId::gateKnob, 0.26f, 0.38f, false, 15.0f },
        { ImageId::ampGainKnob, 0.27f, 0.36f, false, 6.0f }, { ImageId::ampContourKnob, 0.27f, 0.36f, false, 6.0f },
        { ImageId::ampHighKnob, 0.27f, 0.36f, false, 6.0f }, { ImageId::ampVolKnob, 0.27f, 0.36f, false, 6.0f },
        { ImageId::ampMidLowFreqKnob, 0.2f, 0.3f, true, 6.0f }, { ImageId::ampMidHighFreqKnob, 0.2f, 0.3f, true, 6.0f },
    };
    for (const auto& k : knobs)
    {
        const auto& entry = inventoryEntry (k.id);
        SCOPED_TRACE (entry.name);
        const auto strip = decode (k.id);
        ASSERT_TRUE (strip.isValid());
        const float w = static_cast<float> (entry.width);
        for (int step = 0; step <= 4; ++step)
        {
            // Picks five evenly spread frames: with 101 frames these are 0, 25, 50, 75 and 100.
            const int frame = (entry.frames - 1) * step / 4;
            // Maps frames linearly onto -150..150 degrees, so frame 25 of 101 expects -150 + 300 x
            // 25 / 100 = -75.
            const float expected = -150.0f + 300.0f * static_cast<float> (frame) / static_cast<float> (entry.frames - 1);
            const float measured = pointerAngle (frameOf (strip, frame, entry.frames), k.inner * w, k.outer * w, k.dark);
            EXPECT_NEAR (measured, expected, k.tolerance) << "frame " << frame;
        }
    }
}

TEST (EmbeddedImages, MeterLightsOneMoreSegmentPerFrame)
{
    const auto strip = decode (ImageId::inputMeter);
    ASSERT_TRUE (strip.isValid());
    int previousLit = -1;
    // The frame count 10 is fixed here rather than read from the inventory.
    for (int f = 0; f < 10; ++f)
    {
        const auto frame = frameOf (strip, f, 10);
        int lit = 0;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
            {
                const auto c = frame.getPixelAt (x, y);
                // A pixel counts as lit only when it is both strongly coloured and bright.
                lit += c.getSaturation() > 0.5f && c.getBrightness() > 0.6f ? 1 : 0;
            }
        if (f == 0)
        {
            EXPECT_EQ (lit, 0) << "frame 0 is the silent meter";
        }
        // Because previousLit starts at -1, frame 0 passes with none lit; every later frame must
        // light strictly more than the one before.
        EXPECT_GT (lit, previousLit) << "frame " << f;
        previousLit = lit;
    }
}

TEST (EmbeddedImages, FaderCapsRiseFromBottomToTop)
{
    const auto& entry = inventoryEntry (ImageId::geqFader62);
    const auto strip = decode (ImageId::geqFader62);
    ASSERT_TRUE (strip.isValid());
    const auto capRow = [&] (int f) {
        // The cap's light centre line: the brightest row.
        const auto frame = frameOf (strip, f, entry.frames);
        int bestRow = -1;
        float best = 0.0f;
        for (int y = 0; y < frame.getHeight(); ++y)
        {
            float sum = 0.0f;
            for (int x = 0; x < frame.getWidth(); ++x)
                sum += luminance (frame.getPixelAt (x, y));
            // Strictly greater keeps the topmost of equally bright rows; if every row sums to
            // zero, bestRow stays -1.
            if (sum > best)
                best = sum, bestRow = y;
        }
        return bestRow;
    };
    const int bottom = capRow (0), middle = capRow (50), top = capRow (100);
    // Bottom and top caps must lie in the outer quarters of the frame; for a 34-row frame that
    // means below row 25 and above row 8.
    EXPECT_GT (bottom, entry.frameHeight() * 3 / 4);
    EXPECT_LT (top, entry.frameHeight() / 4);
    EXPECT_NEAR (middle, (bottom + top) / 2, 2);
    // Each step of 10 frames must move the cap strictly upward, to a smaller row.
    for (int f = 10; f <= 100; f += 10)
        EXPECT_LT (capRow (f), capRow (f - 10)) << "frame " << f;
}

TEST (EmbeddedImages, MicrophonesComeAwayFromTheGrilleFrameByFrame)
{
    for (int k = 0; k < micPictureCount; ++k)
    {
        // Picture ids run on from micPicture0, so adding k visits every picture.
        const auto id = static_cast<ImageId> (static_cast<int> (ImageId::micPicture0) + k);
        SCOPED_TRACE (inventoryEntry (id).name);
        const auto strip = decode (id);
        ASSERT_TRUE (strip.isValid());
        // The capsule is the topmost solid part: it moves down 120 pixels over the 33 frames,
        // on the speaker's side of the picture (right for channel A, left for channel B).
        const auto top = [&] (int f, int& x) {
            const auto frame = frameOf (strip, f, micPictureFrames);
            // Scans top down and left to right; the first pixel with alpha above 200 gives its row
            // and leaves its column in x.
            for (int y = 0; y < frame.getHeight(); ++y)
                for (x = 0; x < frame.getWidth(); ++x)
                    if (frame.getPixelAt (x, y).getAlpha() > 200)
                        return y;
            return -1;
        };
        int x0 = 0, x = 0;
        const int first = top (0, x0);
        int previous = first;
        // Every fourth frame, from 4 to 32, must show the capsule strictly lower than the previous
        // one checked.
        for (int f = 4; f < micPictureFrames; f += 4)
        {
            const int y = top (f, x);
            EXPECT_GT (y, previous) << "frame " << f;
            previous = y;
        }
        EXPECT_GT (top (32, x) - first, 90);
        // With k = 4 x (type - 1) + 2 x side + angled, the parity of k / 2 gives the side, and
        // side 0 is channel A.
        const bool channelA = (k / 2) % 2 == 0;
        if (channelA)
        {
            // x0 is the capsule's column in frame 0, within a 370-pixel-wide picture.
            EXPECT_GT (x0, 200);
        }
        else
        {
            EXPECT_LT (x0, 170);
        }
    }
}
