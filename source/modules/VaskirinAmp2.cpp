/*
 * Names the amplifier and puts every stage in its reset state.
 */
#include "VaskirinAmp2.h"

VaskirinAmp2::VaskirinAmp2()
{
    name = "Vaskirin Amp 2";
    VaskirinAmp2::reset();
}
