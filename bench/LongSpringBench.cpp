// A drawn frame (erase and draw) of springs far longer than the image: the cost stays that of
// the rows the image shows, whatever the length.

#include "spring/Spring.h"
#include "vcl/ExtCtrls.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Lengths of 250 (the start-up figure), 1.44 million (a typed mass of 300 000) and 2^31 - 1
// pixels: 250 + Trunc(position × scale) on the window's 50 × 501 spring panel.
void BM_LongSpringFrame(benchmark::State& state) {
    struct Length {
        Single position, scale;
    };
    const Length lengths[] = {{0, 1}, {1440000, 1}, {10683997, 201}};
    const Length length = lengths[state.range(0)];
    auto host = std::make_unique<TPanel>(nullptr);
    host->SetBounds(320, 16, 209, 513);
    auto* spring = new TSpring(host.get(), TRect{100, 10, 150, 463});
    spring->Resized(spring);
    spring->CoilCount = 4;
    spring->PointSpacing = 2;
    spring->Scale = length.scale;
    spring->DrawSpring(length.position);
    for (auto _ : state) {
        spring->EraseSpring();
        spring->DrawSpring(length.position);
    }
    state.counters["points"] = static_cast<double>(spring->CoilPoints.size());
}

} // namespace

BENCHMARK(BM_LongSpringFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
