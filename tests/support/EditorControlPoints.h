#pragma once

// The plug-in window's size and the controls that the real-window test drives, in window
// coordinates: one gesture per row, with the parameter it must reach and the value the host
// must receive last. tests/ui checks headlessly that every row's point lies on the control it
// names, so a failure of the real-window test means input or host plumbing, not a stale table.
//
// Today's window is the framework's generic editor: one 40-pixel row per parameter in index
// order from the top (rows 0 to 9 are in view), the parameter's name at the left (x 20 to 120)
// and a horizontal slider from x 126 to 282 whose track is symmetric, so its middle is 0.5 and
// a drag past either end gives exactly 0 or 1. Such a row is named by the
// parameter name shown beside its slider; a control of a custom window is named by its
// component name.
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

    inline constexpr Size windowSize { 428, 400 };

    enum class Gesture
    {
        click,   // press and release at `at`
        drag     // press at `at`, move in steps to `to` (which may lie outside the window), release
    };

    struct ControlGesture
    {
        const char* control;   // component name, or the parameter name labelling a generic row
        Gesture gesture;
        Point at;
        Point to;              // unused by a click
        int parameterIndex;
        float startValue;      // set by the host before the gesture
        float expectedValue;   // the last value the host must receive
        float tolerance;
    };

    inline constexpr ControlGesture controlGestures[] = {
        { "inputVol", Gesture::drag,  { 204, 100 }, { 420, 100 }, 2, 0.4688f, 1.0f, 0.0f },
        { "gateOn",   Gesture::click, { 204, 140 }, { 0, 0 },     3, 0.0f,    0.5f, 0.02f },
        { "gateAtt",  Gesture::drag,  { 204, 220 }, { 0, 220 },   5, 0.25f,   0.0f, 0.0f },
    };
}
