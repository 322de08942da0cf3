/*
 * Names the amplifier and puts every stage in its reset state.
 */
#include "VaskirinAmp1.h"

VaskirinAmp1::VaskirinAmp1()
{
    name = "Vaskirin Amp 1";
    VaskirinAmp1::reset();
}
