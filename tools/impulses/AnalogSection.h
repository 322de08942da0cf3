#pragma once

#include <cmath>
#include <complex>

// One first- or second-order analog filter section, H(s) = (n0 + n1 u + n2 u^2) / (d0 + d1 u + d2 u^2)
// with u = s / w0, evaluated on the imaginary axis. The cabinet and microphone models are cascades
// of these; every section is stable and minimum-phase.
struct AnalogSection
{
    double frequencyHz = 1000.0;
    double n0 = 1.0, n1 = 0.0, n2 = 0.0;
    double d0 = 1.0, d1 = 0.0, d2 = 0.0;

    std::complex<double> response (double frequency) const noexcept
    {
        const double x = frequency / frequencyHz; // u = j x
        const double xx = x * x;
        const std::complex<double> num (n0 - n2 * xx, n1 * x);
        const std::complex<double> den (d0 - d2 * xx, d1 * x);
        return num / den;
    }

    // H(s) = w0 / (s + w0)
    static AnalogSection lowPass1 (double f) { return { f, 1.0, 0.0, 0.0, 1.0, 1.0, 0.0 }; }
    // H(s) = s / (s + w0)
    static AnalogSection highPass1 (double f) { return { f, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0 }; }
    // H(s) = w0^2 / (s^2 + s w0 / Q + w0^2)
    static AnalogSection lowPass2 (double f, double q) { return { f, 1.0, 0.0, 0.0, 1.0, 1.0 / q, 1.0 }; }
    // H(s) = s^2 / (s^2 + s w0 / Q + w0^2)
    static AnalogSection highPass2 (double f, double q) { return { f, 0.0, 0.0, 1.0, 1.0, 1.0 / q, 1.0 }; }

    // H(s) = (s^2 + s A w0 / Q + w0^2) / (s^2 + s w0 / (A Q) + w0^2): gain A^2 at w0, 1 elsewhere.
    static AnalogSection peak (double f, double q, double gainDb)
    {
        const double a = std::pow (10.0, gainDb / 40.0);
        return { f, 1.0, a / q, 1.0, 1.0, 1.0 / (a * q), 1.0 };
    }

    // H(s) = (s + w0 r) / (s + w0 / r), r^2 = g: gain g well below w0, 1 well above.
    static AnalogSection lowShelf1 (double f, double gainDb)
    {
        const double r = std::pow (10.0, gainDb / 40.0);
        return { f, r, 1.0, 0.0, 1.0 / r, 1.0, 0.0 };
    }

    // H(s) = r^2 (s + w0 / r) / (s + w0 r): 1 well below w0, g = r^2 well above.
    static AnalogSection highShelf1 (double f, double gainDb)
    {
        const double r = std::pow (10.0, gainDb / 40.0);
        return { f, r, r * r, 0.0, r, 1.0, 0.0 };
    }
};
