/*
 * Draws one frame of a control image with vector graphics. paint maps an ImageId to a drawing
 * routine and returns false for ids it has no drawing for. For knobs and faders the frame index
 * becomes a 0..1 proportion. Two-state controls read frame 1 as on. The meter and the slide switch
 * take the raw frame as a segment count or position. The helper routines share PaintKit's colours
 * and primitives, and the glyph builders only return paths, which the button routines then stroke
 * or fill. Each call draws through a fresh Graphics over whatever the image already holds, with no
 * clearing.
 */
#include "ControlPainter.h"

#include "PaintKit.h"

using vaskirin::images::ImageId;

namespace
{
// A ring open at the top: angles run clockwise from twelve o'clock, so the arc leaves 0.75 radians
// free on each side. A stem comes down through that gap from 1.2r above the centre to 0.1r above
// it.
juce::Path powerGlyph (juce::Point<float> c, float r)
{
    juce::Path p;
    p.addCentredArc (c.x, c.y, r, r, 0.0f, 0.75f, juce::MathConstants<float>::twoPi - 0.75f, true);
    p.startNewSubPath (c.x, c.y - r * 1.2f);
    p.lineTo (c.x, c.y - r * 0.1f);
    return p;
}

// A circle of radius 0.75r crossed by a diagonal that reaches r above and below the centre, so it
// sticks out past the ring.
juce::Path phaseGlyph (juce::Point<float> c, float r)
{
    juce::Path p;
    p.addEllipse (c.x - r * 0.75f, c.y - r * 0.75f, r * 1.5f, r * 1.5f);
    p.startNewSubPath (c.x - r * 0.75f, c.y + r);
    p.lineTo (c.x + r * 0.75f, c.y - r);
    return p;
}

// A small microphone seen from the side: capsule up, body down, optionally tilted.
juce::Path micGlyph (juce::Point<float> c, float size, float tilt)
{
    juce::Path p;
    // The shapes are built around the origin so that the rotation turns the glyph about its own
    // centre. Only then is it moved to c.
    p.addRoundedRectangle (-size * 0.22f, -size * 0.55f, size * 0.44f, size * 0.42f, size * 0.2f);
    p.addRectangle (-size * 0.13f, -size * 0.1f, size * 0.26f, size * 0.62f);
    p.applyTransform (juce::AffineTransform::rotation (tilt).translated (c));
    return p;
}

juce::Path speakerGlyph (juce::Point<float> c, float r)
{
    juce::Path p;
    // Two concentric rings, an outer rim and an inner cone. The caller strokes them.
    p.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    p.addEllipse (c.x - r * 0.35f, c.y - r * 0.35f, r * 0.7f, r * 0.7f);
    return p;
}

// Two open outlines: the folder's back with its tab, then the front flap, which is closed into a
// slanted shape.
juce::Path folderGlyph (juce::Rectangle<float> a)
{
    juce::Path p;
    p.startNewSubPath (a.getX(), a.getBottom());
    p.lineTo (a.getX(), a.getY());
    p.lineTo (a.getX() + a.getWidth() * 0.38f, a.getY());
    p.lineTo (a.getX() + a.getWidth() * 0.5f, a.getY() + a.getHeight() * 0.2f);
    p.lineTo (a.getRight() - a.getWidth() * 0.1f, a.getY() + a.getHeight() * 0.2f);
    p.lineTo (a.getRight() - a.getWidth() * 0.1f, a.getY() + a.getHeight() * 0.42f);
    p.startNewSubPath (a.getX(), a.getBottom());
    p.lineTo (a.getX() + a.getWidth() * 0.2f, a.getY() + a.getHeight() * 0.42f);
    p.lineTo (a.getRight(), a.getY() + a.getHeight() * 0.42f);
    p.lineTo (a.getRight() - a.getWidth() * 0.2f, a.getBottom());
    p.closeSubPath();
    return p;
}

// Two diagonals of a 2r square meeting at the centre.
juce::Path crossGlyph (juce::Point<float> c, float r)
{
    juce::Path p;
    p.startNewSubPath (c.x - r, c.y - r);
    p.lineTo (c.x + r, c.y + r);
    p.startNewSubPath (c.x + r, c.y - r);
    p.lineTo (c.x - r, c.y + r);
    return p;
}

// Stereo draws two circles of radius r with centres at c.x − 0.55r and c.x + 0.55r, so they
// overlap. Mono draws one circle centred on c.
juce::Path ringsGlyph (juce::Point<float> c, float r, bool stereo)
{
    juce::Path p;
    if (stereo)
    {
        p.addEllipse (c.x - r * 1.55f, c.y - r, r * 2.0f, r * 2.0f);
        p.addEllipse (c.x - r * 0.45f, c.y - r, r * 2.0f, r * 2.0f);
    }
    else
    {
        p.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    }
    return p;
}
} // namespace

bool ControlPainter::paint (ImageId id, juce::Image& image, int frame, int frameCount)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    // A one-frame image gets 0, which avoids dividing by zero. Frame 32 of 65 gives 32 / 64 = 0.5.
    const float proportion = frameCount > 1 ? static_cast<float> (frame) / static_cast<float> (frameCount - 1) : 0.0f;
    // Only meaningful for two-frame images. Routines that need the actual frame number receive
    // frame itself.
    const bool on = frame == 1;

    switch (id)
    {
        case ImageId::levelKnob:
        case ImageId::gateKnob:
        case ImageId::ampGainKnob:
        case ImageId::ampCompKnob:
        case ImageId::ampContourKnob:
        case ImageId::ampLowKnob:
        case ImageId::ampMidLowKnob:
        case ImageId::ampMidHighKnob:
        case ImageId::ampHighKnob:
        case ImageId::ampMidLowFreqKnob:
        case ImageId::ampMidHighFreqKnob:
        case ImageId::ampVolKnob:
            knobFrame (id, g, area, proportion);
            return true;

        case ImageId::geqFader62:
        case ImageId::geqFader125:
        case ImageId::geqFader250:
        case ImageId::geqFader500:
        case ImageId::geqFader1K:
        case ImageId::geqFader2K:
        case ImageId::geqFader4K:
            fader (g, area, proportion);
            return true;

        // The frame index is the number of lit segments: frame 0 lights none, frame 9 lights all
        // nine.
        case ImageId::inputMeter: meter (g, area, frame); return true;

        case ImageId::fileButton:
        {
            // Three bars near the centre. When on they turn amber and drop half a pixel, so the
            // button looks pressed.
            PaintKit::buttonBody (g, area.reduced (0.5f, 1.0f), 2.5f, on);
            g.setColour (on ? PaintKit::amber : PaintKit::legend);
            const float y0 = area.getCentreY() - 4.0f + (on ? 0.5f : 0.0f);
            for (int i = 0; i < 3; ++i)
                g.fillRoundedRectangle (area.getCentreX() - 6.0f, y0 + static_cast<float> (i) * 3.5f, 12.0f, 1.6f, 0.8f);
            return true;
        }

        case ImageId::previousArrow: arrowButton (g, area, false, on); return true;
        case ImageId::nextArrow: arrowButton (g, area, true, on); return true;
        // The IR arrows get the same triangle as the preset arrows, inset 2 pixels from top and
        // bottom.
        case ImageId::irPreviousButton: arrowButton (g, area.reduced (0.0f, 2.0f), false, on); return true;
        case ImageId::irNextButton: arrowButton (g, area.reduced (0.0f, 2.0f), true, on); return true;

        case ImageId::abSwitch: abSwitch (g, area, on); return true;
        case ImageId::copyAToB: textButton (g, area.reduced (0.5f), juce::String ("A") + juce::String::fromUTF8 (" \xe2\x96\xb8 ") + "B", on, false); return true;
        case ImageId::copyBToA: textButton (g, area.reduced (0.5f), juce::String ("B") + juce::String::fromUTF8 (" \xe2\x96\xb8 ") + "A", on, false); return true;
        case ImageId::gateSwitch: textButton (g, area, "ON", on, true); return true;
        case ImageId::cabViewSwitch: textButton (g, area.reduced (0.5f), "CAB", on, true); return true;
        case ImageId::highQualitySwitch: textButton (g, area.reduced (0.5f), "HQ", on, true); return true;
        case ImageId::geqOnSwitch: textButton (g, area.reduced (0.5f, 1.0f), "ON", on, true); return true;
        case ImageId::limiterSwitch: textButton (g, area.reduced (0.5f), "LIM", on, true); return true;
        // The body is never drawn pressed. The state shows only through the amber legend and the
        // glow, with the two words stacked in the top and bottom halves.
        case ImageId::autoResampleSwitch:
        {
            PaintKit::buttonBody (g, area.reduced (0.5f), 2.5f, false);
            const auto colour = on ? PaintKit::amber : PaintKit::legendDim;
            if (on)
                PaintKit::glow (g, area.getCentre(), 12.0f, PaintKit::amber, 0.18f);
            PaintKit::text (g, "AUTO", area.reduced (2.0f, 0.0f).withTrimmedBottom (area.getHeight() * 0.48f).translated (0.0f, 2.0f), PaintKit::condensed (6.5f), colour);
            PaintKit::text (g, "SR", area.withTrimmedTop (area.getHeight() * 0.5f).translated (0.0f, -1.0f), PaintKit::condensed (7.0f), colour);
            return true;
        }

        case ImageId::powerSwitch:
        {
            const auto c = area.getCentre();
            roundGlyphButton (g, area, powerGlyph (c, 4.3f), on, PaintKit::red, true);
            return true;
        }

        // The frame is passed as a detent position 0..2. slideSwitch clamps anything outside that
        // range.
        case ImageId::ampTypeSwitch: slideSwitch (g, area, frame); return true;

        case ImageId::ampCompOnSwitch:
        case ImageId::ampLowBoostSwitch:
        case ImageId::ampHighBoostSwitch:
            toggle (g, area, on, PaintKit::amber);
            return true;
        case ImageId::ampOnSwitch: toggle (g, area, on, PaintKit::red); return true;

        case ImageId::cabOnSwitch: roundGlyphButton (g, area, speakerGlyph (area.getCentre(), 4.2f), on, PaintKit::amber, true); return true;
        case ImageId::phaseSwitch: roundGlyphButton (g, area, phaseGlyph (area.getCentre(), 4.3f), on, PaintKit::amber, true); return true;
        case ImageId::micAngleLeftSwitch:
            // When on, the mic glyph tilts by 0.75 radians (the opposite sign for the right
            // switch). It is filled rather than stroked.
            roundGlyphButton (g, area, micGlyph (area.getCentre(), 10.0f, on ? 0.75f : 0.0f), on, PaintKit::amber, false);
            return true;
        case ImageId::micAngleRightSwitch:
            roundGlyphButton (g, area, micGlyph (area.getCentre(), 10.0f, on ? -0.75f : 0.0f), on, PaintKit::amber, false);
            return true;

        // The body stays unpressed. Off shows one dim ring and on shows two amber rings with a
        // glow.
        case ImageId::monoStereoSwitch:
        {
            PaintKit::buttonBody (g, area.reduced (0.5f), 2.5f, false);
            if (on)
                PaintKit::glow (g, area.getCentre(), 11.0f, PaintKit::amber, 0.2f);
            g.setColour (on ? PaintKit::amber : PaintKit::legendDim);
            g.strokePath (ringsGlyph (area.getCentre(), 4.0f, on), juce::PathStrokeType (1.3f));
            return true;
        }

        case ImageId::irLoadButton:
        {
            PaintKit::buttonBody (g, area.reduced (0.5f), 3.0f, on);
            g.setColour (on ? PaintKit::amber : PaintKit::legend);
            g.strokePath (folderGlyph (area.reduced (5.0f, 6.0f).translated (0.0f, on ? 0.5f : 0.0f)),
                          juce::PathStrokeType (1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            return true;
        }
        case ImageId::irUnloadButton:
        {
            PaintKit::buttonBody (g, area.reduced (0.5f), 3.0f, on);
            g.setColour (on ? PaintKit::amber : PaintKit::legend);
            // The cross drops half a pixel when pressed, matching the folder glyph on the load
            // button.
            g.strokePath (crossGlyph (area.getCentre().translated (0.0f, on ? 0.5f : 0.0f), 3.6f),
                          juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            return true;
        }

        case ImageId::clipLed: PaintKit::led (g, area.getCentre(), 3.6f, PaintKit::red, on); return true;

        case ImageId::logoButton:
        {
            auto font = PaintKit::condensed (10.5f).withExtraKerningFactor (0.32f);
            if (on)
                PaintKit::glow (g, area.getCentre(), 40.0f, PaintKit::amber, 0.12f);
            // The dark copy half a pixel lower acts as a shadow under the lettering drawn next.
            PaintKit::text (g, "ORVALT", area.translated (0.0f, 0.5f), font, juce::Colours::black.withAlpha (0.6f));
            PaintKit::text (g, "ORVALT", area, font, on ? PaintKit::amber : PaintKit::legend);
            return true;
        }

        case ImageId::sliderThumb:
        {
            // A light-to-dark vertical gradient cap over a soft shadow, with a dark centre line
            // that marks the thumb's position.
            const auto cap = area.reduced (0.5f);
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            g.fillRoundedRectangle (cap.translated (0.0f, 0.5f), 1.5f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeef0f3), cap.getX(), cap.getY(),
                                                     juce::Colour (0xff80858d), cap.getX(), cap.getBottom(), false));
            g.fillRoundedRectangle (cap, 1.5f);
            g.setColour (juce::Colour (0xff202226));
            g.fillRect (cap.getCentreX() - 0.5f, cap.getY() + 1.0f, 1.0f, cap.getHeight() - 2.0f);
            return true;
        }

        default:
            // Ids without a case are not drawn, and false tells the caller nothing was painted.
            return false;
    }
}

// Starts from PaintKit's KnobLook defaults and a radius of 48% of the width, then overrides them
// per knob.
void ControlPainter::knobFrame (ImageId id, juce::Graphics& g, juce::Rectangle<float> area, float proportion)
{
    PaintKit::KnobLook look;
    float radius = area.getWidth() * 0.48f;
    switch (id)
    {
        case ImageId::levelKnob:
            look.cap = juce::Colour (0xff8f949c);
            look.capRatio = 0.42f;
            look.ridges = 22;
            break;
        // The gate knob has no cap and a fixed 7-pixel radius, whatever the image's size.
        case ImageId::gateKnob:
            look.capRatio = 0.0f;
            radius = 7.0f;
            break;
        case ImageId::ampGainKnob: look.cap = juce::Colour (0xffb52a20); break;
        case ImageId::ampVolKnob: look.cap = juce::Colour (0xffd4891d); break;
        // The frequency knobs are metal with dense ridges, a dark pointer and a smaller radius
        // (40% of the width).
        case ImageId::ampMidLowFreqKnob:
        case ImageId::ampMidHighFreqKnob:
            look.metal = true;
            look.capRatio = 0.0f;
            look.pointer = juce::Colour (0xff1c1d20);
            look.ridges = 36;
            radius = area.getWidth() * 0.4f;
            break;
        // The remaining amp knobs (comp, contour, low, mid low, mid high, high) share a grey cap
        // at 46% of the radius.
        default: look.cap = juce::Colour (0xff9ea3ab); look.capRatio = 0.46f; break;
    }
    PaintKit::knob (g, area.getCentre(), radius, PaintKit::knobAngle (proportion), look);
}

// Draws a vertical fader: a dark slot and a 9-pixel cap whose index line sits at the proportion's
// height.
void ControlPainter::fader (juce::Graphics& g, juce::Rectangle<float> area, float proportion)
{
    // Travel of the cap's centre line: bottom at 0, top at 1.
    const float bottom = area.getBottom() - 9.0f, top = area.getY() + 9.0f;
    // The cap's centre stays 9 pixels inside each end. For a 100-high area at y 0, bottom is 91
    // and top is 9, so proportion 0.5 puts the cap at 50.
    const float y = bottom + (top - bottom) * proportion;
    const float cx = area.getCentreX();

    // Slot.
    const juce::Rectangle<float> slot (cx - 1.5f, top - 4.0f, 3.0f, bottom - top + 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 1.5f);
    g.setColour (juce::Colour (0xff050506));
    g.fillRoundedRectangle (slot, 1.5f);

    // Cap with its shadow.
    const juce::Rectangle<float> cap (area.getX() + 0.5f, y - 4.5f, area.getWidth() - 1.0f, 9.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (cap.translated (0.0f, 1.5f).expanded (0.3f), 1.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5e66), cap.getX(), cap.getY(),
                                             juce::Colour (0xff1d1f23), cap.getX(), cap.getBottom(), false));
    g.fillRoundedRectangle (cap, 1.5f);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.drawHorizontalLine (static_cast<int> (cap.getY() + 1.0f), cap.getX() + 1.0f, cap.getRight() - 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // A dark line just above a legend-coloured line at y forms the cap's index mark.
    g.fillRect (cap.getX() + 1.0f, y - 1.5f, cap.getWidth() - 2.0f, 1.0f);
    g.setColour (PaintKit::legend);
    g.fillRect (cap.getX() + 1.0f, y - 0.5f, cap.getWidth() - 2.0f, 1.0f);
}

// Draws nine segments inside a black bezel: six green, two amber, then one red. Segments below
// litSegments are lit.
void ControlPainter::meter (juce::Graphics& g, juce::Rectangle<float> area, int litSegments)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (area, 2.0f);
    constexpr int segments = 9;
    const float gap = 1.0f;
    const auto inner = area.reduced (2.0f, 3.0f);
    // Fills the inner width minus the eight 1-pixel gaps. A 60-wide area gives an inner width of
    // 56, so each segment is (56 − 8) / 9 ≈ 5.33 wide.
    const float width = (inner.getWidth() - gap * (segments - 1)) / segments;
    for (int i = 0; i < segments; ++i)
    {
        const auto colour = i < 6 ? PaintKit::green : (i < 8 ? PaintKit::amber : PaintKit::red);
        const bool lit = i < litSegments;
        const juce::Rectangle<float> seg (inner.getX() + static_cast<float> (i) * (width + gap), inner.getY(), width, inner.getHeight());
        // A lit segment gets a soft halo slightly larger than itself. An unlit one keeps its hue
        // at 20% brightness, so the colour bands still show.
        if (lit)
        {
            g.setColour (colour.withAlpha (0.3f));
            g.fillRoundedRectangle (seg.expanded (0.8f), 1.0f);
        }
        const auto body = lit ? colour : colour.withMultipliedBrightness (0.2f).withMultipliedSaturation (0.7f);
        g.setGradientFill (juce::ColourGradient (body.brighter (lit ? 0.5f : 0.1f), seg.getX(), seg.getY(),
                                                 body.darker (0.3f), seg.getX(), seg.getBottom(), false));
        g.fillRoundedRectangle (seg, 0.8f);
    }
    // A faint gloss over the upper part of the meter, drawn last so it lies over the segments.
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.fillRect (area.reduced (2.0f, 0.0f).withHeight (area.getHeight() * 0.45f).withY (area.getY() + 3.0f));
}

// Draws a bat-lever toggle: a state LED at the top and a hex nut 36% of the height above the
// bottom. The lever runs from the nut up when on or down when off.
void ControlPainter::toggle (juce::Graphics& g, juce::Rectangle<float> area, bool on, juce::Colour ledColour)
{
    const float cx = area.getCentreX();
    PaintKit::led (g, { cx, area.getY() + 4.5f }, 2.4f, ledColour, on);

    const float nutY = area.getBottom() - area.getHeight() * 0.36f;
    // Hex nut and washer.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (juce::Rectangle<float> (17.0f, 17.0f).withCentre ({ cx, nutY + 1.0f }));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd5d8dd), cx - 7.0f, nutY - 7.0f, juce::Colour (0xff5d6168), cx + 7.0f, nutY + 7.0f, false));
    g.fillEllipse (juce::Rectangle<float> (15.0f, 15.0f).withCentre ({ cx, nutY }));
    juce::Path hex;
    hex.addPolygon ({ cx, nutY }, 6, 5.6f, 0.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeef0f3), cx - 5.0f, nutY - 5.0f, juce::Colour (0xff6f737a), cx + 5.0f, nutY + 5.0f, false));
    g.fillPath (hex);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.strokePath (hex, juce::PathStrokeType (0.6f));
    g.setColour (juce::Colour (0xff111214));
    g.fillEllipse (juce::Rectangle<float> (4.5f, 4.5f).withCentre ({ cx, nutY }));

    // Bat lever, foreshortened towards its tip.
    const float tipY = on ? area.getY() + 11.0f : area.getBottom() - 2.5f;
    const float dir = on ? -1.0f : 1.0f;
    juce::Path lever;
    lever.startNewSubPath (cx - 1.8f, nutY);
    lever.lineTo (cx - 2.6f, tipY - dir * 2.0f);
    lever.lineTo (cx + 2.6f, tipY - dir * 2.0f);
    lever.lineTo (cx + 1.8f, nutY);
    lever.closeSubPath();
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillPath (lever, juce::AffineTransform::translation (1.2f, 1.2f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff7a7e86), cx - 2.6f, 0.0f, juce::Colour (0xff3c3f44), cx + 2.6f, 0.0f, false));
    g.fillPath (lever);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.85f), cx - 0.6f, 0.0f, juce::Colours::white.withAlpha (0.0f), cx + 2.0f, 0.0f, false));
    // jmin and abs make the highlight span from nut to tip whichever way the lever points.
    g.fillRect (juce::Rectangle<float> (cx - 1.2f, juce::jmin (nutY, tipY), 1.6f, std::abs (nutY - tipY)));
    const auto ball = juce::Rectangle<float> (6.4f, 5.4f).withCentre ({ cx, tipY - dir * 1.6f });
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, ball.getX() + 1.5f, ball.getY() + 1.0f, juce::Colour (0xff595d64), ball.getRight(), ball.getBottom(), true));
    g.fillEllipse (ball);
}

// Draws a three-position slide switch: a slot, detent marks and a ridged cap.
void ControlPainter::slideSwitch (juce::Graphics& g, juce::Rectangle<float> area, int position)
{
    const float cx = area.getCentreX();
    const juce::Rectangle<float> slot (cx - 3.5f, area.getY() + 4.0f, 7.0f, area.getHeight() - 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 3.0f);
    g.setColour (juce::Colour (0xff060607));
    g.fillRoundedRectangle (slot, 3.0f);

    // Detent marks.
    const float positions[3] = { area.getY() + 10.0f, area.getCentreY(), area.getBottom() - 10.0f };
    for (float py : positions)
    {
        g.setColour (PaintKit::legendDim);
        g.fillRect (area.getRight() - 5.0f, py - 0.5f, 4.0f, 1.0f);
    }

    // The clamp keeps an out-of-range position on the nearest end detent instead of indexing past
    // the array.
    const float y = positions[juce::jlimit (0, 2, position)];
    const juce::Rectangle<float> cap (cx - 8.0f, y - 6.5f, 16.0f, 13.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (cap.translated (0.0f, 2.0f).expanded (0.5f), 2.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeceef1), cap.getX(), cap.getY(), juce::Colour (0xff6b7077), cap.getX(), cap.getBottom(), false));
    g.fillRoundedRectangle (cap, 2.5f);
    // Three grip ridges 2.8 pixels apart, each a dark line over a light one.
    for (int i = -1; i <= 1; ++i)
    {
        const float ly = y + static_cast<float> (i) * 2.8f;
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRect (cap.getX() + 3.0f, ly - 0.5f, cap.getWidth() - 6.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.fillRect (cap.getX() + 3.0f, ly + 0.5f, cap.getWidth() - 6.0f, 0.7f);
    }
}

// Draws a labelled button in one of two styles. With an LED, the body never looks pressed, and the
// LED plus a brighter legend carry the state. Without one, the body is drawn pressed and the text
// turns amber, glows and drops half a pixel.
void ControlPainter::textButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, bool lit, bool withLed)
{
    PaintKit::buttonBody (g, area, 2.5f, lit && ! withLed);
    auto face = area.reduced (2.0f, 1.0f);
    // The font follows the height but is clamped to 6.5..10. A height of 18 gives 9.9, 20 would
    // give 11 so it stays at 10, and 10 would give 5.5 so it rises to 6.5.
    const float fontHeight = juce::jlimit (6.5f, 10.0f, area.getHeight() * 0.55f);
    if (withLed)
    {
        // The LED radius follows the same idea, clamped to 1.5..2.2: an 18-high button gets 2.16.
        // The LED's strip is taken off the face's left side, so the text centres in what remains.
        const float ledRadius = juce::jlimit (1.5f, 2.2f, area.getHeight() * 0.12f);
        const auto ledArea = face.removeFromLeft (ledRadius * 2.0f + 2.0f);
        PaintKit::led (g, ledArea.getCentre().translated (0.5f, 0.0f), ledRadius, PaintKit::amber, lit);
        PaintKit::text (g, text, face, PaintKit::condensed (fontHeight), lit ? PaintKit::legend : PaintKit::legendDim);
        return;
    }
    if (lit)
        PaintKit::glow (g, area.getCentre(), area.getWidth() * 0.5f, PaintKit::amber, 0.15f);
    PaintKit::text (g, text, face.translated (0.0f, lit ? 0.5f : 0.0f), PaintKit::condensed (fontHeight), lit ? PaintKit::amber : PaintKit::legend);
}

// bSelected is the on flag, so frame 0 selects A and frame 1 selects B. Each half draws darker and
// glows when it is the selected one.
void ControlPainter::abSwitch (juce::Graphics& g, juce::Rectangle<float> area, bool bSelected)
{
    area = area.reduced (0.5f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillRoundedRectangle (area, 3.0f);
    auto inner = area.reduced (1.0f);
    auto left = inner.removeFromLeft (inner.getWidth() * 0.5f).withTrimmedRight (0.5f);
    auto right = inner.withTrimmedLeft (0.5f);
    const auto half = [&g] (juce::Rectangle<float> r, const juce::String& s, bool selected) {
        const juce::Colour top (selected ? 0xff2a2d32 : 0xff464a52), bottom (selected ? 0xff1b1d21 : 0xff25282d);
        g.setGradientFill (juce::ColourGradient (top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
        g.fillRoundedRectangle (r, 2.0f);
        if (selected)
            PaintKit::glow (g, r.getCentre(), r.getWidth() * 0.55f, PaintKit::amber, 0.2f);
        PaintKit::text (g, s, r, PaintKit::bold (11.0f), selected ? PaintKit::amber : PaintKit::legendDim);
    };
    half (left, "A", ! bSelected);
    half (right, "B", bSelected);
}

// A 5.5 by 8 triangle centred in the area, with a shadow one pixel lower. Pressed adds an amber
// glow and fill.
void ControlPainter::arrowButton (juce::Graphics& g, juce::Rectangle<float> area, bool pointsRight, bool pressed)
{
    const auto tri = juce::Rectangle<float> (5.5f, 8.0f).withCentre (area.getCentre());
    const auto shape = PaintKit::arrow (tri, pointsRight);
    if (pressed)
        PaintKit::glow (g, area.getCentre(), 7.0f, PaintKit::amber, 0.35f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillPath (shape, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (pressed ? PaintKit::amber : PaintKit::legendDim);
    g.fillPath (shape);
}

// The round body gets the lit flag and the colour. The glyph takes the same colour when lit and
// the dim legend otherwise, stroked with rounded ends or filled according to strokeGlyph.
void ControlPainter::roundGlyphButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::Path& glyph, bool lit,
                                       juce::Colour colour, bool strokeGlyph)
{
    PaintKit::roundButton (g, area, false, colour, lit);
    g.setColour (lit ? colour : PaintKit::legendDim);
    if (strokeGlyph)
        g.strokePath (glyph, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    else
        g.fillPath (glyph);
}
