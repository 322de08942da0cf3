// Nothing in the amplifiers allocates once constructed: the counting global operator new watches
// rate changes, resets, parameter pushes, recomputes and all four process forms.

#include "modules/VaskirinAmp1.h"
#include "modules/VaskirinAmp2.h"
#include "modules/VaskirinAmp3.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Runs once for each of the three amplifier types.
template <typename Amp>
class AmplifierAllocation : public ::testing::Test {};
using Amplifiers = ::testing::Types<VaskirinAmp1, VaskirinAmp2, VaskirinAmp3>;
TYPED_TEST_SUITE (AmplifierAllocation, Amplifiers);

TYPED_TEST (AmplifierAllocation, NothingAllocatesAfterConstruction)
{
    TypeParam amp;
    std::vector<double> l (512, 0.1), r (512, -0.1);
    std::vector<float> lf (512, 0.1f), rf (512, -0.1f);

    {
        // Proves the counter is live; without this, a counter that never counted would pass the
        // final check.
        const AllocationCounter::CountingScope probe;
        AllocationCounter::CountingScope::allocateOnce();
        ASSERT_GT (probe.count(), 0) << "the counter sees allocations";
    }

    // Counting starts after the amplifier and buffers exist, so their allocations are excluded.
    const AllocationCounter::CountingScope counting;
    // The second rate changes the rate again, so that change is counted too.
    for (float rate : { 88200.0f, 44100.0f })
    {
        amp.setSampleRate (rate);
        amp.reset();
        for (int k = 0; k < 13; ++k)
            amp.setParameter (k, 0.5f + 0.03f * static_cast<float> (k));
        amp.applyParameters();
        for (int k = 0; k < 13; ++k)
        {
            amp.setParameter (k, 0.25f);
            amp.recomputeStage (k);
            amp.process (l.data(), r.data(), 512);
            amp.process (l.data(), 512);
            amp.process (lf.data(), rf.data(), 512);
            amp.process (lf.data(), 512);
        }
    }
    // Any allocation by any call in the loop fails the test.
    EXPECT_EQ (counting.count(), 0);
}
