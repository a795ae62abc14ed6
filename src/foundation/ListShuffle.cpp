/*
 * Shuffles given no generator share this one, so each continues its sequence.
 */
#include "foundation/ListShuffle.h"

#include "platform/core/Random.h"

namespace Pelotrix {

std::mt19937_64& ListShuffle::rng() {
    static std::mt19937_64 generator = Random::MakeGenerator();
    return generator;
}

}  // namespace Pelotrix
