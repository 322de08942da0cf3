#include "CabinetModel.h"

#include "DeterministicRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr double pi = 3.14159265358979323846;
    using Complex = std::complex<double>;
    using S = AnalogSection;
    using Vec3 = CabinetModel::Vec3;

    Vec3 operator- (Vec3 a, Vec3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    double dot (Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    double length (Vec3 a) { return std::sqrt (dot (a, a)); }
    Vec3 scaled (Vec3 a, double k) { return { a.x * k, a.y * k, a.z * k }; }

    // First-order low-pass 1 / (1 + j f / fc); a corner of 0 means no filter.
    Complex lowPass1 (double f, double cornerHz)
    {
        return cornerHz > 0.0 ? 1.0 / Complex (1.0, f / cornerHz) : Complex (1.0, 0.0);
    }

    Complex cascade (const std::vector<AnalogSection>& sections, double f)
    {
        Complex h (1.0, 0.0);
        for (const auto& s : sections)
            h *= s.response (f);
        return h;
    }

    // One driver's cone: three break-up resonances around the given frequencies (spread a little
    // from driver to driver), then a steep top roll-off of about sixth order.
    std::vector<AnalogSection> cone (DeterministicRandom& random, const double (&breakUpHz)[3], const double (&breakUpDb)[3],
                                     double rollOffHz)
    {
        std::vector<AnalogSection> sections;
        const double q[3] = { 3.0, 5.0, 4.0 };
        for (int i = 0; i < 3; ++i)
        {
            const double f = breakUpHz[i] * (1.0 + 0.025 * random.normal());
            const double db = breakUpDb[i] * (1.0 + 0.15 * random.normal());
            sections.push_back (S::peak (f, q[i], db));
        }
        sections.push_back (S::lowPass2 (rollOffHz, 0.80));
        sections.push_back (S::lowPass2 (rollOffHz * 1.15, 0.55));
        sections.push_back (S::lowPass2 (rollOffHz * 1.9, 0.50));
        return sections;
    }

    CabinetModel::Room room (DeterministicRandom& random, double backWall)
    {
        CabinetModel::Room r;
        r.ceilingHeight = 2.5 * (1.0 + 0.05 * random.normal());
        r.leftWall = 1.3 * (1.0 + 0.1 * random.normal());
        r.rightWall = 1.8 * (1.0 + 0.1 * random.normal());
        r.frontWall = 2.4 * (1.0 + 0.1 * random.normal());
        r.backWall = backWall;
        for (int i = 0; i < 5; ++i)
        {
            r.reflection[i] = random.uniform (0.2, 0.4);
            r.absorptionCornerHz[i] = random.uniform (1500.0, 4000.0);
        }
        return r;
    }
}

CabinetModel::CabinetModel()
{
    // German 1 x 12: a small closed box with a resonant low end, the 12-inch cone rolling off
    // around 3.7 kHz. The cabinet stands on the floor.
    {
        DeterministicRandom random (0x1a2b3c4d0001ull);
        Cabinet c;
        c.coneRadius = 0.13;
        c.box = { S::highPass2 (68.0, 0.95), S::highPass1 (30.0),
                  S::peak (150.0, 2.0, 2.5), S::peak (320.0, 2.5, -2.0), S::peak (540.0, 3.0, 1.5) };
        c.drivers.push_back ({ { 0.0, 0.32, -0.5 * c.coneRadius }, cone (random, { 1350.0, 2250.0, 2900.0 }, { 3.0, -7.0, 3.5 }, 3750.0) });
        c.dustCapHz = 3300.0;
        c.surroundHz = 1100.0;
        c.room = room (random, 0.3);
        cabinets.push_back (c);
    }
    // California 4 x 10: a ported box (fourth-order roll-off with a small bump near 60 Hz), four
    // 10-inch drivers in a square, the upper left one miked.
    {
        DeterministicRandom random (0x1a2b3c4d0002ull);
        Cabinet c;
        c.coneRadius = 0.105;
        c.box = { S::highPass2 (55.0, 0.65), S::highPass2 (62.0, 1.0),
                  S::peak (130.0, 1.8, 2.0), S::peak (250.0, 2.2, -1.5), S::peak (470.0, 3.0, 2.0) };
        const double xs[] = { -0.14, 0.14, -0.14, 0.14 }, ys[] = { 0.58, 0.58, 0.30, 0.30 };
        for (int i = 0; i < 4; ++i)
            c.drivers.push_back ({ { xs[i], ys[i], -0.5 * c.coneRadius }, cone (random, { 1800.0, 2700.0, 3700.0 }, { 3.0, -6.0, 4.0 }, 5000.0) });
        c.dustCapHz = 4000.0;
        c.surroundHz = 1400.0;
        c.room = room (random, 0.25);
        cabinets.push_back (c);
    }
    // Classic USA 8 x 10: a large closed box reaching deepest, eight 10-inch drivers in two
    // columns of four, one of the third row miked.
    {
        DeterministicRandom random (0x1a2b3c4d0003ull);
        Cabinet c;
        c.coneRadius = 0.105;
        c.box = { S::highPass2 (45.0, 0.75), S::highPass1 (35.0),
                  S::peak (105.0, 1.6, 2.5), S::peak (220.0, 2.2, -2.0), S::peak (390.0, 2.8, 1.5) };
        const double rows[] = { 0.81, 1.09, 0.53, 0.25 };
        for (double y : rows)
            for (double x : { -0.14, 0.14 })
                c.drivers.push_back ({ { x, y, -0.5 * c.coneRadius }, cone (random, { 1600.0, 2400.0, 3300.0 }, { 2.5, -8.0, 3.5 }, 4600.0) });
        c.dustCapHz = 3800.0;
        c.surroundHz = 1300.0;
        c.room = room (random, 0.25);
        cabinets.push_back (c);
    }

    // Microphones 1..6.
    microphones = {
        // "Dynamic 57": cardioid, bass rolled off, strong presence peak.
        { 0.5, 500.0, { S::highPass2 (70.0, 0.7), S::peak (200.0, 1.0, -1.0), S::peak (5500.0, 1.4, 5.0), S::lowPass2 (13000.0, 0.7) }, 0.0 },
        // "Dynamic 112": large diaphragm, low emphasis and scooped low mids, presence lift, dull top.
        { 0.5, 480.0, { S::highPass2 (38.0, 0.6), S::peak (95.0, 1.1, 4.0), S::peak (450.0, 0.9, -4.0), S::peak (4200.0, 1.5, 4.5), S::lowPass2 (10000.0, 0.7) }, 0.5 },
        // "Dynamic 421": cardioid, fuller low end, broad moderate presence.
        { 0.5, 560.0, { S::highPass2 (45.0, 0.65), S::peak (4500.0, 0.9, 3.0), S::lowPass2 (15000.0, 0.7) }, 0.5 },
        // "Dynamic 441": supercardioid, smooth, gentle wide presence, slight low-mid warmth.
        { 0.63, 600.0, { S::highPass2 (55.0, 0.7), S::peak (180.0, 0.9, 1.0), S::peak (6000.0, 0.7, 2.0), S::lowPass2 (16000.0, 0.7) }, 0.0 },
        // "Condenser": cardioid, flat and extended, a touch of air.
        { 0.5, 650.0, { S::highPass2 (35.0, 0.6), S::highShelf1 (9000.0, 1.5), S::lowPass2 (22000.0, 0.7) }, 1.0 },
        // "Ribbon": figure-of-eight (rear lobe inverted), dark top, the strongest proximity effect.
        { 1.0, 420.0, { S::highPass2 (40.0, 0.6), S::peak (2500.0, 0.8, -1.0), S::lowPass2 (7500.0, 0.6), S::lowPass1 (12000.0) }, -1.0 },
    };

    // Eighth-order Butterworth at 20 kHz: keeps every table band-limited well below 44.1 kHz.
    antiAlias = { S::lowPass2 (20000.0, 0.5098), S::lowPass2 (20000.0, 0.6013), S::lowPass2 (20000.0, 0.9000), S::lowPass2 (20000.0, 2.5629) };
}

// How much the position across the cone matters: fully close to the cone, about half as much
// from a metre away.
double CabinetModel::positionStrength (const Cabinet& cabinet, double distance)
{
    return 0.5 + 0.5 * cabinet.coneRadius / (cabinet.coneRadius + distance);
}

std::vector<CabinetModel::Path> CabinetModel::pathsFor (const Placement& p) const
{
    const Cabinet& cab = cabinets[static_cast<size_t> (p.cabinet - 2)];
    const double a = cab.coneRadius;
    const double r = p.row == 0 ? nearDistance : farDistance;
    const Vec3 miked = cab.drivers[0].centre;
    // Close up, the microphone sits over the chosen spot of the cone; from farther away it stays
    // nearly in front of the cone's centre, so its paths to the other drivers and the room hardly
    // change with the position.
    const double lateral = 0.5 * p.column * a;
    const double closeness = a / (a + r);
    const Vec3 mic { miked.x + lateral * closeness * closeness, miked.y, r };

    // The capsule faces the baffle; angled, it is turned 45 degrees towards the cone's centre.
    const double alpha = p.angle == 2 ? pi / 4.0 : 0.0;
    const Vec3 micFront { -std::sin (alpha), 0.0, -std::cos (alpha) };

    const double referenceDistance = r - miked.z; // the cap position's direct distance
    const double directDistance = length (mic - miked);
    const Room& room = cab.room;
    const double pistonHz = 2.0 * speedOfSound / (2.0 * pi * a); // ka = 2: the cone starts to beam

    std::vector<Path> paths;

    // A path from a (possibly mirrored) source to the microphone. `departure` is the direction in
    // which the sound leaves the real driver; `arrival` the direction in which it reaches the capsule.
    auto addPath = [&] (int driver, Vec3 departure, Vec3 arrival, double distance, double reflection, double surfaceCornerHz, bool mikedCone) {
        Path path;
        path.driver = driver;
        path.distance = distance;
        path.delaySeconds = (distance - directDistance) / speedOfSound;
        path.gain = reflection * referenceDistance / distance;
        path.surfaceCornerHz = surfaceCornerHz;
        path.mikedCone = mikedCone;

        // Piston directivity of the cone: treble narrows to the axis; behind the baffle only the
        // diffracted low end arrives.
        const double cosTheta = std::clamp (departure.z, -1.0, 1.0);
        const double sinTheta = std::sqrt (std::max (0.0, 1.0 - cosTheta * cosTheta));
        if (cosTheta >= 0.0)
            path.speakerCornerHz = sinTheta > 1e-6 ? pistonHz / sinTheta : 0.0;
        else
        {
            const double behind = -cosTheta; // 0 at the side, 1 straight behind
            path.speakerCornerHz = pistonHz * (1.0 - 0.6 * behind);
            path.gain *= 1.0 - 0.5 * behind;
        }

        path.microphoneCos = std::clamp (-dot (arrival, micFront), -1.0, 1.0);
        path.offAxis = 0.5 * (1.0 - path.microphoneCos);
        paths.push_back (path);
    };

    auto unit = [] (Vec3 v) { return scaled (v, 1.0 / length (v)); };

    for (size_t i = 0; i < cab.drivers.size(); ++i)
    {
        const Vec3 source = cab.drivers[i].centre;
        const bool mikedCone = i == 0;
        addPath (static_cast<int> (i), unit (mic - source), unit (mic - source), length (mic - source), 1.0, 0.0, mikedCone);

        // Floor (y = 0): image source below the floor, departure towards the mirrored microphone.
        const Vec3 image { source.x, -source.y, source.z };
        const Vec3 mirroredMic { mic.x, -mic.y, mic.z };
        addPath (static_cast<int> (i), unit (mirroredMic - source), unit (mic - image), length (mic - image),
                 room.floorReflection, room.floorCornerHz, mikedCone);
    }

    // The position across the cone. Close up, the microphone hears the miked cone's near field:
    // its direct sound arrives square to the baffle (only the capsule's own angle puts it off
    // axis), shows no far-field directivity, and off the centre loses treble through a near-field
    // aperture. Standing back, the position becomes how far off the cabinet's axis the capsule
    // stands, for every driver's direct sound alike, and its treble matters less.
    {
        // Close up the aperture's treble loss carries most of the level step towards the edge;
        // standing back, a broadband step does.
        constexpr double positionLossDb[] = { 0.0, 0.9, 1.8 };
        const double strength = positionStrength (cab, r);
        const double levelStepDb = positionLossDb[p.column] * (0.3 + 1.6 * (1.0 - strength));
        const double sinAperture = strength * lateral / std::hypot (lateral, nearDistance + 1.8 * a);
        const double apertureHz = sinAperture > 1e-6 ? pistonHz / sinAperture : 0.0;
        for (size_t i = 0; i < cab.drivers.size(); ++i)
        {
            Path& direct = paths[2 * i];
            const double share = i == 0 ? 1.0 : 1.0 - closeness;
            direct.positionCornerHz = apertureHz > 0.0 ? apertureHz / share : 0.0;
            const double step = std::pow (10.0, -levelStepDb * share / 20.0);
            direct.gain = (i == 0 ? 1.0 : direct.gain) * step;
            paths[2 * i + 1].gain *= step; // the driver's floor reflection
        }
        Path& direct = paths.front();
        direct.speakerCornerHz = 0.0;
        direct.microphoneCos = std::cos (alpha);
        direct.offAxis = 0.5 * (1.0 - direct.microphoneCos);
    }

    // Ceiling and walls, from the miked driver standing in for the whole cabinet (the drivers'
    // reflections arrive within a fraction of a millisecond of one another).
    const double cabinetWeight = std::sqrt (static_cast<double> (cab.drivers.size()));
    auto mirror = [&] (int surface, Vec3 v) -> Vec3 {
        switch (surface)
        {
            case 0:  return { v.x, 2.0 * room.ceilingHeight - v.y, v.z };
            case 1:  return { -2.0 * room.leftWall - v.x, v.y, v.z };
            case 2:  return { 2.0 * room.rightWall - v.x, v.y, v.z };
            case 3:  return { v.x, v.y, 2.0 * room.frontWall - v.z };
            default: return { v.x, v.y, -2.0 * room.backWall - v.z };
        }
    };
    for (int surface = 0; surface < 5; ++surface)
    {
        const Vec3 image = mirror (surface, miked);
        const Vec3 mirroredMic = mirror (surface, mic);
        addPath (0, unit (mirroredMic - miked), unit (mic - image), length (mic - image),
                 cabinetWeight * room.reflection[surface], room.absorptionCornerHz[surface], false);
    }
    return paths;
}

std::vector<AnalogSection> CabinetModel::diSections (int tone, int character) const
{
    // Input coupling and output stage of the direct box, then tone and character.
    std::vector<AnalogSection> s { S::highPass2 (32.0, 0.55), S::lowPass2 (15000.0, 0.7071) };
    if (tone == 0)
        s.push_back (S::lowPass2 (3000.0, 0.65));                    // dark: treble rolled off
    else if (tone == 2)
    {
        s.push_back (S::highShelf1 (2500.0, 6.0));                   // bright: treble lifted
        s.push_back (S::peak (5000.0, 0.8, 1.5));
    }
    if (character == 1)
    {
        // Coloured: a driven preamp and transformer: tighter low end with a bump, low-mid scoop,
        // upper-mid push, softer top.
        s.push_back (S::highPass2 (45.0, 0.75));
        s.push_back (S::peak (110.0, 0.9, 3.5));
        s.push_back (S::peak (650.0, 1.1, -3.0));
        s.push_back (S::peak (2200.0, 1.4, 2.5));
        s.push_back (S::lowPass2 (9000.0, 0.7));
    }
    return s;
}

void CabinetModel::sampleResponse (const Placement& p, double binHz, int numBins, Complex* bins) const
{
    if (numBins <= 0)
        return;
    bins[0] = 0.0;

    if (p.cabinet == 1)
    {
        const auto sections = diSections (p.column, p.row);
        for (int k = 1; k < numBins; ++k)
        {
            const double f = k * binHz;
            bins[k] = cascade (sections, f) * cascade (antiAlias, f);
        }
        return;
    }

    const Cabinet& cab = cabinets[static_cast<size_t> (p.cabinet - 2)];
    const Microphone& mic = microphone (p.microphone);
    const auto paths = pathsFor (p);

    // Colouring of the miked cone by the position across it, strong near, faint far: the dust
    // cap's own resonance at the cap, the surround's dip at the edge.
    const double strength = positionStrength (cab, p.row == 0 ? nearDistance : farDistance);
    const double capWeight = (1.0 - 0.5 * p.column) * strength;
    const double edgeWeight = 0.5 * p.column * strength;
    const std::vector<AnalogSection> colouring { S::peak (cab.dustCapHz, 3.0, 3.5 * capWeight), S::peak (cab.surroundHz, 2.0, -3.0 * edgeWeight) };

    std::vector<Complex> coneResponse (cab.drivers.size());
    std::vector<Complex> phasor (paths.size()), rotation (paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        rotation[i] = std::polar (1.0, -2.0 * pi * binHz * paths[i].delaySeconds);

    const double w = 1.0 - mic.gradient;

    for (int k = 1; k < numBins; ++k)
    {
        const double f = k * binHz;
        // Delays by rotation, re-anchored now and then so rounding cannot accumulate.
        for (size_t i = 0; i < paths.size(); ++i)
            phasor[i] = (k % 512 == 1) ? std::polar (1.0, -2.0 * pi * f * paths[i].delaySeconds) : phasor[i] * rotation[i];

        for (size_t d = 0; d < cab.drivers.size(); ++d)
            coneResponse[d] = cascade (cab.drivers[d].cone, f);
        const Complex colour = cascade (colouring, f);

        Complex sum (0.0, 0.0);
        for (size_t i = 0; i < paths.size(); ++i)
        {
            const Path& path = paths[i];
            // Capsule: (1 - P) + P cos(phi) (1 + c / (j w d)); treble loss off axis. A cone's
            // wavefront is flatter than a point source's: d is the distance plus a quarter of its radius.
            const double proximity = speedOfSound / (2.0 * pi * f * (path.distance + 0.25 * cab.coneRadius));
            const Complex capsule (w + mic.gradient * path.microphoneCos, -mic.gradient * path.microphoneCos * proximity);
            Complex h = path.gain * phasor[i] * coneResponse[static_cast<size_t> (path.driver)] * capsule
                      * lowPass1 (f, path.speakerCornerHz) * lowPass1 (f, path.positionCornerHz) * lowPass1 (f, path.surfaceCornerHz);
            if (path.offAxis > 1e-9)
                h *= lowPass1 (f, mic.offAxisCornerHz / path.offAxis);
            if (path.mikedCone)
                h *= colour;
            sum += h;
        }
        bins[k] = sum * cascade (cab.box, f) * cascade (mic.voicing, f) * cascade (antiAlias, f);
    }
}
