#pragma once
// The outside world for benchmarks: every dialog answers at once and Sleep returns at once, so that
// a run's pace is the program's own work.

#include "vcl/Services.h"

class InstantServices : public TServices {
public:
    int ShowDialog(const TDialog&) override { return 0; }
    void Sleep(unsigned) override {}
    void Beep() override {}
    bool OpenDocument(const std::string&, const std::string&) override { return false; }
};
