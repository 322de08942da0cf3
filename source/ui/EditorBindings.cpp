/*
 * Looks up a control's binding by name and converts between a choice's item number and its
 * parameter value.
 */
#include "ui/EditorBindings.h"

#include <cstring>

const ControlBinding* EditorBindings::find (const char* controlName) noexcept
{
    // A linear scan with exact string comparison.
    for (const auto& binding : all)
        if (std::strcmp (binding.control, controlName) == 0)
            return &binding;
    return nullptr;
}

int EditorBindings::itemForValue (float value, int items) noexcept
{
    return ParameterTable::ceilChoice (value, items - 1);
}

float EditorBindings::valueForItem (int item, int items) noexcept
{
    // Item 2 of 4 sends 2 / 3.
    return static_cast<float> (item) / static_cast<float> (items - 1);
}
