// The suggestion index over the installed Russian dictionary: how long the first "Подсказать" waits for
// the index, how much memory the index keeps, how long the suggestions for every number take, and for how
// many numbers the dictionary offers anything at all.
//
// Usage: bench_suggest [runs] [path to .dic]   (default 11 runs, /usr/share/hunspell/ru_RU.dic).
// Prints one line per figure: name, value, unit.

#include "Suggest.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

namespace {

double MedianMs(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

// Bytes in use on the heap, where the C library can tell.
long long HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return -1;
#endif
}

// Resident set size of the process.
long long ResidentBytes() {
#if defined(__linux__)
    long long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = -1;
        std::fclose(f);
        return resident * sysconf(_SC_PAGESIZE);
    }
#endif
    return -1;
}

QString Key(int n, int digits) {
    return QString::number(n).rightJustified(digits, u'0');
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const QString dic = argc > 2 ? QString::fromLocal8Bit(argv[2]) : DefaultDictionaryPath();

    {
        TImageSuggester probe(dic);
        if (!probe.Available()) {
            std::printf("%s\n", qPrintable(probe.Unavailable()));
            return 1;
        }
    }

    // Memory first, in a fresh index, so that earlier runs' freed blocks do not hide the growth.
    const long long heapBefore = HeapInUse();
    const long long rssBefore = ResidentBytes();
    TImageSuggester suggester(dic);
    suggester.Available();
    const long long heapAfter = HeapInUse();
    const long long rssAfter = ResidentBytes();

    const double buildMs = MedianMs(runs, [&] {
        TImageSuggester fresh(dic);
        fresh.Available();
    });

    std::printf("index_build %.1f ms\n", buildMs);
    std::printf("index_words %d words\n", suggester.WordCount());
    std::printf("index_bytes_counted %.0f KiB\n", double(suggester.IndexBytes()) / 1024.0);
    if (heapBefore >= 0) std::printf("index_heap_kept %.0f KiB\n", double(heapAfter - heapBefore) / 1024.0);
    if (rssBefore >= 0)
        std::printf("rss_growth_first_build %.0f KiB\n", double(rssAfter - rssBefore) / 1024.0);

    for (int digits = 2; digits <= 3; ++digits) {
        const int count = digits == 2 ? 100 : 1000;
        int any = 0, exact = 0;
        for (int n = 0; n < count; ++n) {
            const QString key = Key(n, digits);
            const QStringList words = suggester.Suggest(key);
            if (words.isEmpty()) continue;
            ++any;
            // Suggestions come exact words first, so the first tells whether there is one.
            if (CodedDigits(words.first()).size() == digits) ++exact;
        }
        std::printf("coverage_%d_digits %d of %d keys\n", digits, any, count);
        std::printf("coverage_%d_digits_exact %d of %d keys\n", digits, exact, count);
    }

    volatile qsizetype sink = 0;
    const double sweepMs = MedianMs(runs, [&] {
        for (int n = 0; n < 100; ++n)
            sink = sink + suggester.Suggest(Key(n, 2)).size();
        for (int n = 0; n < 1000; ++n)
            sink = sink + suggester.Suggest(Key(n, 3)).size();
    });
    std::printf("suggest_all_1100_keys %.2f ms\n", sweepMs);
    return 0;
}
