/*
 * Paints the dialog overlay pictures into a caller-supplied image. paint picks a drawing by image
 * id and draws over the whole image bounds, or returns false without drawing for any id it does
 * not handle. The panels share card (dark rim, satin face, optional dark title band). The push
 * buttons and the round close button read frame 1 as pressed and every other frame as released.
 * Icons are built from fills and strokes placed relative to the image centre or bounds. Every
 * caption takes its font from PaintKit, which serves the typefaces that PaintKit::loadFonts
 * stores.
 */
#include "OverlayPainter.h"

#include "PaintKit.h"

using vaskirin::images::ImageId;

bool OverlayPainter::paint (ImageId id, juce::Image& image, int frame)
{
    // The Graphics context writes straight into the caller's image, so each case paints over
    // whatever pixels are already there.
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    // Only frame 1 counts as pressed; frame 0, or any other index, gives the released look.
    const bool pressed = frame == 1;
    switch (id)
    {
        case ImageId::browserPanel:
            // A 46-pixel dark title band across the top holds the title picture.
            card (g, area, 46.0f);
            // Shelf under the file list for the buttons.
            g.setColour (juce::Colours::black.withAlpha (0.12f));
            // A dark 1 px line over a light 1 px line, each inset 8 px from both sides, reads as a
            // groove cut into the card.
            g.fillRect (8.0f, 428.0f, area.getWidth() - 16.0f, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (0.7f));
            g.fillRect (8.0f, 429.0f, area.getWidth() - 16.0f, 1.0f);
            // Maker's mark on the shelf, between the New Folder button and the OK / CANCEL pair.
            PaintKit::text (g, "ORVALT", { 150.0f, 443.0f, 220.0f, 14.0f }, PaintKit::condensed (9.0f).withExtraKerningFactor (0.35f),
                            juce::Colour (0xff8a877f));
            return true;

        case ImageId::titleSaveAs:
        case ImageId::titleLoad:
            PaintKit::text (g, id == ImageId::titleSaveAs ? "SAVE AS" : "LOAD", area,
                            PaintKit::condensed (15.0f).withExtraKerningFactor (0.25f), PaintKit::legend);
            g.setColour (PaintKit::amber);
            // A 24 px amber underline centred horizontally, 1.5 px high and flush with the image's
            // bottom edge.
            g.fillRect (area.getCentreX() - 12.0f, area.getBottom() - 1.5f, 24.0f, 1.5f);
            return true;

        // Every push button differs only in caption, so the drawing lives in pushButton.
        case ImageId::buttonOk: pushButton (g, area, "OK", pressed); return true;
        case ImageId::buttonCancel: pushButton (g, area, "CANCEL", pressed); return true;
        case ImageId::buttonSave: pushButton (g, area, "SAVE", pressed); return true;
        case ImageId::buttonLoad: pushButton (g, area, "LOAD", pressed); return true;
        case ImageId::buttonNewFolder: pushButton (g, area, "NEW FOLDER", pressed); return true;

        case ImageId::alertPanel:
            // A band height of 0 skips the dark title band; a 3 px amber strip along the inner top
            // edge takes its place, and a faint divider is drawn at y 149.
            card (g, area, 0.0f);
            g.setColour (PaintKit::amber);
            g.fillRect (area.getX() + 3.0f, area.getY() + 3.0f, area.getWidth() - 6.0f, 3.0f);
            g.setColour (juce::Colours::black.withAlpha (0.1f));
            g.fillRect (10.0f, 149.0f, area.getWidth() - 20.0f, 1.0f);
            return true;

        case ImageId::iconWarning: warning (g, area); return true;
        case ImageId::iconSmile: face (g, area, juce::Colour (0xfff6c22c), true); return true;
        case ImageId::iconSad: face (g, area, juce::Colour (0xff9b9ea4), false); return true;

        case ImageId::aboutPanel: about (image); return true;

        case ImageId::aboutCloseButton:
        {
            // A fixed 30 px button is centred in the image whatever its size, with its shadow 2 px
            // lower.
            const auto button = juce::Rectangle<float> (30.0f, 30.0f).withCentre (area.getCentre());
            PaintKit::softShadow (g, button.translated (0.0f, 2.0f), 2.0f, 0.4f);
            // pressed is passed as both the pressed and lit flags, so the amber ring lights only
            // in the pressed frame.
            PaintKit::roundButton (g, button, pressed, PaintKit::amber, pressed);
            g.setColour (pressed ? PaintKit::amber : PaintKit::legend);
            // The cross drops half a pixel when pressed, the same offset roundButton gives its
            // cap, so the mark moves with the button.
            const auto c = button.getCentre().translated (0.0f, pressed ? 0.5f : 0.0f);
            juce::Path cross;
            // Two separate sub-paths form the two 10 px diagonals of the X; stroking them together
            // gives matching rounded ends.
            cross.startNewSubPath (c.x - 5.0f, c.y - 5.0f);
            cross.lineTo (c.x + 5.0f, c.y + 5.0f);
            cross.startNewSubPath (c.x + 5.0f, c.y - 5.0f);
            cross.lineTo (c.x - 5.0f, c.y + 5.0f);
            g.strokePath (cross, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            return true;
        }

        default:
            return false;
    }
}

// Draws the shared panel: an 8 px rounded dark rim, then a face inset 3 px with a 6 px corner so
// both outlines stay concentric.
void OverlayPainter::card (juce::Graphics& g, juce::Rectangle<float> area, float bandHeight)
{
    // Dark rim, then a light satin card; an optional dark title band at the top.
    g.setColour (juce::Colour (0xff121316));
    g.fillRoundedRectangle (area, 8.0f);
    const auto inner = area.reduced (3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff4f1ea), inner.getX(), inner.getY(),
                                             juce::Colour (0xffd9d5cb), inner.getX(), inner.getBottom(), false));
    g.fillRoundedRectangle (inner, 6.0f);
    if (bandHeight > 0.0f)
    {
        juce::Path band;
        // Only the two top corners are rounded, so the band fits the card's top corners and meets
        // the card face along a straight edge.
        band.addRoundedRectangle (inner.getX(), inner.getY(), inner.getWidth(), bandHeight, 6.0f, 6.0f, true, true, false, false);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff34373d), 0.0f, inner.getY(), juce::Colour (0xff1b1d21), 0.0f, inner.getY() + bandHeight, false));
        g.fillPath (band);
        g.setColour (PaintKit::amber);
        // A 1.5 px amber rule marks the lower edge of the band.
        g.fillRect (inner.getX(), inner.getY() + bandHeight, inner.getWidth(), 1.5f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // This highlight is drawn after the band, so it outlines the band as well as the card face.
    g.drawRoundedRectangle (inner.reduced (0.5f), 6.0f, 1.0f);
}

void OverlayPainter::pushButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& caption, bool pressed)
{
    // The button body is inset 2 px horizontally and 1.5 px vertically, leaving room for the drop
    // shadow.
    const auto body = area.reduced (2.0f, 1.5f);
    // The drop shadow 1.5 px below appears only when released, so the pressed frame looks sunk
    // into the panel.
    if (! pressed)
    {
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRoundedRectangle (body.translated (0.0f, 1.5f), 5.0f);
    }
    PaintKit::buttonBody (g, body, 5.0f, pressed);
    if (pressed)
        PaintKit::glow (g, body.getCentre(), body.getWidth() * 0.45f, PaintKit::amber, 0.12f);
    // The caption sits 0.5 px high when released and 0.5 px low when pressed, giving a 1 px travel
    // between frames.
    PaintKit::text (g, caption, body.translated (0.0f, pressed ? 0.5f : -0.5f),
                    PaintKit::condensed (12.0f).withExtraKerningFactor (0.12f), pressed ? PaintKit::amber : PaintKit::legend);
}

void OverlayPainter::face (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool smiling)
{
    // The radial gradient's bright centre sits at 30 % across and 25 % down the disc, so the face
    // looks lit from the upper left.
    const auto disc = area.reduced (3.0f);
    PaintKit::softShadow (g, disc.translated (0.0f, 1.5f), 1.5f, 0.35f);
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.5f), disc.getX() + disc.getWidth() * 0.3f, disc.getY() + disc.getHeight() * 0.25f,
                                             colour.darker (0.35f), disc.getRight(), disc.getBottom(), true));
    g.fillEllipse (disc);
    g.setColour (colour.darker (0.8f));
    g.drawEllipse (disc, 1.2f);

    const auto c = disc.getCentre();
    const auto ink = juce::Colour (0xff2b2a27);
    g.setColour (ink);
    // The eyes are 5 × 7 px ovals, 8 px either side of the centre and 5 px above it.
    g.fillEllipse (juce::Rectangle<float> (5.0f, 7.0f).withCentre ({ c.x - 8.0f, c.y - 5.0f }));
    g.fillEllipse (juce::Rectangle<float> (5.0f, 7.0f).withCentre ({ c.x + 8.0f, c.y - 5.0f }));
    juce::Path mouth;
    if (smiling)
    {
        // The control point (y + 16) lies below the mouth's ends (y + 5), so the curve sags into a
        // smile.
        mouth.startNewSubPath (c.x - 11.0f, c.y + 5.0f);
        mouth.quadraticTo (c.x, c.y + 16.0f, c.x + 11.0f, c.y + 5.0f);
    }
    else
    {
        // Here the control point (y + 4) lies above the ends (y + 13), so the curve arches into a
        // frown.
        mouth.startNewSubPath (c.x - 10.0f, c.y + 13.0f);
        mouth.quadraticTo (c.x, c.y + 4.0f, c.x + 10.0f, c.y + 13.0f);
    }
    g.strokePath (mouth, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillEllipse (juce::Rectangle<float> (14.0f, 7.0f).withCentre ({ c.x - 7.0f, c.y - 15.0f }));
}

void OverlayPainter::warning (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path triangle;
    // Apex at top centre, base along the bottom, inside a margin of 3 px on the sides and 5 px
    // above and below.
    const auto a = area.reduced (3.0f, 5.0f);
    triangle.addTriangle (a.getCentreX(), a.getY(), a.getRight(), a.getBottom(), a.getX(), a.getBottom());
    triangle = triangle.createPathWithRoundedCorners (5.0f);
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    // The dark drop shadow sits 1.5 px below the triangle.
    g.fillPath (triangle, juce::AffineTransform::translation (0.0f, 1.5f));
    g.setColour (juce::Colour (0xff2b2a27));
    g.fillPath (triangle);
    const auto inner = triangle.createPathWithRoundedCorners (1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffd84a), a.getCentreX(), a.getY(), juce::Colour (0xfff0a51c), a.getCentreX(), a.getBottom(), false));
    // The yellow fill is the same triangle scaled to 82 % about a point at 64 % of its height, so
    // an even-looking dark border stays visible around it.
    g.fillPath (inner, juce::AffineTransform::scale (0.82f, 0.82f, a.getCentreX(), a.getY() + a.getHeight() * 0.64f));
    g.setColour (juce::Colour (0xff2b2a27));
    const float cx = a.getCentreX();
    // The exclamation bar runs from 12 px below the apex for 14 px; the dot sits 10 px above the
    // base.
    g.fillRoundedRectangle (cx - 2.2f, a.getY() + 12.0f, 4.4f, 14.0f, 2.0f);
    g.fillEllipse (cx - 2.6f, a.getBottom() - 10.0f, 5.2f, 5.2f);
}

// Opens its own Graphics on the image. The 150 px title band holds the whole header, text and
// knobs alike.
void OverlayPainter::about (juce::Image& image)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    card (g, area, 150.0f);

    // Header: maker, product and a strip of knobs as on the faceplate.
    PaintKit::text (g, "ORVALT", { 0.0f, 18.0f, area.getWidth(), 16.0f }, PaintKit::condensed (12.0f).withExtraKerningFactor (0.6f), PaintKit::amber);
    PaintKit::text (g, "VASKIRIN", { 0.0f, 38.0f, area.getWidth(), 44.0f }, PaintKit::condensed (40.0f).withExtraKerningFactor (0.1f), PaintKit::legend);
    PaintKit::text (g, "BASS AMP", { 0.0f, 82.0f, area.getWidth(), 16.0f }, PaintKit::condensed (13.0f).withExtraKerningFactor (0.6f), PaintKit::legendDim);
    PaintKit::KnobLook look;
    look.cap = juce::Colour (0xff9ea3ab);
    look.capRatio = 0.46f;
    const float values[5] = { 0.35f, 0.6f, 0.5f, 0.75f, 0.55f };
    // Five knobs 40 px apart around the centre: i − 2 runs −2..2, giving offsets −80, −40, 0, 40
    // and 80. Only the first and last get coloured caps.
    for (int i = 0; i < 5; ++i)
    {
        auto knobLook = look;
        if (i == 0)
            knobLook.cap = juce::Colour (0xffb52a20);
        if (i == 4)
            knobLook.cap = juce::Colour (0xffd4891d);
        PaintKit::knob (g, { area.getCentreX() + static_cast<float> (i - 2) * 40.0f, 124.0f }, 12.0f, PaintKit::knobAngle (values[i]), knobLook);
    }

    // Version line: the editor's label writes the number at (92, 175).
    const auto ink = juce::Colour (0xff323232);
    // The label box spans x 30 to 88 and is bottom-left justified, so the word ends just before
    // the number's position.
    PaintKit::text (g, "Version", { 30.0f, 175.0f, 58.0f, 16.0f }, PaintKit::bold (11.0f), ink.withAlpha (0.65f), juce::Justification::bottomLeft);
    g.setColour (juce::Colours::black.withAlpha (0.12f));
    g.fillRect (30.0f, 200.0f, area.getWidth() - 60.0f, 1.0f);

    const char* lines[] = {
        "Bass amplifier and speaker cabinet simulator",
        "",
        "Three amplifiers: Valve, Fet and Drive",
        "Compressor, contour, boosts and two sweepable mids",
        "Seven-band graphic equaliser and noise gate",
        "Two miked cabinets, six microphones, D.I.",
        "User impulse responses and output limiter",
    };
    float y = 214.0f;
    for (const auto* line : lines)
    {
        PaintKit::text (g, line, { 30.0f, y, area.getWidth() - 60.0f, 18.0f }, PaintKit::regular (11.5f), ink, juce::Justification::centredLeft);
        // An empty entry adds only 10 px instead of 22. From 214, lines start at 214, 236,
        // (blank), 246, 268, 290, 312, 334; the last box ends at 352, above the divider at 380.
        y += line[0] == 0 ? 10.0f : 22.0f;
    }
    g.setColour (juce::Colours::black.withAlpha (0.12f));
    g.fillRect (30.0f, 380.0f, area.getWidth() - 60.0f, 1.0f);
    PaintKit::text (g, "Vaskirin Bass Amp", { 30.0f, 392.0f, area.getWidth() - 60.0f, 18.0f }, PaintKit::bold (12.0f), ink, juce::Justification::centredLeft);
    PaintKit::text (g, "Designed and built by Orvalt", { 30.0f, 412.0f, area.getWidth() - 60.0f, 18.0f }, PaintKit::regular (11.5f), ink, juce::Justification::centredLeft);
    // The literal holds an escaped multi-byte UTF-8 sequence, so fromUTF8 decodes it instead of
    // treating the bytes as plain characters.
    PaintKit::text (g, juce::String::fromUTF8 ("\xc2\xa9 Orvalt. All rights reserved."), { 30.0f, 432.0f, area.getWidth() - 60.0f, 16.0f },
                    PaintKit::regular (10.0f), ink.withAlpha (0.6f), juce::Justification::centredLeft);
}
