/*
 * Shared drawing helpers for the image generator. Fonts are loaded once from files into file-scope
 * typefaces. Knob angle and polar helpers are included, along with pixel textures and painters for
 * knobs, screws, LEDs, buttons, inset windows and shadows. loadFonts has to run before condensed,
 * bold or regular, since those only wrap the stored typeface pointers. addNoise and tolex take
 * their grain from an integer hash of absolute pixel position and seed, and brushedMetal from
 * juce::Random seeded with its seed, so the same seed gives the same pixels on every run. Angles
 * run clockwise from straight up, as polar maps them.
 */
#include "PaintKit.h"

#include <cmath>

namespace
{
// These start null; loadFonts sets them, and the font helpers read them on every call.
juce::Typeface::Ptr condensedFace, boldFace, regularFace;

// Returns null when the file cannot be read; otherwise a typeface built from the file's bytes in
// memory.
juce::Typeface::Ptr loadFace (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font fontFrom (const juce::Typeface::Ptr& face, float height)
{
    return juce::Font (face).withHeight (height);
}

// Small deterministic hash for textures (xorshift on the seed and position).
inline float hashNoise (std::uint32_t x) noexcept
{
    // Xorshift steps, then a multiply and a final xor, mix the key. The low 16 bits are then
    // mapped linearly onto −1..1: 0 gives −1, 65535 gives 1.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    x *= 0x2545F491u;
    x ^= x >> 15;
    return static_cast<float> (x & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}
} // namespace

// Each call replaces all three faces. The result is true only when all three loaded; any face that
// failed is left null even if the others succeeded.
bool PaintKit::loadFonts (const juce::File& folder)
{
    condensedFace = loadFace (folder.getChildFile ("DejaVuSansCondensed-Bold.ttf"));
    boldFace = loadFace (folder.getChildFile ("DejaVuSans-Bold.ttf"));
    regularFace = loadFace (folder.getChildFile ("DejaVuSans.ttf"));
    return condensedFace != nullptr && boldFace != nullptr && regularFace != nullptr;
}

juce::Font PaintKit::condensed (float height) { return fontFrom (condensedFace, height); }
juce::Font PaintKit::bold (float height) { return fontFrom (boldFace, height); }
juce::Font PaintKit::regular (float height) { return fontFrom (regularFace, height); }

juce::Point<float> PaintKit::polar (juce::Point<float> centre, float radius, float angle)
{
    // The angle is measured from straight up, turning clockwise on screen: 0 points up, π/2 points
    // right (x + radius) and π points down.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

float PaintKit::knobAngle (float proportion) noexcept
{
    // A linear mapping: 0 gives knobStartAngle, 1 gives knobEndAngle and 0.5 the midpoint. Values
    // outside 0..1 land beyond the sweep.
    return knobStartAngle + proportion * (knobEndAngle - knobStartAngle);
}

void PaintKit::addNoise (juce::Image& image, juce::Rectangle<int> area, float strength, int seed)
{
    // The area is clipped to the image first so BitmapData only covers real pixels; an empty
    // intersection leaves the loops with nothing to do.
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            auto c = pixels.getPixelColour (x, y);
            // Fully transparent pixels are left untouched, so the grain stays on painted shapes.
            if (c.getAlpha() == 0)
                continue;
            // The key is built from absolute image coordinates rather than offsets within the
            // area, so a pixel gets the same noise whichever rectangle covers it.
            const auto key = static_cast<std::uint32_t> ((area.getY() + y) * 7919 + (area.getX() + x) * 104729 + seed * 15485863 + 1);
            // n lies within ±strength, and the same amount is added to each channel, so colours
            // brighten or darken without changing hue. With strength 0.02 and a hash of 0.5, n is
            // 0.01 and a channel of 100 becomes lround(102.55) = 103.
            const float n = hashNoise (key) * strength;
            auto shift = [n] (juce::uint8 v) {
                return static_cast<juce::uint8> (juce::jlimit (0, 255, static_cast<int> (std::lround (v + n * 255.0f))));
            };
            // Alpha is written back unchanged, so the noise never alters coverage.
            pixels.setPixelColour (x, y, juce::Colour (shift (c.getRed()), shift (c.getGreen()), shift (c.getBlue()), c.getAlpha()));
        }
}

void PaintKit::brushedMetal (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base, int seed)
{
    // A vertical gradient, brighter at the top and darker at the bottom, lies under the streaks.
    g.setGradientFill (juce::ColourGradient (base.brighter (0.18f), area.getX(), area.getY(),
                                             base.darker (0.25f), area.getX(), area.getBottom(), false));
    g.fillRect (area);

    // Horizontal brushing: thin streaks of random length and brightness.
    juce::Random random (seed);
    // One streak per 90 square pixels: a 180 × 50 area gets 9000 / 90 = 100 streaks.
    const int streaks = static_cast<int> (area.getWidth() * area.getHeight() / 90.0f);
    for (int i = 0; i < streaks; ++i)
    {
        const float y = area.getY() + random.nextFloat() * area.getHeight();
        const float x = area.getX() + random.nextFloat() * area.getWidth();
        // Streaks run 20 to 180 px and are clipped to the area. Dark ones (alpha 0.025–0.06) are
        // stronger than light ones (0.015–0.04).
        const float length = 20.0f + random.nextFloat() * 160.0f;
        const bool light = random.nextBool();
        g.setColour ((light ? juce::Colours::white : juce::Colours::black).withAlpha (light ? 0.015f + random.nextFloat() * 0.025f : 0.025f + random.nextFloat() * 0.035f));
        g.fillRect (juce::Rectangle<float> (x, y, length, 1.0f).getIntersection (area));
    }
}

void PaintKit::tolex (juce::Image& image, juce::Rectangle<int> area, int seed)
{
    {
        // The Graphics is scoped so it is finished before BitmapData starts writing pixels
        // directly.
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xff141416));
        g.fillRect (area);
    }
    // Leather grain: two noise octaves, a coarse one from blocks of 3 pixels and a fine one.
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const int gx = area.getX() + x, gy = area.getY() + y;
            // Dividing by 3 before hashing gives every pixel in a 3 × 3 block the same coarse
            // value; the fine octave changes at every pixel.
            const float coarse = hashNoise (static_cast<std::uint32_t> ((gx / 3) * 73856093 ^ (gy / 3) * 19349663 ^ seed));
            const float fine = hashNoise (static_cast<std::uint32_t> (gx * 83492791 ^ gy * 2654435761u ^ (seed * 31)));
            // The grey level is 22 ± 5 ± 4, so 13 to 31, and blue gets 2 more for a slightly cool
            // black.
            const int v = juce::jlimit (0, 255, static_cast<int> (std::lround (22.0f + coarse * 5.0f + fine * 4.0f)));
            pixels.setPixelColour (x, y, juce::Colour (static_cast<juce::uint8> (v), static_cast<juce::uint8> (v),
                                                       static_cast<juce::uint8> (v + 2 > 255 ? 255 : v + 2)));
        }
}

void PaintKit::insetWindow (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    // Bevel: dark above (shadow of the panel edge), light below (lit lower lip).
    g.setColour (juce::Colours::white.withAlpha (0.13f));
    // The light fill is drawn 1 px lower first; the black fill then covers all of it except a 1 px
    // strip along the bottom.
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillRoundedRectangle (area, corner);
    const auto glass = area.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff07080a), glass.getX(), glass.getY(),
                                             juce::Colour (0xff16181c), glass.getX(), glass.getBottom(), false));
    // The glass is 1 px inside the bevel, with its corner reduced by 1 and clamped at 0 so a zero
    // corner stays valid.
    g.fillRoundedRectangle (glass, juce::jmax (0.0f, corner - 1.0f));
    // Inner shadow along the top edge.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The top shadow line is shortened by half the corner at each end so it stays inside the
    // rounded corners.
    g.fillRect (glass.withHeight (1.0f).reduced (corner * 0.5f, 0.0f));
}

void PaintKit::text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area, const juce::Font& font,
                     juce::Colour colour, juce::Justification justification)
{
    // Squeeze a legend that would not fit, as a narrower print of the same face.
    auto fitted = font;
    const float width = font.getStringWidthFloat (s);
    // Only single-line strings are squeezed, with the scale never below 0.6. A 100 px string in an
    // 80 px box scales by 0.8; a 200 px string stops at 0.6 and stays wider than its box.
    if (width > area.getWidth() && width > 0.0f && ! s.containsChar ('\n'))
        fitted = font.withHorizontalScale (juce::jmax (0.6f, area.getWidth() / width));
    g.setFont (fitted);
    g.setColour (colour);
    g.drawText (s, area, justification, false);
}

void PaintKit::softShadow (juce::Graphics& g, juce::Rectangle<float> ellipse, float spread, float alpha)
{
    const int steps = 6;
    // Six ellipses are drawn from largest to smallest, each at alpha / 6, so overlaps build up the
    // darkest part near the shape while the edge gets only one layer. With a spread of 2 they grow
    // by 2, 1.67 and so on down to 0.33.
    for (int i = steps; i >= 1; --i)
    {
        const float grow = spread * static_cast<float> (i) / steps;
        g.setColour (juce::Colours::black.withAlpha (alpha / steps));
        g.fillEllipse (ellipse.expanded (grow));
    }
}

void PaintKit::screw (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // A contact shadow 0.8 px lower and 0.6 px larger than the head sits under it.
    g.fillEllipse (head.translated (0.0f, 0.8f).expanded (0.6f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8dade), head.getX(), head.getY(),
                                             juce::Colour (0xff5b5f66), head.getRight(), head.getBottom(), false));
    g.fillEllipse (head);
    juce::Path slot;
    // The slot is built around the origin (1.6 r long, 0.28 r thick), then rotated and moved to
    // the centre, so slotAngle turns it about the head's middle.
    slot.addRectangle (-radius * 0.8f, -radius * 0.14f, radius * 1.6f, radius * 0.28f);
    slot.applyTransform (juce::AffineTransform::rotation (slotAngle).translated (centre));
    g.setColour (juce::Colour (0xff2a2c30));
    g.fillPath (slot);
}

void PaintKit::knob (juce::Graphics& g, juce::Point<float> c, float r, float angle, const KnobLook& look)
{
    // The knob is built in layers: shadow, skirt, ridges, face, cap, highlight, pointer. Each
    // layer covers the ones before it.
    const auto circle = [c] (float radius) { return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c); };

    // Contact shadow on the panel.
    softShadow (g, circle (r * 0.92f).translated (0.0f, r * 0.1f), r * 0.1f, 0.55f);

    // Skirt with knurled ridges that turn with the knob.
    const auto skirt = circle (r * 0.96f);
    if (look.metal)
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb4b8be), skirt.getX(), skirt.getY(),
                                                 juce::Colour (0xff43474d), skirt.getRight(), skirt.getBottom(), false));
    else
        g.setGradientFill (juce::ColourGradient (look.skirt.brighter (0.45f), skirt.getX(), skirt.getY(),
                                                 look.skirt.darker (0.6f), skirt.getRight(), skirt.getBottom(), false));
    g.fillEllipse (skirt);

    // Knobs under radius 9 get no ridges. Ridges are offset by the knob's angle so they turn with
    // it. With ridges at 0 the loop does not run.
    if (r >= 9.0f)
    {
        const float inner = r * 0.78f, outer = r * 0.95f;
        for (int i = 0; i < look.ridges; ++i)
        {
            const float a = angle + juce::MathConstants<float>::twoPi * static_cast<float> (i) / look.ridges;
            // Ridges facing the light (upper left) read brighter.
            const float facing = 0.5f + 0.5f * std::cos (a + juce::MathConstants<float>::pi * 0.25f);
            g.setColour ((look.metal ? juce::Colours::black : juce::Colours::white).withAlpha (look.metal ? 0.18f : 0.05f + 0.12f * facing));
            g.drawLine (juce::Line<float> (polar (c, inner, a), polar (c, outer, a)), r > 14.0f ? 1.0f : 0.7f);
        }
    }

    // Face: a shallow dome lit from the upper left.
    const auto face = circle (r * 0.76f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (face.expanded (0.5f), 1.0f);
    if (look.metal)
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc3c7cc), face.getX(), face.getY(),
                                                 juce::Colour (0xff5e636a), face.getRight(), face.getBottom(), false));
    else
        g.setGradientFill (juce::ColourGradient (look.face.brighter (0.5f), face.getX(), face.getY(),
                                                 look.face.darker (0.7f), face.getRight(), face.getBottom(), false));
    g.fillEllipse (face);

    // Cap insert with concentric machining.
    if (look.capRatio > 0.0f)
    {
        const auto cap = circle (r * look.capRatio);
        g.setGradientFill (juce::ColourGradient (look.cap.brighter (0.6f), cap.getX(), cap.getY(),
                                                 look.cap.darker (0.5f), cap.getRight(), cap.getBottom(), false));
        g.fillEllipse (cap);
        if (r >= 12.0f)
            for (float rr = r * look.capRatio - 1.5f; rr > 1.0f; rr -= 1.5f)
            {
                g.setColour (juce::Colours::white.withAlpha (0.045f));
                g.drawEllipse (circle (rr), 0.5f);
            }
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawEllipse (cap, 0.6f);
    }

    // Specular highlight (fixed, the light does not turn with the knob).
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (look.metal ? 0.22f : 0.2f), c.x - r * 0.35f, c.y - r * 0.45f,
                                             juce::Colours::white.withAlpha (0.0f), c.x - r * 0.35f + r * 0.55f, c.y - r * 0.45f + r * 0.3f, true));
    g.fillEllipse (circle (r * 0.74f));

    // Pointer: an engraved line from the cap to the rim, with a dark edge for contrast.
    const float from = r * juce::jmax (0.2f, look.capRatio * 0.55f);
    const float to = r * 0.9f;
    const float width = juce::jmax (1.1f, r * 0.13f);
    const juce::Line<float> line (polar (c, from, angle), polar (c, to, angle));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawLine (line, width + 1.0f);
    g.setColour (look.pointer);
    g.drawLine (line, width);
}

void PaintKit::glow (juce::Graphics& g, juce::Point<float> c, float radius, juce::Colour colour, float alpha)
{
    // Full alpha at the centre fades to zero at the radius, and the fill is clipped to that same
    // circle, so the glow has no hard edge.
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (alpha), c.x, c.y, colour.withAlpha (0.0f), c.x + radius, c.y, true));
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c));
}

void PaintKit::led (juce::Graphics& g, juce::Point<float> c, float radius, juce::Colour colour, bool lit)
{
    const auto lens = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c);
    // A lit LED first spreads a glow 2.6 times its radius; the bezel drawn next covers the glow's
    // centre.
    if (lit)
        glow (g, c, radius * 2.6f, colour, 0.45f);
    // Bezel.
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillEllipse (lens.expanded (radius * 0.35f));
    // An unlit LED keeps its hue but drops to 28 % brightness and 80 % saturation.
    const auto body = lit ? colour : colour.withMultipliedBrightness (0.28f).withMultipliedSaturation (0.8f);
    g.setGradientFill (juce::ColourGradient (lit ? body.brighter (0.9f) : body.brighter (0.25f), c.x - radius * 0.3f, c.y - radius * 0.35f,
                                             body.darker (lit ? 0.2f : 0.5f), c.x + radius, c.y + radius, true));
    g.fillEllipse (lens);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.75f : 0.22f));
    g.fillEllipse (juce::Rectangle<float> (radius * 0.7f, radius * 0.5f).withCentre ({ c.x - radius * 0.3f, c.y - radius * 0.42f }));
}

void PaintKit::buttonBody (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed)
{
    // Recess the button sits in.
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (area, corner);
    // The cap is 1 px inside the recess. Trimming 0.8 px off the top when pressed lowers it;
    // trimming the bottom when released raises it and shows recess below.
    auto cap = area.reduced (1.0f);
    if (pressed)
        cap = cap.withTrimmedTop (0.8f);
    else
        cap = cap.withTrimmedBottom (0.8f);
    const juce::Colour top (pressed ? 0xff2c2f34 : 0xff4a4e56), bottom (pressed ? 0xff1e2024 : 0xff24272c);
    g.setGradientFill (juce::ColourGradient (top, cap.getX(), cap.getY(), bottom, cap.getX(), cap.getBottom(), false));
    g.fillRoundedRectangle (cap, juce::jmax (0.5f, corner - 1.0f));
    if (! pressed)
    {
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        // The top highlight appears only when released, shortened by the corner at each end;
        // drawHorizontalLine takes an integer y, so the cap's top is truncated.
        g.drawHorizontalLine (static_cast<int> (cap.getY()), cap.getX() + corner, cap.getRight() - corner);
    }
}

void PaintKit::roundButton (juce::Graphics& g, juce::Rectangle<float> area, bool pressed, juce::Colour ring, bool lit)
{
    const auto c = area.getCentre();
    // The radius is half the smaller side, so a non-square area gives a circle centred in it.
    const float r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto circle = [c] (float radius) { return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c); };
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillEllipse (circle (r - 0.2f));
    // Ring (LED light pipe).
    g.setColour (lit ? ring : ring.withMultipliedBrightness (0.22f).withMultipliedSaturation (0.5f));
    g.drawEllipse (circle (r - 1.6f), 1.3f);
    if (lit)
    {
        g.setColour (ring.withAlpha (0.35f));
        g.drawEllipse (circle (r - 1.6f), 2.6f);
    }
    // The cap is 3 px inside the edge and drops 0.5 px when pressed.
    const auto cap = circle (r - 3.0f).translated (0.0f, pressed ? 0.5f : 0.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (pressed ? 0xff2a2d32 : 0xff50545c), cap.getX(), cap.getY(),
                                             juce::Colour (pressed ? 0xff16181b : 0xff1c1e22), cap.getRight(), cap.getBottom(), false));
    g.fillEllipse (cap);
}

juce::Path PaintKit::arrow (juce::Rectangle<float> area, bool pointsRight)
{
    juce::Path p;
    // The triangle fills the area, with its tip at mid-height on the right or left edge. The path
    // is returned for the caller to fill or stroke.
    if (pointsRight)
        p.addTriangle (area.getX(), area.getY(), area.getRight(), area.getCentreY(), area.getX(), area.getBottom());
    else
        p.addTriangle (area.getRight(), area.getY(), area.getX(), area.getCentreY(), area.getRight(), area.getBottom());
    return p;
}
