#include "TriodeCircuit.h"

#include <cmath>

double softLimit (double x) noexcept
{
    constexpr double kneeStart = 44.56256103515625;   // 50 - 1 dB
    constexpr double kneeEnd = 56.1009368896484;      // 50 + 1 dB
    constexpr double limitDb = 33.979400634765625;    // 50 in dB
    const double a = std::abs (x);
    if (a <= kneeStart)
        return x;
    if (a >= kneeEnd)
        return (50.0 / a) * x;

    // In decibels: the output rises at half the input's slope across the knee, meeting the
    // linear part at its start and the limit at its end.
    const double d = std::log (a) * 8.685889638065037;
    const double c = (d - 32.979400634765625) * 0.5 + 32.979400634765625;
    const double w = (d - limitDb) * 0.5 + 0.5;
    const double e = w * (limitDb - c) + c;
    return std::exp (e * 0.11512925464970228) / a * x;
}

double cubeRoot (double x) noexcept
{
    if (x == 0.0)
        return 0.0;
    const double r = std::exp (std::log (std::abs (x)) * 0.3333333333333333);
    return x < 0.0 ? -r : r;
}

double solveTriodeCurrent (double a, double b, double c, double mu, double muSquared, double muCubed) noexcept
{
    const double g = 2.276e-12 * std::exp (1.7949425 * a) + 2.263e-15;

    // g (a + mu x)^3 + b x - b c = 0 as a3 x^3 + a2 x^2 + a1 x + a0 = 0.
    const double a3 = g * muCubed;
    const double a2 = 3.0 * g * a * muSquared;
    const double a1 = 3.0 * g * a * a * mu + b;
    const double a0 = g * a * a * a - b * c;

    // Depressed cubic t^3 + 3P t + Q = 0 with x = t - a2 / (3 a3); the cubic rises monotonically,
    // so D = 4P^3 + Q^2 is positive and Cardano's single real root applies.
    const double p = (3.0 * a3 * a1 - a2 * a2) / (9.0 * a3 * a3);
    const double q = 2.0 * a2 * a2 * a2 / (27.0 * a3 * a3 * a3) - a1 * a2 / (3.0 * a3 * a3) + a0 / a3;
    const double d = 4.0 * p * p * p + q * q;
    const double s = d >= 0.0 ? 4.0 * std::sqrt (d) : 0.0;
    return (cubeRoot (-4.0 * q - s) + cubeRoot (-4.0 * q + s)) * 0.5 - a2 / (3.0 * a3);
}

TriodeCircuit::BlockConstants TriodeCircuit::blockConstants (float rate) const noexcept
{
    const double t = samplePeriod;
    const double mu = amplificationFactor;
    return {
        static_cast<double> (rate),
        t,
        inputCapacitance,
        2.0 * gridResistance,
        1.0 / (2.0 * inputCapacitance * (inputResistance + gridResistance)),
        1.0 / plateResistance,
        supplyVoltage,
        mu,
        mu * mu,
        mu * mu * mu,
        gridCurrentCoefficient,
        cathodeResistance,
        t / (outputResistance * outputCapacitance),
        t / (cathodeResistance * cathodeCapacitance),
    };
}

double TriodeCircuit::step (double v, TriodeChannelState& s, const BlockConstants& k) noexcept
{
    // Input coupling: C1 in series with R1 into the grid resistor R2.
    s.gridVoltage += k.samplePeriod * ((v - s.previousInput) * k.fs * k.twoGridResistance * k.inputCapacitance - 2.0 * s.gridVoltage)
                   * k.inputNetworkScale;
    s.previousInput = v;

    const double vgk = s.gridVoltage - s.cathodeVoltage;

    // Grid current K Vgk^1.5 once the grid is positive against the cathode.
    double gridCurrent = 0.0;
    if (vgk >= 0.0)
    {
        const double root = std::sqrt (vgk);
        gridCurrent = root * k.gridCurrentCoefficient * root * root;
    }

    const double vpk = solveTriodeCurrent (vgk, k.inversePlateResistance, k.supplyVoltage - s.cathodeVoltage,
                                           k.mu, k.muSquared, k.muCubed);
    const double vp = vpk + s.cathodeVoltage;
    const double newCathodeTarget = ((k.supplyVoltage - s.cathodeVoltage - vpk) * k.inversePlateResistance + gridCurrent)
                                  * k.cathodeResistance;

    // Output coupling high-pass (C2 into R4).
    s.outputState = s.outputState + (vp - s.previousPlateVoltage) - s.outputState * k.outputDecay;
    s.previousPlateVoltage = vp;

    // Bypassed cathode: Rk Ck low-pass of the previous sample's cathode target.
    s.cathodeFiltered += (s.cathodeTarget - s.cathodeFiltered) * k.cathodeDecay;
    s.cathodeTarget = newCathodeTarget;
    s.cathodeVoltage = s.cathodeFiltered;

    return s.outputState;
}
