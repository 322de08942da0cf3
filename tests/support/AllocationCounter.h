#pragma once

// Counts heap allocations: the test program that links vaskirin_allocation_counter has every
// global operator new replaced by a counting one. Only the allocations of a thread inside a
// CountingScope count, so the framework's own threads (message thread, timers) do not.
namespace AllocationCounter
{
    class CountingScope
    {
    public:
        CountingScope() noexcept;
        ~CountingScope();
        CountingScope (const CountingScope&) = delete;
        CountingScope& operator= (const CountingScope&) = delete;

        // Allocations this thread made since the scope began.
        long count() const noexcept;

        // Allocates and frees one int in a way the compiler cannot elide: a check that the
        // counter sees allocations at all.
        static void allocateOnce();

    private:
        long start;
    };
}
