// The processing interfaces' defaults: parameter access with and without an array, bounds.

#include "dsp/FxBase.h"

#include <gtest/gtest.h>

namespace
{
    // A minimal FxBase subclass; withArray chooses whether a three-value parameter array is
    // allocated.
    class ThreeParameterFx final : public FxBase
    {
    public:
        explicit ThreeParameterFx (bool withArray)
        {
            if (withArray)
                allocateParameters (3);
            reset();
        }

        void setParameter (int index, float value) override
        {
            // isParameterIndex rejects 3 and -1 here, so those writes change nothing.
            if (isParameterIndex (index))
                parameters[static_cast<unsigned> (index)] = value;
        }

        void process (double*, double*, int) override {}
        void process (double*, int) override {}
        void process (float*, float*, int) override {}
        void process (float*, int) override {}
    };
}

TEST (FxBase, ParameterAccessIsBoundedAndNullArrayReadsZero)
{
    ThreeParameterFx fx (true);
    fx.setParameter (2, 0.5f);
    fx.setParameter (3, 0.9f);
    fx.setParameter (-1, 0.9f);
    EXPECT_EQ (fx.getParameter (2), 0.5f);
    // Reads outside the array return 0 rather than touching memory.
    EXPECT_EQ (fx.getParameter (3), 0.0f);
    EXPECT_EQ (fx.getParameter (-1), 0.0f);
    EXPECT_EQ (fx.getParameters()[2], 0.5f);
    EXPECT_EQ (fx.getNumParameters(), 3);

    ThreeParameterFx bare (false);
    // Without allocateParameters the array pointer is null and reads still give 0; the name
    // defaults to null and the rate to 44100.
    EXPECT_EQ (bare.getParameters(), nullptr);
    EXPECT_EQ (bare.getParameter (0), 0.0f);
    EXPECT_EQ (bare.getName(), nullptr);
    EXPECT_EQ (bare.getSampleRate(), 44100.0f);
}
