#pragma once
// The results list grows by a row per frame. Told of every row, a screen reader falls behind and
// speaks rows long after they were shown; so its insertions are told at most once per interval,
// the rows that arrived meanwhile together as one insertion. Plain logic on a clock in
// milliseconds handed in from outside, on UTF-16 text as the accessibility layer has it.

#include <climits>
#include <optional>
#include <string>
#include <vector>

class TTextInsertThrottle {
public:
    struct TInsert {
        int Position = 0;
        std::u16string Text;
        bool operator==(const TInsert&) const = default;
    };

    explicit TTextInsertThrottle(long long intervalMs) : interval_(intervalMs) {}

    // `text` was inserted at `position` at `now`: the insertions to tell now, in their order.
    std::vector<TInsert> Inserted(long long now, int position, const std::u16string& text);
    // The text changed otherwise: what is held must be told first, now.
    std::optional<TInsert> Flush(long long now);
    // When what is held may be told; nothing when nothing is held.
    std::optional<long long> Due() const;

private:
    long long interval_;
    std::optional<TInsert> held_;
    long long lastTold_ = LLONG_MIN / 2;
};
