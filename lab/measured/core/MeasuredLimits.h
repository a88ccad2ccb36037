#pragma once
// The bounds on what a file of measured data may hold. They keep a reading's memory and time
// bounded whatever the file: at most 64 MiB of text, 10^7 rows, and the two columns kept as doubles.

#include <cstddef>

inline constexpr std::size_t MaxMeasuredBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t MaxMeasuredRows = 10'000'000;
// Fewer rows than this cannot pin down five parameters against noise.
inline constexpr std::size_t MinUsableRows = 20;
// A fit uses at most this many rows, chosen evenly from the series.
inline constexpr std::size_t MaxFitRows = 100'000;
// Skipped rows are counted without end, but only this many of their line numbers are kept.
inline constexpr std::size_t KeptSkippedLines = 100;
