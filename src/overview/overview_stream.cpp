// The Overview's stored form: a signature, then a record that begins with its own size and its version.
#include "overview/overview.h"

#include "platform/stream.h"
#include "storage/record.h"

#include <cmath>

namespace
{
using Signature = std::array<char, 4>;
constexpr Signature kSignature{'O', 'V', 'W', '*'};
constexpr ULONG kVersion = 3;
// Version 3 has 8 bytes of header, 4 of scale, six flags of one byte and 4 of color. A new field
// must raise this and kVersion.
constexpr ULONG kRecordSize = 22;
constexpr ULONG kHeaderSize = 2 * sizeof(ULONG);

// Reads on instead of seeking: 10000 bytes go as 4096, 4096 and 1808.
void Skip(IStream& stream, size_t count)
{
    std::array<BYTE, 4096> piece;
    for (; count > piece.size(); count -= piece.size())
        ReadBytes(stream, piece);
    ReadBytes(stream, std::span(piece).first(count));
}
}  // namespace

// Load and Save both run through here, so this order is the stored order, and new fields belong at
// the end.
void Overview::State::Transfer(RecordArchive& record)
{
    record(ScaleFactor, FitAll, rendering.BkgrImage);
    record.Since(2, rendering.Shadows, rendering.Images, rendering.Interior, rendering.Text);
    record.Since(3, BackColor);
}

STDMETHODIMP Overview::Load(IStream* stream)
{
    if (!stream)
        return E_POINTER;

    // Reading fills a copy, so a stream that breaks off leaves the control as it was.
    State loaded = state;
    const HRESULT read = Guard([&] {
        if (ReadValue<Signature>(*stream) != kSignature)
            return E_FAIL;
        const auto [size, version] = ReadValue<std::array<ULONG, 2>>(*stream);
        if (size < kHeaderSize)
            return E_FAIL;
        // A longer record is read as far as it is known: of 30 bytes, 8 are header, 14 are fields
        // and 8 are skipped, which leaves the stream at the record's end.
        const ULONG known = std::min(size, kRecordSize);
        const std::vector<BYTE> fields = ReadBytes(*stream, known - kHeaderSize);
        Skip(*stream, size - known);
        auto record = RecordArchive::ForReading(fields, {.version = static_cast<long>(version)});
        // A newer version is passed over, and the present settings stay.
        if (version <= kVersion)
            loaded.Transfer(record);
        return S_OK;
    });
    if (FAILED(read))
        return S_FALSE;

    // The zoom is multiplied by this scale, so zero or NaN would leave no usable mapping.
    if (!std::isfinite(loaded.ScaleFactor) || loaded.ScaleFactor <= 0)
        loaded.ScaleFactor = state.ScaleFactor;
    state = loaded;
    requiresSave = false;
    return Guard([&] {
        Recalculate();
        Repaint();
    });
}

STDMETHODIMP Overview::Save(IStream* stream, BOOL clearDirty)
{
    if (!stream)
        return E_POINTER;
    return Guard([&] {
        auto record = RecordArchive::ForWriting({.version = kVersion});
        record(ULONG{kRecordSize}, ULONG{kVersion});
        state.Transfer(record);
        WriteValue(*stream, kSignature);
        WriteBytes(*stream, record.TakeBytes());
        if (clearDirty)
            requiresSave = false;
    });
}

STDMETHODIMP Overview::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return E_POINTER;
    // 4 + 22 = 26 bytes, exactly what Save writes.
    size->QuadPart = sizeof kSignature + kRecordSize;
    return S_OK;
}
