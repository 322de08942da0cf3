// Nothing in the amplifiers allocates once constructed: a counting global operator new watches
// rate changes, resets, parameter pushes, recomputes and all four process forms.

#include "modules/VaskirinAmp1.h"
#include "modules/VaskirinAmp2.h"
#include "modules/VaskirinAmp3.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
    std::atomic<long> allocationCount { 0 };
}

void* operator new (std::size_t size)
{
    allocationCount.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// The replacement new above allocates with malloc, so free is the matching release; GCC cannot
// see that through inlined standard containers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
#pragma GCC diagnostic pop

template <typename Amp>
class AmplifierAllocation : public ::testing::Test {};
using Amplifiers = ::testing::Types<VaskirinAmp1, VaskirinAmp2, VaskirinAmp3>;
TYPED_TEST_SUITE (AmplifierAllocation, Amplifiers);

TYPED_TEST (AmplifierAllocation, NothingAllocatesAfterConstruction)
{
    TypeParam amp;
    std::vector<double> l (512, 0.1), r (512, -0.1);
    std::vector<float> lf (512, 0.1f), rf (512, -0.1f);

    const long armed = allocationCount.load();
    auto probe = std::make_unique<int> (1);
    ASSERT_GT (allocationCount.load(), armed) << "the counter sees allocations";

    const long before = allocationCount.load();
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
    EXPECT_EQ (allocationCount.load() - before, 0);
}
