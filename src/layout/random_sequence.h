// The layouts' pseudo-random numbers. Hosts rely on a seed giving the same arrangement, so the generator is fixed.
#pragma once

#include <cstdint>

class RandomSequence
{
public:
    explicit RandomSequence(uint32_t seed) : state(seed) {}

    // From 0 to 32767.
    int Draw()
    {
        state = state * 214013 + 2531011;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }

    // Both ends included. A range of one number takes no draw.
    int RandomInt(int low, int high) { return high <= low ? low : low + Draw() % (high - low + 1); }

private:
    uint32_t state;
};
