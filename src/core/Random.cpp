#include "Random.h"

#include <chrono>

void TRandom::SeedFromClock() {
    Seed(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

int TRandom::Next(int n) {
    if (n <= 0) return 0;
    // Rejection sampling keeps the draw exactly uniform and the sequence the same on every library.
    const std::uint64_t range = std::uint64_t(n);
    const std::uint64_t limit = FEngine.max() - (FEngine.max() % range + 1) % range;
    std::uint64_t x;
    do
        x = FEngine();
    while (x > limit);
    return int(x % range);
}

TRandom& AppRandom() {
    static TRandom generator;
    return generator;
}
