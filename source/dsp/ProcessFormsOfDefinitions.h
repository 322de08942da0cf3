/*
 * Defines the four process overrides, each casting to the concrete class and calling its
 * processBlock with the stereo flag set by the form; the mono forms pass a null right pointer of
 * the sample type.
 */
#pragma once

// The bodies of ProcessFormsOf, included only where a concrete class instantiates it.

#include "ProcessFormsOf.h"

template <typename Derived, typename Base>
void ProcessFormsOf<Derived, Base>::process (double* left, double* right, int count) noexcept
{
    static_cast<Derived&> (*this).template processBlock<true> (left, right, count);
}

template <typename Derived, typename Base>
void ProcessFormsOf<Derived, Base>::process (double* mono, int count) noexcept
{
    // The cast gives the null the type double*, so Sample deduces as double from both arguments.
    static_cast<Derived&> (*this).template processBlock<false> (mono, static_cast<double*> (nullptr), count);
}

template <typename Derived, typename Base>
void ProcessFormsOf<Derived, Base>::process (float* left, float* right, int count) noexcept
{
    static_cast<Derived&> (*this).template processBlock<true> (left, right, count);
}

template <typename Derived, typename Base>
void ProcessFormsOf<Derived, Base>::process (float* mono, int count) noexcept
{
    static_cast<Derived&> (*this).template processBlock<false> (mono, static_cast<float*> (nullptr), count);
}
