// Seeded abuse. A test run makes a short, fixed round; the environment asks for another or a longer one:
//
//     FUZZ_FIRST_SEED=1000 FUZZ_SCALE=100 FUZZ_TRACE=1 scripts/wine build/checked/host_tests.exe
//     --gtest_filter='Abuse*'
//
// The checked build turns what would be a crash, an overflow or a leak into a trap or a failure.
//
// Split a long round into processes of a few thousand damaged documents: Wine keeps a device context and a bitmap for
// every picture blitted into a metafile, and once the process has no GDI handles left, its GDI+ dereferences null.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

inline unsigned FromEnvironment(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Says what is about to be tried, so that the last line names the cause of a crash.
inline void Trace(const std::string& step)
{
    static const bool wanted = FromEnvironment("FUZZ_TRACE", 0);
    if (wanted)
        std::cout << step << std::endl;
}

class Dice
{
public:
    explicit Dice(unsigned seed) : generator(seed) {}

    size_t Below(size_t limit) { return generator() % limit; }
    long Between(long low, long high) { return low + static_cast<long>(Below(high - low + 1)); }
    bool OneIn(size_t chances) { return Below(chances) == 0; }

    template <class Range>
    auto& OneOf(Range& choices)
    {
        return choices[Below(std::size(choices))];
    }

private:
    std::mt19937 generator;
};

// Runs `round(dice)` once for each seed.
template <class Round>
void ForEachSeed(unsigned shortRun, Round round)
{
    const unsigned first = FromEnvironment("FUZZ_FIRST_SEED", 1);
    for (unsigned seed = first; seed < first + shortRun * FromEnvironment("FUZZ_SCALE", 1); ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Trace("seed " + std::to_string(seed));
        Dice dice(seed);
        round(dice);
        if (testing::Test::HasFailure())
            return;
    }
}
