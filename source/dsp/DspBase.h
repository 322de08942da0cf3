#pragma once

// Root of every processing object. Holds the sample rate (44100 until set) and an optional
// display name. The virtual operations keep a fixed order: destructor, setSampleRate, getName,
// reset, clearState, resetCoefficients, applyParameters; derived interfaces append theirs.
// Nothing here is thread-safe: the owner decides which thread calls what.
class DspBase
{
public:
    DspBase() = default;
    DspBase (const DspBase&) = delete;
    DspBase& operator= (const DspBase&) = delete;

    virtual ~DspBase();

    // Stores the rate; overrides derive their band constants and pass the rate on to their stages.
    virtual void setSampleRate (float rate);
    virtual const char* getName() const;
    // clearState, then resetCoefficients, both through the object's own overrides.
    virtual void reset();
    // Clears signal history only.
    virtual void clearState();
    // Puts coefficients in their initial state (ramped blocks: silence, first-change flag raised).
    virtual void resetCoefficients();
    // Recomputes coefficients from the parameters and starts the glide towards them.
    virtual void applyParameters();

    float getSampleRate() const noexcept { return sampleRate; }

protected:
    float sampleRate = 44100.0f;
    const char* name = nullptr;
};
