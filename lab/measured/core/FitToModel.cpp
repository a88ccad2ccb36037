#include "lab/measured/core/FitToModel.h"

#include "lab/measured/core/MeasuredErrors.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The oscillating part e^(-gamma t) (a cos(omegaD t) + b sin(omegaD t)) of the position whose
// derivative is the given part: from x' = e^(-gamma t) ((omegaD d - gamma c) cos + (-omegaD c -
// gamma d) sin) solved for c and d.
void Integrate(double& a, double& b, double gamma, double omegaD) {
    const double w2 = gamma * gamma + omegaD * omegaD;
    const double c = (-gamma * a - omegaD * b) / w2;
    const double d = (omegaD * a - gamma * b) / w2;
    a = c;
    b = d;
}

double Rounded(double value, int digits) {
    return std::strtod(SignificantText(value, digits, '.').c_str(), nullptr);
}

std::string Text(double value) {
    return SignificantText(value, 4, '.');
}

} // namespace

std::string SignificantText(double value, int digits, char separator) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, digits);
    std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

TModelStart ModelFromFit(const TFitResult& fit, TMeasuredQuantity quantity, double mass, int digits) {
    if (!fit.succeeded)
        throw EMeasuredData("There is no fit to use: " + fit.failure);
    if (!(mass > 0) || !std::isfinite(mass))
        throw EMeasuredData("The mass must be above 0");

    TModelStart start;
    const double zeta = fit.zeta.value;
    if (zeta < 0) {
        if (-zeta > 2 * fit.zeta.error)
            throw EMeasuredData("The fitted damping ratio " + Text(zeta) +
                                " is below 0 by more than two standard errors (" + Text(fit.zeta.error) +
                                "): the measured motion grows, which the model's damping cannot do");
        start.zeroedDamping = true;
    }
    start.damping = start.zeroedDamping ? 0.0 : Rounded(zeta, digits);
    start.springK = Rounded(mass * fit.omega0.value * fit.omega0.value, digits);

    // The omega0 the model will have from the typed spring constant and mass; a part in 10^9 keeps
    // an omega0 of exactly 6 from falling just under one step of 0.01 s.
    const double omega0 = std::sqrt(start.springK / mass);
    const double steps = std::floor(MaxModelOmega0 / omega0 * (1 + 1e-9));
    if (steps < 1)
        throw EMeasuredData("The fitted omega0 " + Text(fit.omega0.value) +
                            " 1/s is above 6 1/s: the smallest time increment, 0.01 s, cannot follow it");
    start.timeInc = std::min(steps, 100.0) / 100;

    TOscillatorParameters curve = fit.curve;
    if (quantity != TMeasuredQuantity::Position)
        Integrate(curve.a, curve.b, curve.gamma, curve.omegaD);
    if (quantity == TMeasuredQuantity::Acceleration)
        Integrate(curve.a, curve.b, curve.gamma, curve.omegaD);
    curve.offset = 0;
    // The curve's axis points up, the window's down.
    const double x0 = -curve.ValueAt(0);
    const double x1 = -curve.ValueAt(start.timeInc);
    start.x0 = Rounded(x0, digits);
    start.v0 = Rounded((x1 - x0) / start.timeInc, digits);
    return start;
}
