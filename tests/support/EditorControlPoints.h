#pragma once

// The plug-in window's size and the controls that the real-window test drives, in window
// coordinates: one gesture per row, with the parameters it must reach and the values the host
// must receive last. tests/ui checks headlessly that every row's point lies on the control it
// names, so a failure of the real-window test means input or host plumbing, not a stale table.
//
// The points follow the window's layout with factory settings: a knob turns down with a
// downward drag (250 pixels for its whole travel), a fader jumps to the pressed point and
// follows the pointer, a switch toggles on a click, a microphone pad's icon (150 x 150, at its
// axis and distance) moves right and down with the pointer, stopping at 1 and 1, and a choice
// box opens its menu right below itself, one entry as high as the box after a 2-pixel border.
namespace editor_points
{
    struct Point
    {
        int x;
        int y;
    };

    struct Size
    {
        int width;
        int height;
    };

    inline constexpr Size windowSize { 800, 600 };

    enum class Gesture
    {
        click,   // press and release at `at`
        drag,    // press at `at`, move in steps to `to` (which may lie outside the window), release
        choose   // click at `at`, which opens a menu, then click its entry at `to`
    };

    struct ControlGesture
    {
        const char* control;   // the control's component name
        Gesture gesture;
        Point at;
        Point to;              // unused by a click
        int parameterIndex;
        float startValue;      // set by the host before the gesture
        float expectedValue;   // the last value the host must receive
        float tolerance;
        int secondParameterIndex = -1;   // a pad's distance, sent after each axis value
        float secondExpectedValue = 0.0f;
    };

    inline constexpr ControlGesture controlGestures[] = {
        { "ampGainKnob_",    Gesture::drag,  { 137, 130 }, { 137, 430 }, 10, 0.375f,  0.0f, 0.0f },
        { "gateSwitch_",     Gesture::click, { 512, 20 },  { 0, 0 },     3,  0.0f,    1.0f, 0.0f },
        { "geqLevel62Knob_", Gesture::drag,  { 557, 100 }, { 557, 300 }, 24, 0.313f,  0.0f, 0.0f },
        { "micLeft_",        Gesture::drag,  { 110, 434 }, { 420, 700 }, 37, 0.1094f, 1.0f, 0.0f, 38, 1.0f },
        { "inChannelMenu_",  Gesture::choose, { 27, 15 },  { 27, 97 },   1,  0.0f,    1.0f, 0.0f },   // the fourth entry, "Stereo"
    };

    // Pop-up menus over the window that a click at `at` opens below their control, and an entry
    // that a click at `entry` chooses (a choice box's entries as above; the options menu's are
    // the framework's, 22 pixels high with 10-pixel separators), in this order.
    struct MenuChoice
    {
        const char* control;
        Point at;
        Point entry;
        const char* entryText;
    };

    inline constexpr MenuChoice menuChoices[] = {
        { "micTypeLeft_", { 225, 268 }, { 225, 370 }, "Condenser 990" },   // cabinet A's microphone, the fifth entry
        { "micTypeLeft_", { 225, 268 }, { 225, 370 }, "Condenser 990" },   // again: nothing but the menu's place to draw
        { "fileButton_",  { 166, 15 },  { 200, 91 },  "User Manual" },     // no manual in the documents folder: an alert says so
    };

    // The preset name box, which opens the folder-tree menu of the presets folder.
    inline constexpr Point presetName { 283, 15 };

    // A point of the panel that no control covers: a click there gives no control the keyboard
    // focus.
    inline constexpr Point noControl { 250, 60 };

    // The options menu's "Save Preset As..." (the second entry) and the in-window save browser it
    // opens (640 x 480 at 79, 53): the framework's "file:" field, SAVE and NEW FOLDER; NEW FOLDER's
    // prompt (486 x 200 at 77, 130 in the browser) with its name field and OK.
    inline constexpr MenuChoice savePresetAs { "fileButton_", { 166, 15 }, { 200, 59 }, "Save Preset As..." };

    struct SaveBrowserPoints
    {
        Point fileField;
        Point saveButton;
        Point newFolderButton;
        Point folderNameField;
        Point folderOkButton;
    };

    inline constexpr SaveBrowserPoints saveBrowser { { 409, 462 }, { 508, 503 }, { 170, 503 }, { 399, 283 }, { 339, 352 } };
}
