// Starts a program with the first-paint hook preloaded and prints how long it took from exec to its
// first frame, and its resident memory a while later:
//   bench_startup <hook.so> <settle-ms> <program> [args...]
//   -> "startup_us <microseconds> rss_kb <kilobytes>"
// The program is ended afterwards (it does not end by itself).

#include "ResidentMemory.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Reads "<word> <number>" lines from the pipe until `word` comes; -1 on end of input.
long long ReadValue(FILE* input, const char* word) {
    char name[32];
    long long value = 0;
    while (std::fscanf(input, "%31s %lld", name, &value) == 2)
        if (std::strcmp(name, word) == 0)
            return value;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <hook.so> <settle-ms> <program> [args...]\n", argv[0]);
        return 2;
    }
    int fds[2];
    if (pipe(fds) != 0)
        return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        setenv("LD_PRELOAD", argv[1], 1);
        setenv("WOBBLIX_BENCH_FD", std::to_string(fds[1]).c_str(), 1);
        char line[64];
        const int length = std::snprintf(line, sizeof line, "exec %lld\n", Now());
        if (write(fds[1], line, static_cast<size_t>(length)) != length)
            _exit(1);
        execv(argv[3], argv + 3);
        _exit(127);
    }
    close(fds[1]);
    FILE* input = fdopen(fds[0], "r");
    const long long exec = ReadValue(input, "exec");
    const long long paint = ReadValue(input, "paint");
    if (exec < 0 || paint < 0) {
        std::fprintf(stderr, "%s: no first paint reported\n", argv[3]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    const long rss = ResidentKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("startup_us %.1f rss_kb %ld\n", (paint - exec) / 1000.0, rss);
    return 0;
}
