#include "lab/measured/core/StartEstimate.h"

#include "lab/measured/core/MeasuredErrors.h"

#include <gsl/gsl_fft_real.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::size_t PowerOfTwoAtLeast(std::size_t n) {
    std::size_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// The strongest angular frequency of the series (its level taken off), from the power spectrum of
// the series resampled evenly and padded to four times its length; between bins by a parabola
// through the peak. Frequencies below half a cycle over the series are left out: there the level
// and the decay leak in.
double SpectralPeak(const double* t, const double* x, std::size_t n, double level) {
    const std::size_t samples = PowerOfTwoAtLeast(std::max<std::size_t>(n, 64));
    const std::size_t padded = 4 * samples;
    const double duration = t[n - 1] - t[0];
    const double step = duration / static_cast<double>(samples - 1);
    std::vector<double> data(padded, 0.0);
    std::size_t j = 0;
    for (std::size_t k = 0; k < samples; ++k) {
        const double at = t[0] + step * static_cast<double>(k);
        while (j + 2 < n && t[j + 1] < at)
            ++j;
        const double span = t[j + 1] - t[j];
        const double w = span > 0 ? std::clamp((at - t[j]) / span, 0.0, 1.0) : 0.0;
        data[k] = (1 - w) * x[j] + w * x[j + 1] - level;
    }
    gsl_fft_real_radix2_transform(data.data(), 1, padded);
    // Half-complex order: data[k] the real part of bin k, data[padded - k] its imaginary part.
    auto power = [&](std::size_t k) { return data[k] * data[k] + data[padded - k] * data[padded - k]; };
    const double binFrequency = TwoPi / (step * static_cast<double>(padded)); // rad/s per bin
    const std::size_t lowest =
        std::max<std::size_t>(2, static_cast<std::size_t>(0.5 * TwoPi / duration / binFrequency));
    std::size_t best = lowest;
    for (std::size_t k = lowest; k < padded / 2; ++k)
        if (power(k) > power(best))
            best = k;
    double shift = 0;
    if (best > lowest && best + 1 < padded / 2) {
        const double left = power(best - 1), middle = power(best), right = power(best + 1);
        const double curvature = left - 2 * middle + right;
        if (curvature < 0)
            shift = std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5);
    }
    return (static_cast<double>(best) + shift) * binFrequency;
}

// The decay rate from successive peaks: the largest distance from the level in each half period,
// and the slope of their logarithms while they fall.
double DecayFromPeaks(const double* t, const double* x, std::size_t n, double level, double omegaD) {
    const double half = std::numbers::pi / omegaD;
    std::vector<double> peaks, times;
    std::size_t i = 0;
    for (double start = t[0]; i < n && peaks.size() < 12; start += half) {
        double peak = 0;
        std::size_t rows = 0;
        for (; i < n && t[i] < start + half; ++i, ++rows)
            peak = std::max(peak, std::fabs(x[i] - level));
        if (rows < 2 || peak <= 0)
            break;
        if (!peaks.empty() && peak >= peaks.back())
            break; // no longer falling: the noise, or no damping to see
        peaks.push_back(peak);
        times.push_back(start + half / 2);
    }
    if (peaks.size() < 2)
        return 0;
    double st = 0, sy = 0, stt = 0, sty = 0;
    const double m = static_cast<double>(peaks.size());
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        const double y = std::log(peaks[k]);
        st += times[k];
        sy += y;
        stt += times[k] * times[k];
        sty += times[k] * y;
    }
    const double denominator = m * stt - st * st;
    return denominator > 0 ? std::max(0.0, -(m * sty - st * sy) / denominator) : 0.0;
}

// The best of `count` trial values spread evenly over [low, high] for one of gamma and omegaD.
template <typename Cost> double BestOnGrid(double low, double high, int count, const Cost& cost) {
    double best = low, bestCost = INFINITY;
    for (int k = 0; k < count; ++k) {
        const double trial = low + (high - low) * k / (count - 1);
        const double c = cost(trial);
        if (c < bestCost) {
            bestCost = c;
            best = trial;
        }
    }
    return best;
}

} // namespace

TOscillatorParameters SolveLinearPart(const double* t, const double* x, std::size_t n, double gamma,
                                      double omegaD, double& cost) {
    // Normal equations of x ~ offset + a e c + b e s.
    double m[3][3] = {}, r[3] = {}, xx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double e = std::exp(-gamma * t[i]);
        double s = 0, c = 0;
        ::sincos(omegaD * t[i], &s, &c); // glibc's: one argument reduction for both
        const double basis[3] = {1.0, e * c, e * s};
        for (int p = 0; p < 3; ++p) {
            for (int q = 0; q < 3; ++q)
                m[p][q] += basis[p] * basis[q];
            r[p] += basis[p] * x[i];
        }
        xx += x[i] * x[i];
    }
    // Gaussian elimination with partial pivoting on the 3 x 3 system.
    int order[3] = {0, 1, 2};
    double solution[3] = {0, 0, 0};
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row)
            if (std::fabs(m[order[row]][col]) > std::fabs(m[order[pivot]][col]))
                pivot = row;
        std::swap(order[col], order[pivot]);
        const double diagonal = m[order[col]][col];
        if (!(std::fabs(diagonal) > 1e-12 * (std::fabs(m[0][0]) + 1))) {
            cost = xx;
            return TOscillatorParameters{0, 0, 0, gamma, omegaD};
        }
        for (int row = col + 1; row < 3; ++row) {
            const double factor = m[order[row]][col] / diagonal;
            for (int k = col; k < 3; ++k)
                m[order[row]][k] -= factor * m[order[col]][k];
            r[order[row]] -= factor * r[order[col]];
        }
    }
    for (int col = 2; col >= 0; --col) {
        double sum = r[order[col]];
        for (int k = col + 1; k < 3; ++k)
            sum -= m[order[col]][k] * solution[k];
        solution[col] = sum / m[order[col]][col];
    }
    TOscillatorParameters p{solution[0], solution[1], solution[2], gamma, omegaD};
    cost = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = x[i] - p.ValueAt(t[i]);
        cost += d * d;
    }
    return p;
}

TStartEstimate EstimateStart(const double* t, const double* x, std::size_t n) {
    const double duration = t[n - 1] - t[0];
    const double level = Median(std::vector<double>(x, x + n));

    // The rows the searches look at.
    std::vector<double> st, sx;
    const std::size_t rows = std::min(n, SearchRows);
    for (std::size_t k = 0; k < rows; ++k) {
        const std::size_t i = rows == 1 ? 0 : k * (n - 1) / (rows - 1);
        st.push_back(t[i]);
        sx.push_back(x[i]);
    }
    auto cost = [&](double gamma, double omegaD) {
        double c = 0;
        SolveLinearPart(st.data(), sx.data(), rows, gamma, omegaD, c);
        return c;
    };

    double omegaD = SpectralPeak(t, x, n, level);
    double gamma = DecayFromPeaks(t, x, n, level, omegaD);
    // Refine: the frequency within a quarter, the damping up to well past critical's share (the
    // spectrum's peak lies off the damped frequency when the damping is strong), then each finer.
    omegaD = BestOnGrid(0.75 * omegaD, 1.25 * omegaD, 51, [&](double w) { return cost(gamma, w); });
    gamma = BestOnGrid(0.0, 1.2 * omegaD, 49, [&](double g) { return cost(g, omegaD); });
    omegaD = BestOnGrid(0.9 * omegaD, 1.1 * omegaD, 41, [&](double w) { return cost(gamma, w); });
    gamma = BestOnGrid(std::max(0.0, gamma - 0.1 * omegaD), gamma + 0.1 * omegaD, 21,
                       [&](double g) { return cost(g, omegaD); });

    TStartEstimate estimate;
    estimate.periodsFound = duration * omegaD / TwoPi;
    if (!(estimate.periodsFound >= 1.5))
        throw EMeasuredData(
            "Less than one and a half periods found in the data: a fit needs at least one and "
            "a half periods of the motion.");
    double c = 0;
    estimate.parameters = SolveLinearPart(t, x, n, gamma, omegaD, c);
    return estimate;
}
