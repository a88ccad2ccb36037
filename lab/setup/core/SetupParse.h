#pragma once
// Reading a setup's text with toml++: syntax, the type of every key, the keys that must be there,
// the format version, and a warning for each key this program does not know. The numbers' values
// are checked afterwards (SetupCheck.h).

#include "lab/setup/core/Setup.h"

#include <string_view>

TSetupReading ParseSetup(std::string_view text);
