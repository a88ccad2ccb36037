#pragma once
// A file of measured data read into one series: the times (in seconds, taken relative to the first
// usable row) and the values of the chosen column, in the program's units and with its sign (up
// positive), with the rows that could not be used counted.

#include "lab/measured/core/MeasuredLayout.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class TMeasuredQuantity { Position, Velocity, Acceleration };
enum class TTimeUnit { Seconds, Milliseconds, Microseconds };
enum class TLengthUnit { Metres, Centimetres, Millimetres };

// Which columns hold what. Columns are counted from 0 here (the command line counts from 1).
struct TMeasuredChoice {
    std::size_t timeColumn = 0;
    std::size_t valueColumn = 1;
    TTimeUnit timeUnit = TTimeUnit::Seconds;
    TMeasuredQuantity quantity = TMeasuredQuantity::Position;
    TLengthUnit lengthUnit = TLengthUnit::Metres;
    bool downPositive = false; // the sensor's axis points down: the values change sign
};

// Rows left out, and the lines of the first of them.
struct TSkippedRows {
    std::size_t count = 0;
    std::vector<std::size_t> lines; // at most KeptSkippedLines
    void Add(std::size_t line);
};

struct TMeasuredSeries {
    std::vector<double> time;  // seconds from the first usable row, increasing
    std::vector<double> value; // the chosen quantity, up positive, in metres (per second, ...)
    TMeasuredQuantity quantity = TMeasuredQuantity::Position;
    std::string timeName, valueName;
    TSkippedRows unreadable; // a time or a value that is no number, or a missing field
    TSkippedRows backward;   // a time that does not increase
};

// Cancelling and progress for a reading in the background: `cancel` is read every some thousand
// rows, `progress` called as often with the share of the text read (0 to 1).
struct TReadControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(double)> progress;
};

// Reads the series of `choice` from `text` laid out as `layout`. Raises EMeasuredData with the
// user's message for a missing column, a thousands separator, more than 10^7 rows or fewer than 20
// usable ones; EMeasuredCancelled when cancelled.
TMeasuredSeries ReadMeasuredSeries(std::string_view text, const TMeasuredLayout& layout,
                                   const TMeasuredChoice& choice, const TReadControl& control = {});

// "12 rows skipped: line 3, 4, 5, ..." (and the rows whose time goes back); empty when none was.
std::string SkippedRowsText(const TMeasuredSeries& series);

// Units guessed from a column's name: "t (ms)", "time [us]", "Position/cm"; seconds and metres
// when the name gives none.
TTimeUnit TimeUnitOfName(std::string_view name);
TLengthUnit LengthUnitOfName(std::string_view name);
