#pragma once

#include <cstdint>
#include <random>

// The program's one random generator. The program seeds it once from the clock; tests seed it with
// fixed values so that every drawn question is reproducible.
class TRandom {
public:
    void Seed(std::uint64_t seed) { FEngine.seed(seed); }
    void SeedFromClock();
    // A uniform integer in 0..n−1; 0 when n is 0 or less.
    int Next(int n);

private:
    std::mt19937_64 FEngine{0};
};

TRandom& AppRandom();
