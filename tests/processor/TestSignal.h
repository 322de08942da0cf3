#pragma once

// A plucked-bass test signal made with arithmetic only (no sin() or exp(), whose last bits differ
// between C libraries), so a Linux and a Windows build compute the same samples bit for bit:
// a triangle wave at the low E string's 41.2 Hz plus its octave at half the level, plucked once a
// second with a level that then falls by a fixed factor per sample.
class TestSignal
{
public:
    explicit TestSignal (double sampleRate) : rate (sampleRate) {}

    float next()
    {
        if (position++ % static_cast<long> (rate) == 0)
            level = 0.5;
        const double value = level * (triangle (fundamental) + 0.5 * triangle (octave));
        advance (fundamental, 41.2);
        advance (octave, 82.4);
        level *= 0.99993;
        return static_cast<float> (value);
    }

private:
    // -1 at phase 0 and 1, +1 at phase 0.5.
    static double triangle (double phase) { return 1.0 - 4.0 * (phase < 0.5 ? 0.5 - phase : phase - 0.5); }

    void advance (double& phase, double hz) const
    {
        phase += hz / rate;
        if (phase >= 1.0)
            phase -= 1.0;
    }

    double rate;
    double fundamental = 0.0, octave = 0.0, level = 0.0;
    long position = 0;
};
