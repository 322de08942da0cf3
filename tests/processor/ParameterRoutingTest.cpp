// The routing table against the parameter layout worked out by hand: which object reads each
// host index under which parameter number, which parameters are switches and choices (with their
// item counts, as an editor binding needs them), and when each acts.

#include "processor/ParameterRouting.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
    using D = ParameterDestination;
    using A = ParameterActs;
    using K = ParameterKind;

    // Host index ranges of each module and the number its first index has there.
    struct Block
    {
        int first, last;
        D destination;
        int firstModuleParameter;
    };

    const Block blocks[] = {
        { 3, 6, D::noiseGate, 0 },     // on, threshold, attack, decay
        { 10, 22, D::amplifier, 0 },   // the 13 amplifier controls in order
        { 23, 30, D::equaliser, 0 },   // on, then the seven bands from 62 Hz up
        { 31, 54, D::cabinet, 1 },     // cabinet members 1..24
        { 55, 55, D::limiter, 0 },
    };
}

TEST (ParameterRouting, ModulesReadTheirParametersInHostOrder)
{
    for (const auto& b : blocks)
        for (int i = b.first; i <= b.last; ++i)
        {
            const auto& r = ParameterRouting::route (i);
            EXPECT_EQ (r.destination, b.destination) << r.name;
            EXPECT_EQ (r.moduleParameter, b.firstModuleParameter + i - b.first) << r.name;
            EXPECT_EQ (ParameterRouting::indexOf (b.destination, r.moduleParameter), i) << r.name;
        }
}

TEST (ParameterRouting, SwitchesAndChoicesWithTheirItemCounts)
{
    const std::set<int> switches { 0, 3, 7, 8, 11, 14, 20, 23, 31, 32, 35, 36, 43, 46, 47, 55, 58 };
    const std::map<int, int> choices { { 1, 4 }, { 9, 3 }, { 33, 4 }, { 34, 6 }, { 44, 4 }, { 45, 6 } };
    for (int i = 0; i < ParameterRouting::count; ++i)
    {
        const auto& r = ParameterRouting::route (i);
        const K expected = switches.count (i) != 0 ? K::switchValue : (choices.count (i) != 0 ? K::choice : K::knob);
        EXPECT_EQ (r.kind, expected) << r.name;
        EXPECT_EQ (r.items, expected == K::choice ? choices.at (i) : 0) << r.name;
    }
}

// Modules get a switch as 0 or 1 (its ceiling) and every other value unchanged.
TEST (ParameterRouting, ModuleValuesOfSwitchesAreTheirCeiling)
{
    EXPECT_EQ (ParameterRouting::moduleValue (3, 0.0001f), 1.0f);    // gateOn
    EXPECT_EQ (ParameterRouting::moduleValue (3, 0.0f), 0.0f);
    EXPECT_EQ (ParameterRouting::moduleValue (35, 0.5f), 1.0f);      // micPhaseOnA
    EXPECT_EQ (ParameterRouting::moduleValue (33, 0.3f), 0.3f);      // cabTypeA, a choice
    EXPECT_EQ (ParameterRouting::moduleValue (4, 0.0001f), 0.0001f); // gateThr
    EXPECT_TRUE (ParameterRouting::isOn (0.0001f));
    EXPECT_FALSE (ParameterRouting::isOn (0.0f));
}

TEST (ParameterRouting, WhenEachParameterActs)
{
    for (int i = 0; i < ParameterRouting::count; ++i)
    {
        const auto& r = ParameterRouting::route (i);
        const A expected = (i >= 31 && i <= 54) ? A::cabinetRebuild : (i == 58 ? A::impulseLoad : A::nextBlock);
        EXPECT_EQ (r.acts, expected) << r.name;
    }
}
