#pragma once
// Panels, images and radio groups.

#include "vcl/Controls.h"

#include <memory>
#include <string>
#include <vector>

enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TBorderStyle { bsNone, bsSingle };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }

    // Raised when the panel's window is first created (shown) and at every change of its size.
    TNotifyEvent OnResize;

private:
    std::string caption_;
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    TBorderStyle borderStyle_ = bsNone;
    bool doubleBuffered_ = false;
};

// Shows an off-screen bitmap at one pixel per logical pixel. The bitmap takes the image's size
// when it is first drawn on; every change to it is shown when the window next paints.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner); // 105 x 105, as every new image
    ~TImage() override;

    TBitmap& Bitmap();
    TCanvas& Canvas() { return Bitmap().Canvas(); }
    bool HasBitmap() const { return bitmap_ != nullptr; }

private:
    std::unique_ptr<TBitmap> bitmap_;
};

class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& items);
    // -1 when none is selected. Changing the selection, by the user or the program, runs OnClick;
    // setting the index already selected does nothing.
    Integer ItemIndex() const { return itemIndex_; }
    void SetItemIndex(Integer index);

private:
    std::string caption_;
    std::vector<std::string> items_;
    Integer itemIndex_ = -1;
};
