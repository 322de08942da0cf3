#pragma once

#include <juce_graphics/juce_graphics.h>

// Drawing vocabulary shared by every painter of the image generator: the faceplate's colours,
// its fonts and the parts that recur (brushed metal, recessed windows, knobs, LEDs, buttons).
// Everything is deterministic: textures use fixed seeds, so every build draws the same pixels.
class PaintKit final
{
public:
    // Loads the DejaVu fonts from a folder; must run once before any painter draws text.
    static bool loadFonts (const juce::File& folder);

    static juce::Font condensed (float height);   // bold condensed: panel legends
    static juce::Font bold (float height);
    static juce::Font regular (float height);

    // Panel colours.
    static inline const juce::Colour legend { 0xffe9e2cf };      // screen-printed cream
    static inline const juce::Colour legendDim { 0xff9d978a };
    static inline const juce::Colour amber { 0xffffa126 };
    static inline const juce::Colour amberDark { 0xff4a2f10 };
    static inline const juce::Colour red { 0xffff3b2a };
    static inline const juce::Colour green { 0xff5cf04a };
    static inline const juce::Colour faceplate { 0xff33363c };
    static inline const juce::Colour strip { 0xff1d1f23 };

    static juce::Point<float> polar (juce::Point<float> centre, float radius, float angle);

    // Knob pointer angle for a proportion 0 to 1, in radians clockwise from twelve o'clock:
    // seven o'clock at 0, five o'clock at 1.
    static constexpr float knobStartAngle = -2.6179939f;   // -150 degrees
    static constexpr float knobEndAngle = 2.6179939f;
    static float knobAngle (float proportion) noexcept;

    // Per-pixel texture: adds seeded noise of the given strength to the pixels of an area.
    static void addNoise (juce::Image& image, juce::Rectangle<int> area, float strength, int seed);
    static void brushedMetal (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base, int seed);
    static void tolex (juce::Image& image, juce::Rectangle<int> area, int seed);

    static void insetWindow (juce::Graphics& g, juce::Rectangle<float> area, float corner);
    static void text (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      const juce::Font& font, juce::Colour colour,
                      juce::Justification justification = juce::Justification::centred);
    static void softShadow (juce::Graphics& g, juce::Rectangle<float> ellipse, float spread, float alpha);
    static void screw (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

    struct KnobLook
    {
        juce::Colour skirt { 0xff141414 };
        juce::Colour face { 0xff262626 };
        juce::Colour cap { 0xff1a1a1a };
        juce::Colour pointer { 0xfff2f0ea };
        bool metal = false;      // brushed aluminium instead of bakelite
        int ridges = 28;
        float capRatio = 0.5f;
    };
    static void knob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, const KnobLook& look);

    static void led (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, bool lit);
    static void glow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float alpha);

    // A rectangular push button body; pressed buttons sit lower and darker.
    static void buttonBody (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed);
    // A round push button body with an optional lit ring.
    static void roundButton (juce::Graphics& g, juce::Rectangle<float> area, bool pressed, juce::Colour ring, bool lit);

    static juce::Path arrow (juce::Rectangle<float> area, bool pointsRight);
};
