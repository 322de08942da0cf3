#pragma once

// Headless helpers for the window's controls: embedded images and their frames, painting a
// component into an image, synthetic mouse events and delivering posted messages.

#include "images/EmbeddedImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace juce
{
// The framework's own message-thread step (its plug-in client pumps the queue the same way):
// dispatches what is pending and reports whether anything was.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace control_test
{
inline juce::Image decode (vaskirin::images::ImageId id)
{
    const auto data = vaskirin::images::embeddedImage (id);
    return juce::ImageFileFormat::loadFrom (data.data, data.size);
}

inline int framesOf (vaskirin::images::ImageId id) { return vaskirin::images::inventoryEntry (id).frames; }

// Frame `frame` of a filmstrip of `frames` frames, as its own image.
inline juce::Image frameOf (const juce::Image& strip, int frame, int frames)
{
    const int height = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height }).createCopy();
}

// What the component paints, on a transparent image of its size.
inline juce::Image paintOf (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

inline bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

// The index of the frame of `strip` that `painted` shows, or -1 when it shows none of them.
inline int shownFrame (const juce::Image& painted, const juce::Image& strip, int frames)
{
    for (int f = 0; f < frames; ++f)
        if (samePixels (painted, frameOf (strip, f, frames)))
            return f;
    return -1;
}

struct MouseAt
{
    juce::Point<int> position;
    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier;
    int clicks = 1;
    bool dragged = false;
    juce::Point<int> downPosition = position;
};

// A mouse event on `component` as the framework would deliver it to that component.
inline juce::MouseEvent mouseEvent (juce::Component& component, const MouseAt& at)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at.position.toFloat(), at.mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now,
             at.downPosition.toFloat(), now, at.clicks, at.dragged };
}

// Delivers every posted message (asynchronous updates, value listeners) until none is left.
// Asking the system queue alone is not enough on Windows: the framework announces its queue to
// the system only when the queue was empty, so a message posted here while the timer thread has
// queued its own but not yet announced it stays unseen. A marker posted now runs after
// everything queued before it, so each round waits for one; rounds go on while the messages
// delivered post more.
inline void deliverPendingMessages()
{
    for (int round = 0; round < 100; ++round)
    {
        auto markerRan = std::make_shared<std::atomic<bool>> (false);
        if (! juce::MessageManager::callAsync ([markerRan] { markerRan->store (true); }))
            return;
        while (! markerRan->load())
            juce::dispatchNextMessageOnSystemQueue (false);

        bool deliveredMore = false;
        for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
            deliveredMore = true;
        if (! deliveredMore)
            return;
    }
}
} // namespace control_test

namespace control_test
{
// Counts the repaints a component asks for, headless: the framework tells a component's cached
// image about every repaint before it reaches any window. Detach it before painting.
class RepaintCounter final
{
public:
    explicit RepaintCounter (juce::Component& watched) : component (watched)
    {
        component.setCachedComponentImage (new Probe (count));
        *count = 0; // attaching repaints once
    }
    ~RepaintCounter() { detach(); }

    int get() const { return *count; }
    void detach()
    {
        if (component.getCachedComponentImage() != nullptr)
            component.setCachedComponentImage (nullptr);
    }

private:
    struct Probe final : juce::CachedComponentImage
    {
        explicit Probe (std::shared_ptr<int> counter) : repaints (std::move (counter)) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++*repaints; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++*repaints; return true; }
        void releaseResources() override {}
        std::shared_ptr<int> repaints;
    };

    juce::Component& component;
    std::shared_ptr<int> count = std::make_shared<int> (0);
};
} // namespace control_test
