// Runs one command and reports its wall time from the start of the process to its exit, the processor
// time it used (user and system), its peak resident memory, the moment the command marked as its end
// point (the harness's first complete frame) and the moment its window was mapped, on one line:
// "<wall ms> <cpu ms> <peak RSS KiB> <exit status> <end-point ms> <mapped ms>" (each of the last two
// "nan" when unmarked).
//
// Usage: startup_probe command [arguments...]
//
// The time is taken just before fork and just after the wait, so exec, dynamic loading, the whole run
// and the process teardown are all inside it. The memory is ru_maxrss of that one child as the kernel
// reports it on wait4; this launcher stays small, so the forked copy that precedes the exec never comes
// near the figure of a Qt program. The processor time matters on a shared machine: other work stretches
// the wall time of a run, much less the time the run itself spent on a processor.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The harness reads the same clock for its end point (steady_clock: the kernel's monotonic clock).
long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: startup_probe command [arguments...]\n", stderr);
        return 2;
    }
    const long long start = NowNs();
    // Lets the harness measure its points on this clock (see TracePoint and MarkEndPoint).
    const std::string stamp = std::to_string(start);
    setenv("VELMO_STARTUP_T0", stamp.c_str(), 1);
    char markPath[] = "/tmp/startup_probe.XXXXXX";
    const int markFd = mkstemp(markPath);
    if (markFd < 0) {
        std::perror("startup_probe: mkstemp");
        return 2;
    }
    close(markFd);
    setenv("VELMO_STARTUP_MARK", markPath, 1);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("startup_probe: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("startup_probe: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("startup_probe: wait4");
        return 2;
    }
    const long long stop = NowNs();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    double markMs = -1, mappedMs = -1;
    if (std::FILE* mark = std::fopen(markPath, "r")) {
        if (std::fscanf(mark, "%lf %lf", &markMs, &mappedMs) < 1) markMs = -1;
        std::fclose(mark);
    }
    unlink(markPath);
    std::printf("%.3f %.3f %ld %d", (stop - start) / 1e6, cpuMs, usage.ru_maxrss, code);
    for (const double ms : {markMs, mappedMs}) {
        if (ms >= 0)
            std::printf(" %.3f", ms);
        else
            std::printf(" nan");
    }
    std::printf("\n");
    return 0;
}
