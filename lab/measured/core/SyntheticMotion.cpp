#include "lab/measured/core/SyntheticMotion.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

// Uniform in (0, 1) from the top 53 bits: the same on every machine.
double Uniform(std::mt19937_64& random) {
    return (static_cast<double>(random() >> 11) + 0.5) * 0x1p-53;
}

// Box and Muller's normal deviate.
double Normal(std::mt19937_64& random) {
    const double u = Uniform(random), v = Uniform(random);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
}

int Derivatives(TMeasuredQuantity quantity) {
    return quantity == TMeasuredQuantity::Position ? 0 : quantity == TMeasuredQuantity::Velocity ? 1 : 2;
}

} // namespace

double ExactMotion(const TSyntheticMotion& m, double t) {
    // x = A e^(-zeta w0 t) cos(wd t + phi) = Re(A e^(i phi) e^(s t)) with s = -zeta w0 + i wd; each
    // derivative multiplies by s.
    const double wd = m.omega0 * std::sqrt(1 - m.zeta * m.zeta);
    const double sr = -m.zeta * m.omega0;
    double cr = m.amplitude * std::cos(m.phase), ci = m.amplitude * std::sin(m.phase);
    for (int k = 0; k < Derivatives(m.quantity); ++k) {
        const double r = cr * sr - ci * wd, i = cr * wd + ci * sr;
        cr = r;
        ci = i;
    }
    const double e = std::exp(sr * t);
    return m.offset + e * (cr * std::cos(wd * t) - ci * std::sin(wd * t));
}

TSyntheticSeries MakeSyntheticMotion(const TSyntheticMotion& m) {
    std::mt19937_64 random(m.seed);
    TSyntheticSeries series;
    series.amplitude = m.amplitude * std::pow(m.omega0, Derivatives(m.quantity));
    const double step = m.duration / static_cast<double>(m.rows - 1);
    for (std::size_t i = 0; i < m.rows; ++i) {
        double t = step * static_cast<double>(i);
        if (m.jitter > 0 && i > 0 && i + 1 < m.rows)
            t += (2 * Uniform(random) - 1) * m.jitter * step;
        series.time.push_back(t);
        series.value.push_back(ExactMotion(m, t) + m.noise * series.amplitude * Normal(random));
    }
    for (std::size_t k = 0; k < m.outliers; ++k) {
        const auto i = static_cast<std::size_t>(Uniform(random) * static_cast<double>(m.rows)) % m.rows;
        const double size = m.outlierSize * (1 + Uniform(random)) * series.amplitude;
        series.value[i] += Uniform(random) < 0.5 ? -size : size;
    }
    return series;
}
