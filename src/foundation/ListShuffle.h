#pragma once

#include <cstddef>
#include <random>
#include <utility>

namespace Pelotrix {

// In-place Fisher-Yates shuffle from the end.
class ListShuffle {
public:
    // The process-wide generator, created on first use from the session's seed (Random).
    static std::mt19937_64& rng();

    template <typename List>
    static void Shuffle(List& list) {
        Shuffle(list, rng());
    }

    template <typename List, typename Generator>
    static void Shuffle(List& list, Generator& generator) {
        auto n = static_cast<long long>(list.size());
        while (n > 1) {
            std::uniform_int_distribution<long long> pick(0, n - 1);
            long long k = pick(generator);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
};

}  // namespace Pelotrix
