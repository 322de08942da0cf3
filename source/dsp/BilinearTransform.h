#pragma once

// Bilinear transform of an analog polynomial without prewarping: s = 2 fs (1 - z^-1) / (1 + z^-1),
// multiplied through by (1 + z^-1)^n.

// m! in double precision, computed recursively as m (m - 1)!, 0! = 1.
double factorial (int m) noexcept;

// Coefficient of z^-k (k = 0..n) of sum_i c[i] (2 fs)^i (1 - z^-1)^i (1 + z^-1)^(n - i),
// with c[0..n] in ascending powers of s.
double bilinearCoefficient (const double* c, int n, int k, double fs) noexcept;

// Converts an analog pair (ascending powers of s) to a normalised digital set laid out as
// a0..an, b0..bn, with a0 written as 1.
void bilinearTransform (const double* denominator, const double* numerator, int n, double fs, double* set) noexcept;
