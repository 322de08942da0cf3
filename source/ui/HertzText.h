#pragma once

#include <juce_core/juce_core.h>

// "<n> Hz" for the whole number nearest to hz, an exact half going to the even neighbour
// (550.5 reads 550, 551.5 reads 552), without decimals or thousands separator.
juce::String hertzText (double hz);
