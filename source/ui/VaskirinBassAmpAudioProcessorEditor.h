#pragma once

#include "ui/ClickFocusOrder.h"
#include "ui/ComboBoxCustom.h"
#include "ui/DesktopLauncher.h"
#include "ui/EditorBindings.h"
#include "ui/HostKeyForwarder.h"
#include "ui/Orvalt2StateButton.h"
#include "ui/Orvalt2StateKickButton.h"
#include "ui/OrvaltAlertComponent.h"
#include "ui/OrvaltHorizontalSlider.h"
#include "ui/OrvaltImage.h"
#include "ui/OrvaltIrMenu.h"
#include "ui/OrvaltKnob.h"
#include "ui/OrvaltMicSlider.h"
#include "ui/OrvaltMidHighFreqKnob.h"
#include "ui/OrvaltMidLowFreqKnob.h"
#include "ui/OrvaltSplashScreen.h"
#include "ui/OrvaltVaskirinIrBrowser.h"
#include "ui/OrvaltVaskirinOverwriteComponent.h"
#include "ui/OrvaltVaskirinPresetBrowser.h"
#include "ui/OrvaltVaskirinPresetMenu.h"
#include "ui/OrvaltVerticalSwitch.h"
#include "ui/XEventQueueDrain.h"

#include "images/ImageInventory.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class VaskirinBassAmpAudioProcessor;

// The plug-in's window: one fixed 800 x 600 panel drawn from images, with a top strip, the
// amplifier section, the cabinet strip, the bottom strip, two microphone pads and five in-window
// overlays. Each control that shows a parameter is bound through EditorBindings: it sends
// through the processor's parameter objects, so the host records it, and a 50 ms timer polls the
// processor's change flags and sets the controls back without notification, so nothing is ever
// echoed. Created by the processor's createEditor, owned and deleted by the host's or the
// standalone window; never outlives the processor. Message thread only.
class VaskirinBassAmpAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                                 public juce::Button::Listener,
                                                 public juce::Slider::Listener,
                                                 public juce::Label::Listener,
                                                 public ComboBoxCustom::Listener,
                                                 public juce::Timer
{
public:
    static constexpr int width = 800;
    static constexpr int height = 600;
    static constexpr int refreshIntervalMs = 50;
    static constexpr int presetComparisonTicks = 3;

    // Options menu item ids.
    enum OptionsMenuItem : int { savePreset = 1, savePresetAs, userManual, website };

    static constexpr const char* irPathTooLongText = "The Impulse Response file path is too long, it cannot be loaded.";
    static constexpr const char* unrecognisedIrText = "Unrecognised *.wav format. Please use another file.";
    static constexpr const char* overwriteQuestion = "Are you sure you want to overwrite this preset?";
    static constexpr const char* websiteAddress = "https://www.orvalt.com/";
    static constexpr const char* downloadAddress = "https://www.orvalt.com/downloads/";

    explicit VaskirinBassAmpAudioProcessorEditor (VaskirinBassAmpAudioProcessor& processorToEdit);
    ~VaskirinBassAmpAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void parentHierarchyChanged() override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;
    void comboBoxChanged (ComboBoxCustom* box) override;

    // One refresh tick: meter and clip LED, then, when the processor reports changed
    // parameters, every control, the cabinet rows, the pads' pictures, the A/B set, the
    // impulse-response file and the preset name's modified mark.
    void timerCallback() override;

    // The options menu behind the file button, and what choosing one of its items does (0 or
    // an unknown id: nothing). The menu is shown asynchronously; these two are its halves.
    static juce::PopupMenu createOptionsMenu();
    void performOptionsMenuItem (int itemId);

    // Gives a pad the picture and place of a microphone type 1 to 6 (others: nothing).
    void updateMicPicture (int micType, bool angled, bool channelA);

    // Shows a channel's microphone row (and pad) or its D.I. row, and the mono or stereo mix row.
    void updateCabinetControls();
    void updateCabinetAControls (float cabinetOn, float cabinetType);
    void updateCabinetBControls (float cabinetOn, float cabinetType);
    void updateIrTypeControls (float mixMode);

    void showIrBrowser();

    // Where the user manual and the website go (the desktop's own launcher by default).
    void setDesktopLauncher (std::unique_ptr<DesktopLauncher> launcher);

    // The user manual's place below the user's documents folder.
    static juce::File userManualFile();

private:
    using ImageId = vaskirin::images::ImageId;

    // How a bound control holds its value.
    enum class ControlForm { slider, pad, button, comboBox };

    // A control that shows a parameter, with its binding.
    struct BoundControl
    {
        juce::Component* component;
        const ControlBinding* binding;
        ControlForm form;
    };

    // The form of a bound control; it must suit its parameter's kind (a switch is a button, a
    // choice a box of as many items or a slider, a knob value a slider or a pad).
    static ControlForm formOf (juce::Component& component, const ControlBinding& binding);

    void buildTopStrip (const juce::Font& menuFont);
    void buildAmplifierSection();
    void buildCabinetStrip();
    void buildBottomStrip (const juce::Font& menuFont);
    void buildPads();
    void buildOverlays();

    // How a control's start value is set: quietly from its parameter, from its parameter with
    // a notification that sends it back once, or not at all (the first tick sets it).
    enum class StartValue { quiet, announced, none };

    // Adds a component to its parent, visible or hidden, at its place.
    template <typename Control>
    Control& place (std::unique_ptr<Control>& member, Control* created, juce::Component& parent,
                    juce::Rectangle<int> bounds, bool visible = true);
    // The controls: created, placed, given their image, their start value when they show a
    // parameter, and the editor as their listener.
    template <typename Knob>
    Knob& addKnob (std::unique_ptr<Knob>& member, const char* name, juce::Component& parent, juce::Rectangle<int> bounds,
                   ImageId image, double doubleClickValue, StartValue start = StartValue::quiet);
    // A two-state or kick button.
    template <typename Button>
    Button& addButton (std::unique_ptr<Button>& member, const char* name, juce::Component& parent, juce::Rectangle<int> bounds,
                       ImageId image, bool visible = true, StartValue start = StartValue::quiet);
    OrvaltHorizontalSlider& addHorizontalSlider (std::unique_ptr<OrvaltHorizontalSlider>& member, const char* name,
                                                 juce::Component& parent, juce::Rectangle<int> bounds, double doubleClickValue);
    ComboBoxCustom& addComboBox (std::unique_ptr<ComboBoxCustom>& member, const char* name, juce::Component& parent,
                                 juce::Rectangle<int> bounds, const juce::StringArray& items, juce::Colour outline);
    juce::ImageComponent& addImage (std::unique_ptr<juce::ImageComponent>& member, const char* name,
                                    juce::Component& parent, juce::Rectangle<int> bounds, ImageId image, bool visible = true);
    // Binds a control that shows a parameter (others: nothing) and sets its start value.
    void startShowing (juce::Component& component, StartValue start = StartValue::quiet);

    const BoundControl* boundControlFor (const juce::Component* component) const noexcept;
    float parameter (int index) const;
    // Sets a control to its parameter's value without telling anyone.
    void showParameterValue (const BoundControl& control);
    // Sends a control's value (a pad: axis, then distance) with host notification.
    void sendControlValue (const BoundControl& control);
    void sendControlValue (const juce::Component& component);

    // Actions (message thread, from the listener calls).
    void showOptionsMenu();
    void stepPreset (bool forward);
    // Names the menu's current file as the processor's preset, loads it and reports a newer
    // version; a file that does not load leaves the previous name in place.
    void loadPresetFromMenu();
    void switchSets();
    void copyActiveSet();
    void stepChoice (ComboBoxCustom& box, bool forward);
    void unloadImpulseResponse();
    void stepImpulseResponse (bool forward);
    // Takes the menu's current file when the processor can load it; a refused one is reported
    // and the menu shows what stays loaded again. Whether it was taken.
    bool chooseImpulseResponse();
    void showAboutBox();
    void savePresetUnderCurrentName();
    void showSaveBrowser();
    void openUserManual();
    void showAlert (const juce::String& text, int iconType = OrvaltAlertComponent::warningIcon);
    void raiseFlag (std::atomic<bool>& topic);
    void setCopyButtonImage (int activeSet);

    // The refresh (timer).
    void refreshControls();
    void comparePresetFile();

    // The menu's root folder and its current file as one path; empty when either is.
    static juce::String joinMenuPath (const OrvaltOptionMenuTree& menu);

    VaskirinBassAmpAudioProcessor& vaskirinProcessor;
    std::unique_ptr<DesktopLauncher> desktopLauncher;

    juce::LookAndFeel_V3 lookAndFeel;
    juce::Image backgroundImage;

    std::unique_ptr<juce::ImageComponent> inContainer_;
    std::unique_ptr<ComboBoxCustom> inChannelMenu_;
    std::unique_ptr<OrvaltKnob> inputKnob_;
    std::unique_ptr<OrvaltKnob> dryWetKnob_;
    std::unique_ptr<OrvaltImage> inputMeter_;
    std::unique_ptr<Orvalt2StateKickButton> fileButton_;
    std::unique_ptr<OrvaltVaskirinPresetMenu> presetMenu_;
    std::unique_ptr<Orvalt2StateKickButton> presetDecButton_;
    std::unique_ptr<Orvalt2StateKickButton> presetIncButton_;
    std::unique_ptr<Orvalt2StateButton> presetABSwitch_;
    std::unique_ptr<Orvalt2StateKickButton> presetCopyButton_;
    std::unique_ptr<Orvalt2StateButton> gateSwitch_;
    std::unique_ptr<OrvaltKnob> gateThrKnob_;
    std::unique_ptr<OrvaltKnob> gateAttKnob_;
    std::unique_ptr<OrvaltKnob> gateDecKnob_;
    std::unique_ptr<Orvalt2StateButton> cabViewSwitch_;
    std::unique_ptr<Orvalt2StateButton> highSwitch_;
    std::unique_ptr<Orvalt2StateButton> bypassSwitch_;
    std::unique_ptr<OrvaltKnob> ampGainKnob_;
    std::unique_ptr<OrvaltKnob> ampCompKnob_;
    std::unique_ptr<OrvaltKnob> ampContourKnob_;
    std::unique_ptr<OrvaltKnob> ampLowKnob_;
    std::unique_ptr<OrvaltKnob> ampMidLowKnob_;
    std::unique_ptr<OrvaltKnob> ampMidHighKnob_;
    std::unique_ptr<OrvaltKnob> ampHighKnob_;
    std::unique_ptr<OrvaltMidLowFreqKnob> ampMidLowFreqKnob_;
    std::unique_ptr<OrvaltMidHighFreqKnob> ampMidHighFreqKnob_;
    std::unique_ptr<OrvaltKnob> ampVolKnob_;
    std::unique_ptr<OrvaltVerticalSwitch> ampTypeRadio_;
    std::unique_ptr<Orvalt2StateButton> ampCompOnSwitch_;
    std::unique_ptr<Orvalt2StateButton> ampLowBoostOnSwitch_;
    std::unique_ptr<Orvalt2StateButton> ampHighBoostOnSwitch_;
    std::unique_ptr<Orvalt2StateButton> ampOnSwitch_;
    std::unique_ptr<OrvaltKnob> geqLevel62Knob_;
    std::unique_ptr<OrvaltKnob> geqLevel125Knob_;
    std::unique_ptr<OrvaltKnob> geqLevel250Knob_;
    std::unique_ptr<OrvaltKnob> geqLevel500Knob_;
    std::unique_ptr<OrvaltKnob> geqLevel1KKnob_;
    std::unique_ptr<OrvaltKnob> geqLevel2KKnob;
    std::unique_ptr<OrvaltKnob> geqLevel4KKnob;
    std::unique_ptr<Orvalt2StateButton> geqOnSwitch_;
    std::unique_ptr<Orvalt2StateButton> monoStereoButton_;
    std::unique_ptr<OrvaltHorizontalSlider> monoSlider_;
    std::unique_ptr<juce::Component> cabContainer_;
    std::unique_ptr<juce::ImageComponent> cabMicName_;
    std::unique_ptr<juce::ImageComponent> cabLeftPointer_;
    std::unique_ptr<juce::ImageComponent> cabRightPointer_;
    std::unique_ptr<juce::ImageComponent> micLeftPointer_;
    std::unique_ptr<juce::ImageComponent> micRightPointer_;
    std::unique_ptr<juce::ImageComponent> cabTypeLeftBG_;
    std::unique_ptr<juce::ImageComponent> cabTypeRightBG_;
    std::unique_ptr<juce::ImageComponent> micTypeLeftBG_;
    std::unique_ptr<juce::ImageComponent> micTypeRightBG_;
    std::unique_ptr<juce::ImageComponent> cabMicStereoSliderBG_;
    std::unique_ptr<juce::ImageComponent> cabMicMonoSliderBG_;
    std::unique_ptr<juce::ImageComponent> diSliderLeftBG_;
    std::unique_ptr<juce::ImageComponent> diSliderRightBG_;
    std::unique_ptr<Orvalt2StateButton> cabLeftSwitch_;
    std::unique_ptr<Orvalt2StateButton> phaseLeftSwitch_;
    std::unique_ptr<Orvalt2StateButton> micAngleLeftSwitch_;
    std::unique_ptr<ComboBoxCustom> micTypeLeft_;
    std::unique_ptr<ComboBoxCustom> cabTypeLeft_;
    std::unique_ptr<Orvalt2StateKickButton> micLeftDec_;
    std::unique_ptr<Orvalt2StateKickButton> micLeftInc_;
    std::unique_ptr<Orvalt2StateKickButton> cabLeftDec_;
    std::unique_ptr<Orvalt2StateKickButton> cabLeftInc_;
    std::unique_ptr<OrvaltHorizontalSlider> cabLeftPanning_;
    std::unique_ptr<OrvaltHorizontalSlider> cabLeftVolume_;
    std::unique_ptr<OrvaltHorizontalSlider> diToneLeft_;
    std::unique_ptr<OrvaltHorizontalSlider> diCharacterLeft_;
    std::unique_ptr<Orvalt2StateButton> cabRightSwitch_;
    std::unique_ptr<Orvalt2StateButton> phaseRightSwitch_;
    std::unique_ptr<Orvalt2StateButton> micAngleRightSwitch_;
    std::unique_ptr<ComboBoxCustom> micTypeRight_;
    std::unique_ptr<ComboBoxCustom> cabTypeRight_;
    std::unique_ptr<Orvalt2StateKickButton> micRightDec_;
    std::unique_ptr<Orvalt2StateKickButton> micRightInc_;
    std::unique_ptr<Orvalt2StateKickButton> cabRightDec_;
    std::unique_ptr<Orvalt2StateKickButton> cabRightInc_;
    std::unique_ptr<OrvaltHorizontalSlider> cabRightPanning_;
    std::unique_ptr<OrvaltHorizontalSlider> cabRightVolume_;
    std::unique_ptr<OrvaltHorizontalSlider> diToneRight_;
    std::unique_ptr<OrvaltHorizontalSlider> diCharacterRight_;
    std::unique_ptr<OrvaltMicSlider> micLeft_;
    std::unique_ptr<OrvaltMicSlider> micRight_;
    std::unique_ptr<juce::ImageComponent> outputContainer_;
    std::unique_ptr<Orvalt2StateButton> autoResamplerButton_;

    // One tooltip window for every editor of the process.
    juce::SharedResourcePointer<juce::TooltipWindow> tooltipWindow;
    // What a closed menu or dialog uncovered is drawn at once (on Linux).
    juce::SharedResourcePointer<XEventQueueDrain> xEventQueueDrain;
    // In a Linux VST host: the framework's component that holds this editor in the host's window
    // (see the destructor).
    juce::Component::SafePointer<juce::Component> hostWindowHolder;
    // A click's keyboard focus stands when the click also brings the focus back to the window.
    ClickFocusOrder clickFocusOrder;
    // In a host, keys no control of the window takes go on to the host (on Linux).
    std::unique_ptr<HostKeyForwarder> hostKeyForwarder;

    std::unique_ptr<OrvaltIrMenu> irMenu_;
    std::unique_ptr<Orvalt2StateKickButton> irLoadButton_;
    std::unique_ptr<Orvalt2StateKickButton> irUnloadButton_;
    std::unique_ptr<Orvalt2StateKickButton> irIncButton_;
    std::unique_ptr<Orvalt2StateKickButton> irDecButton_;
    std::unique_ptr<Orvalt2StateButton> limButton_;
    std::unique_ptr<OrvaltImage> clipLed_;
    std::unique_ptr<OrvaltKnob> outputKnob_;
    std::unique_ptr<Orvalt2StateKickButton> orvaltLogoButton_;
    std::unique_ptr<OrvaltSplashScreen> aboutBox_;
    std::unique_ptr<OrvaltVaskirinPresetBrowser> savePresetBrowser_;
    std::unique_ptr<OrvaltVaskirinOverwriteComponent> overwritePresetComponent_;
    std::unique_ptr<OrvaltVaskirinIrBrowser> irBrowser_;
    std::unique_ptr<OrvaltAlertComponent> alert_;

    // The controls that show parameters, in the order of EditorBindings::all.
    std::vector<BoundControl> boundControls;

    // irMenu_ already shows a file the editor (or the browser) chose: the next refresh that
    // sees the file change leaves the menu alone.
    bool skipIrMenuRefresh = false;
    // The file an arrow last refused, which way it stepped and what was loaded then: the same
    // arrow again goes on from that file, so one unreadable file does not stop a walk through
    // the folder, while the menu shows the loaded file.
    struct RefusedIrStep
    {
        juce::String refusedPath;
        juce::String loadedPath;
        bool forward;
    };
    std::optional<RefusedIrStep> refusedIrStep;
    bool presetComparePending = false;
    int presetCompareTicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaskirinBassAmpAudioProcessorEditor)
};
