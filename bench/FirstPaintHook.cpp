// Preloaded into a program under measurement: reports the moment its first frame has been handed
// to the window system. Every widget frame ends in QBackingStore::flush, called from the widget
// library into the GUI library, where a preloaded definition comes first.

#include <QBackingStore>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The file descriptor that the launcher passed down, or -1.
int ReportDescriptor() {
    const char* text = std::getenv("WOBBLIX_BENCH_FD");
    return text != nullptr ? std::atoi(text) : -1;
}

void ReportFirstPaint() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int fd = ReportDescriptor();
    if (fd < 0)
        return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "paint %lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (write(fd, line, static_cast<size_t>(length)) != length)
        return;
    close(fd);
}

} // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto real =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    real(this, region, window, offset);
    static bool reported = false;
    if (!reported) {
        reported = true;
        ReportFirstPaint();
    }
}
