/*
 * Builds the table's lines as text; EndRow puts its mark before ResultRow's output, so both share
 * one number format, while tabs separate the header's words and spaces the rows' fields.
 */
#include "spring/core/ResultsTable.h"

#include "vcl/core/Text.h"

std::string ResultHeader() {
    return std::string("Time") + TabChar + "A" + TabChar + "V" + TabChar + "X";
}

std::string ResultRow(Single time, Single accel, Single vel, Extended displacement) {
    return FormatFixed(time, 8, 2) + ' ' + FormatFixed(accel, 8, 2) + ' ' + FormatFixed(vel, 8, 2) + ' ' +
           FormatFixed(displacement, 8, 2);
}

std::string EndRow(Single time, Single accel, Single vel, Extended displacement) {
    return "*End* " + ResultRow(time, accel, vel, displacement);
}
