// How long each of the program's modules makes the learner wait the first time a feature opens it: the
// module loaded with what it brings, and its first call as the feature makes it (a number grouped, the ten
// digits said, the default sound output opened, a new answer log started and closed; the printer's module
// only loaded, its first call being the print dialog). Each module in a process of its own, so that every
// figure is a first use; run by scripts/bench.sh with VELMO_MODULE_DIR naming the build's modules.
//
// Usage: bench_modules <module> [runs]   (default 9), module one of velmo-phone, velmo-voice, velmo-sound,
// velmo-printer, velmo-charts, velmo-log.
// Prints one line: "module_first_use_<module> <median> ms" (the median over `runs` processes when this
// process is the parent; a child, started with the module and "--once", prints its one time).

#include "FreshRuns.h"
#include "LogApi.h"
#include "ModuleApi.h"
#include "Modules.h"
#include "VelmoError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void TakeNothing(void*, int, const short*, int) {}

double FirstUseMs(const char* module) {
    QElapsedTimer clock;
    clock.start();
    if (!std::strcmp(module, "velmo-phone")) {
        char out[64];
        ModuleFunction<TVelmoFormatPhone>(module, "VelmoFormatPhone")("89161234567", "RU", out, 64);
    } else if (!std::strcmp(module, "velmo-voice")) {
        ModuleFunction<TVelmoSayDigits>(module, "VelmoSayDigits")("ru", TakeNothing, nullptr);
    } else if (!std::strcmp(module, "velmo-printer")) {
        // Its first call is the print dialog, the learner's to answer: the module loaded is the wait.
        ModuleFunction(module, "VelmoPrint");
    } else if (!std::strcmp(module, "velmo-charts")) {
        // Its charts are made with the statistics window's widgets (bench_stats times the window).
        ModuleFunction(module, "VelmoMakeDaysChart");
    } else if (!std::strcmp(module, "velmo-log")) {
        // As the window opens it after its first frame, in a working folder without a log yet.
        const QTemporaryDir folder;
        const std::unique_ptr<IAnswerLog> log =
            ModuleFunction<TVelmoLogFiles>(module, "VelmoLogFiles")()->MakeAnswerLog(
                QTimeZone::systemTimeZone());
        if (!log->Open(folder.path()).IsOn()) throw TVelmoError(QStringLiteral("the log did not open"));
        log->Close();
    } else {
        char error[256];
        void* sound = ModuleFunction<TVelmoSoundOpen>(module, "VelmoSoundOpen")(22050, error, 256);
        if (sound) ModuleFunction<TVelmoSoundClose>(module, "VelmoSoundClose")(sound);
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_modules <module> [runs]\n");
        return 2;
    }
    try {
        if (argc > 2 && !std::strcmp(argv[2], "--once")) {
            std::printf("%.3f\n", FirstUseMs(argv[1]));
            return 0;
        }
        const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
        const auto samples = FreshRuns({QString::fromLocal8Bit(argv[1]), QStringLiteral("--once")}, runs, 1);
        if (samples.empty()) {
            std::fprintf(stderr, "bench_modules: a run of %s gave no figure\n", argv[1]);
            return 1;
        }
        std::printf("module_first_use_%s %.1f ms\n", argv[1], Median(samples[0]));
    } catch (const TVelmoError& error) {
        std::fprintf(stderr, "bench_modules: %s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
