// The binary records of items, link ends, groups and the control. A record's layout is written once, in a Transfer
// function that serves for writing and for reading:
//
//     record(firstCorner, secondCorner, Bool32(Locked));
//     record.Since(10, UserString);
//
// A reader never leaves its bytes: a field or a count that reaches past them throws ComError(E_FAIL).
#pragma once

#include "geometry/geometry.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class CChartObject;

// Writers always write this version.
inline constexpr long kFormatVersion = 43;

// Room that holds most items' records, reserved before writing many of them. Reserved memory that is never written
// costs no page.
inline constexpr size_t kLikelyItemRecordSize = 384;

struct RecordContext
{
    long version = kFormatVersion;
    bool useSerials = false;  // the form of undo records: items are referred to by their serial numbers
};

// A field whose stored type differs from its type in memory: StoredAs<long>(segmentCount).
template <class Stored, class T>
struct ConvertedField
{
    T& value;
};

template <class Stored, class T>
ConvertedField<Stored, T> StoredAs(T& field)
{
    return {field};
}

inline ConvertedField<long, bool> Bool32(bool& field) { return {field}; }

class RecordArchive
{
public:
    // After the bytes that `bytes` holds, using its room.
    static RecordArchive ForWriting(RecordContext context = {}, std::vector<BYTE> bytes = {})
    {
        return RecordArchive(context, std::move(bytes));
    }
    static RecordArchive ForReading(std::span<const BYTE> bytes, RecordContext context = {})
    {
        return RecordArchive(bytes, context);
    }

    bool IsReading() const { return reading; }
    const RecordContext& Context() const { return context; }
    bool UseSerials() const { return context.useSerials; }
    long Version() const { return context.version; }
    void SetVersion(long version) { context.version = version; }

    // Whether the record holds the fields that came with that format version.
    bool Has(long version) const { return context.version >= version; }

    // Writes or reads fields, each at its width in memory: numbers, enumerations, points, rectangles and GUIDs as they
    // are; a bool as a byte; a string or a vector as a 32-bit count and its elements. A string that is read ends at its
    // first NUL. A temporary is a reserved field: it is written, and ignored when read.
    template <class... Fields>
    void operator()(Fields&&... fields)
    {
        (Field(fields), ...);
    }

    // Fields that older records lack keep their values.
    template <class... Fields>
    void Since(long version, Fields&&... fields)
    {
        if (Has(version))
            (*this)(fields...);
    }

    // For what is not simply a member: writes `value` and answers it, or answers what was read in its place.
    template <class T>
    [[nodiscard]] T Exchange(T value)
    {
        Field(value);
        return value;
    }

    // The same for a 32-bit count of things that take at least `bytesEach` in the record. A count that is read fits
    // the bytes that are left, so it is safe to allocate by it.
    [[nodiscard]] size_t Count(size_t count, size_t bytesEach);

    // Fails unless a reader has that many bytes left.
    void Require(uint64_t bytes) const;

    // Passes over bytes that nothing uses; a writer writes zeros.
    void Skip(size_t bytes);

    std::vector<BYTE> TakeBytes()
    {
        written.resize(writtenSize);
        return std::move(written);
    }
    size_t BytesLeft() const { return unread.size(); }

private:
    RecordArchive(std::span<const BYTE> bytes, RecordContext context) : context(context), reading(true), unread(bytes)
    {}
    RecordArchive(RecordContext context, std::vector<BYTE> bytes);

    // No 64-bit number is ever stored, so a size_t given by mistake does not compile.
    template <class T>
    static constexpr bool kIsRaw = ((std::is_arithmetic_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4) ||
                                   std::is_base_of_v<POINT, T> || std::is_base_of_v<SIZE, T> ||
                                   std::is_base_of_v<RECT, T> || std::is_same_v<T, PointF> || std::is_same_v<T, GUID>;

    // Every field passes here, so the common case is inline.
    void Raw(void* data, size_t size)
    {
        if (size == 0)  // an empty vector or string may have no memory at all
            return;
        if (!reading)
        {
            if (written.size() - writtenSize < size)
                MakeRoom(size);
            std::memcpy(written.data() + writtenSize, data, size);
            writtenSize += size;
        }
        else if (size <= unread.size())
        {
            std::memcpy(data, unread.data(), size);
            unread = unread.subspan(size);
        }
        else
            ThrowOverrun();
    }
    void MakeRoom(size_t size);
    [[noreturn]] static void ThrowOverrun();

    void Field(bool& value);
    void Field(std::wstring& text);

    template <class T>
    requires kIsRaw<T>
    void Field(T& value) { Raw(&value, sizeof value); }

    template <class T>
    requires kIsRaw<T>
    void Field(std::vector<T>& values)
    {
        values.resize(Count(values.size(), sizeof(T)));
        Raw(values.data(), values.size() * sizeof(T));
    }

    template <class Stored, class T>
    void Field(ConvertedField<Stored, T> field)
    {
        const Stored stored = Exchange(static_cast<Stored>(field.value));
        if (reading)
            field.value = static_cast<T>(stored);
    }

    RecordContext context;
    bool reading;
    std::span<const BYTE> unread;
    std::vector<BYTE> written;  // the record's bytes, then room for more
    size_t writtenSize = 0;
};

// What has a binary record.
class ISaveLoad
{
public:
    // An override calls its base first, and does what follows from loading under `if (record.IsReading())`.
    virtual void Transfer(RecordArchive& record) = 0;

    // Called once everything is loaded, for each reference that Transfer gave to ObjectIdTable::AddReference. The
    // item is whatever the data names: it may be null or of the wrong kind.
    virtual void ResolveReferences(long /*field*/, CChartObject* /*item*/, const RecordContext&) {}

    // Appends the record to `bytes`, using its room.
    std::vector<BYTE> Save(RecordContext context = {}, std::vector<BYTE> bytes = {});
    size_t GetSize() { return Save().size(); }

    // Answers the number of bytes that it read.
    size_t Load(std::span<const BYTE> bytes, RecordContext context = {});

    // Forgets the references that still wait to be resolved. Destruction does so too.
    void WithdrawReferences() { waiting.reset(); }

protected:
    ISaveLoad() = default;
    ISaveLoad(const ISaveLoad&) {}
    ISaveLoad& operator=(const ISaveLoad&) { return *this; }
    ~ISaveLoad() = default;

private:
    friend class ObjectIdTable;

    std::shared_ptr<ISaveLoad*> waiting;  // the table holds weak pointers to this
};
