/*
 * Passes each file call, with its arguments and result unchanged, to Services(), asked anew on
 * every call rather than kept.
 */
#include "lab/ServicesFileCalls.h"

#include "vcl/Services.h"

long long TServicesFileCalls::WriteFile(int descriptor, const void* data, std::size_t size) {
    return Services().WriteFile(descriptor, data, size);
}

int TServicesFileCalls::SyncFile(int descriptor) {
    return Services().SyncFile(descriptor);
}

int TServicesFileCalls::LinkStatus(const std::string& path, struct stat& status) {
    return Services().LinkStatus(path, status);
}
