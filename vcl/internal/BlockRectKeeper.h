#pragma once
// The bounding rectangles of a document's lines, kept until the document or its layout changes.
// A memo's view asks for them line by line from its top line down, several times for every row a
// run appends (to repaint the new row and the one before, to set the scroll bar's range, to tell
// whether the view stands at the end), and working each one out anew costs some hundreds of
// instructions a line.

#include <QRectF>
#include <QTextBlock>

#include <algorithm>
#include <cstdint>
#include <vector>

class TBlockRectKeeper {
public:
    // Lines beyond this many fragments of the document are worked out every time, as before.
    static constexpr int MostFragments = 1 << 16;

    // Everything kept so far no longer holds.
    void Forget() { ++generation_; }
    // What is kept of this line no longer holds.
    void Forget(const QTextBlock& block) {
        const int index = block.fragmentIndex();
        if (index >= 0 && index < static_cast<int>(kept_.size()))
            kept_[static_cast<std::size_t>(index)].Generation = 0;
    }

    // The rectangle kept for a line, or null. A line's fragment names it while the document
    // stays as it is; an invalid block has none.
    const QRectF* Find(const QTextBlock& block) const {
        const int index = block.fragmentIndex();
        if (index <= 0 || index >= static_cast<int>(kept_.size()))
            return nullptr;
        const TKept& kept = kept_[static_cast<std::size_t>(index)];
        if (kept.Generation != generation_ || kept.Visible != block.isVisible())
            return nullptr;
        return &kept.Rect;
    }

    void Keep(const QTextBlock& block, const QRectF& rect) {
        const int index = block.fragmentIndex();
        if (index <= 0 || index >= MostFragments)
            return;
        if (index >= static_cast<int>(kept_.size()))
            kept_.resize(std::min<std::size_t>(MostFragments, 2 * static_cast<std::size_t>(index) + 16));
        kept_[static_cast<std::size_t>(index)] = {generation_, block.isVisible(), rect};
    }

private:
    struct TKept {
        std::uint64_t Generation = 0; // never the keeper's own, which starts at 1
        bool Visible = false;
        QRectF Rect;
    };
    std::vector<TKept> kept_; // by the line's fragment in the document, which names it
    std::uint64_t generation_ = 1;
};
