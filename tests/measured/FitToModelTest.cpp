// A fitted oscillator turned into the main window's parameters: the spring constant and damping
// as typed, the time increment's rule, the start on the curve whatever quantity was fitted, and
// the messages that refuse a fit.

#include "lab/measured/core/FitToModel.h"
#include "lab/measured/core/MeasuredErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A successful fit of the position curve offset + e^(-gamma t) (a cos + b sin) with its omega0.
TFitResult Fitted(double omega0, double zeta, double zetaError = 0.001) {
    TFitResult fit;
    fit.succeeded = true;
    // The braces hold the value and then its standard error. The error of zeta is a parameter
    // because the decision on negative damping is made in units of it.
    fit.omega0 = {omega0, 0.001};
    fit.zeta = {zeta, zetaError};
    fit.curve.offset = 0.2;
    fit.curve.a = 0.05;
    fit.curve.b = -0.02;
    // Both rates follow from omega0 and zeta, so the curve and the reported numbers agree: omega0
    // 2 and zeta 0.1 give gamma 0.2 and omegaD 1.98997. The root needs a zeta between -1 and 1.
    fit.curve.gamma = zeta * omega0;
    fit.curve.omegaD = omega0 * std::sqrt(1 - zeta * zeta);
    return fit;
}

// The curve's derivative in the same form: (omegaD b - gamma a) cos + (-omegaD a - gamma b) sin.
TFitResult Derived(TFitResult fit) {
    // The copy is needed because a is overwritten before b is computed from the old a.
    const TOscillatorParameters p = fit.curve;
    fit.curve.a = p.omegaD * p.b - p.gamma * p.a;
    fit.curve.b = -p.omegaD * p.a - p.gamma * p.b;
    fit.curve.offset = 9.81; // its own offset, which plays no part
    return fit;
}

TEST(FitToModel, TheSpringConstantDampingAndTimeIncrementAreThoseTheWindowReadsBack) {
    struct Case {
        const char* name;
        double omega0, zeta, mass;
        double springK, damping, timeInc;
    };
    // The spring constant is mass times omega0 squared, to four significant digits: 0.5 * 36 = 18,
    // and 3.14159 squared is 9.86959, so 9.87. The increments keep omega0 times the increment to
    // about 0.06: at 3.14159 a step of 0.02 s would give 0.063, so 0.01 s is expected. The slow
    // case would allow 1.2 s but stops at 1 s. The first omega0 is a hair above 6 and must still
    // be accepted.
    const Case cases[] = {
        {"six per second", 6.0000001, 0.0500004, 0.5, 18, 0.05, 0.01},
        {"a third of that", 2.0, 0.1, 1.5, 6, 0.1, 0.03},
        {"slow: the largest increment", 0.05, 0.2, 2, 0.005, 0.2, 1.0},
        {"rounded to four digits", 3.14159, 0.123456, 1, 9.87, 0.1235, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TModelStart start = ModelFromFit(Fitted(c.omega0, c.zeta), TMeasuredQuantity::Position, c.mass);
        // Exact equality asks for the very double that the short decimal text reads as; a result
        // off in its last bit fails.
        EXPECT_EQ(start.springK, c.springK);
        EXPECT_EQ(start.damping, c.damping);
        EXPECT_EQ(start.timeInc, c.timeInc);
        EXPECT_FALSE(start.zeroedDamping);
    }
}

TEST(FitToModel, TheStartLiesOnTheCurveWithTheAxisDownAndFromRest) {
    const TFitResult fit = Fitted(2.0, 0.1);
    const TModelStart start = ModelFromFit(fit, TMeasuredQuantity::Position, 1);
    // At t = 0 the curve stands a = 0.05 above its offset; counted from rest with down positive
    // that is -0.05.
    EXPECT_EQ(start.x0, -0.05);
    const double x1 = -(fit.curve.ValueAt(start.timeInc) - fit.curve.offset);
    // The start velocity is the mean slope over the first step, (x1 - x0) / timeInc with x0 =
    // -0.05, and not the derivative at t = 0. With a step of 0.03 s the two are 0.0525 and 0.0498,
    // about 5 % apart, so the tolerance of one in a thousand can tell them apart.
    EXPECT_NEAR(start.v0, (x1 + 0.05) / start.timeInc, 1e-3 * std::abs(start.v0));
}

TEST(FitToModel, AVelocityOrAccelerationCurveGivesTheSameStartAsItsPosition) {
    const TFitResult position = Fitted(2.0, 0.1);
    const TFitResult velocity = Derived(position);
    // Differentiating twice turns the position into an acceleration, so ModelFromFit has to undo
    // one step for the velocity and two for this one.
    const TFitResult acceleration = Derived(velocity);
    const TModelStart expected = ModelFromFit(position, TMeasuredQuantity::Position, 1);
    for (const auto& [name, fit, quantity] :
         {std::tuple{"velocity", velocity, TMeasuredQuantity::Velocity},
          std::tuple{"acceleration", acceleration, TMeasuredQuantity::Acceleration}}) {
        SCOPED_TRACE(name);
        const TModelStart start = ModelFromFit(fit, quantity, 1);
        // Exact equality means that the rounding of those extra steps must not reach x0 and v0,
        // and that the derived curves' offset of 9.81 must not either.
        EXPECT_EQ(start.x0, expected.x0);
        EXPECT_EQ(start.v0, expected.v0);
    }
}

TEST(FitToModel, ANegativeDampingWithinTwoErrorsOfZeroIsZero) {
    // -0.0019 is 1.9 standard errors below zero, just inside the limit of two. The flag tells the
    // caller that the zero was put in place of a fitted value.
    const TModelStart start = ModelFromFit(Fitted(2.0, -0.0019, 0.001), TMeasuredQuantity::Position, 1);
    EXPECT_EQ(start.damping, 0);
    EXPECT_TRUE(start.zeroedDamping);
}

TEST(FitToModel, WhatCannotBeUsedIsRefusedWithItsMessage) {
    TFitResult failed;
    failed.failure = "The fit did not converge";
    struct Case {
        const char* name;
        TFitResult fit;
        double mass;
        const char* message;
    };
    // The mass of no number matters because a plain test for mass <= 0 is false for it and would
    // let it through. A damping of -0.0021 with an error of 0.001 is 2.1 errors below zero, just
    // past the limit that -0.0019 keeps in the test above.
    const Case cases[] = {
        {"a failed fit", failed, 1, "There is no fit to use: The fit did not converge"},
        {"no mass", Fitted(2, 0.1), 0, "The mass must be above 0"},
        {"a negative mass", Fitted(2, 0.1), -1, "The mass must be above 0"},
        {"a mass of no number", Fitted(2, 0.1), std::nan(""), "The mass must be above 0"},
        {"growing", Fitted(2, -0.0021, 0.001), 1,
         "The fitted damping ratio -0.0021 is below 0 by more than two standard errors (0.001): the measured "
         "motion grows, which the model's damping cannot do"},
        {"too fast", Fitted(6.02, 0.1), 1,
         "The fitted omega0 6.02 1/s is above 6 1/s: the smallest time increment, 0.01 s, cannot follow it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ModelFromFit(c.fit, TMeasuredQuantity::Position, c.mass);
            ADD_FAILURE() << "no message";
        } catch (const EMeasuredData& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST(FitToModel, SignificantTextIsShortAndTakesTheSeparator) {
    struct Case {
        double value;
        char separator;
        const char* text;
    };
    // With four digits, trailing zeros are dropped, and the exponent form starts at 10000 and
    // below 0.0001, as with the %g format of printf. The separator replaces the point in the
    // exponent form too.
    const Case cases[] = {
        {18.0000012, '.', "18"},     {0.0500004, ',', "0,05"},         {-0.123456, '.', "-0.1235"},
        {12345.6, '.', "1.235e+04"}, {0.0000123456, ',', "1,235e-05"}, {0, '.', "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignificantText(c.value, 4, c.separator), c.text) << c.value;
}

} // namespace
