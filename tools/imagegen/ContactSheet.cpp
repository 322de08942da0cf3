/*
 * Composes one reference picture from the rendered image strips. Two 800x600 window previews sit
 * side by side at the top, one with factory settings and one with other states. Below them go the
 * browser, alert and about overlays, then a grid of cells, each showing a few frames of one
 * inventory image with a caption. The images vector is indexed by the numeric ImageId, so it must
 * hold one entry per id in id order. drawFrame turns a 0..1 value into a frame of an image, and
 * drawMicPad places the microphone pictures. render lays out the cells first because the sheet's
 * height depends on how many rows they take.
 */
#include "ContactSheet.h"

#include "ImageRenderer.h"
#include "PaintKit.h"
#include "WindowLayout.h"

using vaskirin::images::ImageId;
using vaskirin::images::inventoryEntry;

// Picks the frame through frameForProportion and the entry's frame count.
void ContactSheet::drawFrame (juce::Graphics& g, const std::vector<juce::Image>& images, ImageId id, juce::Rectangle<int> bounds, float proportion)
{
    const auto& entry = inventoryEntry (id);
    const int frame = vaskirin::images::frameForProportion (proportion, entry.frames);
    const auto image = ImageRenderer::frameOf (images[static_cast<size_t> (id)], frame, entry.frames);
    // The slider thumb is drawn at its own size at the corner of its bounds. Every other image is
    // stretched to fill its rectangle.
    if (id == ImageId::sliderThumb)
        g.drawImageAt (image, bounds.getX(), bounds.getY());
    else
        g.drawImage (image, bounds.toFloat());
}

void ContactSheet::drawMicPad (juce::Graphics& g, const std::vector<juce::Image>& images, int micType, int side, bool angled, float axis, float distance)
{
    // As the pad draws it: the icon's corner from the origin and the travel; the channel A
    // picture right-aligned to the icon; the frame from the distance; clipped to the pad.
    const auto pad = WindowLayout::micPadBounds (micType, side, angled);
    // The icon moves right by ceil(travel × axis). With a travel of 100 pixels, axis 0.1094 gives
    // ceil(10.94) = 11.
    const int iconX = WindowLayout::micIconOriginX (micType, side) + static_cast<int> (std::ceil (WindowLayout::micTravelX * axis));
    // For side 0 the picture's right edge lines up with the icon's right edge. Side 1 starts at
    // the icon's left edge.
    const int drawX = side == 0 ? iconX + WindowLayout::micIconSize - vaskirin::images::micPictureWidth : iconX;
    const auto id = vaskirin::images::micPicture (micType, side, angled);
    // Distance 0 picks frame 0 and distance 1 picks the last frame. The ceil rounds any value in
    // between up to the next frame.
    const auto frame = ImageRenderer::frameOf (images[static_cast<size_t> (id)],
                                               static_cast<int> (std::ceil ((vaskirin::images::micPictureFrames - 1) * distance)),
                                               vaskirin::images::micPictureFrames);
    // Restores the clip on return, so later drawing is not confined to this pad.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (pad);
    g.drawImageAt (frame, pad.getX() + drawX, pad.getY());
}

juce::Image ContactSheet::windowPreview (const std::vector<juce::Image>& images, bool alternative)
{
    // Cleared 800x600 canvas, the window's size, which render relies on when it places the two
    // previews.
    juce::Image window (juce::Image::RGB, 800, 600, true);
    juce::Graphics g (window);
    // The background goes first so that every control is painted over it.
    g.drawImageAt (images[static_cast<size_t> (ImageId::background)], 0, 0);

    for (const auto& p : WindowLayout::controls())
    {
        float value = p.value;
        auto id = p.image;
        if (alternative)
        {
            // Other states: switches flipped, knobs elsewhere, stereo mix row instead of mono.
            const auto& entry = inventoryEntry (id);
            // In the alternative set, two-frame controls flip (any positive value becomes 0, and 0
            // becomes 1). Multi-frame controls shift by 0.37 and wrap: 0.8 becomes fmod(1.17, 1) =
            // 0.17.
            if (entry.frames == 2)
                value = value > 0.0f ? 0.0f : 1.0f;
            else if (entry.frames > 2)
                value = std::fmod (value + 0.37f, 1.0f);
            // The mono row and its thumbs are left out here because the stereo row and its four
            // thumbs are drawn below at fixed places.
            if (id == ImageId::monoMixRow || id == ImageId::sliderThumb)
                continue;
        }
        drawFrame (g, images, id, { p.x, p.y, p.width, p.height }, value);
    }

    if (alternative)
    {
        // Stereo mix row over the same strip at y 284, with one thumb at each fixed x offset from
        // 81.
        drawFrame (g, images, ImageId::stereoMixRow, { 81, 284, 637, 21 }, 0.0f);
        for (int x : { 81 + 30, 81 + 150 + 65, 81 + 348 + 100, 81 + 498 + 120 })
            drawFrame (g, images, ImageId::sliderThumb, { x, 284, 10, 8 }, 0.0f);
        // Arguments run micType, side, angled, axis, distance: here angled pictures with the icons
        // far to one side and near the other.
        drawMicPad (g, images, 5, 0, true, 0.8f, 0.05f);
        drawMicPad (g, images, 6, 1, true, 0.2f, 0.9f);
    }
    else
    {
        drawMicPad (g, images, 2, 0, false, 0.1094f, 0.2343f);
        drawMicPad (g, images, 3, 1, false, 0.85155f, 0.2811f);
    }

    // The bottom strip and its controls are drawn after the layout's controls, so the strip covers
    // whatever lies in rows 570 to 600.
    drawFrame (g, images, ImageId::bottomStrip, { 0, 570, 800, 30 }, 0.0f);
    const struct { ImageId id; juce::Rectangle<int> bounds; float value; } bottom[] = {
        { ImageId::autoResampleSwitch, { 105, 576, 27, 18 }, 0.0f }, { ImageId::irLoadButton, { 140, 575, 20, 20 }, 0.0f },
        { ImageId::irUnloadButton, { 160, 575, 20, 20 }, 0.0f }, { ImageId::irPreviousButton, { 631, 575, 14, 20 }, 0.0f },
        { ImageId::irNextButton, { 645, 575, 14, 20 }, 0.0f }, { ImageId::limiterSwitch, { 667, 576, 27, 18 }, 1.0f },
        { ImageId::clipLed, { 707, 579, 12, 12 }, 0.0f }, { ImageId::levelKnob, { 728, 573, 26, 26 }, 0.5468f },
        { ImageId::logoButton, { 10, 580, 80, 10 }, 0.0f },
    };
    // The alternative set mirrors each value: the limiter's 1 becomes 0, the level knob's 0.5468
    // becomes 0.4532, and every 0 becomes 1.
    for (const auto& b : bottom)
        drawFrame (g, images, b.id, b.bounds, alternative ? 1.0f - b.value : b.value);

    // Texts the editor's labels would show, so the preview reads as the finished window.
    const auto white = juce::Colours::white;
    // Shared 13-point font. Only the input label is drawn smaller, at 11.
    const auto font = juce::Font (PaintKit::regular (13.0f));
    PaintKit::text (g, alternative ? "Stereo" : "Input L", { 7.0f, 5.0f, 52.0f, 20.0f }, font.withHeight (11.0f), white);
    PaintKit::text (g, alternative ? "Warm Fingerstyle*" : "Factory Default", { 185.0f, 6.0f, 165.0f, 19.0f }, font, white);
    PaintKit::text (g, alternative ? "Classic USA (8x 10)" : "California (4 x 10)", { 81.0f, 232.0f, 289.0f, 20.0f }, font, white);
    PaintKit::text (g, alternative ? "German (1 x 12)" : "California (4 x 10)", { 429.0f, 232.0f, 289.0f, 20.0f }, font, white);
    PaintKit::text (g, alternative ? "Condenser 990" : "Dynamic 112", { 81.0f, 258.0f, 289.0f, 20.0f }, font, white);
    PaintKit::text (g, alternative ? "Ribbon A" : "Dynamic 421", { 429.0f, 258.0f, 289.0f, 20.0f }, font, white);
    // With no response loaded, the placeholder is drawn in grey rather than white.
    PaintKit::text (g, alternative ? "Room 4x10 Close" : "(Load Impulse Response...)", { 194.0f, 575.0f, 412.0f, 20.0f }, font,
                    alternative ? white : juce::Colour (0xff555555));
    return window;
}

// Builds each cell, places the cells in rows, sizes the sheet from that layout, then draws the
// previews, the overlays and the cells in that order.
juce::Image ContactSheet::render (const std::vector<juce::Image>& images)
{
    constexpr int width = 1660, margin = 20;
    const auto labelFont = PaintKit::regular (11.0f);

    struct Cell { juce::Image picture; juce::String caption; };
    std::vector<Cell> cells;
    for (const auto& entry : vaskirin::images::imageInventory())
    {
        const auto& strip = images[static_cast<size_t> (entry.id)];
        // Up to six frames spread over the strip, side by side; big pictures scaled down.
        const int shown = juce::jmin (entry.frames, entry.id >= ImageId::micPicture0 ? 3 : 6);
        const int fh = entry.frameHeight();
        // Wide images (600 or more) and mic pictures are halved. Small strips are doubled unless
        // all their shown frames together are wider than 300. A 20-wide image showing 6 frames
        // gives 120, so it is doubled to cells 40 wide.
        const float scale = entry.width >= 600 ? 0.5f : (entry.id >= ImageId::micPicture0 ? 0.5f : (entry.width * shown > 300 ? 1.0f : 2.0f));
        const int cw = static_cast<int> (std::ceil (entry.width * scale)), ch = static_cast<int> (std::ceil (fh * scale));
        // Frames sit side by side, each followed by a 4-pixel gap.
        juce::Image picture (juce::Image::ARGB, shown * (cw + 4), ch, true);
        {
            juce::Graphics g (picture);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            for (int i = 0; i < shown; ++i)
            {
                // Spreads the samples evenly with integer division. For 101 frames and 6 shown, i
                // = 0..5 picks frames 0, 20, 40, 60, 80 and 100. The shown == 1 case avoids
                // dividing by zero.
                const int frame = shown == 1 ? 0 : (entry.frames - 1) * i / (shown - 1);
                g.drawImage (ImageRenderer::frameOf (strip, frame, entry.frames), juce::Rectangle<float> (static_cast<float> (i * (cw + 4)), 0.0f, static_cast<float> (cw), static_cast<float> (ch)));
            }
        }
        // Caption: the one-based id, the name, the full strip size and the frame count.
        cells.push_back ({ picture, juce::String (static_cast<int> (entry.id) + 1) + " " + entry.name + "  " + juce::String (entry.width) + "x"
                                        + juce::String (entry.height) + " / " + juce::String (entry.frames) });
    }

    // Lay the cells out in rows.
    struct Placed { int x, y; };
    std::vector<Placed> places;
    // Cells start below both previews and the overlay band: 600 + 40 = 640 is where the overlays
    // begin, and 560 more leaves room for them.
    int x = margin, y = 600 + 2 * margin + 560, rowHeight = 0;
    for (const auto& c : cells)
    {
        // A cell is as wide as the wider of its picture and its caption, so captions do not run
        // into the next cell.
        const int cw = juce::jmax (c.picture.getWidth(), static_cast<int> (labelFont.getStringWidthFloat (c.caption)) + 4);
        // Wraps to a new row when the cell would cross the right margin. The 24-pixel row step
        // leaves room for the 14-high caption drawn 3 pixels below the picture.
        if (x + cw > width - margin)
        {
            x = margin;
            y += rowHeight + 24;
            rowHeight = 0;
        }
        places.push_back ({ x, y });
        x += cw + 18;
        rowHeight = juce::jmax (rowHeight, c.picture.getHeight());
    }
    // The total height covers the last row, its caption band and the bottom margin.
    const int height = y + rowHeight + 24 + margin;

    juce::Image sheet (juce::Image::RGB, width, height, true);
    juce::Graphics g (sheet);
    // The sheet is RGB, so it gets an opaque grey ground before anything is drawn.
    g.fillAll (juce::Colour (0xff6b6e74));

    g.drawImageAt (windowPreview (images, false), margin, margin);
    // Right-aligned at 1660 − 20 − 800 = 840, which leaves a 20-pixel gap after the first preview
    // (20..820).
    g.drawImageAt (windowPreview (images, true), width - margin - 800, margin);

    // Overlays as they open over the window.
    const int oy = 600 + 2 * margin;
    {
        // juce::Image copies share pixels, so the panel is duplicated before drawing on it.
        // Otherwise the strip in the vector would be changed for every later use.
        auto panel = images[static_cast<size_t> (ImageId::browserPanel)].createCopy();
        juce::Graphics pg (panel);
        pg.drawImageAt (images[static_cast<size_t> (ImageId::titleSaveAs)], 270, 12);
        pg.setColour (juce::Colours::white);
        // A white block stands in for the file list between the title and the buttons.
        pg.fillRect (0, 50, 640, 375);
        PaintKit::text (pg, "(file browser)", { 0.0f, 50.0f, 640.0f, 375.0f }, labelFont, juce::Colours::grey);
        drawFrame (pg, images, ImageId::buttonNewFolder, { 37, 435, 108, 30 }, 0.0f);
        drawFrame (pg, images, ImageId::buttonSave, { 375, 435, 108, 30 }, 0.0f);
        // Cancel is drawn at proportion 1, its last frame, while the other two buttons use frame
        // 0.
        drawFrame (pg, images, ImageId::buttonCancel, { 494, 435, 108, 30 }, 1.0f);
        g.drawImageAt (panel, margin, oy);
    }
    {
        auto alert = images[static_cast<size_t> (ImageId::alertPanel)].createCopy();
        juce::Graphics ag (alert);
        ag.drawImageAt (images[static_cast<size_t> (ImageId::iconWarning)], 218, 12);
        ag.setColour (juce::Colours::black);
        ag.setFont (PaintKit::regular (14.0f));
        ag.drawFittedText ("Are you sure you want to overwrite this preset?\n\n\"Fingerstyle\\Warm.ovbp\"", { 6, 56, 472, 92 }, juce::Justification::centred, 4);
        drawFrame (ag, images, ImageId::buttonOk, { 129, 154, 108, 30 }, 0.0f);
        drawFrame (ag, images, ImageId::buttonCancel, { 248, 154, 108, 30 }, 0.0f);
        // The first alert goes at x 680, to the right of the 640-wide browser panel with a
        // 20-pixel gap. The second alert sits 220 pixels lower.
        g.drawImageAt (alert, margin + 660, oy);
        auto alert2 = images[static_cast<size_t> (ImageId::alertPanel)].createCopy();
        juce::Graphics a2 (alert2);
        a2.drawImageAt (images[static_cast<size_t> (ImageId::iconSad)], 218, 12);
        a2.setColour (juce::Colours::black);
        a2.setFont (PaintKit::regular (14.0f));
        a2.drawFittedText ("User manual on: \"C:\\Users\\Bass\\Documents\\Orvalt\\User Manuals\\VaskirinBassAmp Manual.pdf\" not available.",
                           { 6, 56, 472, 92 }, juce::Justification::centred, 4);
        drawFrame (a2, images, ImageId::buttonOk, { 189, 154, 108, 30 }, 0.0f);
        g.drawImageAt (alert2, margin + 660, oy + 220);
    }
    {
        auto about = images[static_cast<size_t> (ImageId::aboutPanel)].createCopy();
        juce::Graphics bg (about);
        PaintKit::text (bg, "1.0.8 (64bit)", { 92.0f, 175.0f, 360.0f, 16.0f }, PaintKit::regular (13.0f), juce::Colour (0xff323232),
                        juce::Justification::bottomLeft);
        drawFrame (bg, images, ImageId::aboutCloseButton, { 210, 467, 40, 48 }, 0.0f);
        // Right-aligned like the second preview, at 1660 − 20 − 460 = 1180.
        g.drawImageAt (about, width - margin - 460, oy);
    }

    // Each cell gets a darker 2-pixel border behind its picture and a caption 3 pixels below it.
    // The places vector matches cells index for index.
    for (size_t i = 0; i < cells.size(); ++i)
    {
        g.setColour (juce::Colour (0xff55585d));
        g.fillRect (places[i].x - 2, places[i].y - 2, cells[i].picture.getWidth() + 4, cells[i].picture.getHeight() + 4);
        g.drawImageAt (cells[i].picture, places[i].x, places[i].y);
        PaintKit::text (g, cells[i].caption, juce::Rectangle<float> (static_cast<float> (places[i].x), static_cast<float> (places[i].y + cells[i].picture.getHeight() + 3), 400.0f, 14.0f),
                        labelFont, juce::Colours::white, juce::Justification::centredLeft);
    }
    return sheet;
}
