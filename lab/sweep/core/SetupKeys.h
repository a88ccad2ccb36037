#pragma once
// The names of a run's values, as a setup file and the command line write them, and how a value
// given as text is read: numbers through the fields' own conversion (the time increment by its
// field's exit rule as well), the choices by their words.
//
//   v0 damping k mass gravity dt x0   numbers
//   start   rest | displaced          spring   pull-only | push-pull
//   scale   1 | 2 | 4 | 8             detail   on | off

#include "lab/sweep/core/RunSetup.h"

#include <optional>
#include <string>
#include <string_view>

enum class TSetupKey { V0, Damping, K, Mass, Gravity, Dt, X0, Start, Spring, Scale, Detail };

std::optional<TSetupKey> SetupKeyNamed(std::string_view name);
const char* SetupKeyName(TSetupKey key);
// The seven numbers, which a sweep can vary.
bool IsNumberKey(TSetupKey key);

// Sets `key` from its text; a text it cannot take throws EBadInput with the message.
void SetSetupValue(TRunSetup& setup, TSetupKey key, const std::string& text);

// The number of a number key, and the parameter set with it changed (the rest offset not derived).
Single NumberOf(const TSpringParameters& parameters, TSetupKey key);
void SetNumber(TSpringParameters& parameters, TSetupKey key, Single value);
