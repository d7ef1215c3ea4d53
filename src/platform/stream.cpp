/*
 * Turns the raw IStream calls into ones that either do the whole job or throw. Positions go
 * through the local Seek, whose result each caller judges for itself; transfers run in loops that
 * cut large spans into pieces. StreamContents joins the two: it rewinds, measures what is left and
 * reads that much.
 */
#include "platform/stream.h"

#include "platform/error.h"

#include <algorithm>

namespace
{
HRESULT Seek(IStream& stream, int64_t distance, STREAM_SEEK origin, uint64_t& position)
{
    ULARGE_INTEGER reached{};
    const HRESULT result = stream.Seek({.QuadPart = distance}, origin, &reached);
    position = reached.QuadPart;
    return result;
}

// IStream takes 32-bit counts, while a span may be longer.
constexpr size_t kLargestTransfer = 1 << 30;
}  // namespace

std::vector<BYTE> StreamContents(IStream& stream)
{
    SeekStream(stream, 0);
    return ReadBytes(stream, StreamBytesLeft(stream));
}

uint64_t StreamPosition(IStream& stream)
{
    uint64_t position;
    ThrowIfFailed(Seek(stream, 0, STREAM_SEEK_CUR, position));
    return position;
}

void SeekStream(IStream& stream, uint64_t position)
{
    ThrowIfFailed(Seek(stream, static_cast<int64_t>(position), STREAM_SEEK_SET, position));
}

uint64_t StreamBytesLeft(IStream& stream)
{
    uint64_t position, end;
    if (FAILED(Seek(stream, 0, STREAM_SEEK_CUR, position)) || FAILED(Seek(stream, 0, STREAM_SEEK_END, end)))
        return UINT64_MAX;
    // Measuring moved the stream to its end, so the old position is put back.
    SeekStream(stream, position);
    // A position may lie past the end: at 10 in a stream of 8 bytes, 8 - min(10, 8) leaves 0.
    return end - std::min(position, end);
}

void WriteBytes(IStream& stream, std::span<const BYTE> bytes)
{
    while (!bytes.empty())
    {
        const auto count = static_cast<ULONG>(std::min(bytes.size(), kLargestTransfer));
        ULONG written = 0;
        ThrowIfFailed(stream.Write(bytes.data(), count, &written));
        if (written != count)
            throw ComError(STG_E_MEDIUMFULL);
        bytes = bytes.subspan(count);
    }
}

void ReadBytes(IStream& stream, std::span<BYTE> bytes)
{
    while (!bytes.empty())
    {
        const auto count = static_cast<ULONG>(std::min(bytes.size(), kLargestTransfer));
        ULONG read = 0;
        // Fewer bytes than asked for are fine, as the loop fetches the rest. No bytes at all means
        // the end, and a count above the request would push the span past its own end.
        if (FAILED(stream.Read(bytes.data(), count, &read)) || read == 0 || read > count)
            throw ComError(E_FAIL);
        bytes = bytes.subspan(read);
    }
}

std::vector<BYTE> ReadBytes(IStream& stream, uint64_t count, std::vector<BYTE> bytes)
{
    constexpr size_t kFirstHelping = 64 * 1024;
    bytes.clear();
    while (bytes.size() < count)
    {
        const size_t filled = bytes.size();
        // Room doubles only after the previous part has been filled: a count of 200 KiB is read at
        // sizes of 64, 128 and 200 KiB.
        bytes.resize(std::min(count, std::max(2 * filled, kFirstHelping)));
        ReadBytes(stream, std::span(bytes).subspan(filled));
    }
    return bytes;
}
