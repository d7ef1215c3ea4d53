// Stored data, spelt out by hand.
#pragma once

#include "platform/win32.h"

#include <string>
#include <string_view>
#include <vector>

// Hex("01 ff00") is three bytes.
inline std::vector<BYTE> Hex(std::string_view digits)
{
    std::string compact(digits);
    std::erase(compact, ' ');
    std::vector<BYTE> bytes;
    for (size_t i = 0; i < compact.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(compact.substr(i, 2), nullptr, 16)));
    return bytes;
}
