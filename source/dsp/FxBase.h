#pragma once

#include "DspBase.h"

#include <memory>

// A module that processes whole buffers in place and holds a parameter array. The concrete
// class allocates the array in its constructor (allocateParameters) and fills it; indices
// outside the array are ignored by setParameter and read as 0 by getParameter.
class FxBase : public DspBase
{
public:
    virtual void setParameter (int index, float value) = 0;
    virtual float getParameter (int index) const;
    virtual float* getParameters();

    virtual void process (double* left, double* right, int count) = 0;
    virtual void process (double* mono, int count) = 0;
    virtual void process (float* left, float* right, int count) = 0;
    virtual void process (float* mono, int count) = 0;

    int getNumParameters() const noexcept { return parameterCount; }
    bool isParameterIndex (int index) const noexcept { return index >= 0 && index < parameterCount; }

protected:
    // Allocates the parameter array, all entries 0. Constructors only.
    void allocateParameters (int count);

    std::unique_ptr<float[]> parameters;
    int parameterCount = 0;
};
