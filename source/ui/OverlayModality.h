#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The modal hand-over every overlay shares. An overlay is a hidden child that becomes modal when
// shown; one shown over a modal parent with exitParentModal set takes the modal state from the
// parent and gives it back when it hides, so exactly one overlay takes input at a time.
// Message thread.
class OverlayModality final
{
public:
    // Takes the modal state over from the parent (when exitParentModal and the parent is
    // modal) and enters it, with keyboard focus, unless the overlay is modal already.
    static void enter (juce::Component& overlay, bool exitParentModal);
    // Leaves the modal state and, when exitParentModal, hands it back to the parent, which
    // becomes visible and takes the keyboard focus. The overlay's visibility is the caller's.
    static void leave (juce::Component& overlay, bool exitParentModal);

    OverlayModality() = delete;
};
