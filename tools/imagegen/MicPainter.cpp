/*
 * Draws the microphone filmstrips, one microphone model per image on a boom stand in front of the
 * speaker cone. Each frame moves the microphone further away as the frame number rises. paint
 * decodes the image id into a type, a side and an angled flag, and turns the frame into a distance
 * from 0 to 1. It then places the model through one transform of scale, tilt and a move to the
 * point from capsuleCentre. Drawing order is the shadow on the cone, then cable and stand, then
 * the microphone's own drop shadow, body, head and clip, so each later part covers the earlier
 * ones.
 */
#include "MicPainter.h"

#include "PaintKit.h"
#include "WindowLayout.h"

using vaskirin::images::ImageId;

namespace
{
// One microphone model, drawn with its capsule centre at (0, 0) and its axis pointing up (at the
// speaker): head from headTop to headBottom, body from bodyTop to tailY, the clip at clipY.
struct Model
{
    // Widths are full widths centred on x = 0; y runs along the axis, negative towards the
    // speaker, so in every model the head straddles the capsule at y = 0. headCorner is the corner
    // radius of a non-bulb head.
    float headWidth, headTop, headBottom, headCorner;
    float bodyTop, bodyWidthTop, bodyWidthTail, tailY;
    float clipY;
    juce::Colour head, body, trim;
    // Chooses the pattern that drawMicrophone draws inside the head.
    enum class Grille { mesh, slots, cage } grille;
    // When set, the head is an ellipse instead of a rounded rectangle.
    bool bulb;
};

const Model& model (int micType)
{
    static const Model models[6] = {
        // Slim black dynamic.
        { 25.0f, -15.0f, 12.0f, 9.0f, 15.0f, 21.0f, 17.0f, 118.0f, 74.0f,
          juce::Colour (0xff3a3b3f), juce::Colour (0xff1b1b1e), juce::Colour (0xffa4a8ae), Model::Grille::mesh, false },
        // Large bulbous bass-drum dynamic.
        { 54.0f, -29.0f, 29.0f, 27.0f, 26.0f, 30.0f, 25.0f, 100.0f, 70.0f,
          juce::Colour (0xff303134), juce::Colour (0xff17171a), juce::Colour (0xff8e9298), Model::Grille::mesh, true },
        // Long dynamic with a wide slotted head.
        { 42.0f, -16.0f, 18.0f, 6.0f, 21.0f, 30.0f, 22.0f, 130.0f, 86.0f,
          juce::Colour (0xff2d2e32), juce::Colour (0xff232427), juce::Colour (0xffb5b9bf), Model::Grille::slots, false },
        // Long silver dynamic.
        { 28.0f, -18.0f, 14.0f, 10.0f, 18.0f, 26.0f, 20.0f, 136.0f, 90.0f,
          juce::Colour (0xffb9bdc4), juce::Colour (0xff9ca1a8), juce::Colour (0xff3a3c40), Model::Grille::slots, false },
        // Gold-grilled condenser.
        { 38.0f, -22.0f, 20.0f, 15.0f, 24.0f, 34.0f, 28.0f, 120.0f, 80.0f,
          juce::Colour (0xffc9a548), juce::Colour (0xff151517), juce::Colour (0xffd9dce0), Model::Grille::mesh, false },
        // Ribbon in a champagne cage.
        { 40.0f, -26.0f, 26.0f, 16.0f, 30.0f, 28.0f, 24.0f, 96.0f, 64.0f,
          juce::Colour (0xffcfbb91), juce::Colour (0xff8f7e5d), juce::Colour (0xffe3d6b8), Model::Grille::cage, false },
    };
    // micType is 1-based and clamped to 1..6, so an out-of-range type draws the nearest end of the
    // table: 0 gives the first model, 9 the sixth.
    return models[juce::jlimit (1, 6, micType) - 1];
}

juce::Path headPath (const Model& m)
{
    juce::Path p;
    if (m.bulb)
        p.addEllipse (-m.headWidth * 0.5f, m.headTop, m.headWidth, m.headBottom - m.headTop);
    else
        p.addRoundedRectangle (-m.headWidth * 0.5f, m.headTop, m.headWidth, m.headBottom - m.headTop, m.headCorner);
    return p;
}

juce::Path bodyPath (const Model& m)
{
    juce::Path p;
    // A four-sided body, bodyWidthTop wide at bodyTop and bodyWidthTail wide at tailY; in every
    // model in the table the tail is the narrower end.
    p.startNewSubPath (-m.bodyWidthTop * 0.5f, m.bodyTop);
    p.lineTo (m.bodyWidthTop * 0.5f, m.bodyTop);
    p.lineTo (m.bodyWidthTail * 0.5f, m.tailY);
    p.lineTo (-m.bodyWidthTail * 0.5f, m.tailY);
    p.closeSubPath();
    return p;
}

// Cylinder shading across the axis: light from the upper left.
juce::ColourGradient cylinder (juce::Colour base, float halfWidth)
{
    // The gradient runs along x only, so it shades correctly only in the model's local space where
    // the axis is vertical. It runs dark at the left edge, brightest at 22 percent, and darkest at
    // the right edge.
    juce::ColourGradient g (base.darker (0.9f), -halfWidth, 0.0f, base.darker (1.1f), halfWidth, 0.0f, false);
    g.addColour (0.22, base.brighter (0.9f));
    g.addColour (0.38, base.brighter (0.25f));
    g.addColour (0.75, base.darker (0.35f));
    return g;
}

void shadedBand (juce::Graphics& g, juce::Colour colour, float width, float y0, float y1)
{
    // A band centred on the axis from y0 to y1, shaded as a cylinder of the given width.
    g.setGradientFill (cylinder (colour, width * 0.5f));
    g.fillRoundedRectangle (-width * 0.5f, y0, width, y1 - y0, 1.5f);
}
} // namespace

juce::Point<float> MicPainter::capsuleCentre (int micType, int side, bool angled, float distance)
{
    // The pad's bounds, icon origin and right alignment put the capsule at the same point of the
    // cone for every type: shift it by the type's icon origin and undo the angled pad's offset.
    const float fromInnerEdge = 75.0f + static_cast<float> (WindowLayout::micIconOriginX (micType, 0)) - (angled ? 15.0f : 0.0f);
    // Side 1 measures from the left edge and side 0 from the right, mirroring the two sides.
    const float x = side == 1 ? fromInnerEdge : static_cast<float> (vaskirin::images::micPictureWidth) - fromInnerEdge;
    const float padY = static_cast<float> (WindowLayout::micPadBounds (micType, side, angled).getY());
    // At distance 0 the capsule sits at the speaker centre's height in the pad's coordinates, and
    // at distance 1 it has moved by micTravelY.
    return { x, WindowLayout::speakerCentreY - padY + static_cast<float> (WindowLayout::micTravelY) * distance };
}

juce::Path MicPainter::silhouette (int micType)
{
    const auto& m = model (micType);
    auto p = headPath (m);
    p.addPath (bodyPath (m));
    // Adds the tail band as drawMicrophone draws it: 0.9 of the tail width, from tailY − 1 down 8
    // units. The shadows cast from this outline therefore match the drawn microphone.
    p.addRectangle (-m.bodyWidthTail * 0.45f, m.tailY - 1.0f, m.bodyWidthTail * 0.9f, 8.0f);
    return p;
}

void MicPainter::drawMicrophone (juce::Graphics& g, int micType)
{
    // Draws in the model's local coordinates; the caller supplies the transform. The body comes
    // first so the neck band and head are painted over it.
    const auto& m = model (micType);

    // Body and tail.
    g.setGradientFill (cylinder (m.body, m.bodyWidthTop * 0.5f));
    g.fillPath (bodyPath (m));
    shadedBand (g, m.trim, m.bodyWidthTail * 0.9f, m.tailY - 1.0f, m.tailY + 7.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // A dark seam across the middle of the tail band.
    g.fillRect (-m.bodyWidthTail * 0.45f, m.tailY + 2.5f, m.bodyWidthTail * 0.9f, 0.8f);
    // Only the gold-grilled condenser gets an extra trim ring 34 units below the top of its body.
    if (micType == 5)
        shadedBand (g, m.trim, m.bodyWidthTop * 0.96f, m.bodyTop + 34.0f, m.bodyTop + 37.0f);

    // Neck band between head and body.
    shadedBand (g, m.trim, juce::jmin (m.headWidth, m.bodyWidthTop + 4.0f) * 0.96f, m.headBottom - 2.5f, m.bodyTop + 1.0f);

    // Head with its grille.
    const auto head = headPath (m);
    g.setGradientFill (cylinder (m.head, m.headWidth * 0.5f));
    g.fillPath (head);
    {
        juce::Graphics::ScopedSaveState save (g);
        // Clipping to the head lets every grille pattern overshoot the outline freely.
        g.reduceClipRegion (head);
        const float left = -m.headWidth * 0.5f, right = m.headWidth * 0.5f;
        switch (m.grille)
        {
            case Model::Grille::mesh:
                g.setColour (juce::Colours::black.withAlpha (0.32f));
                // Both lines drop by the head's width across it, so they cross at 45 degrees. d
                // from −80 to 80 covers every head in the table, the largest being 54 wide and 58
                // tall.
                for (float d = -80.0f; d < 80.0f; d += 2.2f)
                {
                    g.drawLine (left, m.headTop + d, right, m.headTop + d + (right - left), 0.6f);
                    g.drawLine (left, m.headTop + d + (right - left), right, m.headTop + d, 0.6f);
                }
                break;
            case Model::Grille::slots:
                // Horizontal slots every 3 units, each a dark 1.3-unit slot with a faint light
                // line under it, inset 3 units from each side.
                for (float y = m.headTop + 3.0f; y < m.headBottom - 2.0f; y += 3.0f)
                {
                    g.setColour (juce::Colours::black.withAlpha (0.55f));
                    g.fillRect (left + 3.0f, y, right - left - 6.0f, 1.3f);
                    g.setColour (juce::Colours::white.withAlpha (0.1f));
                    g.fillRect (left + 3.0f, y + 1.3f, right - left - 6.0f, 0.6f);
                }
                break;
            case Model::Grille::cage:
                g.setColour (juce::Colours::black.withAlpha (0.35f));
                // A dark backing inset 4 units, with vertical bars every 4.5 units, each a
                // 1.6-unit light bar with a 0.7-unit dark edge to its right.
                g.fillRect (left + 4.0f, m.headTop + 4.0f, right - left - 8.0f, m.headBottom - m.headTop - 8.0f);
                for (float x = left + 5.0f; x < right - 3.0f; x += 4.5f)
                {
                    g.setColour (m.head.brighter (0.2f));
                    g.fillRect (x, m.headTop + 2.0f, 1.6f, m.headBottom - m.headTop - 4.0f);
                    g.setColour (juce::Colours::black.withAlpha (0.4f));
                    g.fillRect (x + 1.6f, m.headTop + 2.0f, 0.7f, m.headBottom - m.headTop - 4.0f);
                }
                break;
        }
        // Rim light on the front of the head, facing the speaker.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), -m.headWidth * 0.2f, m.headTop,
                                                 juce::Colours::white.withAlpha (0.0f), -m.headWidth * 0.2f, m.headTop + 10.0f, false));
        // The gradient's start and end share one x, so the highlight fades straight down over the
        // first 10 units of the head.
        g.fillPath (head);
    }
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (head, juce::PathStrokeType (0.8f));
}

void MicPainter::drawStand (juce::Graphics& g, juce::Point<float> clip, float scale, int side, float frameHeight)
{
    // The boom runs from the clip, rising a little, to the stand at the picture's outer edge;
    // the pole drops from there out of the picture.
    const float width = static_cast<float> (vaskirin::images::micPictureWidth);
    // Side 0 puts the stand 14 units in from the left edge, side 1 14 units in from the right. The
    // knuckle sits 18 units (scaled) above the clip, so the boom rises towards the stand.
    const float standX = side == 0 ? 14.0f : width - 14.0f;
    const juce::Point<float> knuckle (standX, clip.y - 18.0f * scale);
    const float tube = 6.5f * scale;

    const auto tubeFill = [&g] (juce::Point<float> a, juce::Point<float> b, float thickness) {
        // The tube's shading gradient runs across its width, along the normal to its direction, so
        // the highlight follows the tube at any angle.
        const auto dir = (b - a) / a.getDistanceFrom (b);
        const juce::Point<float> normal (-dir.y, dir.x);
        const auto p1 = a - normal * thickness * 0.5f, p2 = a + normal * thickness * 0.5f;
        juce::ColourGradient grad (juce::Colour (0xff3c3e43), p1.x, p1.y, juce::Colour (0xff060607), p2.x, p2.y, false);
        grad.addColour (0.3, juce::Colour (0xff8a8e95));
        grad.addColour (0.5, juce::Colour (0xff25272b));
        g.setGradientFill (grad);
        juce::Path p;
        p.addLineSegment (juce::Line<float> (a, b), thickness);
        g.fillPath (p);
    };

    // Pole.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (knuckle.x - tube * 0.5f + 3.0f, knuckle.y, tube, frameHeight - knuckle.y);
    // The pole ends 4 units below the frame so its end never shows; its shadow, drawn first, is
    // shifted 3 units sideways.
    tubeFill (knuckle, { knuckle.x, frameHeight + 4.0f }, tube * 1.1f);
    // Boom.
    juce::Path shadow;
    shadow.addLineSegment (juce::Line<float> (clip, knuckle).withShortenedEnd (0.0f), tube);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The boom's shadow is the same segment shifted by (2, 4), drawn before the boom so the boom
    // covers its overlap.
    g.fillPath (shadow, juce::AffineTransform::translation (2.0f, 4.0f));
    tubeFill (clip, knuckle, tube);
    // Clamp knob at the knuckle.
    const auto knob = juce::Rectangle<float> (13.0f * scale, 13.0f * scale).withCentre (knuckle);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff55585e), knob.getX(), knob.getY(), juce::Colour (0xff0a0a0b), knob.getRight(), knob.getBottom(), false));
    g.fillEllipse (knob);
    g.setColour (juce::Colours::black);
    g.drawEllipse (knob, 0.8f);
}

void MicPainter::drawCable (juce::Graphics& g, juce::Point<float> tail, float scale, int side, float frameHeight)
{
    // The cable drops 40 units (scaled) below the tail, then curves outward towards the stand's
    // side. It ends 46 units (scaled) out and 10 units below the frame, so its end is out of the
    // picture. It is stroked three times: an offset shadow, the cable, and a thin highlight
    // shifted up and left.
    const float outward = side == 0 ? -1.0f : 1.0f;
    juce::Path cable;
    cable.startNewSubPath (tail);
    cable.cubicTo (tail.x, tail.y + 40.0f * scale, tail.x + outward * 30.0f * scale, tail.y + 40.0f * scale,
                   tail.x + outward * 46.0f * scale, frameHeight + 10.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.strokePath (cable, juce::PathStrokeType (5.0f * scale), juce::AffineTransform::translation (2.0f, 3.0f));
    g.setColour (juce::Colour (0xff0d0d0f));
    g.strokePath (cable, juce::PathStrokeType (4.6f * scale));
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.strokePath (cable, juce::PathStrokeType (1.0f * scale), juce::AffineTransform::translation (-1.0f, -0.5f));
}

bool MicPainter::paint (ImageId id, juce::Image& image, int frame, int frameCount)
{
    const int k = static_cast<int> (id) - static_cast<int> (ImageId::micPicture0);
    if (k < 0 || k >= vaskirin::images::micPictureCount)
        return false;

    // k packs the variant as 4 × (type − 1) + 2 × side + angled. For example, k = 7 gives type 2,
    // side 1, angled.
    const int micType = k / 4 + 1;
    const int side = (k / 2) % 2;
    const bool angled = (k % 2) == 1;
    // Frame 3 of 5 gives 3 / 4 = 0.75; a strip of one frame stays at distance 0.
    const float distance = frameCount > 1 ? static_cast<float> (frame) / static_cast<float> (frameCount - 1) : 0.0f;
    const float frameHeight = static_cast<float> (image.getHeight());

    const auto capsule = capsuleCentre (micType, side, angled, distance);
    // The shadow falls on the cone behind: it lags behind the capsule as the microphone comes
    // away, spreads and fades.
    const auto shadowAnchor = capsuleCentre (micType, side, angled, distance * 0.45f) + juce::Point<float> (8.0f + 12.0f * distance, 6.0f);
    // The microphone grows from 1.0 to 1.22 times its size as it comes away.
    const float scale = 1.0f + 0.22f * distance;
    // Angled: the tail swings out towards the stand's side.
    const float tilt = angled ? (side == 0 ? 0.7f : -0.7f) : 0.0f;
    // Scales and tilts the model about its capsule at the origin, then moves the capsule to its
    // place in the picture.
    const auto place = juce::AffineTransform::scale (scale).rotated (tilt).translated (capsule);
    const auto& m = model (micType);

    juce::Graphics g (image);

    // Shadow on the cone: stays where the grille is and softens as the microphone comes away.
    {
        // blur runs from 2 to 10 (0.5 gives 6). The shadow is drawn at 1/blur resolution and
        // scaled back up with high-quality resampling, and that upscaling is what softens it. It
        // is not scaled by scale, and its alpha falls from 0.6 to 0.2.
        const int blur = 2 + static_cast<int> (std::lround (distance * 8.0f));
        juce::Image shadow (juce::Image::ARGB, image.getWidth() / blur + 1, image.getHeight() / blur + 1, true);
        {
            juce::Graphics sg (shadow);
            sg.setColour (juce::Colours::black.withAlpha (0.6f - 0.4f * distance));
            sg.fillPath (silhouette (micType), juce::AffineTransform::rotation (tilt)
                                                   .translated (shadowAnchor)
                                                   .scaled (1.0f / static_cast<float> (blur)));
        }
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // Drawn back at blur times the small image's size, which can reach up to blur units past
        // the picture's edges; the excess falls outside the image.
        g.drawImage (shadow, juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (shadow.getWidth() * blur), static_cast<float> (shadow.getHeight() * blur)));
    }

    // The cable's start and the boom's clip point are mapped through place so they follow the
    // scale and tilt. The cable and stand themselves are drawn in picture coordinates.
    drawCable (g, juce::Point<float> (0.0f, m.tailY + 6.0f).transformedBy (place), scale, side, frameHeight);
    drawStand (g, juce::Point<float> (0.0f, m.clipY).transformedBy (place), scale, side, frameHeight);

    {
        // The saved state keeps the added transform from leaking past this block.
        juce::Graphics::ScopedSaveState save (g);
        g.addTransform (place);
        // Drop shadow right under the microphone itself.
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // This shadow's offset is in local units, so it scales and turns with the microphone.
        g.fillPath (silhouette (micType), juce::AffineTransform::translation (1.5f, 2.5f));
        drawMicrophone (g, micType);

        // Clip holding the body, in front of it.
        const float clipWidth = juce::jmax (m.bodyWidthTop, m.bodyWidthTail) + 5.0f;
        g.setGradientFill (cylinder (juce::Colour (0xff2a2c30), clipWidth * 0.5f));
        g.fillRoundedRectangle (-clipWidth * 0.5f, m.clipY - 6.0f, clipWidth, 12.0f, 2.5f);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.drawRoundedRectangle (-clipWidth * 0.5f, m.clipY - 6.0f, clipWidth, 12.0f, 2.5f, 0.8f);
    }
    return true;
}
