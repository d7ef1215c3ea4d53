#include "abuse/mutations.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
constexpr long kBoundaries[] = {0,     -1,     -2,    255,      256,     4096,     32767,
                                32768, -32768, 65535, 10000000, 1 << 30, LONG_MAX, LONG_MIN};
constexpr float kFloats[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 1e-30f, -1, 0.5f, 360, 1e6f};
constexpr const char* kValues[] = {"",    "true",  "false", "NaN",       "1e38",    "-1e300",
                                   "0.5", "1e-30", "#",     "#00FFFFFF", "1, 2, 3", "99999999999999999999"};

long AnyNumber(Dice& dice)
{
    if (dice.OneIn(3))
        return dice.OneOf(kBoundaries);
    return dice.OneIn(4) ? dice.Between(-100, 700) : dice.Between(0, dice.OneIn(2) ? 4 : 24);
}

// Records are packed, so a field can start anywhere. Most are small numbers, which start where a run of zeros ends.
size_t LikelyField(const std::string& bytes, Dice& dice)
{
    size_t at = dice.Below(bytes.size());
    if (dice.OneIn(3))
        return at;
    const size_t found = bytes.find_first_not_of('\0', bytes.find('\0', at));
    at = found == std::string::npos ? at : found;
    return dice.OneIn(3) ? std::min(at + 4 * dice.Below(4), bytes.size() - 1) : at;
}

void Overwrite(std::string& bytes, size_t at, long value, size_t width)
{
    std::memcpy(&bytes[at], &value, std::min(width, bytes.size() - at));
}

struct Stretch
{
    size_t start, length;
};

// With its tags. Elements of one name inside each other are told apart; broken markup gives whatever is left.
Stretch AnyElement(const std::string& markup, Dice& dice)
{
    size_t start = markup.rfind('<', dice.Below(markup.size()));
    while (start != std::string::npos && start > 0 && markup[start + 1] == '/')
        start = markup.rfind('<', start - 1);
    if (start == std::string::npos)
        return {0, 0};

    int depth = 0;
    for (size_t open = start, close; (close = markup.find('>', open)) != std::string::npos;
         open = markup.find('<', close))
    {
        depth += markup[open + 1] == '/' ? -1 : markup[close - 1] == '/' ? 0 : 1;
        if (depth == 0)
            return {start, close + 1 - start};
    }
    return {start, markup.size() - start};
}

// The next number, word or whole value after a random place, in an element or an attribute.
Stretch AnyValue(const std::string& markup, Dice& dice)
{
    for (size_t at = dice.Below(markup.size()); (at = markup.find_first_of(">=,;", at)) != std::string::npos; ++at)
    {
        const size_t start = std::min(at + (markup[at] == '=' ? 2 : 1), markup.size());
        const size_t end = markup.find_first_of(dice.OneIn(8) ? "<\"" : "<\",;", start);
        if (end != std::string::npos && markup.find_first_not_of(" \t\r\n", start) < end)
            return {start, end - start};
    }
    return {0, 0};
}

void MutateElement(std::string& markup, Dice& dice)
{
    const auto [start, length] = AnyElement(markup, dice);
    const std::string element = markup.substr(start, length);
    const size_t contentStart = element.find('>') + 1, contentEnd = element.rfind('<');
    const bool hasContent = contentEnd != std::string::npos && contentStart <= contentEnd;
    switch (dice.Below(hasContent ? 6 : 4))
    {
    case 0:
    case 1: markup.erase(start, length); break;
    case 2: markup.insert(start, element); break;
    case 3: markup.insert(AnyElement(markup, dice).start, element); break;
    case 4: markup.erase(start + contentStart, contentEnd - contentStart); break;
    case 5: markup.insert(start + contentStart, element); break;
    }
}
}  // namespace

void MutateBytes(std::string& bytes, Dice& dice)
{
    if (bytes.empty())
        return;
    const size_t at = LikelyField(bytes, dice), length = dice.OneIn(2) ? 4 : dice.Below(400);
    switch (dice.Below(60))
    {
    case 0: bytes.resize(at); return;
    case 1: bytes.erase(at, length); return;
    case 2: bytes.insert(at, bytes.substr(at, length)); return;
    case 3: bytes.replace(at, length, bytes.substr(LikelyField(bytes, dice), length)); return;
    }
    switch (dice.Below(8))
    {
    case 0: bytes[at] ^= static_cast<char>(1 << dice.Below(8)); return;
    case 1: return Overwrite(bytes, at, bytes[at] + dice.Between(-2, 2), 1);
    case 2: return Overwrite(bytes, at, AnyNumber(dice), 1);
    case 3: return Overwrite(bytes, at, AnyNumber(dice), 2);
    // The zeros of a round float come first.
    case 4: return Overwrite(bytes, at - std::min(at, 2 * dice.Below(2)), std::bit_cast<long>(dice.OneOf(kFloats)), 4);
    default: return Overwrite(bytes, at, AnyNumber(dice), 4);
    }
}

void MutateXml(std::string& markup, Dice& dice)
{
    if (markup.empty())
        return;
    if (dice.OneIn(200))
        return MutateBytes(markup, dice);
    if (dice.OneIn(4))
        return MutateElement(markup, dice);
    const auto [start, length] = AnyValue(markup, dice);
    markup.replace(start, length, dice.OneIn(5) ? dice.OneOf(kValues) : std::to_string(AnyNumber(dice)));
}
