// The window's construction: every component with its parent, place, image and start value,
// in stacking order. The actions are in VaskirinBassAmpAudioProcessorEditorActions.cpp, the
// refresh timer in VaskirinBassAmpAudioProcessorEditorRefresh.cpp.

#include "ui/VaskirinBassAmpAudioProcessorEditor.h"

#include "processor/PresetsFolder.h"
#include "processor/VaskirinBassAmpAudioProcessor.h"
#include "ui/EditorImageSet.h"
#include "ui/SystemDesktopLauncher.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
    using vaskirin::images::ImageId;

    // Every editor picture comes from EditorImageSet by id.
    juce::Image imageOf (ImageId id) { return EditorImageSet::get (id); }
    // The frame count comes from the same inventory entry as the picture, so a filmstrip and its
    // count always agree.
    int framesOf (ImageId id) { return vaskirin::images::inventoryEntry (id).frames; }

    // Double-click values of 0.1, 0.2 and 0.4 are single-precision constants, widened.
    constexpr double widened (float value) { return static_cast<double> (value); }

    // addComboBox numbers items from 1 in list order, so "Input L" carries id 1 and "Stereo" id 4.
    // Reordering an entry changes which name a stored choice shows.
    juce::StringArray inputChannelItems() { return { "Input L", "Input R", "Sum L+R", "Stereo" }; }
    juce::StringArray cabinetItems() { return { "D.I.", "German (1 x 12)", "California (4 x 10)", "Classic USA (8x 10)" }; }
    juce::StringArray microphoneItems()
    {
        return { "Dynamic 57", "Dynamic 112", "Dynamic 421", "Dynamic 441", "Condenser 990", "Ribbon A" };
    }

    // No outline shows on any box: the box's picture lies behind it.
    const juce::Colour transparentBlack { 0x00000000 };
    // Used as the outline of the cabinet strip's selector boxes. The top strip's box uses
    // transparentBlack; both have zero alpha.
    const juce::Colour transparentWhite { 0x00ffffff };
}

VaskirinBassAmpAudioProcessorEditor::VaskirinBassAmpAudioProcessorEditor (VaskirinBassAmpAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      vaskirinProcessor (processorToEdit),
      desktopLauncher (std::make_unique<SystemDesktopLauncher>())
{
    // Set before any child exists, so every child built below draws with it. The destructor
    // detaches it again.
    setLookAndFeel (&lookAndFeel);
    // Shared by the preset menu and the impulse-response menu.
    const juce::Font menuFont (13.0f);

    // paint stretches this image over the whole editor.
    backgroundImage = imageOf (ImageId::background);
    setSize (width, height);

    // Each child added later lies above the earlier ones in the same parent, so building order is
    // stacking order. Order also carries data: buildPads reads the microphone boxes and angle
    // switches made by buildCabinetStrip, and buildOverlays hands presetMenu_ and irMenu_ to the
    // browsers.
    buildTopStrip (menuFont);
    buildAmplifierSection();
    buildCabinetStrip();
    buildBottomStrip (menuFont);
    buildPads();

    // The bottom strip lies above the lower edge of the pads.
    outputContainer_->toFront (false);
    // Runs once the strips and pads all exist, because it shows or hides rows and pads across
    // them.
    updateCabinetControls();
    // Added after the bottom strip's own children, so the logo button lies above them.
    addButton (orvaltLogoButton_, "orvaltLogoButton_", *outputContainer_, { 10, 10, 80, 10 }, ImageId::logoButton);

    // Built last so the hidden overlays cover every control when shown.
    buildOverlays();

    // The refresh goes through the controls in the bindings' order.
    std::sort (boundControls.begin(), boundControls.end(),
               [] (const BoundControl& a, const BoundControl& b) { return a.binding < b.binding; });

    // The first tick brings everything else into line and starts the preset comparison.
    skipIrMenuRefresh = false;
    // Raising every topic makes the first tick treat all of them as changed. That tick sets the
    // controls built without a start value (the limiter switch), the cabinet rows and the pads.
    for (auto* topic : { &vaskirinProcessor.presetLoaded, &vaskirinProcessor.channelChanged,
                         &vaskirinProcessor.cabinetAChanged, &vaskirinProcessor.cabinetBChanged,
                         &vaskirinProcessor.irTypeChanged, &vaskirinProcessor.micAChanged,
                         &vaskirinProcessor.micBChanged })
        raiseFlag (*topic);
    // The comparison is armed with its tick count at zero.
    presetComparePending = true;
    presetCompareTicks = 0;

    // Only a plug-in wrapper gets a key forwarder. In the standalone window it stays null, and
    // parentHierarchyChanged skips it.
    if (vaskirinProcessor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        hostKeyForwarder = std::make_unique<HostKeyForwarder>();

    // Started last: the first tick reads every control and flag set up above.
    startTimer (refreshIntervalMs);
}

VaskirinBassAmpAudioProcessorEditor::~VaskirinBassAmpAudioProcessorEditor()
{
    // Stops the refresh before any member it reads is destroyed.
    stopTimer();
    // The member lookAndFeel is destroyed after this body, so the editor must stop referring to it
    // first.
    setLookAndFeel (nullptr);

   #if JUCE_LINUX || JUCE_BSD
    // The framework's VST wrapper (7.0.5) does not delete the editor when the host closes the
    // window while a component is modal (any overlay of ours); it deletes it when the plug-in
    // closes, on the host's thread. Its holder then gives the message loop back to the wrapper's
    // own thread before the holder's base destructor deletes its native window, and that thread's
    // repaint timers race with the deletion (a use after free, a crash of the host). Deleting the
    // window now, while the host's thread is still the message thread, leaves nothing to race.
    if (hostWindowHolder != nullptr && hostWindowHolder->isOnDesktop())
        hostWindowHolder->removeFromDesktop();
   #endif
}

// Runs whenever the editor changes parent, so the focus order and the key forwarder follow the
// current top-level component.
void VaskirinBassAmpAudioProcessorEditor::parentHierarchyChanged()
{
    // Also called when the top component gets its native window.
    auto* top = getTopLevelComponent();
    clickFocusOrder.attachTo (top);
    // When the editor is its own top-level component there is no host window around it, so the
    // forwarder is detached with nullptr.
    if (hostKeyForwarder != nullptr)
        hostKeyForwarder->attachTo (top != this ? top : nullptr);

   #if JUCE_LINUX || JUCE_BSD
    // Taken while attached (for the destructor): the holder removes the editor from itself
    // before deleting it.
    if (vaskirinProcessor.wrapperType == juce::AudioProcessor::wrapperType_VST)
        if (auto* holder = getTopLevelComponent(); holder != this)
            hostWindowHolder = holder;
   #endif
}

void VaskirinBassAmpAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The source rectangle is the whole image and the target the whole editor, so a picture of
    // another size is scaled to fit.
    g.drawImage (backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());
}

void VaskirinBassAmpAudioProcessorEditor::setDesktopLauncher (std::unique_ptr<DesktopLauncher> launcher)
{
    // A null launcher is ignored, so desktopLauncher is never null after construction.
    if (launcher != nullptr)
        desktopLauncher = std::move (launcher);
}

//==============================================================================
void VaskirinBassAmpAudioProcessorEditor::buildTopStrip (const juce::Font& menuFont)
{
    // The strip image is the parent of its controls, so their bounds below are relative to its
    // top-left corner at 0, 0.
    auto& strip = addImage (inContainer_, "inContainer_", *this, { 0, 0, 800, 30 }, ImageId::topStrip);

    addComboBox (inChannelMenu_, "inChannelMenu_", strip, { 7, 5, 52, 20 }, inputChannelItems(), transparentBlack);
    // announced: the input and dry/wet knobs send their parameter value back once after
    // construction. The other knobs start quietly.
    addKnob (inputKnob_, "inputKnob_", strip, { 68, 3, 26, 26 }, ImageId::levelKnob, 0.5, StartValue::announced);
    addKnob (dryWetKnob_, "dryWetKnob_", strip, { 708, 2, 26, 26 }, ImageId::levelKnob, 1.0, StartValue::announced);

    // Not passed through startShowing, so the meter is never bound. The refresh sets its frame
    // directly.
    place (inputMeter_, new OrvaltImage ("inputMeter_"), strip, { 98, 7, 46, 16 });
    inputMeter_->setImage (imageOf (ImageId::inputMeter), framesOf (ImageId::inputMeter));

    addButton (fileButton_, "fileButton_", strip, { 153, 6, 27, 18 }, ImageId::fileButton);

    auto& presets = place (presetMenu_, new OrvaltVaskirinPresetMenu ("presetMenu_"), strip, { 185, 6, 197, 19 });
    // The menu lists files from the presets folder that match the *.ovbp wildcard.
    presets.setRootFolder (PresetsFolder::location());
    presets.setWildcard ("*.ovbp");
    // Starts on the processor's current preset name.
    presets.setCurrentFile (vaskirinProcessor.getCurrentPresetName());
    presets.setFont (menuFont);
    presets.addListener (this);

    // Both arrows lie inside the menu's bounds (185 to 382): the decrement arrow spans 352 to 366
    // and the increment arrow 366 to 380. Added after the menu, they are drawn and clicked above
    // it.
    addButton (presetDecButton_, "presetDecButton_", strip, { 352, 7, 14, 16 }, ImageId::previousArrow);
    addButton (presetIncButton_, "presetIncButton_", strip, { 366, 7, 14, 16 }, ImageId::nextArrow);

    const int activeSet = vaskirinProcessor.getActiveChannel();
    addButton (presetABSwitch_, "presetABSwitch_", strip, { 385, 5, 46, 20 }, ImageId::abSwitch);
    // On exactly when the active channel is 1. No notification is sent, so building never switches
    // sets.
    presetABSwitch_->setToggleState (activeSet == 1, juce::dontSendNotification);
    addButton (presetCopyButton_, "presetCopyButton_", strip, { 434, 5, 46, 20 }, ImageId::copyAToB);
    // The copy button's picture depends on the active set, so it is chosen from the same value as
    // the switch.
    setCopyButtonImage (activeSet);

    addButton (gateSwitch_, "gateSwitch_", strip, { 496, 14, 32, 12 }, ImageId::gateSwitch);
    // The three gate knobs return to 0.0, 0.1 and 0.1 on a double-click.
    addKnob (gateThrKnob_, "gateThrKnob_", strip, { 533, 14, 15, 15 }, ImageId::gateKnob, 0.0);
    addKnob (gateAttKnob_, "gateAttKnob_", strip, { 558, 14, 15, 15 }, ImageId::gateKnob, widened (0.1f));
    addKnob (gateDecKnob_, "gateDecKnob_", strip, { 582, 14, 15, 15 }, ImageId::gateKnob, widened (0.1f));

    addButton (cabViewSwitch_, "cabViewSwitch_", strip, { 612, 5, 29, 19 }, ImageId::cabViewSwitch);
    // Read from the same atomic as the cabinet strip's visibility, so the switch and the strip
    // start in agreement.
    cabViewSwitch_->setToggleState (vaskirinProcessor.cabinetViewVisible.load(), juce::dontSendNotification);
    addButton (highSwitch_, "highSwitch_", strip, { 646, 5, 29, 19 }, ImageId::highQualitySwitch);
    addButton (bypassSwitch_, "bypassSwitch_", strip, { 769, 5, 20, 20 }, ImageId::powerSwitch);
}

void VaskirinBassAmpAudioProcessorEditor::buildAmplifierSection()
{
    auto& editor = *this;
    // widened (0.4f) is 0.4000000059604645 as a double, not 0.4.
    addKnob (ampGainKnob_, "ampGainKnob_", editor, { 120, 113, 34, 34 }, ImageId::ampGainKnob, widened (0.4f));
    addKnob (ampCompKnob_, "ampCompKnob_", editor, { 178, 113, 34, 34 }, ImageId::ampCompKnob, 0.0);
    addKnob (ampContourKnob_, "ampContourKnob_", editor, { 236, 113, 34, 34 }, ImageId::ampContourKnob, widened (0.2f));
    addKnob (ampLowKnob_, "ampLowKnob_", editor, { 307, 110, 34, 34 }, ImageId::ampLowKnob, 0.5);
    addKnob (ampMidLowKnob_, "ampMidLowKnob_", editor, { 357, 110, 34, 34 }, ImageId::ampMidLowKnob, 0.5);
    addKnob (ampMidHighKnob_, "ampMidHighKnob_", editor, { 407, 110, 34, 34 }, ImageId::ampMidHighKnob, 0.5);
    addKnob (ampHighKnob_, "ampHighKnob_", editor, { 456, 110, 34, 34 }, ImageId::ampHighKnob, 0.5);
    addKnob (ampMidLowFreqKnob_, "ampMidLowFreqKnob_", editor, { 352, 53, 34, 34 }, ImageId::ampMidLowFreqKnob, 0.5);
    // Shows the value in a popup while dragging, not on hover. The popup is drawn inside the
    // editor.
    ampMidLowFreqKnob_->setPopupDisplayEnabled (true, false, this);
    addKnob (ampMidHighFreqKnob_, "ampMidHighFreqKnob_", editor, { 411, 53, 34, 34 }, ImageId::ampMidHighFreqKnob, 0.5);
    ampMidHighFreqKnob_->setPopupDisplayEnabled (true, false, this);
    addKnob (ampVolKnob_, "ampVolKnob_", editor, { 692, 113, 34, 34 }, ImageId::ampVolKnob, 0.5);

    auto& ampType = place (ampTypeRadio_, new OrvaltVerticalSwitch ("ampTypeRadio_"), editor, { 62, 101, 29, 56 });
    // A single image without a frame count, unlike the knobs' filmstrips.
    ampType.setImage (imageOf (ImageId::ampTypeSwitch));
    // Bound before its text box is hidden and before the editor listens, so setting the start
    // value reaches no listener.
    startShowing (ampType);
    ampType.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    ampType.addListener (this);

    addButton (ampCompOnSwitch_, "ampCompOnSwitch_", editor, { 185, 60, 23, 33 }, ImageId::ampCompOnSwitch);
    addButton (ampLowBoostOnSwitch_, "ampLowBoostOnSwitch_", editor, { 314, 61, 23, 33 }, ImageId::ampLowBoostSwitch);
    addButton (ampHighBoostOnSwitch_, "ampHighBoostOnSwitch_", editor, { 463, 61, 23, 33 }, ImageId::ampHighBoostSwitch);
    addButton (ampOnSwitch_, "ampOnSwitch_", editor, { 695, 61, 23, 38 }, ImageId::ampOnSwitch);

    const std::array<std::pair<std::unique_ptr<OrvaltKnob>*, const char*>, 7> faders { {
        { &geqLevel62Knob_, "geqLevel62Knob_" }, { &geqLevel125Knob_, "geqLevel125Knob_" },
        { &geqLevel250Knob_, "geqLevel250Knob_" }, { &geqLevel500Knob_, "geqLevel500Knob_" },
        { &geqLevel1KKnob_, "geqLevel1KKnob_" }, { &geqLevel2KKnob, "geqLevel2KKnob" }, { &geqLevel4KKnob, "geqLevel4KKnob" },
    } };
    const std::array<int, 7> faderX { 550, 567, 584, 600, 616, 633, 650 };
    // One fader per band, 14 x 88 at y 62, at the x positions listed above.
    for (std::size_t band = 0; band < faders.size(); ++band)
    {
        // Relies on the seven fader pictures being consecutive ids from geqFader62. Band 4 (1K)
        // takes geqFader62 + 4.
        const auto image = static_cast<ImageId> (static_cast<int> (ImageId::geqFader62) + static_cast<int> (band));
        auto& fader = addKnob (*faders[band].first, faders[band].second, editor, { faderX[band], 62, 14, 88 }, image, 0.5);
        // addKnob builds a rotary knob; the style is switched to a vertical fader after binding.
        fader.setSliderStyle (juce::Slider::LinearVertical);
    }

    addButton (geqOnSwitch_, "geqOnSwitch_", editor, { 600, 36, 35, 23 }, ImageId::geqOnSwitch);
}

void VaskirinBassAmpAudioProcessorEditor::buildCabinetStrip()
{
    // A plain component, not a picture. It spans y 224 to 324 and is hidden as a whole when the
    // cabinet view is off.
    auto& strip = place (cabContainer_, new juce::Component ("cabContainer_"), *this, { 0, 224, 800, 100 });

    addImage (cabMicName_, "cabMicName_", strip, { 385, 14, 28, 35 }, ImageId::cabMicName);
    // The four pointers start hidden; updateCabinetControls decides which show.
    addImage (cabLeftPointer_, "cabLeftPointer_", strip, { 375, 14, 6, 8 }, ImageId::leftPointer, false);
    addImage (micLeftPointer_, "micLeftPointer_", strip, { 375, 40, 6, 8 }, ImageId::leftPointer, false);
    addImage (cabRightPointer_, "cabRightPointer_", strip, { 418, 14, 6, 8 }, ImageId::rightPointer, false);
    addImage (micRightPointer_, "micRightPointer_", strip, { 418, 40, 6, 8 }, ImageId::rightPointer, false);

    addButton (cabLeftSwitch_, "cabLeftSwitch_", strip, { 56, 8, 20, 20 }, ImageId::cabOnSwitch);
    auto& cabLeftRow = addImage (cabTypeLeftBG_, "cabTypeLeftBG_", strip, { 81, 8, 289, 20 }, ImageId::selectorRow);
    // The box fills its row picture. The arrows added next lie above its right end (260 and 274).
    addComboBox (cabTypeLeft_, "cabTypeLeft_", cabLeftRow, { 0, 0, 289, 20 }, cabinetItems(), transparentWhite);
    addButton (cabLeftDec_, "cabLeftDec_", cabLeftRow, { 260, 2, 14, 16 }, ImageId::previousArrow);
    addButton (cabLeftInc_, "cabLeftInc_", cabLeftRow, { 274, 2, 14, 16 }, ImageId::nextArrow);

    addButton (cabRightSwitch_, "cabRightSwitch_", strip, { 723, 8, 20, 20 }, ImageId::cabOnSwitch);
    auto& cabRightRow = addImage (cabTypeRightBG_, "cabTypeRightBG_", strip, { 429, 8, 289, 20 }, ImageId::selectorRow);
    addComboBox (cabTypeRight_, "cabTypeRight_", cabRightRow, { 0, 0, 289, 20 }, cabinetItems(), transparentWhite);
    // On channel B's row the arrows sit at the left end (0 and 14), mirroring channel A's.
    addButton (cabRightDec_, "cabRightDec_", cabRightRow, { 0, 2, 14, 16 }, ImageId::previousArrow);
    addButton (cabRightInc_, "cabRightInc_", cabRightRow, { 14, 2, 14, 16 }, ImageId::nextArrow);

    addButton (phaseLeftSwitch_, "phaseLeftSwitch_", strip, { 56, 34, 20, 20 }, ImageId::phaseSwitch);
    // The microphone rows start hidden. Each D.I. row below takes the same place (81 or 429, y
    // 34), and updateCabinetControls shows one or the other per channel.
    auto& micLeftRow = addImage (micTypeLeftBG_, "micTypeLeftBG_", strip, { 81, 34, 289, 20 }, ImageId::selectorRow, false);
    addComboBox (micTypeLeft_, "micTypeLeft_", micLeftRow, { 0, 0, 289, 20 }, microphoneItems(), transparentWhite);
    addButton (micLeftDec_, "micLeftDec_", micLeftRow, { 260, 2, 14, 16 }, ImageId::previousArrow);
    addButton (micLeftInc_, "micLeftInc_", micLeftRow, { 274, 2, 14, 16 }, ImageId::nextArrow);

    addButton (phaseRightSwitch_, "phaseRightSwitch_", strip, { 723, 34, 20, 20 }, ImageId::phaseSwitch);
    auto& micRightRow = addImage (micTypeRightBG_, "micTypeRightBG_", strip, { 429, 34, 289, 20 }, ImageId::selectorRow, false);
    addComboBox (micTypeRight_, "micTypeRight_", micRightRow, { 0, 0, 289, 20 }, microphoneItems(), transparentWhite);
    addButton (micRightDec_, "micRightDec_", micRightRow, { 0, 2, 14, 16 }, ImageId::previousArrow);
    addButton (micRightInc_, "micRightInc_", micRightRow, { 14, 2, 14, 16 }, ImageId::nextArrow);

    // Channel B's D.I. row is mirrored: character on the left half, tone on the right.
    auto& diLeftRow = addImage (diSliderLeftBG_, "diSliderLeftBG_", strip, { 81, 34, 289, 21 }, ImageId::diSlidersLeft, false);
    // Tone is at 0 and character at 150 on channel A's row. Channel B's row swaps them.
    addHorizontalSlider (diToneLeft_, "diToneLeft_", diLeftRow, { 0, 0, 139, 9 }, 0.0);
    addHorizontalSlider (diCharacterLeft_, "diCharacterLeft_", diLeftRow, { 150, 0, 139, 9 }, 0.0);
    auto& diRightRow = addImage (diSliderRightBG_, "diSliderRightBG_", strip, { 429, 34, 289, 21 }, ImageId::diSlidersRight, false);
    addHorizontalSlider (diToneRight_, "diToneRight_", diRightRow, { 150, 0, 139, 9 }, 0.0);
    addHorizontalSlider (diCharacterRight_, "diCharacterRight_", diRightRow, { 0, 0, 139, 9 }, 0.0);

    // Hidden like the microphone rows they belong to.
    addButton (micAngleLeftSwitch_, "micAngleLeftSwitch_", strip, { 56, 60, 20, 20 }, ImageId::micAngleLeftSwitch, false);
    addButton (micAngleRightSwitch_, "micAngleRightSwitch_", strip, { 723, 60, 20, 20 }, ImageId::micAngleRightSwitch, false);

    // The mono row and the stereo row both start hidden; the mix mode decides which one shows.
    auto& monoRow = addImage (cabMicMonoSliderBG_, "cabMicMonoSliderBG_", strip, { 249, 60, 301, 20 }, ImageId::monoMixRow, false);
    addHorizontalSlider (monoSlider_, "monoSlider_", monoRow, { 0, 0, 301, 9 }, 0.5);
    auto& stereoRow = addImage (cabMicStereoSliderBG_, "cabMicStereoSliderBG_", strip, { 81, 60, 637, 21 }, ImageId::stereoMixRow, false);
    // The volumes lie at the row's ends and the pannings inward. cabRightVolume_ at 498 ends at
    // 498 + 139 = 637, the row's full width.
    addHorizontalSlider (cabLeftVolume_, "cabLeftVolume_", stereoRow, { 0, 0, 139, 9 }, 0.5);
    addHorizontalSlider (cabLeftPanning_, "cabLeftPanning_", stereoRow, { 150, 0, 139, 9 }, 0.5);
    addHorizontalSlider (cabRightPanning_, "cabRightPanning_", stereoRow, { 348, 0, 139, 9 }, 0.5);
    addHorizontalSlider (cabRightVolume_, "cabRightVolume_", stereoRow, { 498, 0, 139, 9 }, 0.5);

    // Stays visible in both mix modes.
    addButton (monoStereoButton_, "monoStereoButton_", strip, { 388, 80, 24, 20 }, ImageId::monoStereoSwitch);

    // The strip's children are placed even when the strip is hidden, so turning the view on needs
    // no rebuilding.
    strip.setVisible (vaskirinProcessor.cabinetViewVisible.load());
}

void VaskirinBassAmpAudioProcessorEditor::buildBottomStrip (const juce::Font& menuFont)
{
    // From y 570 with height 30 the strip ends at 600, the editor's lower edge.
    auto& strip = addImage (outputContainer_, "outputContainer_", *this, { 0, 570, 800, 30 }, ImageId::bottomStrip);

    addButton (autoResamplerButton_, "autoResamplerButton_", strip, { 105, 6, 27, 18 }, ImageId::autoResampleSwitch);
    // Shown through the shared tooltipWindow member.
    autoResamplerButton_->setTooltip ("IR Auto Resample");

    auto& irMenu = place (irMenu_, new OrvaltIrMenu ("irMenu_"), strip, { 194, 5, 412, 20 });
    irMenu.setWildcard ("*.wav");
    // Starts on the processor's current impulse-response path.
    irMenu.setIrFile (vaskirinProcessor.getCurrentIrPath());
    irMenu.setJustificationType (juce::Justification::centred);
    irMenu.setFont (menuFont);
    irMenu.addListener (this);

    addButton (irLoadButton_, "irLoadButton_", strip, { 140, 5, 20, 20 }, ImageId::irLoadButton);
    addButton (irUnloadButton_, "irUnloadButton_", strip, { 160, 5, 20, 20 }, ImageId::irUnloadButton);
    addButton (irDecButton_, "irDecButton_", strip, { 631, 5, 14, 20 }, ImageId::irPreviousButton);
    addButton (irIncButton_, "irIncButton_", strip, { 645, 5, 14, 20 }, ImageId::irNextButton);

    // The limiter switch starts off; the first tick sets it.
    addButton (limButton_, "limButton_", strip, { 667, 6, 27, 18 }, ImageId::limiterSwitch, true, StartValue::none);

    place (clipLed_, new OrvaltImage ("clipLed_"), strip, { 707, 9, 12, 12 });
    // Like the meter, unbound: the refresh sets its frame.
    clipLed_->setImage (imageOf (ImageId::clipLed), framesOf (ImageId::clipLed));

    // Returns to the middle value on a double-click and starts quietly.
    addKnob (outputKnob_, "outputKnob_", strip, { 728, 3, 26, 26 }, ImageId::levelKnob, 0.5);
}

void VaskirinBassAmpAudioProcessorEditor::buildPads()
{
    // Placed with empty bounds. updateMicPicture gives each pad its place and picture.
    place (micLeft_, new OrvaltMicSlider ("micLeft_"), *this, {});
    startShowing (*micLeft_);
    // The microphone box and angle switch already hold their parameters' values (startShowing set
    // them quietly), so the pad starts matching them.
    updateMicPicture (micTypeLeft_->getSelectedId(), micAngleLeftSwitch_->getToggleState(), true);
    // Listened to only after its picture and place are set.
    micLeft_->addListener (this);

    place (micRight_, new OrvaltMicSlider ("micRight_"), *this, {});
    startShowing (*micRight_);
    updateMicPicture (micTypeRight_->getSelectedId(), micAngleRightSwitch_->getToggleState(), false);
    micRight_->addListener (this);
}

void VaskirinBassAmpAudioProcessorEditor::buildOverlays()
{
    // The save browser opens in the presets folder; the impulse-response browser below opens in
    // the user's documents folder.
    const auto presetsFolder = PresetsFolder::location();
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    // Every overlay is created hidden. Built last, each lies above all controls and above the
    // overlays built before it.
    place (aboutBox_, new OrvaltSplashScreen ("aboutBox_"), *this, { 170, 34, 460, 532 }, false);

    // Needs presetMenu_, which buildTopStrip has already created.
    place (savePresetBrowser_, new OrvaltVaskirinPresetBrowser ("savePresetBrowser_", "Save", presetsFolder, "*.ovbp",
                                                                &vaskirinProcessor, presetMenu_.get()),
           *this, { 79, 53, 640, 480 }, false);
    savePresetBrowser_->setExitParentModal (false);

    place (overwritePresetComponent_, new OrvaltVaskirinOverwriteComponent ("overwritePresetComponent_", &vaskirinProcessor,
                                                                            presetMenu_.get()),
           *this, { 157, 130, 486, 200 }, false);
    overwritePresetComponent_->setExitParentModal (false);

    // Needs irMenu_ from buildBottomStrip.
    place (irBrowser_, new OrvaltVaskirinIrBrowser ("irBrowser_", "Load IR", documents, "*.wav", &vaskirinProcessor, irMenu_.get()),
           *this, { 79, 53, 640, 480 }, false);
    irBrowser_->setExitParentModal (false);

    // Above every other overlay.
    place (alert_, new OrvaltAlertComponent ("alert_"), *this, { 157, 130, 486, 200 }, false);
    alert_->setExitParentModal (false);
}

//==============================================================================
template <typename Control>
Control& VaskirinBassAmpAudioProcessorEditor::place (std::unique_ptr<Control>& member, Control* created,
                                                     juce::Component& parent, juce::Rectangle<int> bounds, bool visible)
{
    // The editor's member owns the component; the parent only lists it as a child.
    member.reset (created);
    // addChildComponent adds without showing, so the next line alone decides visibility.
    parent.addChildComponent (*member);
    member->setVisible (visible);
    member->setBounds (bounds);
    return *member;
}

template <typename Knob>
Knob& VaskirinBassAmpAudioProcessorEditor::addKnob (std::unique_ptr<Knob>& member, const char* name, juce::Component& parent,
                                                    juce::Rectangle<int> bounds, ImageId image, double doubleClickValue,
                                                    StartValue start)
{
    // The filmstrip is set before the start value, so the first value shows the right frame.
    auto& knob = place (member, new Knob (name), parent, bounds);
    knob.setFilmstrip (imageOf (image), framesOf (image));
    startShowing (knob, start);
    knob.setDoubleClickReturnValue (true, doubleClickValue);
    // The listener is added after startShowing. An announced value's notification is asynchronous,
    // so it still reaches this editor once the message loop runs.
    knob.addListener (this);
    return knob;
}

template <typename Button>
Button& VaskirinBassAmpAudioProcessorEditor::addButton (std::unique_ptr<Button>& member, const char* name, juce::Component& parent,
                                                        juce::Rectangle<int> bounds, ImageId image, bool visible, StartValue start)
{
    // Unlike knobs and sliders, buttons can start hidden.
    auto& button = place (member, new Button (name), parent, bounds, visible);
    button.setImage (imageOf (image));
    startShowing (button, start);
    button.addListener (this);
    return button;
}

OrvaltHorizontalSlider& VaskirinBassAmpAudioProcessorEditor::addHorizontalSlider (std::unique_ptr<OrvaltHorizontalSlider>& member,
                                                                                  const char* name, juce::Component& parent,
                                                                                  juce::Rectangle<int> bounds, double doubleClickValue)
{
    auto& slider = place (member, new OrvaltHorizontalSlider (name), parent, bounds);
    // Every horizontal slider uses the same thumb picture.
    slider.setThumbImage (imageOf (ImageId::sliderThumb));
    startShowing (slider);
    slider.setDoubleClickReturnValue (true, doubleClickValue);
    slider.addListener (this);
    return slider;
}

ComboBoxCustom& VaskirinBassAmpAudioProcessorEditor::addComboBox (std::unique_ptr<ComboBoxCustom>& member, const char* name,
                                                                  juce::Component& parent, juce::Rectangle<int> bounds,
                                                                  const juce::StringArray& items, juce::Colour outline)
{
    auto& box = place (member, new ComboBoxCustom (name), parent, bounds);
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);
    // Bound only after the items exist, so a quiet start value can select an existing id.
    startShowing (box);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
    // With no selection the box shows nothing, and the row picture behind it shows through.
    box.setTextWhenNothingSelected ({});
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    // The background is fully transparent, so the box's row picture is all that is seen.
    box.setColour (juce::ComboBox::backgroundColourId, transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, outline);
    box.addListener (this);
    return box;
}

juce::ImageComponent& VaskirinBassAmpAudioProcessorEditor::addImage (std::unique_ptr<juce::ImageComponent>& member, const char* name,
                                                                     juce::Component& parent, juce::Rectangle<int> bounds,
                                                                     ImageId image, bool visible)
{
    auto& component = place (member, new juce::ImageComponent (name), parent, bounds, visible);
    // The picture is centred in the component, not scaled to it.
    component.setImage (imageOf (image), juce::RectanglePlacement::centred);
    return component;
}

void VaskirinBassAmpAudioProcessorEditor::startShowing (juce::Component& component, StartValue start)
{
    // Found by the component's name, so a name passed to a constructor must match its binding
    // exactly. A control whose name has no binding is silently left unbound.
    const auto* binding = EditorBindings::find (component.getName().toRawUTF8());
    if (binding == nullptr)
        return;

    // The form is computed once here. The refresh and the send paths go by it instead of casting
    // again.
    const BoundControl control { &component, binding, formOf (component, *binding) };
    // Pushed in building order; the constructor sorts the list into binding order afterwards.
    boundControls.push_back (control);

    // A quiet value is shown at once without notification. For announced, a control that is not a
    // slider gets no start value at all. With none, the control keeps its initial state until the
    // first tick.
    if (start == StartValue::quiet)
    {
        showParameterValue (control);
    }
    else if (start == StartValue::announced)
    {
        // Sent back once after construction when it differs from the slider's initial value.
        if (auto* slider = dynamic_cast<juce::Slider*> (&component))
            slider->setValue (parameter (binding->parameter), juce::sendNotificationAsync);
    }
}
