#pragma once

#include <cstdint>
#include <random>

// The run's random numbers (the made-up session name, the install key's scrambling), seeded
// once at start-up from the clock; tests seed it themselves.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed) : engine_(seed) {}
    // A number from 0 to bound - 1.
    int Next(int bound) { return static_cast<int>(engine_() % static_cast<uint32_t>(bound)); }

private:
    std::minstd_rand engine_;
};
