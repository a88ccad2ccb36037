/*
 * Joins text insertions that directly follow one another and holds them until interval_ has passed
 * since the last release; text elsewhere or Flush releases them sooner.
 */
#include "vcl/core/TextInsertThrottle.h"

std::vector<TTextInsertThrottle::TInsert> TTextInsertThrottle::Inserted(long long now, int position,
                                                                        const std::u16string& text) {
    std::vector<TInsert> told;
    // With "ab" held at 5, only text at 7 joins it.
    if (held_ && held_->Position + static_cast<int>(held_->Text.size()) == position) {
        held_->Text += text; // right behind what is held: one insertion
    } else {
        if (held_) {
            told.push_back(*held_); // elsewhere: what is held goes first
            lastTold_ = now;
        }
        held_ = TInsert{position, text};
    }
    // After a release just above, lastTold_ equals now, so a positive interval keeps the new text
    // held.
    if (now - lastTold_ >= interval_) {
        told.push_back(*held_);
        held_.reset();
        lastTold_ = now;
    }
    return told;
}

std::optional<TTextInsertThrottle::TInsert> TTextInsertThrottle::Flush(long long now) {
    std::optional<TInsert> told;
    told.swap(held_);
    if (told)
        lastTold_ = now;
    return told;
}

std::optional<long long> TTextInsertThrottle::Due() const {
    if (!held_)
        return std::nullopt;
    return lastTold_ + interval_;
}
