#pragma once

// One common-cathode triode gain stage at a fixed 300 V operating point, solved sample by
// sample: input coupling network to the grid, grid current, a cubic plate-current law solved in
// closed form against the plate load line, a bypassed cathode resistor whose voltage follows the
// currents one sample late through a low-pass, and an output coupling high-pass.

// Soft limiter with its knee at 50: linear up to 1 dB below, a quadratic knee in decibels up
// to 1 dB above, then held at 50.
double softLimit (double x) noexcept;

// Real cube root carrying the sign of x.
double cubeRoot (double x) noexcept;

// Plate-to-cathode voltage x where the plate-current law meets the load line:
//   g(A) (A + mu x)^3 = B (C - x),  g(A) = 2.276e-12 exp(1.7949425 A) + 2.263e-15
// with A the grid-to-cathode voltage, B = 1 / Rp and C = Vb - Vk. Closed form (Cardano).
double solveTriodeCurrent (double gridToCathode, double inversePlateResistance, double headroom,
                           double mu, double muSquared, double muCubed) noexcept;

struct TriodeChannelState
{
    double cathodeVoltage;        // Vk used for the present sample
    double gridVoltage;           // Vg behind the input network
    double previousInput;         // soft-limited input of the previous sample
    double previousPlateVoltage;  // Vp of the previous sample
    double outputState;           // output high-pass state: the stage output before scaling
    double cathodeTarget;         // Vk implied by the previous sample's currents
    double cathodeFiltered;       // low-passed cathode voltage

    // Plate current (300 - 195.891) / 100 k = 1.041 mA, cathode 1500 x 1.041 mA = 1.5616 V.
    static constexpr TriodeChannelState operatingPoint() noexcept
    {
        return { 1.56164, 5.04182e-9, 1.13399e-8, 195.891, 4.84105e-8, 1.5616, 1.5616 };
    }
};

// The circuit values and the two channels' states; owned by value by the triode preamps.
struct TriodeCircuit
{
    double samplePeriod = static_cast<double> (1.0f / 44100.0f);
    double amplificationFactor = 10.046435;
    double gridCurrentCoefficient = 0.0002;
    double supplyVoltage = 300.0;
    double plateResistance = 100000.0;
    double inputResistance = 100000.0;
    double inputCapacitance = static_cast<double> (1e-8f);
    double gridResistance = 1000000.0;
    double cathodeCapacitance = static_cast<double> (6e-5f);
    double cathodeResistance = 1500.0;
    double outputCapacitance = static_cast<double> (1e-8f);
    double outputResistance = 1000000.0;

    TriodeChannelState channel1 = TriodeChannelState::operatingPoint();
    TriodeChannelState channel2 = TriodeChannelState::operatingPoint();

    // T = 1 / fs in single precision, widened.
    void setSampleRate (float rate) noexcept { samplePeriod = static_cast<double> (1.0f / rate); }
    void setOperatingPoint() noexcept { channel1 = channel2 = TriodeChannelState::operatingPoint(); }

    // Values derived once per block.
    struct BlockConstants
    {
        double fs, samplePeriod, inputCapacitance, twoGridResistance, inputNetworkScale;
        double inversePlateResistance, supplyVoltage, mu, muSquared, muCubed;
        double gridCurrentCoefficient, cathodeResistance, outputDecay, cathodeDecay;
    };

    BlockConstants blockConstants (float rate) const noexcept;

    // One sample of one channel: v is the soft-limited drive; returns the output network's state.
    static double step (double v, TriodeChannelState& s, const BlockConstants& k) noexcept;
};
