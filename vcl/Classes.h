#pragma once
// Objects, components and events. A component is owned by another and destroyed with it.

#include "vcl/core/Numbers.h"

#include <cstdint>
#include <functional>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Destroys the owned components, the last created first, and leaves the owner's list.
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    Integer ComponentCount() const { return static_cast<Integer>(components_.size()); }
    TComponent* Components(Integer index) const { return components_.at(static_cast<std::size_t>(index)); }

    Integer Tag() const { return tag_; }
    void SetTag(Integer tag) { tag_ = tag; }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    Integer tag_ = 0;
};
