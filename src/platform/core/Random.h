#pragma once

#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace Pelotrix {

// The engine's random source. One process-wide generator, seeded by --seed (or the clock).
// Integer ranges exclude the upper bound; float ranges include both ends.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();

    // A generator derived from the session seed, for components that keep their own
    // (the list shuffle's process-wide generator among them).
    static std::mt19937_64 MakeGenerator();

    static std::mt19937_64& Generator();

private:
    static inline uint64_t _seed = 0;
    static inline uint64_t _derived = 0;
};

}  // namespace Pelotrix
