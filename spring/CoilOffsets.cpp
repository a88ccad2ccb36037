#include "spring/CoilOffsets.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// The extended sine of these angles takes a slow argument reduction; the double sine is many times
// faster, and both lie within a unit in their last place of the true sine. Where every number
// within a generous error of the double product truncates alike, that is the extended result too;
// otherwise it decides.
Integer CoilOffset(Integer i, Single step, Integer amplitude) {
    const double product = std::sin(static_cast<double>(i) * step) * amplitude; // i × step is exact
    const double error = 0x1p-44 * std::abs(static_cast<double>(amplitude));
    const auto low = static_cast<std::int64_t>(product - error);
    if (low == static_cast<std::int64_t>(product + error)) [[likely]]
        return static_cast<Integer>(low);
    return static_cast<Integer>(Trunc(Sin(static_cast<Extended>(i) * step) * amplitude));
}

namespace {

// The same step to the bit: -0 and +0 draw alike but are told apart all the same, and so are NaNs.
bool SameBits(Single a, Single b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

const Integer* TCoilOffsets::For(Single step, Integer amplitude, Integer count) {
    Shape* shape = nullptr;
    for (Shape& candidate : shapes_)
        if (candidate.used && candidate.amplitude == amplitude && SameBits(candidate.step, step)) {
            shape = &candidate;
            break;
        }
    if (shape == nullptr) {
        shape = &shapes_[next_];
        next_ = (next_ + 1) % Shapes;
        *shape = Shape{step, amplitude, true, {}};
    }
    std::vector<Integer>& offsets = shape->offsets;
    for (auto i = static_cast<Integer>(offsets.size()); i < count; ++i)
        offsets.push_back(CoilOffset(i, step, amplitude));
    return offsets.data();
}
