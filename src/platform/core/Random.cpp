/*
 * Draws random numbers from one process-wide generator, which starts from the clock on first use
 * and restarts when Seed is called. The shapes are built on the float Range, so they advance the
 * same sequence.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <cmath>

namespace Pelotrix {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    _seed = seed;
    // Restarting the count makes derived generators repeat for the same seed.
    _derived = 0;
    Engine().seed(seed);
}

uint64_t Random::CurrentSeed() {
    return _seed;
}

std::mt19937_64& Random::Generator() {
    return Engine();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

Vector2 Random::InsideUnitCircle() {
    // Uniform over the disc: radius by the square root of a uniform draw.
    float angle = Range(0.0f, 6.28318530718f);
    // A draw of 0.25 gives radius 0.5: a quarter of the points fall in the inner quarter of the
    // area.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Draws points in the enclosing cube until one lies in the sphere, so the number of draws varies.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f)
            return p;
    }
}

std::mt19937_64 Random::MakeGenerator() {
    std::seed_seq seq{static_cast<uint32_t>(_seed), static_cast<uint32_t>(_seed >> 32),
                      static_cast<uint32_t>(++_derived)};
    return std::mt19937_64(seq);
}

}  // namespace Pelotrix
