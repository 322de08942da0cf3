#pragma once

#include "FxBase.h"

// The four virtual process forms of an FxBase, written once: each calls the concrete class's
// template `processBlock<isStereo> (left, right, count)` (right is null in the mono forms).
// The concrete class keeps processBlock private, befriends this helper, and instantiates it at
// the end of its .cpp, next to its processBlock definition:
//   #include "dsp/ProcessFormsOfDefinitions.h"
//   template class ProcessFormsOf<VaskirinNoiseGate2>;
// Base is FxBase or an FxBase in between (PowerAmpBase).
template <typename Derived, typename Base = FxBase>
class ProcessFormsOf : public Base
{
public:
    void process (double* left, double* right, int count) noexcept override;
    void process (double* mono, int count) noexcept override;
    void process (float* left, float* right, int count) noexcept override;
    void process (float* mono, int count) noexcept override;
};
