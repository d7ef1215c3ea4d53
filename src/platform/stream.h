// Checked access to COM streams. Everything throws ComError; a short read is E_FAIL.
#pragma once

#include "platform/com_ptr.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

// A growing stream that holds a copy of `bytes`, at position 0, and can grow to `room` bytes without moving them.
ComPtr<IStream> CreateMemoryStream(std::span<const BYTE> bytes = {}, size_t room = 0);

// Everything from the start of the stream to its end, which becomes the position.
std::vector<BYTE> StreamContents(IStream& stream);

uint64_t StreamPosition(IStream& stream);
void SeekStream(IStream& stream, uint64_t position);

// The largest number there is when the stream cannot tell.
uint64_t StreamBytesLeft(IStream& stream);

void WriteBytes(IStream& stream, std::span<const BYTE> bytes);
void ReadBytes(IStream& stream, std::span<BYTE> bytes);

// The count may come from the data: memory is taken only as the bytes really arrive. Into `bytes`, whose room is
// used again.
std::vector<BYTE> ReadBytes(IStream& stream, uint64_t count, std::vector<BYTE> bytes = {});

template <class T>
void WriteValue(IStream& stream, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    WriteBytes(stream, {reinterpret_cast<const BYTE*>(&value), sizeof value});
}

template <class T>
T ReadValue(IStream& stream)
{
    static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>);
    T value;
    ReadBytes(stream, {reinterpret_cast<BYTE*>(&value), sizeof value});
    return value;
}
