// What the window's controls do: every parameter change goes to the processor through its
// host-notifying setter, and the refresh timer brings the other controls into line. Message
// thread.

#include "ui/VaskirinBassAmpAudioProcessorEditor.h"

#include "cabinet/IRLoader2.h"
#include "processor/PresetsFolder.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/EditorImageSet.h"
#include "ui/FolderContainment.h"
#include "ui/MicPadPlacement.h"

#include <utility>

namespace
{
    using vaskirin::images::ImageId;
}

//==============================================================================
// Bound controls

VaskirinBassAmpAudioProcessorEditor::ControlForm VaskirinBassAmpAudioProcessorEditor::formOf (juce::Component& component,
                                                                                              const ControlBinding& binding)
{
    // Picks the form by testing the component's type. The pad is tested first because its own
    // slider value is not what gets sent, so it must never be treated as a plain slider. The
    // asserts check that the binding suits the form: a pad needs a second parameter, a combo box
    // needs a choice route with as many items as the box has, and a button needs a switch route.
    // Anything not matched falls through to slider.
    const auto& route = binding.route();
    if (dynamic_cast<OrvaltMicSlider*> (&component) != nullptr)
    {
        jassert (binding.secondParameter >= 0);
        return ControlForm::pad;
    }
    if (auto* box = dynamic_cast<ComboBoxCustom*> (&component))
    {
        jassertquiet (route.kind == ParameterKind::choice && route.items == box->getNumItems());
        return ControlForm::comboBox;
    }
    if (dynamic_cast<juce::Button*> (&component) != nullptr)
    {
        jassert (route.kind == ParameterKind::switchValue);
        return ControlForm::button;
    }
    jassert (dynamic_cast<juce::Slider*> (&component) != nullptr && route.kind != ParameterKind::switchValue);
    return ControlForm::slider;
}

// Linear search over boundControls by component identity. Returns nullptr for components that have
// no binding, such as the preset, file and IR buttons; buttonClicked uses that null result to tell
// bound controls from action buttons.
const VaskirinBassAmpAudioProcessorEditor::BoundControl*
VaskirinBassAmpAudioProcessorEditor::boundControlFor (const juce::Component* component) const noexcept
{
    for (const auto& control : boundControls)
        if (control.component == component)
            return &control;
    return nullptr;
}

// Reads the processor's value for a parameter index; every control refresh below goes through
// this.
float VaskirinBassAmpAudioProcessorEditor::parameter (int index) const
{
    return vaskirinProcessor.getParameter (index);
}

// Copies the processor's values into a control. Nothing is sent back: every setter uses
// dontSendNotification, so the listener callbacks and sendControlValue do not fire again.
void VaskirinBassAmpAudioProcessorEditor::showParameterValue (const BoundControl& control)
{
    const auto& binding = *control.binding;
    const float value = parameter (binding.parameter);
    switch (control.form)
    {
        // A pad shows two parameters: binding.parameter drives its axis and
        // binding.secondParameter drives its distance.
        case ControlForm::pad:
        {
            auto& pad = static_cast<OrvaltMicSlider&> (*control.component);
            pad.setAxis (value);
            pad.setDistance (parameter (binding.secondParameter));
            break;
        }
        case ControlForm::slider:
            static_cast<juce::Slider&> (*control.component).setValue (value, juce::dontSendNotification);
            break;
        case ControlForm::button:
            static_cast<juce::Button&> (*control.component).setToggleState (EditorBindings::switchIsOn (value), juce::dontSendNotification);
            break;
        // itemForValue turns the stored parameter value into a zero-based item index from the
        // route's item count.
        case ControlForm::comboBox:
            static_cast<ComboBoxCustom&> (*control.component)
                .setSelectedItemIndex (EditorBindings::itemForValue (value, binding.route().items), juce::dontSendNotification);
            break;
    }
}

// The reverse of showParameterValue: reads the control and writes each of its parameters through
// setParameterNotifyingHost, so the host is told as well.
void VaskirinBassAmpAudioProcessorEditor::sendControlValue (const BoundControl& control)
{
    const auto& binding = *control.binding;
    auto& owner = vaskirinProcessor;
    switch (control.form)
    {
        case ControlForm::pad:
        {
            // The pad's own slider value means nothing: axis first, then distance.
            const auto& pad = static_cast<const OrvaltMicSlider&> (*control.component);
            owner.setParameterNotifyingHost (binding.parameter, pad.getAxis());
            owner.setParameterNotifyingHost (binding.secondParameter, pad.getDistance());
            break;
        }
        case ControlForm::slider:
            owner.setParameterNotifyingHost (binding.parameter,
                                                 static_cast<float> (static_cast<juce::Slider&> (*control.component).getValue()));
            break;
        case ControlForm::button:
            owner.setParameterNotifyingHost (binding.parameter,
                                                 EditorBindings::switchValue (static_cast<juce::Button&> (*control.component).getToggleState()));
            break;
        // A combo box with nothing selected reports -1. In that case nothing is sent and the
        // parameter keeps its value.
        case ControlForm::comboBox:
            if (const int item = static_cast<ComboBoxCustom&> (*control.component).getSelectedItemIndex(); item >= 0)
                owner.setParameterNotifyingHost (binding.parameter, EditorBindings::valueForItem (item, binding.route().items));
            break;
    }
}

// Entry point for listener callbacks. Components without a binding are ignored silently.
void VaskirinBassAmpAudioProcessorEditor::sendControlValue (const juce::Component& component)
{
    if (const auto* control = boundControlFor (&component))
        sendControlValue (*control);
}

// Forwards to the processor, which owns the topic flags such as micAChanged and irTypeChanged.
void VaskirinBassAmpAudioProcessorEditor::raiseFlag (std::atomic<bool>& topic)
{
    vaskirinProcessor.raiseFlag (topic);
}

//==============================================================================
// Listener calls

void VaskirinBassAmpAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // Bound buttons send their value first. A few of them then need extra work that the parameter
    // alone does not cover. The return stops a bound button from falling into the action chain
    // below.
    if (const auto* control = boundControlFor (button))
    {
        sendControlValue (*control);
        // An angle switch changes the pad's picture, which also depends on that channel's selected
        // microphone id; the last argument picks channel A.
        if (button == micAngleLeftSwitch_.get())
            updateMicPicture (micTypeLeft_->getSelectedId(), button->getToggleState(), true);
        else if (button == micAngleRightSwitch_.get())
            updateMicPicture (micTypeRight_->getSelectedId(), button->getToggleState(), false);
        else if (button == monoStereoButton_.get())
            raiseFlag (vaskirinProcessor.irTypeChanged);
        return;
    }

    if (button == fileButton_.get())                showOptionsMenu();
    else if (button == presetDecButton_.get())      stepPreset (false);
    else if (button == presetIncButton_.get())      stepPreset (true);
    else if (button == presetABSwitch_.get())       switchSets();
    else if (button == presetCopyButton_.get())     copyActiveSet();
    else if (button == cabViewSwitch_.get())
    {
        // The cabinet view state is stored in the processor and also applied to the container
        // directly.
        const bool visible = button->getToggleState();
        vaskirinProcessor.cabinetViewVisible.store (visible);
        cabContainer_->setVisible (visible);
    }
    else if (button == cabLeftDec_.get() || button == cabLeftInc_.get())
        stepChoice (*cabTypeLeft_, button == cabLeftInc_.get());
    else if (button == cabRightDec_.get() || button == cabRightInc_.get())
        stepChoice (*cabTypeRight_, button == cabRightInc_.get());
    else if (button == micLeftDec_.get() || button == micLeftInc_.get())
    {
        // stepChoice has already sent the new microphone value; the flag tells the processor that
        // channel A's microphone changed.
        stepChoice (*micTypeLeft_, button == micLeftInc_.get());
        raiseFlag (vaskirinProcessor.micAChanged);
    }
    else if (button == micRightDec_.get() || button == micRightInc_.get())
    {
        stepChoice (*micTypeRight_, button == micRightInc_.get());
        raiseFlag (vaskirinProcessor.micBChanged);
    }
    else if (button == irLoadButton_.get())         showIrBrowser();
    else if (button == irUnloadButton_.get())       unloadImpulseResponse();
    else if (button == irDecButton_.get())          stepImpulseResponse (false);
    else if (button == irIncButton_.get())          stepImpulseResponse (true);
    else if (button == orvaltLogoButton_.get())     showAboutBox();
}

void VaskirinBassAmpAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    sendControlValue (*slider);
}

void VaskirinBassAmpAudioProcessorEditor::comboBoxChanged (ComboBoxCustom* box)
{
    // The pad picture is updated before the value is sent, using the box's new id and that
    // channel's current angle switch.
    if (box == micTypeLeft_.get())
        updateMicPicture (box->getSelectedId(), micAngleLeftSwitch_->getToggleState(), true);
    else if (box == micTypeRight_.get())
        updateMicPicture (box->getSelectedId(), micAngleRightSwitch_->getToggleState(), false);
    sendControlValue (*box);
}

void VaskirinBassAmpAudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    // A preset picked from the menu can change every cabinet, microphone and IR-type setting at
    // once. Because of that, every related topic flag is raised, not just presetLoaded.
    if (label == presetMenu_.get())
    {
        loadPresetFromMenu();
        for (auto* topic : { &vaskirinProcessor.cabinetAChanged, &vaskirinProcessor.cabinetBChanged,
                             &vaskirinProcessor.micAChanged, &vaskirinProcessor.micBChanged,
                             &vaskirinProcessor.irTypeChanged, &vaskirinProcessor.presetLoaded })
            raiseFlag (*topic);
        vaskirinProcessor.updateHostDisplay();
    }
    else if (label == irMenu_.get())
    {
        chooseImpulseResponse();
    }
}

//==============================================================================
// Presets and sets

void VaskirinBassAmpAudioProcessorEditor::stepPreset (bool forward)
{
    // The menu moves first, so loadPresetFromMenu reads the newly selected file.
    if (forward)
        presetMenu_->selectNext();
    else
        presetMenu_->selectPrevious();
    loadPresetFromMenu();
    raiseFlag (vaskirinProcessor.presetLoaded);
    vaskirinProcessor.updateHostDisplay();
}

// The processor's preset name is changed before loading because loadPreset receives that name. The
// earlier name is kept so it can be put back.
void VaskirinBassAmpAudioProcessorEditor::loadPresetFromMenu()
{
    const auto previousName = vaskirinProcessor.getCurrentPresetName();
    vaskirinProcessor.setCurrentPresetName (presetMenu_->getCurrentFile());
    const auto result = static_cast<PatchLoadResult> (presetMenu_->loadPreset (&vaskirinProcessor, vaskirinProcessor.getCurrentPresetName()));

    // A preset from a newer version keeps its name; the user is only warned.
    if (result == PatchLoadResult::newerPreset)
    {
        showAlert ("\"" + FolderContainment::toShownForm (vaskirinProcessor.getCurrentPresetName()) + "\"\n"
                   + "was made using a newer version of Vaskirin Bass Amp.\n"
                   + "To use this preset correctly, please install the newest version from: " + downloadAddress);
    }
    else if (result != PatchLoadResult::presetOk)
    {
        // Nothing was applied: the settings still belong to the previous preset.
        vaskirinProcessor.setCurrentPresetName (previousName);
    }
}

// The A/B switch is off for set 0 (A) and on for set 1 (B). The active channel must change before
// the loop below, because getParameter must already read the new set's values.
void VaskirinBassAmpAudioProcessorEditor::switchSets()
{
    const int set = presetABSwitch_->getToggleState() ? 1 : 0;
    vaskirinProcessor.setActiveChannel (set);
    presetMenu_->setCurrentFile (vaskirinProcessor.getChannelPresetName (set));
    setCopyButtonImage (set);

    // getParameter reads the new set now: its values reach the processor's live values, the
    // modules and the host.
    for (int index = 0; index < ParameterTable::count; ++index)
        vaskirinProcessor.setParameterNotifyingHost (index, vaskirinProcessor.getParameter (index));

    // The IR menu shows the new set's IR path; the refresh happens through the presetLoaded flag
    // and the host display update.
    irMenu_->setIrFile (vaskirinProcessor.getChannelIrPath (set));
    raiseFlag (vaskirinProcessor.presetLoaded);
    vaskirinProcessor.updateHostDisplay();
}

// 1 - from maps set 0 to 1 and set 1 to 0, so the copy always goes to the other set.
void VaskirinBassAmpAudioProcessorEditor::copyActiveSet()
{
    // From the set the processor has active: the A/B switch may not show a host's program
    // change yet, and copying the other way would overwrite what is playing.
    const int from = vaskirinProcessor.getActiveChannel();
    vaskirinProcessor.copyChannel (from, 1 - from);
}

void VaskirinBassAmpAudioProcessorEditor::setCopyButtonImage (int activeSet)
{
    // The button's picture shows the copy direction: with set B active it shows B to A, otherwise
    // A to B.
    presetCopyButton_->setImage (EditorImageSet::get (activeSet == 1 ? ImageId::copyBToA : ImageId::copyAToB));
}

// Combo ids run from 1 to items and wrap at both ends. With 4 items, forward from 4 gives 1 and
// backward from 1 gives 4. With nothing selected (id 0), forward gives 1 and backward gives 4. The
// id is set without notification, so comboBoxChanged does not run, and the value is sent directly
// instead.
void VaskirinBassAmpAudioProcessorEditor::stepChoice (ComboBoxCustom& box, bool forward)
{
    const int items = box.getNumItems();
    const int id = box.getSelectedId();
    const int next = forward ? (id >= items ? 1 : id + 1) : (id <= 1 ? items : id - 1);
    box.setSelectedId (next, juce::dontSendNotification);
    sendControlValue (box);
}

//==============================================================================
// Impulse responses

void VaskirinBassAmpAudioProcessorEditor::showIrBrowser()
{
    // The browser gets the editor's skipIrMenuRefresh flag so it can set it the same way
    // chooseImpulseResponse does.
    irBrowser_->setSkipRefreshFlag (&skipIrMenuRefresh);
    irBrowser_->show();
}

void VaskirinBassAmpAudioProcessorEditor::unloadImpulseResponse()
{
    // Nothing is loaded, so there is nothing to clear and no flag is raised.
    if (vaskirinProcessor.getCurrentIrPath().isEmpty())
        return;
    vaskirinProcessor.setCurrentIrPath ({});
    irMenu_->setIrFile ({});
    // skipIrMenuRefresh is set together with the irFileChanged flag, as in chooseImpulseResponse.
    skipIrMenuRefresh = true;
    raiseFlag (vaskirinProcessor.irFileChanged);
}

void VaskirinBassAmpAudioProcessorEditor::stepImpulseResponse (bool forward)
{
    // With no root folder or no current file there is nothing to step from.
    if (joinMenuPath (*irMenu_).isEmpty())
        return;

    // std::exchange clears refusedIrStep, so a remembered refusal affects only the very next step.
    // When a refusal happens, chooseImpulseResponse puts the menu back on the loaded file. Without
    // this step, stepping the same way again would land on the same refused file forever. So if
    // the direction and the loaded path still match, the refused item is reselected first and the
    // step moves past it. Example: a.wav is loaded, forward reaches bad.wav and is refused, and
    // the menu returns to a.wav. The next forward reselects bad.wav and then lands on c.wav. Item
    // ids are 1-based, while getItemPath takes id - 1.
    const auto loadedPath = vaskirinProcessor.getCurrentIrPath();
    const auto refused = std::exchange (refusedIrStep, std::nullopt);
    if (refused && refused->forward == forward && refused->loadedPath == loadedPath)
        for (int id = 1; id < irMenu_->getNextItemId(); ++id)
            if (irMenu_->getItemPath (id - 1) == refused->refusedPath)
                irMenu_->selectItem (id);

    if (forward)
        irMenu_->selectNext();
    else
        irMenu_->selectPrevious();
    // The reached path is recorded before choosing, because a refusal resets the menu to the
    // loaded file.
    const auto reached = irMenu_->getItemPath (irMenu_->getCurrentItemId() - 1);
    if (! chooseImpulseResponse())
        refusedIrStep = RefusedIrStep { reached, loadedPath, forward };
}

// Returns false if the file is refused: either its UTF-8 byte length exceeds
// IRLoader2::maxPathBytes or the browser says it is not a usable IR file. The menu is put back to
// the loaded path and an alert explains which case applied. On success the processor gets the new
// path and the irFileChanged flag.
bool VaskirinBassAmpAudioProcessorEditor::chooseImpulseResponse()
{
    const auto path = joinMenuPath (*irMenu_);
    // Measured in the processor's unit: a longer path would be refused there (never cut).
    const bool tooLong = path.getNumBytesAsUTF8() > static_cast<std::size_t> (IRLoader2::maxPathBytes);
    if (tooLong || ! irBrowser_->isUsableIrFile (path))
    {
        // The arrows and the menu have already moved to the refused file.
        irMenu_->setIrFile (vaskirinProcessor.getCurrentIrPath());
        showAlert (tooLong ? irPathTooLongText : unrecognisedIrText);
        return false;
    }

    vaskirinProcessor.setCurrentIrPath (path);
    skipIrMenuRefresh = true;
    raiseFlag (vaskirinProcessor.irFileChanged);
    return true;
}

// The menu stores its current file relative to its root folder. FolderContainment::resolve joins
// the two into a full path. The result is empty when there is no root folder or no current file.
juce::String VaskirinBassAmpAudioProcessorEditor::joinMenuPath (const OrvaltOptionMenuTree& menu)
{
    const auto& root = menu.getRootFolder();
    const auto current = menu.getCurrentFile();
    if (root == juce::File() || current.isEmpty())
        return {};
    return FolderContainment::resolve (root, current).getFullPathName();
}

//==============================================================================
// Options menu, about box, alerts

juce::PopupMenu VaskirinBassAmpAudioProcessorEditor::createOptionsMenu()
{
    // The item ids are the same constants that performOptionsMenuItem switches on.
    juce::PopupMenu menu;
    menu.addItem (savePreset, "Save Preset");
    menu.addItem (savePresetAs, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (userManual, "User Manual");
    menu.addSeparator();
    menu.addItem (website, "Orvalt Website");
    return menu;
}

void VaskirinBassAmpAudioProcessorEditor::showOptionsMenu()
{
    // SafePointer makes the callback do nothing if the editor is deleted while the menu is still
    // open.
    createOptionsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()),
                                       [editor = juce::Component::SafePointer<VaskirinBassAmpAudioProcessorEditor> (this)] (int id) {
                                           if (editor != nullptr)
                                               editor->performOptionsMenuItem (id);
                                       });
}

void VaskirinBassAmpAudioProcessorEditor::performOptionsMenuItem (int itemId)
{
    // A dismissed menu reports 0 and reaches the default case, which does nothing.
    switch (itemId)
    {
        case savePreset:    savePresetUnderCurrentName(); break;
        case savePresetAs:  showSaveBrowser(); break;
        case userManual:    openUserManual(); break;
        case website:       desktopLauncher->openAddress (juce::URL (websiteAddress)); break;
        default:            break;
    }
}

void VaskirinBassAmpAudioProcessorEditor::savePresetUnderCurrentName()
{
    // The name comes from the programs, which a host's state may set to anything: only a
    // preset file inside the presets folder is offered for overwriting.
    const auto name = vaskirinProcessor.getCurrentPresetName();
    // saveTargetFor maps the name to a file in the presets folder. If no such file exists, the
    // call falls back to the Save As browser instead of asking to overwrite.
    const auto target = presetMenu_->saveTargetFor (name);
    if (! target.existsAsFile())
        return showSaveBrowser();

    // The path waits in the overwrite dialog and is only written if the user confirms with OK.
    overwritePresetComponent_->setPendingPath (target.getFullPathName());
    overwritePresetComponent_->setText (juce::String (overwriteQuestion) + "\n\n\"" + FolderContainment::toShownForm (name) + "\"");
    overwritePresetComponent_->show (OrvaltAlertComponent::okAndCancel, OrvaltAlertComponent::warningIcon);
}

void VaskirinBassAmpAudioProcessorEditor::showSaveBrowser()
{
    // The presets folder is created if needed before the browser opens on it.
    ensurePresetsFolder();
    savePresetBrowser_->show();
}

// The manual is looked up at a fixed path under the user's documents folder.
juce::File VaskirinBassAmpAudioProcessorEditor::userManualFile()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Orvalt")
        .getChildFile ("User Manuals")
        .getChildFile ("VaskirinBassAmp Manual.pdf");
}

void VaskirinBassAmpAudioProcessorEditor::openUserManual()
{
    const auto manual = userManualFile();
    if (manual.existsAsFile())
        desktopLauncher->openFile (manual);
    else
        showAlert ("User manual on: \"" + manual.getFullPathName() + "\" not available.", OrvaltAlertComponent::sadIcon);
}

void VaskirinBassAmpAudioProcessorEditor::showAboutBox()
{
    // The version shown comes from the build's JucePlugin_VersionString.
    aboutBox_->setVersionText (juce::String (JucePlugin_VersionString) + " (64bit)");
    aboutBox_->show();
}

void VaskirinBassAmpAudioProcessorEditor::showAlert (const juce::String& text, int iconType)
{
    alert_->setText (text);
    alert_->show (OrvaltAlertComponent::okOnly, iconType);
}

//==============================================================================
// Cabinet strip and pads

void VaskirinBassAmpAudioProcessorEditor::updateMicPicture (int micType, bool angled, bool channelA)
{
    // If there is no placement for this microphone, angle and channel, the pad keeps its current
    // picture and bounds.
    const auto placement = MicPadPlacement::forMicrophone (micType, angled, channelA);
    if (! placement)
        return;

    // The pad gets the processor's picture with its alignment, then its bounds, then its icon size
    // and icon origin, in that order.
    auto& pad = channelA ? *micLeft_ : *micRight_;
    pad.setMicImage (vaskirinProcessor.getMicPicture (placement->picture), placement->rightAligned);
    pad.setBounds (placement->bounds);
    pad.setIconSize();
    pad.setIconOrigin (placement->iconOriginX);
}

// Sets which controls are visible from the processor's current cabinet and IR-type values; the
// refresh timer uses it to bring these controls into line.
void VaskirinBassAmpAudioProcessorEditor::updateCabinetControls()
{
    using P = ParameterIndex;
    updateCabinetAControls (parameter (P::cabOnA), parameter (P::cabTypeA));
    updateCabinetBControls (parameter (P::cabOnB), parameter (P::cabTypeB));
    updateIrTypeControls (parameter (P::cabIrType));
}

namespace
{
    // A channel shows its microphone row, pointers, angle switch and (while its cabinet is on)
    // its pad, or, for the D.I. "cabinet", its D.I. row alone.
    void showChannelRows (float cabinetOn, float cabinetType, juce::Component& micRow, juce::Component& pad,
                          juce::Component& cabinetPointer, juce::Component& micPointer, juce::Component& angleSwitch,
                          juce::Component& diRow)
    {
        // Cabinet type 0 is the D.I. choice, so any larger value means a microphone is shown. The
        // pad also needs its cabinet switched on. For example, type 2 with the cabinet off shows
        // the microphone row but hides the pad, while type 0 shows only the D.I. row.
        const bool microphone = cabinetType > 0.0f;
        micRow.setVisible (microphone);
        pad.setVisible (microphone && cabinetOn > 0.0f);
        cabinetPointer.setVisible (microphone);
        micPointer.setVisible (microphone);
        angleSwitch.setVisible (microphone);
        diRow.setVisible (! microphone);
    }
}

void VaskirinBassAmpAudioProcessorEditor::updateCabinetAControls (float cabinetOn, float cabinetType)
{
    showChannelRows (cabinetOn, cabinetType, *micTypeLeftBG_, *micLeft_, *cabLeftPointer_, *micLeftPointer_,
                     *micAngleLeftSwitch_, *diSliderLeftBG_);
}

void VaskirinBassAmpAudioProcessorEditor::updateCabinetBControls (float cabinetOn, float cabinetType)
{
    showChannelRows (cabinetOn, cabinetType, *micTypeRightBG_, *micRight_, *cabRightPointer_, *micRightPointer_,
                     *micAngleRightSwitch_, *diSliderRightBG_);
}

void VaskirinBassAmpAudioProcessorEditor::updateIrTypeControls (float mixMode)
{
    // A value of 0 or less selects the mono mix background, and anything above it selects the
    // stereo one.
    const bool mono = mixMode <= 0.0f;
    cabMicMonoSliderBG_->setVisible (mono);
    cabMicStereoSliderBG_->setVisible (! mono);
}
