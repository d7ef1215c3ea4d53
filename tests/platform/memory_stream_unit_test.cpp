/*
 * Checks the edges of a stream held in memory: its end, positions beyond it, and clones with a
 * position of their own.
 */
#include "platform/stream.h"

#include <gtest/gtest.h>

using Bytes = std::vector<BYTE>;

TEST(MemoryStreams, ReadShortAtTheEndAndFillAGapWithZeros)
{
    const auto stream = CreateMemoryStream(Bytes{1, 2, 3});
    BYTE buffer[8];
    ULONG read = 0;
    SeekStream(*stream, 1);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(Bytes(buffer, buffer + read), (Bytes{2, 3}));
    // Four bytes back from the end of three would be position -1.
    EXPECT_EQ(stream->Seek({.QuadPart = -4}, STREAM_SEEK_END, nullptr), STG_E_INVALIDFUNCTION);

    SeekStream(*stream, 5);
    stream->Read(buffer, sizeof buffer, &read);
    EXPECT_EQ(read, 0u);
    // Writing at 5 after three bytes fills positions 3 and 4 with zeros.
    WriteValue<BYTE>(*stream, 9);
    EXPECT_EQ(StreamContents(*stream), (Bytes{1, 2, 3, 0, 0, 9}));

    SeekStream(*stream, INT64_MAX);
    EXPECT_EQ(stream->Write(buffer, 1, nullptr), E_OUTOFMEMORY);
}

TEST(MemoryStreams, ClonesShareTheBytesButNotThePosition)
{
    const auto stream = CreateMemoryStream(Bytes{1, 2, 3});
    ComPtr<IStream> clone;
    ASSERT_EQ(stream->Clone(&clone), S_OK);
    SeekStream(*clone, 3);
    ULARGE_INTEGER written{};
    // The clone appends to the bytes being copied, so the copy must stop at the three there at its
    // start or it would never end.
    EXPECT_EQ(stream->CopyTo(clone.Get(), {.QuadPart = UINT64_MAX}, nullptr, &written), S_OK);
    EXPECT_EQ(written.QuadPart, 3u);
    EXPECT_EQ(StreamPosition(*stream), 3u);
    EXPECT_EQ(StreamContents(*stream), (Bytes{1, 2, 3, 1, 2, 3}));
}
