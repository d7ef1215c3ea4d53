// Blocks of bytes as text, and the checksum of the binary document.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Answers `crc` with the bytes added. A document's checksum starts from 0.
[[nodiscard]] uint32_t UpdateCrc16(std::span<const BYTE> bytes, uint32_t crc = 0);

enum class ByteEncoding
{
    Hex = 0,     // two digits a byte, written in upper case
    Base64 = 1,  // standard, on one line
};

// An encoding that is not defined gives no text and no bytes.
std::wstring BytesToText(std::span<const BYTE> bytes, ByteEncoding encoding);

// Never fails. Hex: a pair is read as far as it is digits, and an odd last character is ignored. Base64: white space is
// skipped, the padding is optional, and any other stray character counts as "A".
std::vector<BYTE> TextToBytes(std::wstring_view text, ByteEncoding encoding);
