#pragma once
// A process's resident memory as the kernel counts it (VmRSS in its status file), in kB; -1 where
// the file cannot be read.

#include <sys/types.h>

#include <fstream>
#include <string>

inline long ResidentKbIn(const std::string& statusFile) {
    std::ifstream status(statusFile);
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// This process's.
inline long ResidentKb() {
    return ResidentKbIn("/proc/self/status");
}

inline long ResidentKb(pid_t pid) {
    return ResidentKbIn("/proc/" + std::to_string(pid) + "/status");
}
