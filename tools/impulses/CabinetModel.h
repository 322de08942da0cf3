#pragma once

#include "AnalogSection.h"

#include <complex>
#include <cstdint>
#include <vector>

// A continuous-time model of a miked bass cabinet in a small room, and of the direct-injection
// channel. It answers with a frequency response H(f) in Hz, so the same model can be sampled at
// any rate: the 88.2 kHz and 96 kHz table families come from one description.
//
// A cabinet: a box (low-frequency alignment, damped body resonances), one or more drivers (cone
// break-up peaks and notches with a little driver-to-driver spread, a steep top roll-off, piston
// directivity), placed on the baffle of a cabinet standing on the floor of a room.
// A microphone: a pressure-gradient capsule with a polar pattern (pressure part 1 - P, gradient
// part P cos phi), whose gradient part rises towards low frequencies near a source (proximity
// effect, 1 + c / (j w d)); off-axis treble loss; its own voicing.
// Paths: every driver's direct sound, every driver's floor reflection, and first-order reflections
// from the ceiling and the four walls; each with its distance, delay, directivity at both ends and,
// for reflections, the surface's loss. Delays are counted from the miked driver's direct sound.
class CabinetModel final
{
public:
    struct Vec3
    {
        double x = 0.0, y = 0.0, z = 0.0; // x across the baffle, y height above the floor, z out of the baffle
    };

    struct Driver
    {
        Vec3 centre;                            // acoustic centre, behind the baffle plane
        std::vector<AnalogSection> cone;        // break-up and top roll-off of this driver
    };

    struct Room
    {
        double ceilingHeight = 2.7, leftWall = 1.6, rightWall = 2.3, frontWall = 3.2, backWall = 0.3;
        double reflection[5] {};         // ceiling, left, right, front, back: pressure reflection factor
        double absorptionCornerHz[5] {}; // their high-frequency loss (first-order low-pass)
        double floorReflection = 0.6, floorCornerHz = 5000.0;
    };

    struct Cabinet
    {
        double coneRadius = 0.13;               // effective radiating radius, m
        std::vector<AnalogSection> box;          // alignment and body resonances, common to all drivers
        std::vector<Driver> drivers;             // drivers[0] is the miked one
        double dustCapHz = 3300.0, surroundHz = 1200.0;
        Room room;
    };

    struct Microphone
    {
        double gradient = 0.5;                  // P: 0.5 cardioid, ~0.63 supercardioid, 1 figure-of-eight
        double offAxisCornerHz = 700.0;         // treble loss off axis: first-order low-pass at corner / sin^2(phi / 2)
        std::vector<AnalogSection> voicing;      // low roll-off, presence, top roll-off
        double sensitivityDb = 0.0;             // level of its tables relative to the others (set by the generator)
    };

    // Where a table is taken. Cabinets 2..4, microphones 1..6, angle 1 (straight) or 2 (45 degrees),
    // row 0 (near) or 1 (far), column 0 (cap), 1 (half way), 2 (edge). Cabinet 1 is the D.I.:
    // column = tone (dark, neutral, bright), row = character (clean, coloured).
    struct Placement
    {
        int cabinet = 2, microphone = 1, angle = 1, row = 0, column = 0;
    };

    static constexpr double speedOfSound = 343.0;
    static constexpr double nearDistance = 0.03; // grille to microphone, m
    static constexpr double farDistance = 0.9;

    CabinetModel();

    // Fills bins k = 0..numBins-1 with H(k * binHz); bin 0 (DC) is 0, as every model blocks DC.
    void sampleResponse (const Placement& placement, double binHz, int numBins, std::complex<double>* bins) const;

    const Microphone& microphone (int m) const { return microphones[static_cast<size_t> (m - 1)]; }

private:
    struct Path
    {
        double gain = 1.0, delaySeconds = 0.0;
        double speakerCornerHz = 0.0;   // piston directivity low-pass corner; 0 for none
        double positionCornerHz = 0.0;  // treble loss of a position off the cone's centre; 0 for none
        double microphoneCos = 1.0;     // cos phi at the capsule
        double offAxis = 0.0;           // sin^2(phi / 2): 0 on axis, 1 from behind
        double distance = 1.0;          // for the proximity term
        double surfaceCornerHz = 0.0;   // reflection loss; 0 for none
        int driver = 0;
        bool mikedCone = false;         // direct or floor sound of the miked driver: position colouring applies
    };

    std::vector<Path> pathsFor (const Placement& placement) const;
    static double positionStrength (const Cabinet& cabinet, double distance);
    std::vector<AnalogSection> diSections (int tone, int character) const;

    std::vector<Cabinet> cabinets;          // index 0..2 = cabinets 2..4
    std::vector<Microphone> microphones;    // index 0..5 = microphones 1..6
    std::vector<AnalogSection> antiAlias;   // common to every table: 8th-order Butterworth at 20 kHz
};
