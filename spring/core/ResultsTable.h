#pragma once
// The lines of a run's results table: the header, one row per listed step and the end row, each
// row the time, acceleration, velocity and displacement from rest in "%8.2f" fields.

#include "vcl/core/Numbers.h"

#include <string>

inline constexpr char TabChar = '\t'; // between the words of the results header
// Detail rows are added only while the table holds fewer lines; the end row always follows.
inline constexpr Integer MaxResultLines = 2000;

std::string ResultHeader();
std::string ResultRow(Single time, Single accel, Single vel, Extended displacement);
std::string EndRow(Single time, Single accel, Single vel, Extended displacement);
