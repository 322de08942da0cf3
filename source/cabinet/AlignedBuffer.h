#pragma once

#include <cstddef>
#include <cstring>
#include <new>

// A heap array of doubles on a 64-byte boundary, zeroed when allocated: the FFT plans and the
// vectorised loops of the convolution want aligned, non-overlapping arrays. Allocates only in
// its constructor; never copied.
class AlignedBuffer final
{
public:
    explicit AlignedBuffer (std::size_t numValues)
        : values (static_cast<double*> (::operator new[] (bytesFor (numValues), alignment))), count (numValues)
    {
        clear();
    }

    ~AlignedBuffer() { ::operator delete[] (values, alignment); }

    AlignedBuffer (const AlignedBuffer&) = delete;
    AlignedBuffer& operator= (const AlignedBuffer&) = delete;

    double* data() noexcept { return values; }
    const double* data() const noexcept { return values; }
    std::size_t size() const noexcept { return count; }

    double& operator[] (std::size_t i) noexcept { return values[i]; }
    double operator[] (std::size_t i) const noexcept { return values[i]; }

    void clear() noexcept { std::memset (values, 0, count * sizeof (double)); }

private:
    static constexpr std::align_val_t alignment { 64 };
    static std::size_t bytesFor (std::size_t n) noexcept { return (n > 0 ? n : 1) * sizeof (double); }

    double* values;
    std::size_t count;
};
