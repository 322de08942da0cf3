#pragma once

#include "ui/OrvaltVaskirinOverwriteComponent.h"

// The preset browser's overwrite question: a successful OK closes the browser too (its parent).
// Set to exit its parent's modal state, so hiding it first hands the modal state back to the
// browser, whose own hide then gives it up. Message thread.
class OrvaltVaskirinOverwriteComponent2 final : public OrvaltVaskirinOverwriteComponent
{
public:
    using OrvaltVaskirinOverwriteComponent::OrvaltVaskirinOverwriteComponent;

    void okPressed() override;
};
