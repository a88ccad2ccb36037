/*
 * Fits a damped oscillation by scaling the rows, finding a start and refining it.
 * FitDampedOscillation improves the searches' estimate on a few rows, then runs Minimise on all
 * the chosen rows, first with equal weights and then with Huber's weights from the latest
 * residuals. Rows is the shared state: GSL hands it back to Residuals and Jacobian, which use its
 * stored exponentials, cosines and sines. The work stays in scaled units until the end, where
 * values and errors return to the series' units. Unusable input and cancelling throw; a fit that
 * goes wrong is returned with its reason.
 */
#include "lab/measured/core/DampedFit.h"

#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredLimits.h"
#include "lab/measured/core/StartEstimate.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr std::size_t FitParameterCount = 5; // offset, a, b, gamma, omegaD
constexpr double HuberTuning = 1.345; // in robust standard deviations: 95 % efficiency on Gaussian noise
constexpr int MaxIterations = 200;
constexpr int Reweightings = 8;

// The rows fitted, scaled so that time runs over [0, 1] and the values over about [-1, 1]: the
// iteration then sees parameters of similar size whatever the units.
struct Rows {
    std::vector<double> t, x;
    std::vector<double> weight; // Huber's, from the last residuals
    // e^(-gamma t), cos(omegaD t) and sin(omegaD t) of the last parameters the residuals were
    // taken at: the Jacobian is mostly asked for at those, and these are most of its cost.
    std::vector<double> e, c, s;
    // NAN equals nothing, so the first call of Basis computes. The key holds no times: `t` must
    // stay unchanged once Basis has run.
    double basisGamma = NAN, basisOmegaD = NAN;
    void Basis(double gamma, double omegaD) {
        if (gamma == basisGamma && omegaD == basisOmegaD)
            return;
        e.resize(t.size());
        c.resize(t.size());
        s.resize(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            e[i] = std::exp(-gamma * t[i]);
            ::sincos(omegaD * t[i], &s[i], &c[i]); // glibc's: one argument reduction for both
        }
        basisGamma = gamma;
        basisOmegaD = omegaD;
    }
    double timeScale = 1, valueScale = 1, valueLevel = 0;
    const std::atomic<bool>* cancel = nullptr;
};

Rows ScaledRows(const std::vector<double>& t, const std::vector<double>& x) {
    Rows rows;
    const std::size_t n = t.size();
    const std::size_t m = std::min(n, MaxFitRows);
    rows.t.reserve(m);
    rows.x.reserve(m);
    for (std::size_t k = 0; k < m; ++k) {
        // Spreads m picks over n rows, first and last included, so the span is kept. With n = 11
        // and m = 4 the rows are 0, 3, 6 and 10. A single pick would divide by zero.
        const std::size_t i =
            m == 1 ? 0 : static_cast<std::size_t>(static_cast<unsigned long long>(k) * (n - 1) / (m - 1));
        rows.t.push_back(t[i] - t[0]);
        rows.x.push_back(x[i]);
    }
    // The times now start at 0 and increase, so the last one is the whole span.
    rows.timeScale = rows.t.back();
    // A copy, because nth_element reorders it and the rows must stay paired with their times. The
    // median, unlike the mean, is hardly moved by a few outliers.
    std::vector<double> sorted = rows.x;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(m / 2), sorted.end());
    rows.valueLevel = sorted[m / 2];
    double spread = 0;
    for (double v : rows.x)
        spread = std::max(spread, std::fabs(v - rows.valueLevel));
    // These checks come before the divisions below, which need a finite, positive span and spread.
    if (!std::isfinite(spread) || !std::isfinite(rows.timeScale) || rows.timeScale <= 0)
        throw EMeasuredData("The times or the values are too large to fit.");
    if (spread == 0)
        throw EMeasuredData("The values do not change: there is no motion to fit.");
    // The values 2, 3 and 7 have level 3 and spread 4, and become -0.25, 0 and 1.
    rows.valueScale = spread;
    for (std::size_t i = 0; i < m; ++i) {
        rows.t[i] /= rows.timeScale;
        rows.x[i] = (rows.x[i] - rows.valueLevel) / rows.valueScale;
    }
    rows.weight.assign(m, 1.0);
    return rows;
}

// This order of the five parameters is shared by ToVector, the Jacobian's columns, the covariance
// and the gradients of the derived quantities; change them together.
TOscillatorParameters FromVector(const gsl_vector* p) {
    return {gsl_vector_get(p, 0), gsl_vector_get(p, 1), gsl_vector_get(p, 2), gsl_vector_get(p, 3),
            gsl_vector_get(p, 4)};
}

void ToVector(const TOscillatorParameters& q, gsl_vector* p) {
    const double values[FitParameterCount] = {q.offset, q.a, q.b, q.gamma, q.omegaD};
    for (std::size_t k = 0; k < FitParameterCount; ++k)
        gsl_vector_set(p, k, values[k]);
}

// The residuals (model - data), and their derivatives by the parameters: d/d offset = 1,
// d/da = e c, d/db = e s, d/d gamma = -t e (a c + b s), d/d omegaD = t e (b c - a s).
int Residuals(const gsl_vector* p, void* data, gsl_vector* f) {
    Rows& rows = *static_cast<Rows*>(data);
    const TOscillatorParameters q = FromVector(p);
    rows.Basis(q.gamma, q.omegaD);
    for (std::size_t i = 0; i < rows.t.size(); ++i) {
        const double r = q.offset + rows.e[i] * (q.a * rows.c[i] + q.b * rows.s[i]) - rows.x[i];
        // A strongly negative gamma can overflow the exponential. The error code ends the
        // iteration, and Minimise returns false.
        if (!std::isfinite(r))
            return GSL_EDOM;
        gsl_vector_set(f, i, r);
    }
    return GSL_SUCCESS;
}

int Jacobian(const gsl_vector* p, void* data, gsl_matrix* jacobian) {
    Rows& rows = *static_cast<Rows*>(data);
    const TOscillatorParameters q = FromVector(p);
    rows.Basis(q.gamma, q.omegaD);
    for (std::size_t i = 0; i < rows.t.size(); ++i) {
        const double t = rows.t[i];
        const double e = rows.e[i], c = rows.c[i], s = rows.s[i];
        // A GSL matrix keeps a row's columns side by side, so one pointer reaches all five.
        double* row = gsl_matrix_ptr(jacobian, i, 0);
        row[0] = 1;
        row[1] = e * c;
        row[2] = e * s;
        row[3] = -t * e * (q.a * c + q.b * s);
        row[4] = t * e * (q.b * c - q.a * s);
        // Columns 1 and 2 need no test of their own: an infinite e makes row[3] infinite or NaN
        // too.
        if (!std::isfinite(row[3]) || !std::isfinite(row[4]))
            return GSL_EDOM;
    }
    return GSL_SUCCESS;
}

double RobustScale(const std::vector<double>& residuals) {
    std::vector<double> magnitudes(residuals.size());
    std::transform(residuals.begin(), residuals.end(), magnitudes.begin(),
                   [](double r) { return std::fabs(r); });
    // Residuals of -1, 2 and 10 have the median magnitude 2 and so the scale 2.97; the 10 could be
    // 1000 without changing it.
    const auto middle = magnitudes.begin() + static_cast<std::ptrdiff_t>(magnitudes.size() / 2);
    std::nth_element(magnitudes.begin(), middle, magnitudes.end());
    return 1.4826 * *middle; // the median absolute residual of Gaussian noise, in standard deviations
}

std::vector<double> ResidualsOf(const Rows& rows, const TOscillatorParameters& q) {
    std::vector<double> r(rows.t.size());
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = q.ValueAt(rows.t[i]) - rows.x[i];
    return r;
}

double HuberCost(const std::vector<double>& residuals, double scale) {
    const double k = HuberTuning * scale;
    double cost = 0;
    for (double r : residuals) {
        const double a = std::fabs(r);
        // Quadratic up to k and linear beyond, the two meeting at k^2 / 2. With scale 1 a residual
        // of 3 costs 1.345 * (3 - 0.6725) = 3.13 instead of 4.5, so an outlier pulls less.
        cost += a <= k ? 0.5 * r * r : k * (a - 0.5 * k);
    }
    return cost;
}

struct WorkspaceFree {
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};

// One weighted Levenberg-Marquardt minimisation from `start`. False when it did not converge.
bool Minimise(Rows& rows, TOscillatorParameters& q, int& iterations) {
    // `q` is the start on entry and is overwritten just when the result is true; a failure leaves
    // it as it was. `iterations` is added to, so it sums up over several calls.
    const std::size_t n = rows.t.size();
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    parameters.scale = gsl_multifit_nlinear_scale_more;
    parameters.solver = gsl_multifit_nlinear_solver_cholesky;
    std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceFree> work(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, FitParameterCount));
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = Jacobian;
    fdf.n = n;
    fdf.p = FitParameterCount;
    fdf.params = &rows;
    double startValues[FitParameterCount];
    gsl_vector_view start = gsl_vector_view_array(startValues, FitParameterCount);
    ToVector(q, &start.vector);
    // A view on rows.weight, not a copy. GSL multiplies each squared residual by its weight, so
    // Residuals and Jacobian return unweighted numbers.
    gsl_vector_view weights = gsl_vector_view_array(rows.weight.data(), n);
    if (gsl_multifit_nlinear_winit(&start.vector, &weights.vector, &fdf, work.get()) != GSL_SUCCESS)
        return false;
    for (int k = 0; k < MaxIterations; ++k) {
        // Relaxed order is enough, as the flag guards no other data. The throw leaves through
        // `work`, which frees the workspace.
        if (rows.cancel && rows.cancel->load(std::memory_order_relaxed))
            throw EMeasuredCancelled();
        const int status = gsl_multifit_nlinear_iterate(work.get());
        ++iterations;
        if (status == GSL_ENOPROG) {
            // No step lowers the cost any more: a minimum to the precision of the numbers.
            q = FromVector(gsl_multifit_nlinear_position(work.get()));
            return true;
        }
        if (status != GSL_SUCCESS)
            return false;
        int info = 0;
        // Converged once the step or the gradient is small enough; otherwise the loop goes on to
        // its limit, and running out counts as failure.
        if (gsl_multifit_nlinear_test(1e-10, 1e-10, 0.0, &info, work.get()) == GSL_SUCCESS) {
            q = FromVector(gsl_multifit_nlinear_position(work.get()));
            return true;
        }
    }
    return false;
}

// The parameters' covariance for Huber's loss (Huber 1981, 7.6): s^2 (J^T J)^-1 with
// s^2 = K^2 scale^2 sum psi^2 / (n - p) / (mean psi')^2, psi the clipped residual in scales. For
// Gaussian noise it is the least-squares covariance scaled by the residuals; outliers, clipped,
// do not inflate it. False when J^T J is singular.
bool Covariance(const Rows& rows, const TOscillatorParameters& q, const std::vector<double>& residuals,
                double scale, double covariance[FitParameterCount][FitParameterCount]) {
    const std::size_t n = rows.t.size();
    double jtj[FitParameterCount * FitParameterCount] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = rows.t[i];
        // Computed anew rather than taken from the stored basis: `rows` is const here, and the
        // caller may have turned the sign of omegaD since.
        const double e = std::exp(-q.gamma * t), c = std::cos(q.omegaD * t), s = std::sin(q.omegaD * t);
        const double d[FitParameterCount] = {1, e * c, e * s, -t * e * (q.a * c + q.b * s),
                                             t * e * (q.b * c - q.a * s)};
        for (std::size_t p = 0; p < FitParameterCount; ++p)
            for (std::size_t r = 0; r < FitParameterCount; ++r)
                jtj[p * FitParameterCount + r] += d[p] * d[r];
    }
    double psiSquares = 0, inside = 0;
    for (double r : residuals) {
        // A scale of 0 counts every residual as inside and unclipped, and the covariance comes out
        // as zero.
        const double u = scale > 0 ? r / scale : 0;
        const double psi = std::clamp(u, -HuberTuning, HuberTuning);
        psiSquares += psi * psi;
        inside += std::fabs(u) <= HuberTuning ? 1 : 0;
    }
    // psi' is 1 inside the limit and 0 outside, so its mean is the share of unclipped rows. With
    // 90 of 100 inside, the share is 0.9 and the correction 1 + 0.05 * 0.1 / 0.9 = 1.0056.
    const double share = inside / static_cast<double>(n);
    if (share <= 0)
        return false;
    // Huber's correction for a small number of rows: K = 1 + (p / n) var(psi') / mean(psi')^2.
    const double correction =
        1 + static_cast<double>(FitParameterCount) / static_cast<double>(n) * (1 - share) / share;
    // Needs more rows than parameters, since the difference is unsigned.
    const double s2 = correction * correction * scale * scale * psiSquares /
                      static_cast<double>(n - FitParameterCount) / (share * share);
    // A view on `jtj`: the decomposition and then the inverse overwrite it in place, so the order
    // of the two calls matters.
    gsl_matrix_view a = gsl_matrix_view_array(jtj, FitParameterCount, FitParameterCount);
    if (gsl_linalg_cholesky_decomp1(&a.matrix) != GSL_SUCCESS ||
        gsl_linalg_cholesky_invert(&a.matrix) != GSL_SUCCESS)
        return false;
    for (std::size_t p = 0; p < FitParameterCount; ++p)
        for (std::size_t r = 0; r < FitParameterCount; ++r)
            covariance[p][r] = s2 * gsl_matrix_get(&a.matrix, p, r);
    return true;
}

// A derived quantity's standard error from its gradient by the parameters.
double Propagated(const double gradient[FitParameterCount],
                  const double covariance[FitParameterCount][FitParameterCount]) {
    double variance = 0;
    for (std::size_t p = 0; p < FitParameterCount; ++p)
        for (std::size_t r = 0; r < FitParameterCount; ++r)
            variance += gradient[p] * covariance[p][r] * gradient[r];
    // Rounding can leave a tiny negative variance, which would give NaN.
    return std::sqrt(std::max(0.0, variance));
}

TFitResult Failed(TFitResult result, std::string why) {
    // The row count, starting frequency and iterations gathered so far stay in the result for the
    // caller; the fitted values are still zero.
    result.succeeded = false;
    result.failure = std::move(why);
    return result;
}

} // namespace

TFitResult FitDampedOscillation(const std::vector<double>& t, const std::vector<double>& x,
                                const TFitOptions& options) {
    if (t.size() != x.size() || t.size() < MinUsableRows)
        throw EMeasuredData("At least " + std::to_string(MinUsableRows) + " rows are needed for a fit.");
    // GSL's default handler aborts the program; its errors are status codes here.
    gsl_set_error_handler_off();
    Rows rows = ScaledRows(t, x);
    rows.cancel = options.cancel;
    const std::size_t n = rows.t.size();

    // The data's own estimate: the searches, then least squares over the rows they looked at.
    TStartEstimate estimate = EstimateStart(rows.t.data(), rows.x.data(), n);
    {
        // A cheap first refinement on at most SearchRows rows. They include the first and last row
        // and are already scaled, so its parameters hold for the full set as well.
        Rows some;
        const std::size_t m = std::min(n, SearchRows);
        for (std::size_t k = 0; k < m; ++k) {
            const std::size_t i = k * (n - 1) / (m - 1);
            some.t.push_back(rows.t[i]);
            some.x.push_back(rows.x[i]);
        }
        some.weight.assign(m, 1.0);
        some.cancel = options.cancel;
        TOscillatorParameters q = estimate.parameters;
        int unused = 0;
        // Taken over only if the frequency stays within a quarter of the estimate: from 20,
        // between 15 and 25. The sign is ignored, as the iteration may end on either. Otherwise
        // the searches' estimate stands.
        if (Minimise(some, q, unused) && std::fabs(std::fabs(q.omegaD) - estimate.parameters.omegaD) <=
                                             0.25 * estimate.parameters.omegaD) {
            double cost = 0;
            // Keeps just gamma and the frequency of the small fit; the linear parameters are
            // solved again over all the chosen rows.
            estimate.parameters =
                SolveLinearPart(rows.t.data(), rows.x.data(), n, q.gamma, std::fabs(q.omegaD), cost);
        }
    }
    // Kept apart from `start`, which the options may replace, because the result is checked
    // against both.
    const double dataOmegaD = estimate.parameters.omegaD;
    TOscillatorParameters start = estimate.parameters;
    if (options.startOmegaD > 0) {
        double unused = 0;
        // From 1/s to radians per scaled time: 12 1/s over a span of 5 s becomes 60.
        start = SolveLinearPart(rows.t.data(), rows.x.data(), n, estimate.parameters.gamma,
                                options.startOmegaD * rows.timeScale, unused);
    }

    TFitResult result;
    result.rowsUsed = n;
    result.startOmegaD = start.omegaD / rows.timeScale;

    // Least squares first, then Huber's weights from its residuals, refitted until they settle.
    TOscillatorParameters q = start;
    if (!Minimise(rows, q, result.iterations))
        return Failed(result, "The fit did not converge.");
    std::vector<double> residuals = ResidualsOf(rows, q);
    double scale = RobustScale(residuals);
    // A scale of 0 ends the rounds, as the weights would have no limit to work with. Running out
    // of rounds is no failure: the last converged parameters are used.
    for (int round = 0; round < Reweightings && scale > 0; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            const double a = std::fabs(residuals[i]);
            // With scale 2 the limit is 2.69, so a residual of 5.38 gets weight 0.5. This makes
            // weighted least squares pull on the parameters as Huber's loss does.
            rows.weight[i] = a <= HuberTuning * scale ? 1.0 : HuberTuning * scale / a;
        }
        const TOscillatorParameters before = q;
        if (!Minimise(rows, q, result.iterations))
            return Failed(result, "The fit did not converge.");
        residuals = ResidualsOf(rows, q);
        scale = RobustScale(residuals);
        // omegaD is added to gamma's tolerance because gamma can be close to 0, where a purely
        // relative test might not be met.
        if (std::fabs(q.omegaD - before.omegaD) <= 1e-9 * std::fabs(q.omegaD) &&
            std::fabs(q.gamma - before.gamma) <= 1e-9 * (std::fabs(q.gamma) + std::fabs(q.omegaD)))
            break;
    }

    if (q.omegaD < 0) { // the same curve with a positive frequency
        // cos is even and sin is odd, so turning b as well leaves the curve and the residuals
        // unchanged. The frequency checks and the period below need the positive sign.
        q.omegaD = -q.omegaD;
        q.b = -q.b;
    }
    const double omegaD = q.omegaD;
    // From a start of 20, results from 18 to 22 pass. A larger move suggests that the iteration
    // settled on another minimum.
    if (std::fabs(omegaD - start.omegaD) > 0.1 * start.omegaD ||
        std::fabs(omegaD - dataOmegaD) > 0.1 * dataOmegaD)
        return Failed(result, "The fit's frequency moved more than 10 % from its starting estimate.");
    // Both costs use the final scale; with a scale each they could not be compared.
    if (HuberCost(residuals, scale) > HuberCost(ResidualsOf(rows, start), scale))
        return Failed(result, "The fit ended worse than it started.");
    double covariance[FitParameterCount][FitParameterCount];
    if (!Covariance(rows, q, residuals, scale, covariance))
        return Failed(result, "The fit did not converge: its parameters are not determined by the data.");

    // Back to the series' units: t = T t', x = level + S x'.
    const double T = rows.timeScale, S = rows.valueScale;
    // gamma = 3 and omegaD = 4 give w0 = 5 and a damping ratio of 3 / 5 = 0.6.
    const double gamma = q.gamma, w0 = std::hypot(gamma, omegaD);
    const double amplitude = std::hypot(q.a, q.b);
    const double gOmega0[FitParameterCount] = {0, 0, 0, gamma / w0, omegaD / w0};
    const double gPeriod[FitParameterCount] = {0, 0, 0, 0, -2 * std::numbers::pi / (omegaD * omegaD)};
    const double gZeta[FitParameterCount] = {0, 0, 0, omegaD * omegaD / (w0 * w0 * w0),
                                             -gamma * omegaD / (w0 * w0 * w0)};
    // At amplitude 0 the gradient has no direction and would be 0 / 0.
    const double gAmplitude[FitParameterCount] = {0, amplitude > 0 ? q.a / amplitude : 0,
                                                  amplitude > 0 ? q.b / amplitude : 0, 0, 0};
    const double gOffset[FitParameterCount] = {1, 0, 0, 0, 0};
    // Rates are divided by T, times multiplied by it, and values multiplied by S; the damping
    // ratio has no unit. The level shifts the offset but not its error.
    result.omega0 = {w0 / T, Propagated(gOmega0, covariance) / T};
    result.period = {2 * std::numbers::pi / omegaD * T, Propagated(gPeriod, covariance) * T};
    result.zeta = {gamma / w0, Propagated(gZeta, covariance)};
    result.amplitude = {amplitude * S, Propagated(gAmplitude, covariance) * S};
    result.offset = {rows.valueLevel + q.offset * S, Propagated(gOffset, covariance) * S};
    result.curve = {rows.valueLevel + q.offset * S, q.a * S, q.b * S, gamma / T, omegaD / T};

    double squares = 0, total = 0, mean = 0;
    for (double v : rows.x)
        mean += v;
    mean /= static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Unweighted, so outliers count in full in rms and r2. S cancels in the ratio for r2, and
        // `total` is above zero because ScaledRows refuses values that do not change.
        squares += residuals[i] * residuals[i];
        total += (rows.x[i] - mean) * (rows.x[i] - mean);
    }
    result.rms = std::sqrt(squares / static_cast<double>(n)) * S;
    result.r2 = 1 - squares / total;
    result.succeeded = true;
    return result;
}
