#pragma once
// The lab's saves make their system calls through the services, where tests put theirs.

#include "lab/save/core/FileCalls.h"

class TServicesFileCalls : public TFileCalls {
public:
    long long WriteFile(int descriptor, const void* data, std::size_t size) override;
    int SyncFile(int descriptor) override;
    int LinkStatus(const std::string& path, struct stat& status) override;
};
