/*
 * Turns blocks of bytes into hexadecimal or Base64 text and back, and keeps a running 16-bit
 * checksum. The two public conversions only choose a codec by the encoding, and no codec keeps
 * state between calls. The larger lookup tables are worked out at compile time from the short
 * constants, so a changed constant changes what stored data decodes or sums to.
 */
#include "storage/byte_codecs.h"

#include "storage/value_codecs.h"

#include <array>

namespace
{
constexpr uint16_t kLowNibbleCrc[] = {0x0000, 0xC0C1, 0xC181, 0x0140, 0xC301, 0x03C0, 0x0280, 0xC241,
                                      0xC601, 0x06C0, 0x0780, 0xC741, 0x0500, 0xC5C1, 0xC481, 0x0440};

// The last entry differs from the 0x4400 of CRC-16/ARC. Stored documents depend on it.
constexpr uint16_t kHighNibbleCrc[] = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00, 0x2800, 0xE401,
                                       0xA001, 0x6C00, 0x7800, 0xB401, 0x5000, 0x9C01, 0x8801, 0x4600};

// One lookup a byte instead of two.
constexpr auto kByteCrc = [] {
    std::array<uint16_t, 256> table{};
    // An entry joins those of the two halves of its index: 0x21 gives 0xD801 ^ 0xC0C1 = 0x18C0.
    for (size_t index = 0; index < table.size(); ++index)
        table[index] = kHighNibbleCrc[index >> 4] ^ kLowNibbleCrc[index & 15];
    return table;
}();

constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
constexpr std::wstring_view kBase64Digits = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr auto kBase64Values = [] {
    // Characters that are no digits keep the value 0.
    std::array<BYTE, 128> values{};
    for (size_t value = 0; value < kBase64Digits.size(); ++value)
        values[kBase64Digits[value]] = static_cast<BYTE>(value);
    return values;
}();

std::wstring EncodeHex(std::span<const BYTE> bytes)
{
    std::wstring text;
    text.reserve(2 * bytes.size());
    for (const BYTE byte : bytes)
        text += {kHexDigits[byte >> 4], kHexDigits[byte & 15]};
    return text;
}

std::vector<BYTE> DecodeHex(std::wstring_view text)
{
    std::vector<BYTE> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(ParseInteger(text.substr(2 * i, 2), 16));
    return bytes;
}

std::wstring EncodeBase64(std::span<const BYTE> bytes)
{
    std::wstring text;
    // Each started group of three bytes takes four characters, so 4 bytes make 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t first = 0; first < bytes.size(); first += 3)
    {
        const size_t count = std::min<size_t>(3, bytes.size() - first);
        uint32_t group = 0;
        for (size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? bytes[first + i] : 0);
        // A group of n bytes has n + 1 digits, and padding fills the rest. The single byte 0x4D
        // makes the group 0x4D0000, whose digits 19 and 16 give "TQ==".
        for (size_t i = 0; i < 4; ++i)
            text += i <= count ? kBase64Digits[group >> (18 - 6 * i) & 63] : L'=';
    }
    return text;
}

std::vector<BYTE> DecodeBase64(std::wstring_view text)
{
    const auto isSkipped = [](wchar_t c) { return c == L' ' || (c >= L'\a' && c <= L'\r'); };
    // Left in place, the padding would decode as digits of value 0 and add zero bytes at the end.
    while (!text.empty() && (text.back() == L'=' || isSkipped(text.back())))
        text.remove_suffix(1);

    std::vector<BYTE> bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int bitCount = 0;
    for (const wchar_t c : text)
    {
        if (isSkipped(c))
            continue;
        // The mask keeps the index within the table's 128 entries. Older bits may run off the top,
        // since at most the last 12 are still needed.
        bits = bits << 6 | kBase64Values[c & 127];
        if (bitCount += 6; bitCount >= 8)
        {
            // For "TQ" the twelve bits are 0x4D0: the upper eight give 0x4D, and the four left
            // over at the end are dropped.
            bitCount -= 8;
            bytes.push_back(static_cast<BYTE>(bits >> bitCount));
        }
    }
    return bytes;
}
}  // namespace

uint32_t UpdateCrc16(std::span<const BYTE> bytes, uint32_t crc)
{
    for (const BYTE byte : bytes)
    {
        // The shift binds tighter than the exclusive or. The result for one block can be passed in
        // as `crc` for the next, as if both were one block. From 0, the byte 0x01 gives 0xC0C1.
        crc = kByteCrc[static_cast<BYTE>(byte ^ crc)] ^ crc >> 8;
    }
    return crc;
}

std::wstring BytesToText(std::span<const BYTE> bytes, ByteEncoding encoding)
{
    switch (encoding)
    {
    case ByteEncoding::Hex: return EncodeHex(bytes);
    case ByteEncoding::Base64: return EncodeBase64(bytes);
    }
    return {};
}

std::vector<BYTE> TextToBytes(std::wstring_view text, ByteEncoding encoding)
{
    switch (encoding)
    {
    case ByteEncoding::Hex: return DecodeHex(text);
    case ByteEncoding::Base64: return DecodeBase64(text);
    }
    return {};
}
