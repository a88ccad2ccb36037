// The setup's keys and their values read from text.

#include "lab/sweep/core/SetupKeys.h"

#include "lab/sweep/core/CommandErrors.h"
#include "spring/core/TimeIncrement.h"
#include "vcl/core/Text.h"

#include <array>
#include <utility>

namespace {

// Both lookups below scan this table, so a key's spelling is set here alone. The count must match
// the rows: a spare slot would hold a null name, which SetupKeyNamed would compare against.
constexpr std::array<std::pair<TSetupKey, const char*>, 11> KeyNames{{
    {TSetupKey::V0, "v0"},
    {TSetupKey::Damping, "damping"},
    {TSetupKey::K, "k"},
    {TSetupKey::Mass, "mass"},
    {TSetupKey::Gravity, "gravity"},
    {TSetupKey::Dt, "dt"},
    {TSetupKey::X0, "x0"},
    {TSetupKey::Start, "start"},
    {TSetupKey::Spring, "spring"},
    {TSetupKey::Scale, "scale"},
    {TSetupKey::Detail, "detail"},
}};

// The field's conversion: the text as a number in the locale's notation, stored as a Single.
Single FieldNumber(const std::string& text) {
    try {
        return ToSingle(StrToFloat(text));
    } catch (const Exception& error) {
        // The commands catch EBadInput around their argument parsing, so a conversion fault takes
        // that type here and keeps its message.
        throw EBadInput(error.Message());
    }
}

[[noreturn]] void Refuse(TSetupKey key, const char* choices) {
    throw EBadInput(std::string(SetupKeyName(key)) + " must be " + choices);
}

} // namespace

std::optional<TSetupKey> SetupKeyNamed(std::string_view name) {
    for (const auto& [key, keyName] : KeyNames)
        if (name == keyName)
            return key;
    return std::nullopt;
}

const char* SetupKeyName(TSetupKey key) {
    for (const auto& [each, name] : KeyNames)
        if (each == key)
            return name;
    return "";
}

// Relies on the enumeration's order: the numbers run from V0 (0) to X0 (6), and Start (7) is the
// first choice. A number key added after X0 would not count as one.
bool IsNumberKey(TSetupKey key) {
    return static_cast<int>(key) <= static_cast<int>(TSetupKey::X0);
}

// Each case checks its text before it stores anything, so a refused text leaves the setup as it
// was.
void SetSetupValue(TRunSetup& setup, TSetupKey key, const std::string& text) {
    TSpringParameters& p = setup.Parameters;
    switch (key) {
    case TSetupKey::Dt: {
        const Single entered = FieldNumber(text);
        // The range is tested on the number as entered, before rounding.
        if (!TimeIncrementInRange(entered))
            throw EBadInput(TimeIncrementRangeMessage);
        p.Dt = RoundedTimeIncrement(entered);
        return;
    }
    case TSetupKey::Start:
        if (text != "rest" && text != "displaced")
            Refuse(key, "rest or displaced");
        p.Constrained = text == "displaced";
        return;
    case TSetupKey::Spring:
        if (text != "pull-only" && text != "push-pull")
            Refuse(key, "pull-only or push-pull");
        p.SpringType = text == "pull-only" ? PullOnly : PushPull;
        return;
    case TSetupKey::Scale:
        // The index is the power of two: "4" matches 1 << 2 and stores 2. The text must match
        // exactly, so "04" is refused.
        for (Integer i = 0; i < TimeScaleChoices; ++i)
            if (text == std::to_string(1 << i)) {
                setup.TimeScaleIndex = i;
                return;
            }
        // Refuse never returns, so control cannot fall into the next case.
        Refuse(key, "1, 2, 4 or 8");
    case TSetupKey::Detail:
        if (text != "on" && text != "off")
            Refuse(key, "on or off");
        setup.DetailRows = text == "on";
        return;
    default:
        // The number keys other than Dt end here.
        SetNumber(p, key, FieldNumber(text));
    }
}

Single NumberOf(const TSpringParameters& p, TSetupKey key) {
    switch (key) {
    case TSetupKey::V0:
        return p.V0;
    case TSetupKey::Damping:
        return p.Damping;
    case TSetupKey::K:
        return p.SpringK;
    case TSetupKey::Mass:
        return p.Mass;
    case TSetupKey::Gravity:
        return p.Gravity;
    case TSetupKey::Dt:
        return p.Dt;
    case TSetupKey::X0:
        return p.X0;
    // A choice key has no number and reads as 0, the same as a true zero; IsNumberKey tells them
    // apart.
    default:
        return 0;
    }
}

// Stores the value as given: a Dt set here skips the range check and rounding of SetSetupValue. A
// choice key changes nothing.
void SetNumber(TSpringParameters& p, TSetupKey key, Single value) {
    switch (key) {
    case TSetupKey::V0:
        p.V0 = value;
        break;
    case TSetupKey::Damping:
        p.Damping = value;
        break;
    case TSetupKey::K:
        p.SpringK = value;
        break;
    case TSetupKey::Mass:
        p.Mass = value;
        break;
    case TSetupKey::Gravity:
        p.Gravity = value;
        break;
    case TSetupKey::Dt:
        p.Dt = value;
        break;
    case TSetupKey::X0:
        p.X0 = value;
        break;
    default:
        break;
    }
}
