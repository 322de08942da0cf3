/*
 * Replaces the global operator new and delete with malloc-based versions that bump a thread-local
 * counter while the calling thread is inside at least one CountingScope. A scope records the
 * counter on entry and reports the difference, so nested scopes each see their own share. Aligned
 * requests go through the platform's aligned allocator and return through releaseAligned, which
 * matches it.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    // A depth rather than a flag, so an inner scope ending does not stop counting for an outer one
    // still open.
    thread_local int countingDepth = 0;
    thread_local long allocations = 0;

    void count() noexcept
    {
        if (countingDepth > 0)
            ++allocations;
    }

    void* allocate (std::size_t size)
    {
        count();
        // malloc(0) may return null, which would read as failure here; asking for one byte keeps
        // every successful new non-null.
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;
        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        count();
        // aligned_alloc wants a size that is a multiple of the alignment: size 10 at alignment 16
        // becomes (10 + 15) / 16 * 16 = 16.
        const auto a = static_cast<std::size_t> (alignment);
#if defined(_WIN32)
        // The Windows C library has no aligned_alloc; its aligned blocks go back through _aligned_free.
        if (void* p = _aligned_malloc (size == 0 ? 1 : size, a))
#else
        if (void* p = std::aligned_alloc (a, (size + a - 1) / a * a))
#endif
            return p;
        throw std::bad_alloc();
    }

    void releaseAligned (void* p) noexcept
    {
#if defined(_WIN32)
        _aligned_free (p);
#else
        std::free (p);
#endif
    }
}

AllocationCounter::CountingScope::CountingScope() noexcept : start (allocations) { ++countingDepth; }
AllocationCounter::CountingScope::~CountingScope() { --countingDepth; }
// Both values are this thread's, so allocations made by other threads during the scope never show
// up.
long AllocationCounter::CountingScope::count() const noexcept { return allocations - start; }

void AllocationCounter::CountingScope::allocateOnce()
{
    // Going through a volatile pointer keeps the compiler from merging or removing the new/delete
    // pair.
    static int* volatile escaped = nullptr;
    escaped = new int (1);
    delete escaped;
    escaped = nullptr;
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms reuse the throwing path and turn bad_alloc into null.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

// The replacements above allocate with malloc, so free is the matching release; GCC cannot see
// that through inlined standard containers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { releaseAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { releaseAligned (p); }
#pragma GCC diagnostic pop
