// Arithmetic on 32-bit coordinates that cannot overflow. Hosts and files supply any value at all, so a result that does
// not fit stops at the end of the range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The end of a longer calculation in 64 bits: Saturate(int64_t{a} + b - c).
constexpr long Saturate(int64_t value) { return static_cast<long>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

constexpr long Add(long a, long b) { return Saturate(int64_t{a} + b); }
constexpr long Subtract(long a, long b) { return Saturate(int64_t{a} - b); }

// value * multiplier / divisor, truncated toward zero; 0 when the divisor is 0.
constexpr long Scale(long value, long multiplier, long divisor = 1)
{
    return divisor == 0 ? 0 : Saturate(int64_t{value} * multiplier / divisor);
}

// (a + b) / 2, truncated toward zero.
constexpr long Middle(long a, long b) { return static_cast<long>((int64_t{a} + b) / 2); }

constexpr int Sign(int64_t value) { return (value > 0) - (value < 0); }

// The way to make an integer of a float or a double: toward zero. NaN gives 0.
constexpr long Truncate(double value)
{
    return value != value ? 0 : static_cast<long>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

// To the nearest integer. Halves go up, so -2.5 gives -2.
inline long Round(double value)
{
    const double below = std::floor(value);
    return Truncate(value - below < 0.5 ? below : std::ceil(value));
}
