/*
 * OK saves, then hides this question before its parent browser, so the modal state unwinds in
 * order.
 */
#include "ui/OrvaltVaskirinOverwriteComponent2.h"

#include "ui/OrvaltFileBrowser.h"

void OrvaltVaskirinOverwriteComponent2::okPressed()
{
    if (! savePendingPreset())
        return;
    hide();
    if (auto* browser = dynamic_cast<OrvaltFileBrowser*> (getParentComponent()))
        browser->hide();
}
