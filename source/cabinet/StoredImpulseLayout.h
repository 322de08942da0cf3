#pragma once

// Where each stored cabinet response sits in the block of 444 tables. Shared by the build-time
// generator that writes the block and by the cabinet that reads it, so both agree on one order:
//
//   tables   0..5    D.I., 88.2 kHz family        tables   6..11   D.I., 96 kHz family
//   tables  12..83   8 x 10, 88.2 kHz              tables  84..155  8 x 10, 96 kHz
//   tables 156..227  1 x 12, 88.2 kHz              tables 228..299  1 x 12, 96 kHz
//   tables 300..371  4 x 10, 88.2 kHz              tables 372..443  4 x 10, 96 kHz
//
// A microphone cabinet block holds six groups of 12 (microphones 5, 2, 3, 4, 1, 6); inside a
// group: straight near cap/half/edge, straight far half/edge, angled near cap/half/edge, angled
// far half/edge, straight far cap, angled far cap. The D.I. block is near row then far row.

namespace StoredImpulseLayout
{
    inline constexpr int numTables = 444;
    inline constexpr int tableLength = 8192;

    inline constexpr int numCabinets = 4;     // 1 D.I., 2 German 1 x 12, 3 California 4 x 10, 4 Classic USA 8 x 10
    inline constexpr int numMicrophones = 6;  // 1..6
    inline constexpr int numAngles = 2;       // 1 straight, 2 angled
    inline constexpr int numColumns = 3;      // position 0 (cap / dark), 0.5 (half / neutral), 1 (edge / bright)
    inline constexpr int numRows = 2;         // distance 0 (near / clean), 1 (far / coloured)

    enum class Family { rate88200 = 0, rate96000 = 1 };
    inline constexpr double familyRates[] = { 88200.0, 96000.0 };

    // First table of a cabinet's block in a family.
    constexpr int cabinetBase (int cabinet, Family family) noexcept
    {
        const int b = family == Family::rate96000 ? 1 : 0;
        switch (cabinet)
        {
            case 1:  return 6 * b;
            case 4:  return 12 + 72 * b;
            case 2:  return 156 + 72 * b;
            default: return 300 + 72 * b; // cabinet 3
        }
    }

    // Offset of a microphone's group of 12 inside a microphone cabinet's block.
    constexpr int microphoneGroupOffset (int microphone) noexcept
    {
        constexpr int groupOfMicrophone[] = { 0, 4, 1, 2, 3, 0, 5 }; // index 1..6
        return 12 * groupOfMicrophone[microphone];
    }

    // Offset inside a group of 12 for angle 1..2, row 0 (near) / 1 (far), column 0..2.
    constexpr int offsetInGroup (int angle, int row, int column) noexcept
    {
        const int angled = angle == 2 ? 1 : 0;
        if (row == 0)
            return 5 * angled + column;
        if (column == 0)
            return 10 + angled;
        return 3 + 5 * angled + (column - 1);
    }

    // The table for cabinet 1..4, microphone 1..6, angle 1..2, row, column and family. The D.I.
    // (cabinet 1) has one set of six tables whatever the microphone and angle.
    constexpr int tableIndex (int cabinet, int microphone, int angle, int row, int column, Family family) noexcept
    {
        if (cabinet == 1)
            return cabinetBase (1, family) + 3 * row + column;
        return cabinetBase (cabinet, family) + microphoneGroupOffset (microphone) + offsetInGroup (angle, row, column);
    }
}
