#include "storage/record.h"

#include "platform/error.h"

#include <algorithm>

RecordArchive::RecordArchive(RecordContext context, std::vector<BYTE> bytes)
    : context(context), reading(false), written(std::move(bytes)), writtenSize(written.size())
{}

size_t RecordArchive::Count(size_t count, size_t bytesEach)
{
    const long stored = Exchange(static_cast<long>(count));
    if (stored < 0)
        throw ComError(E_FAIL);
    Require(static_cast<uint64_t>(stored) * bytesEach);
    return stored;
}

void RecordArchive::Require(uint64_t bytes) const
{
    if (reading && bytes > unread.size())
        ThrowOverrun();
}

void RecordArchive::ThrowOverrun() { throw ComError(E_FAIL); }

void RecordArchive::Skip(size_t bytes)
{
    Require(bytes);
    if (reading)
    {
        unread = unread.subspan(bytes);
        return;
    }
    MakeRoom(bytes);
    std::fill_n(written.begin() + static_cast<ptrdiff_t>(writtenSize), bytes, 0);
    writtenSize += bytes;
}

// The room grows in steps that hold most items' records at once; the vector itself grows by doubling. Room that a
// caller reserved is not touched before it is needed, and a step stays within it while it suffices, so that a small
// record written into a small reserve takes no more memory.
void RecordArchive::MakeRoom(size_t size)
{
    if (written.size() - writtenSize >= size)
        return;
    constexpr size_t kStep = 512;
    const size_t stepped = writtenSize + std::max(size, kStep);
    written.resize(writtenSize + size <= written.capacity() ? std::min(stepped, written.capacity()) : stepped);
}

void RecordArchive::Field(bool& value) { value = Exchange<BYTE>(value) != 0; }

void RecordArchive::Field(std::wstring& text)
{
    text.resize(Count(text.size(), sizeof(wchar_t)));
    Raw(text.data(), text.size() * sizeof(wchar_t));
    if (reading)
        text.resize(std::min(text.size(), text.find(L'\0')));
}

std::vector<BYTE> ISaveLoad::Save(RecordContext context, std::vector<BYTE> bytes)
{
    RecordArchive record = RecordArchive::ForWriting(context, std::move(bytes));
    Transfer(record);
    return record.TakeBytes();
}

size_t ISaveLoad::Load(std::span<const BYTE> bytes, RecordContext context)
{
    RecordArchive record = RecordArchive::ForReading(bytes, context);
    Transfer(record);
    return bytes.size() - record.BytesLeft();
}
