// Measured data: the fit of 10^3, 10^4 and 10^5 rows of the same record (one swing a second for
// 20 s, 5 % noise, a few outliers), whose time per row should stay level; and reading a file of
// 10^6 rows (semicolons, decimal commas) from disk into a series, against a pass that reads the
// same file and only counts its newlines.

#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredFile.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/MeasuredSeries.h"
#include "lab/measured/core/SyntheticMotion.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void BM_MeasuredFit(benchmark::State& state) {
    TSyntheticMotion motion;
    motion.omega0 = 6.3;
    motion.rows = static_cast<std::size_t>(state.range(0));
    motion.duration = 20;
    motion.jitter = 0.2;
    motion.noise = 0.05;
    motion.outliers = 5;
    const TSyntheticSeries series = MakeSyntheticMotion(motion);
    for (auto _ : state) {
        const TFitResult fit = FitDampedOscillation(series.time, series.value);
        if (!fit.succeeded)
            state.SkipWithError(fit.failure.c_str());
        benchmark::DoNotOptimize(fit.omega0.value);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeasuredFit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A file of 10^6 rows as a German sensor program writes it, made once.
const std::string& MillionRowFile() {
    static const std::string path = [] {
        const std::string name = std::filesystem::temp_directory_path() /
                                 ("wobblix-bench-rows-" + std::to_string(getpid()) + ".csv");
        std::ofstream file(name, std::ios::binary);
        file << "Zeit (s);Position (cm);Geschwindigkeit (cm/s)\n";
        char buffer[96];
        for (int i = 0; i < 1'000'000; ++i) {
            const double t = 0.001 * i, x = 21.5 + 5 * std::cos(6.3 * t), v = -31.5 * std::sin(6.3 * t);
            char* end = buffer;
            for (const double value : {t, x, v}) {
                if (end != buffer)
                    *end++ = ';';
                end = std::to_chars(end, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
            }
            std::replace(buffer, end, '.', ',');
            *end++ = '\n';
            file.write(buffer, end - buffer);
        }
        return name;
    }();
    return path;
}

void BM_ReadMeasuredFile(benchmark::State& state) {
    const std::string& path = MillionRowFile();
    for (auto _ : state) {
        const std::string text = ReadMeasuredFile(path);
        const TMeasuredLayout layout = InspectMeasured(text);
        const TMeasuredSeries series = ReadMeasuredSeries(text, layout, {});
        benchmark::DoNotOptimize(series.value.back());
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_ReadMeasuredFile)->Unit(benchmark::kMillisecond);

// The floor: the same file read whole, and its newlines counted.
void BM_CountFileNewlines(benchmark::State& state) {
    const std::string& path = MillionRowFile();
    for (auto _ : state) {
        const std::string text = ReadMeasuredFile(path);
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_CountFileNewlines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(MillionRowFile());
    return 0;
}
