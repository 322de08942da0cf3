#pragma once

#include "DspBase.h"

// A building block processed one sample at a time, in place. The mono form continues the
// first channel's history; a ramped block advances its ramps once per call (a pair counts once).
class ModuleBase : public DspBase
{
public:
    virtual void processSample (double& left, double& right) = 0;
    virtual void processSample (double& mono) = 0;
};
