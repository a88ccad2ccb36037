/*
 * Writes setup values as the TOML text that ParseSetup reads. SetupText puts down every key the
 * parser requires, since a missing one is refused there, and passes each number through
 * ShortestDecimal, which reads its own text back by the fields' conversion and tries more digits
 * when the value differs.
 */
#include "lab/setup/core/SetupWrite.h"

#include "vcl/core/Text.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace {

// Compares bits, not values, so that -0 does not pass for 0; a text the conversion refuses counts
// as not read back.
bool ReadsBack(const std::string& text, Single value) {
    try {
        const Single back = ToSingle(StrToFloat(FieldText(text)));
        return std::memcmp(&back, &value, sizeof value) == 0;
    } catch (const Exception&) {
        return false;
    }
}

// Precision 0 asks for the shortest round-trip form, any other for that many significant digits.
// to_chars ignores the locale, so the mark is '.'; an error gives an empty text.
std::string Chars(Single value, int precision) {
    char buffer[64];
    const std::to_chars_result done = precision == 0 ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                                     : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                                     std::chars_format::general, precision);
    return done.ec == std::errc() ? std::string(buffer, done.ptr) : std::string();
}

} // namespace

std::string ShortestDecimal(Single value) {
    // The shortest text that rounds to the value once; the fields read through extended
    // precision, so the rare text that rounds twice the other way gets more digits.
    std::string text = Chars(value, 0);
    // Nine significant digits tell any two Singles apart, so the longer texts start there: 0.1
    // would become 0.100000001.
    for (int precision = 9; !ReadsBack(text, value) && precision <= 12; ++precision)
        text = Chars(value, precision);
    return text;
}

std::string SetupText(const TSetupValues& v) {
    static constexpr const char* scales[] = {"1", "2", "4", "8"};
    std::string text = "# Wobblix setup: the main window's fields and choices.\n";
    text += std::string(FormatKey) + " = " + std::to_string(SetupFormatVersion) + "\n";
    auto number = [&text](const char* key, Single value, const char* comment) {
        text += std::string(key) + " = " + ShortestDecimal(value) + "  # " + comment + "\n";
    };
    number(V0Key, v.V0, "initial velocity, + = down");
    number(DampingKey, v.Damping, "fraction of critical damping, 0 to 1");
    number(SpringKKey, v.SpringK, "spring constant, above 0");
    number(MassKey, v.Mass, "mass, above 0");
    number(GravityKey, v.Gravity, "gravity, 0 or more");
    number(DtKey, v.Dt, "time increment per step, 0.01 to 1.0 s");
    number(X0Key, v.X0, "initial displacement from rest");
    text += std::string(StartKey) + " = \"" + (v.Displaced ? "displaced" : "rest") +
            "\"  # \"rest\" or \"displaced\"\n";
    text += std::string(SpringKey) + " = \"" + (v.SpringType == 0 ? "pull" : "pushpull") +
            "\"  # \"pull\" or \"pushpull\"\n";
    // An item outside 0 to 3 would index past the table, so it is written as the last one, 8.
    const Integer item = v.ScaleItem >= 0 && v.ScaleItem < 4 ? v.ScaleItem : 3;
    text += std::string(ScaleKey) + " = " + scales[item] + "  # times real time: 1, 2, 4 or 8\n";
    text += std::string(DetailKey) + " = " + (v.Detail ? "true" : "false") +
            "  # a row per frame in the results list\n";
    return text;
}
