/*
 * Names the amplifier and puts every stage in its reset state.
 */
#include "VaskirinAmp3.h"

VaskirinAmp3::VaskirinAmp3()
{
    name = "Vaskirin Amp 3";
    VaskirinAmp3::reset();
}
