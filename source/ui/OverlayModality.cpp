/*
 * Moves the single modal state between an overlay and its parent. enter takes it from a modal
 * parent first; leave drops it and restores the parent.
 */
#include "ui/OverlayModality.h"

void OverlayModality::enter (juce::Component& overlay, bool exitParentModal)
{
    auto* parent = overlay.getParentComponent();
    if (exitParentModal && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (0);
    // The check keeps a repeated enter from entering a state the overlay already holds.
    if (! overlay.isCurrentlyModal (false))
        overlay.enterModalState (true);
}

void OverlayModality::leave (juce::Component& overlay, bool exitParentModal)
{
    overlay.exitModalState (0);
    auto* parent = overlay.getParentComponent();
    if (exitParentModal && parent != nullptr && ! parent->isCurrentlyModal (false))
    {
        parent->enterModalState (true);
        parent->setVisible (true);
        parent->grabKeyboardFocus();
    }
}
