/*
 * Paints the window's fixed artwork into images chosen by ImageId. paint sends each id either to
 * an inline drawing block or to one of the private builders, and returns false for ids it does not
 * draw. The background is built in layers: tolex, then the floor shadow, then the two cabinets
 * with their speakers, then the amp head last so its drop shadow falls over the cabinet tops. All
 * positions are absolute pixels that match WindowLayout's placements, knob scales are placed by
 * looking each knob up in WindowLayout::controls(), and every texture seed is a constant.
 */
#include "PanelPainter.h"

#include "PaintKit.h"
#include "WindowLayout.h"

using vaskirin::images::ImageId;

namespace
{
// Bounds of the circle of radius r around c: a square of side 2r, ready for the ellipse calls.
juce::Rectangle<float> circle (juce::Point<float> c, float r)
{
    return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (c);
}

// Fills the band between the two radii with the current colour or gradient. Even-odd filling turns
// the inner ellipse into a hole, so only the annulus is painted.
void ring (juce::Graphics& g, juce::Point<float> c, float inner, float outer)
{
    juce::Path p;
    p.addEllipse (circle (c, outer));
    p.addEllipse (circle (c, inner));
    p.setUsingNonZeroWinding (false);
    g.fillPath (p);
}

// Centre of a layout placement in float pixels. For example, x 120 with width 34 gives 137.
juce::Point<float> centreOf (const Placement& p)
{
    return { static_cast<float> (p.x) + static_cast<float> (p.width) * 0.5f, static_cast<float> (p.y) + static_cast<float> (p.height) * 0.5f };
}
} // namespace

bool PanelPainter::paint (ImageId id, juce::Image& image)
{
    // Used by the inline cases below; background, topStrip and bottomStrip open their own contexts
    // on the image.
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    switch (id)
    {
        case ImageId::background: background (image); return true;
        case ImageId::topStrip: topStrip (image); return true;
        case ImageId::bottomStrip: bottomStrip (image); return true;

        // Fills the 28 x 35 layout cell: CAB in the top 10 px, MIC in the bottom 10 px, and a 1 px
        // dim rule from y 11 to 24 in the gap between them.
        case ImageId::cabMicName:
        {
            const auto font = PaintKit::condensed (9.0f).withExtraKerningFactor (0.08f);
            PaintKit::text (g, "CAB", { 0.0f, -0.5f, area.getWidth(), 10.0f }, font, PaintKit::legend);
            PaintKit::text (g, "MIC", { 0.0f, 25.5f, area.getWidth(), 10.0f }, font, PaintKit::legend);
            g.setColour (PaintKit::legendDim.withAlpha (0.6f));
            g.fillRect (area.getCentreX() - 0.5f, 11.0f, 1.0f, 13.0f);
            return true;
        }

        // One arrow shape serves both sides, and the flag picks its direction. The glow is drawn
        // first so the solid amber arrow covers its centre.
        case ImageId::leftPointer:
        case ImageId::rightPointer:
        {
            const auto shape = PaintKit::arrow (area.reduced (0.5f, 0.5f), id == ImageId::rightPointer);
            PaintKit::glow (g, area.getCentre(), 4.0f, PaintKit::amber, 0.3f);
            g.setColour (PaintKit::amber);
            g.fillPath (shape);
            return true;
        }

        // A recessed window plus a faint sheen, 2 px in from the edges, over the top 42 percent of
        // the image. On the 20 px rows the sheen is about 8.4 px high.
        case ImageId::selectorRow:
            PaintKit::insetWindow (g, area, 3.0f);
            g.setColour (juce::Colours::white.withAlpha (0.035f));
            g.fillRoundedRectangle (area.reduced (2.0f).withHeight (area.getHeight() * 0.42f), 2.0f);
            return true;

        // Two 139 px tracks at x 0 and 150 with an 11 px gap. The two variants differ only in
        // which legend, TONE or CHARACTER, sits under which track. The legends sit at y 10, below
        // the 8 px thumb lane.
        case ImageId::diSlidersLeft:
        case ImageId::diSlidersRight:
        {
            sliderPlate (g, area);
            sliderTrack (g, 0.0f, 139.0f, false);
            sliderTrack (g, 150.0f, 289.0f, false);
            const bool toneFirst = id == ImageId::diSlidersLeft;
            const auto font = PaintKit::condensed (8.0f).withExtraKerningFactor (0.1f);
            PaintKit::text (g, toneFirst ? "TONE" : "CHARACTER", { 0.0f, 10.0f, 139.0f, 10.0f }, font, PaintKit::legendDim);
            PaintKit::text (g, toneFirst ? "CHARACTER" : "TONE", { 150.0f, 10.0f, 139.0f, 10.0f }, font, PaintKit::legendDim);
            return true;
        }

        // One track across the whole row with a centre tick. A and B sit at the ends and MIX in
        // the middle, all below the lane.
        case ImageId::monoMixRow:
        {
            sliderPlate (g, area);
            sliderTrack (g, 0.0f, area.getWidth(), true);
            const auto font = PaintKit::condensed (8.0f).withExtraKerningFactor (0.1f);
            PaintKit::text (g, "A", { 3.0f, 10.0f, 20.0f, 10.0f }, font, PaintKit::legend, juce::Justification::centredLeft);
            PaintKit::text (g, "B", { area.getWidth() - 23.0f, 10.0f, 20.0f, 10.0f }, font, PaintKit::legend, juce::Justification::centredRight);
            PaintKit::text (g, "MIX", { 0.0f, 10.0f, area.getWidth(), 10.0f }, font, PaintKit::legendDim);
            return true;
        }

        // Four 139 px tracks, and only the pan tracks get a centre tick. PAN A ends at 289 and PAN
        // B starts at 348, so STEREO is centred in that 59 px gap at the top rather than below a
        // track.
        case ImageId::stereoMixRow:
        {
            sliderPlate (g, area);
            const auto font = PaintKit::condensed (8.0f).withExtraKerningFactor (0.1f);
            const struct { float left; const char* name; bool pan; } tracks[4] = {
                { 0.0f, "LEVEL A", false }, { 150.0f, "PAN A", true }, { 348.0f, "PAN B", true }, { 498.0f, "LEVEL B", false },
            };
            for (const auto& t : tracks)
            {
                sliderTrack (g, t.left, t.left + 139.0f, t.pan);
                PaintKit::text (g, t.name, { t.left, 10.0f, 139.0f, 10.0f }, font, PaintKit::legendDim);
            }
            PaintKit::text (g, "STEREO", { 289.0f, 0.0f, 59.0f, 10.0f }, font, PaintKit::legend);
            return true;
        }

        // These ids are drawn elsewhere, and the false return tells the caller so.
        default:
            return false;
    }
}

// A dark translucent backing with a 1 px light edge. Reducing the area by half a pixel keeps the
// stroke on whole pixels inside the area.
void PanelPainter::sliderPlate (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawRoundedRectangle (area.reduced (0.5f), 3.0f, 1.0f);
}

// Draws the groove a slider thumb runs along between x left and right, in the top 8 px of the row,
// with end ticks and an optional centre tick.
void PanelPainter::sliderTrack (juce::Graphics& g, float left, float right, bool centreTick)
{
    // The thumb (10 x 8) travels with its centre from left + 5 to right - 5 along y = 4.
    const juce::Rectangle<float> groove (left + 4.0f, 3.0f, right - left - 8.0f, 2.0f);
    // A light copy 1 px lower is drawn first, so only a bright lower lip shows beneath the dark
    // groove. For a track from 0 to 139 the groove spans x 4 to 135 and y 3 to 5.
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRoundedRectangle (groove.translated (0.0f, 1.0f), 1.0f);
    g.setColour (juce::Colour (0xff030304));
    g.fillRoundedRectangle (groove, 1.0f);
    // The end ticks are 1 px wide and centred on left + 5 and right - 5, the two ends of the thumb
    // centre's travel.
    g.setColour (PaintKit::legendDim.withAlpha (0.7f));
    g.fillRect (left + 4.5f, 0.0f, 1.0f, 2.0f);
    g.fillRect (right - 5.5f, 0.0f, 1.0f, 2.0f);
    // The centre tick marks the midpoint, for example 69.5 on a 0 to 139 track.
    if (centreTick)
        g.fillRect ((left + right) * 0.5f - 0.5f, 0.0f, 1.0f, 2.0f);
}

// Eleven ticks at tenths of the knob sweep, starting at the given radius and pointing outward. The
// two end ticks are always major, and the middle one (i == 5) is major only on knobs with a centre
// detent. Major ticks are cream, 3.5 px long and 1.3 px wide; minor ticks are dim, 2.2 px long and
// 1 px wide.
void PanelPainter::knobScale (juce::Graphics& g, juce::Point<float> c, float radius, bool centreDetent)
{
    for (int i = 0; i <= 10; ++i)
    {
        const float a = PaintKit::knobAngle (static_cast<float> (i) / 10.0f);
        const bool major = i == 0 || i == 10 || (centreDetent && i == 5);
        g.setColour (major ? PaintKit::legend : PaintKit::legendDim);
        const float inner = radius, outer = radius + (major ? 3.5f : 2.2f);
        g.drawLine (juce::Line<float> (PaintKit::polar (c, inner, a), PaintKit::polar (c, outer, a)), major ? 1.3f : 1.0f);
    }
}

// Centres the heading between left and right with 5 px of padding on each side. It then runs a dim
// 1 px rule at height y from each end of the span to that padding. For AMP between 112 and 515 the
// centre is 313.5.
void PanelPainter::sectionHeader (juce::Graphics& g, const juce::String& text, float left, float right, float y)
{
    const auto font = PaintKit::condensed (9.5f).withExtraKerningFactor (0.25f);
    const float textWidth = font.getStringWidthFloat (text) + 10.0f;
    const float centre = (left + right) * 0.5f;
    PaintKit::text (g, text, { centre - textWidth * 0.5f, y - 5.5f, textWidth, 11.0f }, font, PaintKit::legend);
    g.setColour (PaintKit::legendDim.withAlpha (0.8f));
    g.fillRect (left, y - 0.5f, centre - textWidth * 0.5f - left, 1.0f);
    g.fillRect (centre + textWidth * 0.5f, y - 0.5f, right - centre - textWidth * 0.5f, 1.0f);
}

// Layer order matters here. Tolex covers the whole image, the floor shadow darkens its lower part,
// and then the cabinets and finally the head paint over both.
void PanelPainter::background (juce::Image& image)
{
    PaintKit::tolex (image, image.getBounds(), 11);
    juce::Graphics g (image);

    // Floor shadow between and below the cabinets.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), 0.0f, 180.0f, juce::Colours::black.withAlpha (0.55f), 0.0f, 600.0f, false));
    // The gradient runs from clear at y 180 to 55 percent black at y 600, the image's bottom edge.
    g.fillRect (0, 180, 800, 420);

    // Each cabinet is 368 px wide, at x 4 to 372 and 428 to 796, leaving a 56 px gap. Their
    // different seeds give each cabinet its own tolex grain.
    cabinet (image, g, { 4, 188, 368, 400 }, WindowLayout::speakerCentreXA, "CABINET A", 21);
    cabinet (image, g, { 428, 188, 368, 400 }, WindowLayout::speakerCentreXB, "CABINET B", 22);
    // Painted last so its drop shadow lies over the cabinet tops at y 188.
    ampHead (image, g);
}

// Builds the amp head across the top of the background: shell, faceplate, screws, section dividers
// and every printed legend, with the knob scales placed from the layout.
void PanelPainter::ampHead (juce::Image& image, juce::Graphics& g)
{
    // Head shell with its shadow over the cabinets.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.7f), 0.0f, 180.0f, juce::Colours::black.withAlpha (0.0f), 0.0f, 196.0f, false));
    // The shadow band spans y 180 to 196, darkest at the top and overlapping the cabinets, which
    // start at 188. The tolex shell then covers y 30 to 181, hiding the band's first rows.
    g.fillRect (4, 180, 792, 16);
    PaintKit::tolex (image, { 4, 30, 792, 151 }, 5);
    g.setColour (juce::Colour (0xffa9a59a).withAlpha (0.55f));
    g.drawRoundedRectangle (juce::Rectangle<float> (7.5f, 31.5f, 785.0f, 147.0f), 5.0f, 1.2f);

    // Faceplate.
    const juce::Rectangle<float> plate (12.0f, 34.0f, 776.0f, 141.0f);
    g.setColour (juce::Colours::black);
    // A black backing 1 px larger than the plate outlines it before the metal is laid in.
    g.fillRoundedRectangle (plate.expanded (1.0f), 4.0f);
    {
        // The saved state restores the clip afterwards, so later drawing is not limited to the
        // rounded plate.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (plate, 3.5f);
        g.reduceClipRegion (clip);
        PaintKit::brushedMetal (g, plate, PaintKit::faceplate, 3);
    }
    // A highlight on the plate's top row and a shadow on its bottom row make the plate look
    // raised.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawHorizontalLine (35, 16.0f, 784.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawHorizontalLine (174, 16.0f, 784.0f);
    // The screws sit 8 px in from each plate corner. The slot angle grows with x, 0.8 rad on the
    // left and 8.4 rad on the right, so the left and right slots are not parallel.
    for (auto p : { juce::Point<float> (20.0f, 42.0f), juce::Point<float> (780.0f, 42.0f), juce::Point<float> (20.0f, 167.0f), juce::Point<float> (780.0f, 167.0f) })
        PaintKit::screw (g, p, 3.6f, 0.6f + p.x * 0.01f);

    // Engraved dividers between amplifier, equaliser and master sections.
    for (float x : { 523.0f, 680.0f })
    {
        // Each divider is a dark pixel column beside a light one, which reads as a cut line.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRect (x, 40.0f, 1.0f, 130.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRect (x + 1.0f, 40.0f, 1.0f, 130.0f);
    }

    // Product badge.
    PaintKit::text (g, "VASKIRIN", { 28.0f, 42.0f, 150.0f, 22.0f }, PaintKit::condensed (21.0f).withExtraKerningFactor (0.12f),
                    juce::Colours::black.withAlpha (0.55f), juce::Justification::centredLeft);
    // The same word again, 1 px up and left, in cream, so the dark copy drawn first shows as its
    // shadow.
    PaintKit::text (g, "VASKIRIN", { 27.0f, 41.0f, 150.0f, 22.0f }, PaintKit::condensed (21.0f).withExtraKerningFactor (0.12f),
                    PaintKit::legend, juce::Justification::centredLeft);
    g.setColour (PaintKit::amber);
    g.fillRect (28.0f, 65.0f, 118.0f, 1.5f);
    PaintKit::text (g, "BASS AMP", { 28.0f, 68.0f, 120.0f, 10.0f }, PaintKit::condensed (9.0f).withExtraKerningFactor (0.45f),
                    PaintKit::legendDim, juce::Justification::centredLeft);

    // AMP spans the section left of the divider at 523, and MASTER the section right of the
    // divider at 680.
    sectionHeader (g, "AMP", 112.0f, 515.0f, 42.0f);
    sectionHeader (g, "MASTER", 686.0f, 780.0f, 42.0f);
    {
        // The EQ heading is laid out by hand. Its rules stop at 570 and resume at 639, leaving x
        // 597 to 639 clear for the EQ on switch, which is placed at 600 to 635.
        const auto font = PaintKit::condensed (9.5f).withExtraKerningFactor (0.25f);
        PaintKit::text (g, "EQ", { 570.0f, 36.5f, 27.0f, 11.0f }, font, PaintKit::legend, juce::Justification::centredRight);
        g.setColour (PaintKit::legendDim.withAlpha (0.8f));
        g.fillRect (530.0f, 41.5f, 40.0f, 1.0f);
        g.fillRect (639.0f, 41.5f, 35.0f, 1.0f);
    }

    const auto legendFont = PaintKit::condensed (9.0f).withExtraKerningFactor (0.12f);
    const auto smallFont = PaintKit::condensed (8.0f).withExtraKerningFactor (0.1f);

    // Amplifier type selector legends beside its three positions.
    PaintKit::text (g, "TYPE", { 56.0f, 88.0f, 41.0f, 10.0f }, smallFont, PaintKit::legendDim);
    const char* types[3] = { "VALVE", "FET", "DRIVE" };
    for (int i = 0; i < 3; ++i)
        PaintKit::text (g, types[i], { 14.0f, 106.0f + 18.0f * static_cast<float> (i), 45.0f, 10.0f }, legendFont, PaintKit::legend,
                        juce::Justification::centredRight);

    // Knob scales and legends.
    struct KnobLegend { ImageId image; const char* text; bool detent; };
    // Only the knobs listed here get a scale and a legend; the level and gate knobs get neither.
    const KnobLegend knobs[] = {
        { ImageId::ampGainKnob, "GAIN", false }, { ImageId::ampCompKnob, "COMP", false },
        { ImageId::ampContourKnob, "CONTOUR", false }, { ImageId::ampLowKnob, "LOW", true },
        { ImageId::ampMidLowKnob, "LO MID", true }, { ImageId::ampMidHighKnob, "HI MID", true },
        { ImageId::ampHighKnob, "HIGH", true }, { ImageId::ampVolKnob, "VOLUME", false },
        { ImageId::ampMidLowFreqKnob, "FREQ", false }, { ImageId::ampMidHighFreqKnob, "FREQ", false },
    };
    // Each legend finds its placement by scanning the whole layout for its image id. An id placed
    // several times would get a scale at every place, and an id that is not placed gets none.
    for (const auto& k : knobs)
        for (const auto& p : WindowLayout::controls())
            if (p.image == k.image)
            {
                const auto c = centreOf (p);
                const bool freq = k.image == ImageId::ampMidLowFreqKnob || k.image == ImageId::ampMidHighFreqKnob;
                // Frequency knobs get a scale starting at radius 17, the edge of a 34 px knob,
                // with the legend just below it. The other knobs get a scale starting 2.5 px
                // outside the knob and share one legend row at y 151. For gain at x 120, y 113 the
                // centre is 137, 130.
                knobScale (g, c, freq ? 17.0f : 19.5f, k.detent);
                const float labelY = freq ? c.y + 18.5f : 151.0f;
                PaintKit::text (g, k.text, { c.x - 30.0f, labelY, 60.0f, 10.0f }, legendFont, PaintKit::legend);
            }

    // Toggle legends above the switches.
    const struct { float x; const char* text; } toggles[] = { { 196.5f, "ON" }, { 325.5f, "BOOST" }, { 474.5f, "BOOST" }, { 706.5f, "AMP" } };
    // Each x is a switch centre from the layout, for example 185 + 23 / 2 = 196.5 for the
    // compressor switch. The 10 px legend sits at y 50, just above the switches, which start at y
    // 60 and 61.
    for (const auto& t : toggles)
        PaintKit::text (g, t.text, { t.x - 20.0f, 50.0f, 40.0f, 10.0f }, smallFont, PaintKit::legendDim);

    // Equaliser scale and band legends.
    const char* bands[7] = { "62", "125", "250", "500", "1K", "2K", "4K" };
    // These x values match the equaliser faders' layout positions. Each band label is 26 px wide
    // and starts 6 px left of its fader, so it is centred on the 14 px fader at faderX + 7.
    const float faderX[7] = { 550.0f, 567.0f, 584.0f, 600.0f, 616.0f, 633.0f, 650.0f };
    // The scale rows lie 9 and 79 px below the faders' top at y 62, which gives 71 and 141, with
    // the middle row at 106.
    const float top = 62.0f + 9.0f, bottom = 62.0f + 79.0f, mid = (top + bottom) * 0.5f;
    for (int i = 0; i < 7; ++i)
        PaintKit::text (g, bands[i], { faderX[i] - 6.0f, 152.0f, 26.0f, 9.0f }, PaintKit::condensed (7.5f), PaintKit::legend);
    // The bottom mark is given as UTF-8 bytes, which is why the text goes through fromUTF8.
    const struct { float y; const char* text; } marks[3] = { { top, "+" }, { mid, "0" }, { bottom, "\xe2\x88\x92" } };
    for (const auto& m : marks)
    {
        PaintKit::text (g, juce::String::fromUTF8 (m.text), { 531.0f, m.y - 5.0f, 14.0f, 10.0f }, PaintKit::condensed (8.5f), PaintKit::legend);
        g.setColour (PaintKit::legendDim);
        // Each scale row is drawn one pixel at a time from x 546 to 667, skipping every pixel a
        // fader covers, so the line shows only in the gaps between faders.
        for (float x = 546.0f; x < 668.0f; x += 1.0f)
        {
            bool underFader = false;
            for (float f : faderX)
                underFader = underFader || (x >= f && x < f + 14.0f);
            if (! underFader)
                g.fillRect (x, m.y - 0.5f, 1.0f, 1.0f);
        }
    }
    // Nine minor ticks at tenths between the rows, on the scale's right end; i 1 falls at y 134.
    // The i == 5 tick is skipped because the 0 row already marks the middle.
    for (int i = 1; i < 10; ++i)
    {
        const float y = bottom + (top - bottom) * static_cast<float> (i) / 10.0f;
        if (i == 5)
            continue;
        g.setColour (PaintKit::legendDim.withAlpha (0.6f));
        g.fillRect (666.0f, y - 0.5f, 3.0f, 1.0f);
    }
}

// Draws one speaker cabinet in its box: shell, grille baffle, top corner caps, the speaker at the
// layout's centre and a name plate above it.
void PanelPainter::cabinet (juce::Image& image, juce::Graphics& g, juce::Rectangle<int> box, float speakerX, const juce::String& name, int seed)
{
    const auto boxF = box.toFloat();
    // Cabinet shell.
    g.setColour (juce::Colours::black);
    // The black rim reaches 1.5 px beyond the box on each side. Tolex then fills the box less 1
    // px, and a gradient lightens the top and darkens the bottom.
    g.fillRoundedRectangle (boxF.expanded (1.5f), 10.0f);
    PaintKit::tolex (image, box.reduced (1), seed);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f), boxF.getX(), boxF.getY(),
                                             juce::Colours::black.withAlpha (0.25f), boxF.getX(), boxF.getBottom(), false));
    g.fillRoundedRectangle (boxF, 10.0f);

    // Front baffle behind the speaker: grille-cloth weave.
    const auto baffle = boxF.reduced (14.0f);
    // The baffle is 14 px inside the box; for cabinet A it spans x 18 to 358 and y 202 to 574.
    g.setColour (juce::Colour (0xff0b0c0e));
    g.fillRoundedRectangle (baffle, 4.0f);
    {
        // Clipped to the baffle, faint light rows and darker columns every 2 px make a weave. The
        // saved state drops the clip before the outline is drawn.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (baffle.toNearestInt());
        g.setColour (juce::Colours::white.withAlpha (0.03f));
        for (float y = baffle.getY(); y < baffle.getBottom(); y += 2.0f)
            g.fillRect (baffle.getX(), y, baffle.getWidth(), 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        for (float x = baffle.getX(); x < baffle.getRight(); x += 2.0f)
            g.fillRect (x, baffle.getY(), 1.0f, baffle.getHeight());
    }
    g.setColour (juce::Colour (0xffa9a59a).withAlpha (0.5f));
    g.drawRoundedRectangle (baffle.expanded (3.0f), 6.0f, 1.2f);

    // Corner protectors on the top corners: dark cast metal, three-sided caps.
    for (bool left : { true, false })
    {
        // Each cap is 20 px square and overhangs the box corner by 1.5 px. A copy shifted 1.5 px
        // down is its shadow, followed by a diagonal metal gradient, a light edge and a screw 7.5
        // px from the outer corner.
        const float size = 20.0f;
        const float x = left ? boxF.getX() - 1.5f : boxF.getRight() - size + 1.5f;
        const float y = boxF.getY() - 1.5f;
        juce::Path corner;
        corner.addRoundedRectangle (x, y, size, size, 5.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (corner, juce::AffineTransform::translation (0.0f, 1.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9a9ea5), x, y, juce::Colour (0xff2a2c30), x + size, y + size, false));
        g.fillPath (corner);
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.strokePath (corner, juce::PathStrokeType (0.8f));
        PaintKit::screw (g, { x + (left ? 7.5f : size - 7.5f), y + 7.5f }, 2.2f, 0.3f);
    }

    speaker (g, { speakerX, WindowLayout::speakerCentreY }, WindowLayout::speakerRadius);

    // Name plate.
    const auto plate = juce::Rectangle<float> (104.0f, 18.0f).withCentre ({ speakerX, boxF.getY() + 17.0f });
    // The 104 x 18 plate centres on the speaker's x, 17 px below the box top, so it spans y 196 to
    // 214 for boxes at 188. A shadow, a metal frame and a dark inset 1.5 px in make up the bezel.
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRoundedRectangle (plate.translated (0.0f, 1.5f), 3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd7d9dd), plate.getX(), plate.getY(), juce::Colour (0xff6c7077), plate.getX(), plate.getBottom(), false));
    g.fillRoundedRectangle (plate, 3.0f);
    g.setColour (juce::Colour (0xff17181b));
    g.fillRoundedRectangle (plate.reduced (1.5f), 2.0f);
    PaintKit::text (g, name, plate, PaintKit::condensed (9.5f).withExtraKerningFactor (0.3f), PaintKit::legend);
}

// Builds the speaker from the outside in, each layer painting over the last: opening, cast rim,
// rubber surround, cone, then dust cap.
void PanelPainter::speaker (juce::Graphics& g, juce::Point<float> c, float r)
{
    // Opening in the baffle.
    PaintKit::softShadow (g, circle (c, r + 1.0f), 5.0f, 0.8f);
    g.setColour (juce::Colours::black);
    g.fillEllipse (circle (c, r + 2.0f));

    // Cast basket rim with its bolts.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6b6f76), c.x - r, c.y - r, juce::Colour (0xff1d1f22), c.x + r, c.y + r, false));
    // The rim is the outer 8 px band. The eight bolts sit on its middle at radius r - 4, offset
    // half a step so they fall at odd multiples of 22.5 degrees.
    ring (g, c, r - 8.0f, r);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (circle (c, r - 0.8f), 1.0f);
    for (int i = 0; i < 8; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (static_cast<float> (i) + 0.5f) / 8.0f;
        PaintKit::screw (g, PaintKit::polar (c, r - 4.0f, a), 2.6f, a);
    }

    // Surround: a rubber half-roll, lit from the upper left.
    const float surroundOuter = r - 8.0f, surroundInner = r - 26.0f;
    // The surround spans r - 8 down to r - 26, drawn as rings every half pixel. Since shade =
    // sin(t pi) is 0 at both edges and 1 at t 0.5, the grey rises from 0.05 at the edges to 0.18
    // mid-roll. A diagonal gradient ring then shades it from the upper left.
    for (float rr = surroundOuter; rr > surroundInner; rr -= 0.5f)
    {
        const float t = (rr - surroundInner) / (surroundOuter - surroundInner);   // 0 inner .. 1 outer
        const float shade = std::sin (t * juce::MathConstants<float>::pi);
        g.setColour (juce::Colour::greyLevel (0.05f + 0.13f * shade));
        g.drawEllipse (circle (c, rr), 0.9f);
    }
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.14f), c.x - r * 0.7f, c.y - r * 0.7f,
                                             juce::Colours::black.withAlpha (0.3f), c.x + r * 0.7f, c.y + r * 0.7f, false));
    ring (g, c, surroundInner, surroundOuter);

    // Paper cone with pressed ribs.
    const float capRadius = 38.0f;
    // A radial gradient from dark at the centre to lighter at the surround, filling only the cone
    // band between the 38 px cap and the surround.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101012), c.x, c.y, juce::Colour (0xff2b2b2f), c.x + surroundInner, c.y, true));
    ring (g, c, capRadius, surroundInner);
    for (float rr = capRadius + 7.0f; rr < surroundInner - 2.0f; rr += 9.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (0.035f));
        g.drawEllipse (circle (c, rr), 1.2f);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.drawEllipse (circle (c, rr + 1.2f), 0.8f);
    }
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.08f), c.x - r * 0.5f, c.y - r * 0.5f,
                                             juce::Colours::black.withAlpha (0.25f), c.x + r * 0.5f, c.y + r * 0.5f, false));
    ring (g, c, capRadius, surroundInner);

    // Dust cap dome.
    PaintKit::softShadow (g, circle (c, capRadius).translated (1.5f, 2.0f), 3.0f, 0.5f);
    // The cap's shadow is offset 1.5, 2 down and right. Its radial gradient is centred up and left
    // of the middle, so the dome looks lit from there.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4b50), c.x - capRadius * 0.35f, c.y - capRadius * 0.4f,
                                             juce::Colour (0xff0c0c0e), c.x + capRadius, c.y + capRadius, true));
    g.fillEllipse (circle (c, capRadius));
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawEllipse (circle (c, capRadius - 0.5f), 1.0f);
    // The highlight is a radial fade from 22 percent white to clear over 18 px, centred 12 px left
    // of and 14 px above the middle. It fills an ellipse of 0.8 times the cap radius, shifted up
    // and left.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), c.x - 12.0f, c.y - 14.0f,
                                             juce::Colours::white.withAlpha (0.0f), c.x - 12.0f + 18.0f, c.y - 14.0f, true));
    g.fillEllipse (circle (c, capRadius * 0.8f).translated (-4.0f, -5.0f));
}

// Shared base for both strips: a top-to-bottom gradient, seeded noise over the whole image, then a
// light top row and a black bottom row.
void PanelPainter::stripBand (juce::Image& image, juce::Graphics& g, int seed)
{
    const auto area = image.getBounds().toFloat();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff30333a), 0.0f, 0.0f, juce::Colour (0xff15171a), 0.0f, area.getBottom(), false));
    g.fillRect (area);
    PaintKit::addNoise (image, image.getBounds(), 0.012f, seed);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawHorizontalLine (0, 0.0f, area.getWidth());
    g.setColour (juce::Colours::black);
    g.drawHorizontalLine (image.getHeight() - 1, 0.0f, area.getWidth());
}

// Recessed windows and bezels for the controls placed over the top strip, legends centred on the
// layout positions, and engraved dividers between groups.
void PanelPainter::topStrip (juce::Image& image)
{
    juce::Graphics g (image);
    stripBand (image, g, 7);
    const auto legendFont = PaintKit::condensed (8.0f).withExtraKerningFactor (0.12f);

    PaintKit::insetWindow (g, { 6.0f, 5.0f, 54.0f, 20.0f }, 3.0f);     // input channel selector
    {
        juce::Graphics::ScopedSaveState save (g);
        // A quarter turn counter-clockwise about 64, 15, the centre of the text box, stands IN
        // upright in the 8 px between the selector window, which ends at 60, and the level knob at
        // 68.
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 64.0f, 15.0f));
        PaintKit::text (g, "IN", { 54.0f, 11.0f, 20.0f, 8.0f }, PaintKit::condensed (7.5f), PaintKit::legendDim);
    }
    // The bezel leaves a 2 px border around the input meter, which sits at 98, 7 and is 46 x 16.
    g.setColour (juce::Colours::black.withAlpha (0.8f));                 // meter bezel
    g.fillRoundedRectangle (96.0f, 5.0f, 50.0f, 20.0f, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (96.5f, 5.5f, 49.0f, 19.0f, 3.0f, 1.0f);
    // The preset window runs from x 184 to 382 and encloses the previous and next arrows at 352 to
    // 380.
    PaintKit::insetWindow (g, { 184.0f, 5.0f, 198.0f, 20.0f }, 3.0f);  // preset name window

    // GATE is centred on the gate switch at 512, and THR, ATT and DEC on the three gate knobs at
    // 540.5, 565.5 and 589.5.
    PaintKit::text (g, "GATE", { 494.0f, 1.5f, 36.0f, 11.0f }, legendFont, PaintKit::legend);
    PaintKit::text (g, "THR", { 528.5f, 1.5f, 24.0f, 11.0f }, legendFont, PaintKit::legendDim);
    PaintKit::text (g, "ATT", { 553.5f, 1.5f, 24.0f, 11.0f }, legendFont, PaintKit::legendDim);
    PaintKit::text (g, "DEC", { 577.5f, 1.5f, 24.0f, 11.0f }, legendFont, PaintKit::legendDim);

    // MIX sits just left of the second level knob at 708, and POWER just left of the power switch
    // at 769.
    PaintKit::text (g, "MIX", { 677.0f, 5.0f, 30.0f, 20.0f }, legendFont, PaintKit::legend);
    PaintKit::text (g, "POWER", { 735.0f, 5.0f, 33.0f, 20.0f }, legendFont, PaintKit::legend);

    // Engraved dividers between control groups, each a dark column beside a light one.
    for (float x : { 148.5f, 489.5f, 605.5f, 678.0f })
    {
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (x, 4.0f, 1.0f, 22.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (x + 1.0f, 4.0f, 1.0f, 22.0f);
    }
}

void PanelPainter::bottomStrip (juce::Image& image)
{
    juce::Graphics g (image);
    stripBand (image, g, 9);
    const auto legendFont = PaintKit::condensed (8.0f).withExtraKerningFactor (0.12f);

    // The IR window spans x 188 to 610, with its legend directly to its right.
    PaintKit::insetWindow (g, { 188.0f, 5.0f, 422.0f, 20.0f }, 3.0f);   // impulse-response window
    PaintKit::text (g, "IR", { 611.0f, 5.0f, 19.0f, 20.0f }, legendFont, PaintKit::legend);
    PaintKit::text (g, "OUTPUT", { 755.0f, 5.0f, 44.0f, 20.0f }, legendFont, PaintKit::legend);

    for (float x : { 98.5f, 662.0f, 700.5f })
    {
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (x, 4.0f, 1.0f, 22.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (x + 1.0f, 4.0f, 1.0f, 22.0f);
    }
}
