/*
 * Turns items into byte records and back through a single Transfer: Save runs it over an archive
 * that appends to `written`, Load over one that consumes `unread`. Counts and sizes are checked
 * against the bytes left before they are used while reading, and a bad one throws E_FAIL.
 */
#include "model/record.h"

#include "platform/error.h"

#include <cstring>

size_t RecordArchive::Count(size_t count, size_t bytesEach)
{
    const long stored = Exchange(static_cast<long>(count));
    // A negative count would become a huge size_t. The product below is taken in 64 bits, so a
    // large count does not wrap at 32.
    if (stored < 0)
        throw ComError(E_FAIL);
    Require(static_cast<uint64_t>(stored) * bytesEach);
    return stored;
}

void RecordArchive::Require(uint64_t bytes) const
{
    if (reading && bytes > unread.size())
        throw ComError(E_FAIL);
}

void RecordArchive::Skip(size_t bytes)
{
    Require(bytes);
    if (reading)
    {
        unread = unread.subspan(bytes);
        return;
    }
    // Room for most items' records at once; growing to it from nothing would take nine allocations.
    constexpr size_t kFirstCapacity = 512;
    written.reserve(kFirstCapacity);
    written.resize(written.size() + bytes);
}

void RecordArchive::Raw(void* data, size_t size)
{
    if (size == 0)
        return;
    // Taken before Skip, which moves `unread` past these bytes.
    const BYTE* source = unread.data();
    Skip(size);
    if (reading)
        std::memcpy(data, source, size);
    else
        std::memcpy(written.data() + written.size() - size, data, size);
}

void RecordArchive::Field(bool& value) { value = Exchange<BYTE>(value) != 0; }

void RecordArchive::Field(std::wstring& text)
{
    text.resize(Count(text.size(), sizeof(wchar_t)));
    Raw(text.data(), text.size() * sizeof(wchar_t));
    // Without a zero, find gives npos and the minimum keeps the whole text; five characters with a
    // zero at index 2 become two.
    if (reading)
        text.resize(std::min(text.size(), text.find(L'\0')));
}

std::vector<BYTE> ISaveLoad::Save(RecordContext context)
{
    RecordArchive record = RecordArchive::ForWriting(context);
    Transfer(record);
    return record.TakeBytes();
}

size_t ISaveLoad::Load(std::span<const BYTE> bytes, RecordContext context)
{
    RecordArchive record = RecordArchive::ForReading(bytes, context);
    Transfer(record);
    return bytes.size() - record.BytesLeft();
}
