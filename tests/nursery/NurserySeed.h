#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace Pelotrix::Testing {

// Nursery monsters draw wander targets and rests at random. Every run of a nursery test draws
// from a known seed: PELOTRIX_NURSERY_SEED gives the first (7 without it), and each repeat of
// the same test in one process (--gtest_repeat) takes the next, so a repeated run sweeps seeds.
inline uint32_t NextNurserySeed() {
    static std::map<std::string, uint32_t> runs;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "";
    const char* first = std::getenv("PELOTRIX_NURSERY_SEED");
    uint32_t base = first != nullptr ? static_cast<uint32_t>(std::strtoul(first, nullptr, 10)) : 7;
    return base + runs[name]++;
}

// Names the seed of a failed run, so that it can be run again alone.
inline void ReportNurserySeed(uint32_t seed) {
    if (::testing::Test::HasFailure())
        std::fprintf(stderr, "(nursery random seed %u: PELOTRIX_NURSERY_SEED=%u reproduces it)\n", seed,
                     seed);
}

}  // namespace Pelotrix::Testing
