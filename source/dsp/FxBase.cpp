/*
 * Parameter storage for buffer modules: reads outside the array return 0, and a count of zero or
 * less leaves no array.
 */
#include "FxBase.h"

float FxBase::getParameter (int index) const
{
    return isParameterIndex (index) ? parameters[static_cast<unsigned> (index)] : 0.0f;
}

float* FxBase::getParameters() { return parameters.get(); }

void FxBase::allocateParameters (int count)
{
    parameterCount = count > 0 ? count : 0;
    parameters = parameterCount > 0 ? std::make_unique<float[]> (static_cast<unsigned> (parameterCount)) : nullptr;
}
