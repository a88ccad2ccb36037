/*
 * Turns TOML text into a TSetup, collecting problems and warnings on the way. ParseSetup lets
 * toml++ build a table, then a Reader looks up the expected keys in it and fills the result.
 * Numbers are kept as the characters the file has, cut out of the text at the positions toml++
 * recorded, while choices and flags are converted at once. The format key is read first and stops
 * the rest when refused; after that a bad key does not stop the next, so one reading can name
 * several problems.
 */
#include "lab/setup/core/SetupParse.h"

#include <toml++/toml.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// The key's line, as the library knows it.
int LineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

const char* TypeName(toml::node_type type) {
    switch (type) {
    case toml::node_type::string:
        return "a text";
    case toml::node_type::integer:
        return "an integer";
    case toml::node_type::floating_point:
        return "a decimal number";
    case toml::node_type::boolean:
        return "true or false";
    case toml::node_type::table:
        return "a table";
    case toml::node_type::array:
        return "a list";
    default:
        return "a date or time";
    }
}

// The text of one line of the document, its line terminator left out.
std::string_view LineText(std::string_view text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line && start != std::string_view::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string_view::npos)
            ++start;
    }
    if (start == std::string_view::npos || start > text.size())
        return {};
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
}

// The byte offset of a 1-based column counted in characters (UTF-8 code points).
std::size_t ByteOfColumn(std::string_view line, std::size_t column) {
    std::size_t byte = 0;
    // Continuation bytes (10xxxxxx) belong to the character before them: in `é = 1` the 1 is
    // column 5 and stands at byte offset 5, not 4, because é takes two bytes.
    for (std::size_t c = 1; c < column && byte < line.size(); ++c) {
        ++byte;
        while (byte < line.size() && (static_cast<unsigned char>(line[byte]) & 0xC0) == 0x80)
            ++byte;
    }
    return byte;
}

// A number as the file writes it: the value's own text, so that a field receives it unchanged.
std::string SourceText(std::string_view text, const toml::node& node) {
    // The end column is one past the last character: for `k = 2.50` the region runs from column 5
    // to 9, so bytes 4 up to 8 are cut, giving `2.50` with its last zero. An empty answer means
    // the text was not found, which Number reports.
    const toml::source_region& region = node.source();
    if (region.begin.line != region.end.line)
        return {};
    const std::string_view line = LineText(text, region.begin.line);
    const std::size_t from = ByteOfColumn(line, region.begin.column);
    const std::size_t to = ByteOfColumn(line, region.end.column);
    return to > from ? std::string(line.substr(from, to - from)) : std::string();
}

class Reader {
public:
    Reader(std::string_view text, const toml::table& table, TSetupReading& out)
        : text_(text), table_(table), out_(out) {}

    void Read() {
        ReadFormat();
        if (!out_.Ok())
            return; // a newer or unknown format: its other keys may mean something else
        TSetup& s = out_.Setup;
        Number(V0Key, s.V0);
        Number(DampingKey, s.Damping);
        Number(SpringKKey, s.SpringK);
        Number(MassKey, s.Mass);
        Number(GravityKey, s.Gravity);
        Number(DtKey, s.Dt);
        Number(X0Key, s.X0);
        // The callback gets the position in the list of names, so the order here carries meaning:
        // 1 is displaced, and a SpringType of 0 is pull, as SetupText writes it.
        Choice(StartKey, {"rest", "displaced"}, [&s](int i) { s.Displaced = i == 1; });
        Choice(SpringKey, {"pull", "pushpull"}, [&s](int i) { s.SpringType = i; });
        Scale(s.ScaleItem);
        Flag(DetailKey, s.Detail);
        WarnUnknown();
    }

private:
    // The node of a key that must be there; a problem when it is missing.
    const toml::node* Required(const char* key) {
        const toml::node* node = table_.get(key);
        if (node == nullptr)
            Problem(key, 0, "missing (the window's start-up value is not taken in its place)");
        else
            out_.Setup.Lines[key] = LineOf(*node);
        return node;
    }

    void Problem(const std::string& key, int line, const std::string& text) {
        out_.Problems.push_back({key, line, text});
    }

    void WrongType(const char* key, const toml::node& node, const char* wanted) {
        Problem(key, LineOf(node), std::string(wanted) + " is needed here, not " + TypeName(node.type()));
    }

    void ReadFormat() {
        const toml::node* node = Required(FormatKey);
        if (node == nullptr)
            return;
        // value_exact does not convert, so a format written as 1.0 or "1" is a wrong type here,
        // not version 1.
        const std::optional<std::int64_t> version = node->value_exact<std::int64_t>();
        if (!version) {
            WrongType(FormatKey, *node, "a whole number");
        } else if (*version > SetupFormatVersion) {
            Problem(FormatKey, LineOf(*node),
                    "this setup needs a program that reads format " + std::to_string(*version) +
                        "; this one reads format " + std::to_string(SetupFormatVersion) + " and older");
        } else if (*version < 1) {
            Problem(FormatKey, LineOf(*node), "there is no format " + std::to_string(*version));
        }
    }

    void Number(const char* key, std::string& into) {
        const toml::node* node = Required(key);
        if (node == nullptr)
            return;
        // TOML calls 250 an integer and 2.5 a float; both are numbers here, and SetupText writes
        // whole values without a point.
        if (!node->is_integer() && !node->is_floating_point()) {
            WrongType(key, *node, "a number");
            return;
        }
        into = SourceText(text_, *node);
        if (into.empty())
            Problem(key, LineOf(*node), "the number could not be located in the file");
    }

    template <class Store> void Choice(const char* key, std::array<const char*, 2> names, Store store) {
        const toml::node* node = Required(key);
        if (node == nullptr)
            return;
        const std::optional<std::string> value = node->value_exact<std::string>();
        const std::string allowed = std::string("\"") + names[0] + "\" or \"" + names[1] + "\"";
        if (!value) {
            WrongType(key, *node, allowed.c_str());
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (*value == names[i]) {
                store(i);
                return;
            }
        }
        // Matching is exact, capitals included, so "Rest" ends here and `store` is not called.
        Problem(key, LineOf(*node), "\"" + *value + "\" is none of " + allowed);
    }

    void Scale(Integer& item) {
        const toml::node* node = Required(ScaleKey);
        if (node == nullptr)
            return;
        const std::optional<std::int64_t> value = node->value_exact<std::int64_t>();
        if (!value) {
            WrongType(ScaleKey, *node, "1, 2, 4 or 8");
            return;
        }
        // What is stored is the position in SetupScales, not the factor: a file's 4 becomes item
        // 2.
        for (Integer i = 0; i < 4; ++i) {
            if (*value == SetupScales[i]) {
                item = i;
                return;
            }
        }
        Problem(ScaleKey, LineOf(*node), std::to_string(*value) + " is none of 1, 2, 4 or 8");
    }

    void Flag(const char* key, bool& into) {
        const toml::node* node = Required(key);
        if (node == nullptr)
            return;
        const std::optional<bool> value = node->value_exact<bool>();
        if (!value)
            WrongType(key, *node, "true or false");
        else
            into = *value;
    }

    void WarnUnknown() {
        // Must hold every key that Read takes; one left out would be read and still be reported as
        // unknown. Only the top level is walked, so an unknown table gives one warning whatever it
        // contains.
        static constexpr std::array known{FormatKey, V0Key, DampingKey, SpringKKey, MassKey,  GravityKey,
                                          DtKey,     X0Key, StartKey,   SpringKey,  ScaleKey, DetailKey};
        for (auto&& [key, node] : table_) {
            bool isKnown = false;
            for (const char* name : known)
                isKnown = isKnown || key.str() == name;
            if (!isKnown)
                out_.Warnings.push_back({std::string(key.str()), LineOf(node), "unknown key, ignored"});
        }
    }

    // The text and the table are borrowed and must outlive the Reader. Numbers are copied into
    // strings, so the finished setup does not depend on either.
    std::string_view text_;
    const toml::table& table_;
    TSetupReading& out_;
};

} // namespace

TSetupReading ParseSetup(std::string_view text) {
    TSetupReading out;
    toml::table table;
    try {
        table = toml::parse(text);
    } catch (const toml::parse_error& error) {
        // A syntax error leaves no table to look at, so it is the only problem reported, with the
        // line toml++ gives for it.
        out.Problems.push_back({"", static_cast<int>(error.source().begin.line),
                                "not a valid setup: " + std::string(error.description())});
        return out;
    }
    // The Reader must get the same text that was parsed, because the recorded positions are used
    // to index into it.
    Reader(text, table, out).Read();
    return out;
}
