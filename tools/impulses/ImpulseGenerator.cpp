// Build-time generator of the 444 stored cabinet responses: renders every table of both rate
// families from the continuous cabinet model, sets their relative levels, and writes the block of
// 444 x 8192 little-endian doubles in the stored order.
//
// Usage: vaskirin_impulse_generator OUTPUT [--report]
// The file is written under a temporary name and renamed, so an interrupted run never leaves a
// partial file that looks up to date. --report prints per-table figures to standard error.

#include "CabinetModel.h"
#include "ImpulseRenderer.h"

#include "cabinet/StoredImpulseLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    namespace Layout = StoredImpulseLayout;
    using Family = Layout::Family;
    using Table = std::vector<double>;

    constexpr Family families[] = { Family::rate88200, Family::rate96000 };

    // Level steps between tables of one microphone: the far row sits this far below the near row
    // (both at the cap); position and angle keep the level the model gives them.
    constexpr double farBelowNearDb = 4.5;

    double dbFromPower (double power) { return 10.0 * std::log10 (power); }

    struct Generator
    {
        CabinetModel model;
        ImpulseRenderer renderers[2] { ImpulseRenderer (Layout::familyRates[0]), ImpulseRenderer (Layout::familyRates[1]) };
        std::vector<Table> tables = std::vector<Table> (Layout::numTables);

        Table& at (int cabinet, int microphone, int angle, int row, int column, Family family)
        {
            return tables[static_cast<size_t> (Layout::tableIndex (cabinet, microphone, angle, row, column, family))];
        }

        double power (int cabinet, int microphone, int angle, int row, int column)
        {
            return renderers[0].bandPower (at (cabinet, microphone, angle, row, column, Family::rate88200));
        }

        void scale (int cabinet, int microphone, int angle, int row, double gain)
        {
            for (Family family : families)
                for (int column = 0; column < Layout::numColumns; ++column)
                    for (double& x : at (cabinet, microphone, angle, row, column, family))
                        x *= gain;
        }

        void renderAll()
        {
            for (Family family : families)
            {
                ImpulseRenderer& renderer = renderers[static_cast<int> (family)];
                for (int cabinet = 1; cabinet <= Layout::numCabinets; ++cabinet)
                    for (int microphone = 1; microphone <= (cabinet == 1 ? 1 : Layout::numMicrophones); ++microphone)
                        for (int angle = 1; angle <= (cabinet == 1 ? 1 : Layout::numAngles); ++angle)
                            for (int row = 0; row < Layout::numRows; ++row)
                                for (int column = 0; column < Layout::numColumns; ++column)
                                {
                                    const CabinetModel::Placement placement { cabinet, microphone, angle, row, column };
                                    at (cabinet, microphone, angle, row, column, family) = renderer.render (model, placement, Layout::tableLength);
                                }
            }
        }

        // Relative levels, measured on the 88.2 kHz family and applied to both families alike.
        // Every microphone's straight near cap table gets the microphone's sensitivity; the far
        // row of each angle sits farBelowNearDb under that angle's near row; the D.I.'s clean
        // neutral table gets 0 dB.
        void setRelativeLevels()
        {
            const double diGain = 1.0 / std::sqrt (power (1, 1, 1, 0, 1));
            for (int row = 0; row < Layout::numRows; ++row)
                scale (1, 1, 1, row, diGain);

            for (int cabinet = 2; cabinet <= Layout::numCabinets; ++cabinet)
                for (int microphone = 1; microphone <= Layout::numMicrophones; ++microphone)
                {
                    const double sensitivity = std::pow (10.0, model.microphone (microphone).sensitivityDb / 20.0);
                    const double nearGain = sensitivity / std::sqrt (power (cabinet, microphone, 1, 0, 0));
                    for (int angle = 1; angle <= Layout::numAngles; ++angle)
                    {
                        const double nearPower = power (cabinet, microphone, angle, 0, 0);
                        const double farPower = power (cabinet, microphone, angle, 1, 0);
                        const double farGain = nearGain * std::sqrt (nearPower / farPower) * std::pow (10.0, -farBelowNearDb / 20.0);
                        scale (cabinet, microphone, angle, 0, nearGain);
                        scale (cabinet, microphone, angle, 1, farGain);
                    }
                }
        }

        // The cabinet's defaults: mono mix of channel A (4 x 10, microphone 2, straight) and B
        // (4 x 10, microphone 3, straight) with ratio 0.60004, halved by the mono mix and scaled
        // by 0.2 in the convolution. One global gain makes that path's level 0 dB.
        void setGlobalLevel()
        {
            auto blend = [&] (int microphone, float axis, float distance) {
                const float p = std::fabs (2.0f * axis - 1.0f);
                const bool low = p < 0.5f;
                const float w = low ? 2.0f * p : 2.0f * (p - 0.5f);
                const int c0 = low ? 0 : 1;
                const Table& n0 = at (3, microphone, 1, 0, c0, Family::rate88200);
                const Table& n1 = at (3, microphone, 1, 0, c0 + 1, Family::rate88200);
                const Table& f0 = at (3, microphone, 1, 1, c0, Family::rate88200);
                const Table& f1 = at (3, microphone, 1, 1, c0 + 1, Family::rate88200);
                const double wd = w, ow = 1.0f - w, od = 1.0f - distance;
                Table out (n0.size());
                for (size_t i = 0; i < out.size(); ++i)
                    out[i] = (ow * f0[i] + wd * f1[i]) * static_cast<double> (distance) + (ow * n0[i] + wd * n1[i]) * od;
                return out;
            };
            const Table a = blend (2, 0.1094f, 0.2343f);
            const Table b = blend (3, 0.85155f, 0.2811f);
            const double ratio = 0.60004f;
            Table mix (a.size());
            for (size_t i = 0; i < mix.size(); ++i)
                mix[i] = 0.2 * 0.5 * ((1.0 - ratio) * a[i] + ratio * b[i]);

            const double gain = 1.0 / std::sqrt (renderers[0].bandPower (mix));
            for (Table& t : tables)
                for (double& x : t)
                    x *= gain;
        }

        void report()
        {
            for (int t = 0; t < Layout::numTables; ++t)
            {
                const Table& table = tables[static_cast<size_t> (t)];
                const double fs = (t < 12 ? (t < 6 ? 88200.0 : 96000.0) : (((t - 12) / 72) % 2 == 0 ? 88200.0 : 96000.0));
                const auto peakIt = std::max_element (table.begin(), table.end());
                const auto minIt = std::min_element (table.begin(), table.end());
                const double peak = *peakIt;
                auto tailDb = [&] (size_t from) {
                    double m = 0.0;
                    for (size_t i = from; i < table.size(); ++i)
                        m = std::max (m, std::fabs (table[i]));
                    return 20.0 * std::log10 (m / peak + 1e-300);
                };
                ImpulseRenderer& r = renderers[fs == 88200.0 ? 0 : 1];
                const long peakIndex = static_cast<long> (peakIt - table.begin());
                std::fprintf (stderr, "%3d fs %6.0f peak %4ld (%.4f ms) %+.4f min %+.4f  30ms %7.1f dB  4096 %7.1f dB  level %+6.2f dB\n",
                              t, fs, peakIndex, static_cast<double> (peakIndex) / fs * 1e3, peak, *minIt,
                              tailDb (static_cast<size_t> (0.030 * fs)), tailDb (4096), dbFromPower (r.bandPower (table)));
            }
        }
    };

    bool writeLittleEndian (const std::vector<Table>& tables, const std::string& path)
    {
        const std::string temporary = path + ".tmp";
        std::FILE* file = std::fopen (temporary.c_str(), "wb");
        if (file == nullptr)
            return false;

        std::vector<unsigned char> bytes (static_cast<size_t> (Layout::tableLength) * 8);
        bool ok = true;
        for (const Table& table : tables)
        {
            for (size_t i = 0; i < table.size(); ++i)
            {
                uint64_t bits;
                std::memcpy (&bits, &table[i], sizeof bits);
                for (size_t b = 0; b < 8; ++b)
                    bytes[8 * i + b] = static_cast<unsigned char> (bits >> (8 * b));
            }
            ok = ok && std::fwrite (bytes.data(), 1, bytes.size(), file) == bytes.size();
        }
        ok = (std::fclose (file) == 0) && ok;
        if (ok)
            ok = std::rename (temporary.c_str(), path.c_str()) == 0;
        if (! ok)
            std::remove (temporary.c_str());
        return ok;
    }
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT [--report]\n", argv[0]);
        return 2;
    }

    Generator generator;
    generator.renderAll();
    generator.setRelativeLevels();
    generator.setGlobalLevel();

    for (const Table& table : generator.tables)
        for (double x : table)
            if (! std::isfinite (x))
            {
                std::fprintf (stderr, "impulse generator: non-finite sample\n");
                return 1;
            }

    if (argc > 2 && std::strcmp (argv[2], "--report") == 0)
        generator.report();

    if (! writeLittleEndian (generator.tables, argv[1]))
    {
        std::fprintf (stderr, "impulse generator: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
