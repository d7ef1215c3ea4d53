/*
 * Writes and reads the parts of a document one after another in a stream: records, fonts,
 * pictures, variants and the states of other objects. An optional part starts with a byte that
 * tells whether it is there, and object states and pictures also carry a 64-bit length. Nothing in
 * the stream names a part's kind, so parts must be read in the order in which they were written,
 * each by the reader that matches its writer. Pictures written through WritePicture are numbered,
 * and the tables of both directions last across calls so that a repeat needs only its number. The
 * size functions save the object in full to measure it.
 */
#include "storage/stream_archive.h"

#include "graphics/pictures.h"
#include "platform/error.h"
#include "storage/font_description.h"
#include "storage/picture_record.h"
#include "storage/variant_record.h"

#include <utility>

namespace
{
// The first byte of a record.
constexpr BYTE kAbsent = 0;
constexpr BYTE kPresent = 1;
// Followed by nothing but the number of a picture that came earlier in the same archive.
constexpr BYTE kRepeatedPicture = 2;

constexpr long kVersionWithPictureNumbers = 37;

using SavedState = std::optional<std::vector<BYTE>>;

// Objects save into memory first: the length is then exact, and a failure leaves nothing in the archive.
template <class Persist>
SavedState SaveThrough(IUnknown* object, BOOL clearDirty)
{
    const auto persist = Query<Persist>(object);
    if (!persist)
        return {};
    const auto memory = CreateMemoryStream();
    if (FAILED(persist->Save(memory.Get(), clearDirty)))
        return {};
    return StreamContents(*memory);
}

// Pictures take their own path because PersistPicture can fall back on other ways of saving. An
// object that cannot be saved gives no state and is written as absent.
SavedState SavePersistObject(IUnknown* object)
{
    if (!Query<IPicture>(object))
        return SaveThrough<IPersistStream>(object, FALSE);
    auto bytes = PersistPicture(object);
    return bytes.empty() ? SavedState() : std::move(bytes);
}

// Leaves the stream ready to be loaded from.
SavedState ContentsOf(IStream* state)
{
    if (!state)
        return {};
    auto bytes = StreamContents(*state);
    SeekStream(*state, 0);
    return bytes;
}

// An empty variant is stored as absent, which ReadVariant turns back into an empty one.
SavedState SaveVariant(const VARIANT& value) { return value.vt == VT_EMPTY ? SavedState() : SaveVariantValue(value); }

void WriteWithLength(IStream& stream, std::span<const BYTE> bytes)
{
    // The width is spelled out because size_t differs between 32-bit and 64-bit builds, and the
    // format must not.
    WriteValue<uint64_t>(stream, bytes.size());
    WriteBytes(stream, bytes);
}

void WriteState(IStream& stream, const SavedState& state)
{
    WriteValue(stream, state ? kPresent : kAbsent);
    if (state)
        WriteWithLength(stream, *state);
}

// Must agree with WriteState: a state of 100 bytes takes 1 + 8 + 100 = 109, and an absent one
// takes 1.
uint64_t StateSize(const SavedState& state) { return 1 + (state ? sizeof(uint64_t) + state->size() : 0); }

// The end of the stream counts as "absent".
BYTE ReadLeadingByte(IStream& stream)
{
    BYTE value = kAbsent;
    ULONG read = 0;
    ThrowIfFailed(stream.Read(&value, 1, &read));
    return read == 1 ? value : kAbsent;
}

ComPtr<IFontDisp> ReadFontWithLength(IStream& stream)
{
    // The value is unused but must still be read, to bring the stream to the font's first byte.
    ReadValue<uint64_t>(stream);  // only an estimate; the font knows where it ends

    wchar_t face[] = L"Arial";
    // A font object has to exist before it can load itself. Arial at 10 points is only a
    // placeholder that Load replaces.
    FONTDESC description{sizeof description, face, {.int64 = 100000}, FW_NORMAL, ANSI_CHARSET};
    ComPtr<IFontDisp> font;
    ThrowIfFailed(OleCreateFontIndirect(&description, IID_IFontDisp, &font));
    const auto persist = Query<IPersistStream>(font);
    ThrowIfFailed(persist ? persist->Load(&stream) : E_NOINTERFACE);
    // The stored size may be anything, so it is limited only after loading.
    LimitFontSize(*Query<IFont>(font));
    return font;
}

ComPtr<IPicture> ReadPictureWithLength(IStream& stream)
{
    return LoadPictureFromBytes(ReadPersistedPicture(stream, ReadValue<uint64_t>(stream)));
}
}  // namespace

// A large selection or document makes tens of thousands of records, each through the same room.
void StreamArchive::WriteRecord(ISaveLoad& object)
{
    // Save appends to the bytes it is given, so the last record must be cleared away first.
    // Clearing keeps the memory, which is the point of the spare room.
    spareRoom.clear();
    auto bytes = object.Save(context, std::exchange(spareRoom, {}));
    WriteValue(stream, static_cast<ULONG>(bytes.size()));
    WriteBytes(stream, bytes);
    spareRoom = std::move(bytes);
}

void StreamArchive::ReadRecord(ISaveLoad& object)
{
    auto bytes = ReadBytes(stream, ReadValue<ULONG>(stream), std::exchange(spareRoom, {}));
    // The number of bytes used is ignored. The whole record has already been taken from the
    // stream, so the next one is found even when this one holds more than the object reads.
    object.Load(bytes, context);
    spareRoom = std::move(bytes);
}

void StreamArchive::WritePersistObject(IUnknown* object) { WriteState(stream, SavePersistObject(object)); }

ComPtr<IFontDisp> StreamArchive::ReadFont()
{
    switch (ReadLeadingByte(stream))
    {
    case kAbsent: return nullptr;
    case kPresent: return ReadFontWithLength(stream);
    default: throw ComError(E_FAIL);
    }
}

// Differs from ReadFont in that an unknown leading byte means no font instead of an error.
ComPtr<IFontDisp> StreamArchive::ReadFontObject()
{
    return ReadLeadingByte(stream) == kPresent ? ReadFontWithLength(stream) : nullptr;
}

// Reads the form of WritePersistObject, which has no picture number. Pictures from WritePicture
// need ReadPicture.
ComPtr<IPicture> StreamArchive::ReadPictureObject()
{
    return ReadValue<BYTE>(stream) == kPresent ? ReadPictureWithLength(stream) : nullptr;
}

void StreamArchive::WritePicture(IUnknown* picture)
{
    // COM promises one IUnknown pointer for each object, so a picture is recognised whichever of
    // its interfaces is passed in.
    const auto identity = Query<IUnknown>(picture);
    if (const auto earlier = writtenPictures.find(identity.Get()); earlier != writtenPictures.end())
    {
        WriteValue(stream, kRepeatedPicture);
        WriteValue(stream, earlier->second.number);
        return;
    }

    const auto bytes = PersistPicture(picture);
    WriteValue(stream, bytes.empty() ? kAbsent : kPresent);
    if (bytes.empty())
        return;
    // Taken before the insertion, so numbers run 0, 1, 2. Null and pictures that cannot be saved
    // have returned above and use up no number.
    const auto number = static_cast<ULONG>(writtenPictures.size());
    // The entry holds a reference to the picture, so its address cannot pass to another picture
    // while the table still lists it.
    writtenPictures[identity.Get()] = {identity, number};
    WriteValue(stream, number);
    WriteWithLength(stream, bytes);
}

ComPtr<IPicture> StreamArchive::ReadPicture()
{
    const BYTE kind = ReadLeadingByte(stream);
    if (kind == kRepeatedPicture)
    {
        // A number that was not read before gives no picture rather than an error.
        const auto earlier = readPictures.find(ReadValue<ULONG>(stream));
        return earlier == readPictures.end() ? nullptr : earlier->second;
    }
    if (kind != kPresent)
        return nullptr;

    // Records before version 37 have no number here, and reading one would eat into the length.
    // Their pictures all share entry 0.
    const ULONG number = context.version >= kVersionWithPictureNumbers ? ReadValue<ULONG>(stream) : 0;
    auto picture = ReadPictureWithLength(stream);
    if (!picture)
        throw ComError(E_FAIL);
    return readPictures[number] = std::move(picture);
}

void StreamArchive::WriteVariant(const VARIANT& value)
{
    // No length is written, so ReadVariantValue has to find the end of the value from the value
    // itself.
    const auto bytes = SaveVariant(value);
    WriteValue(stream, bytes ? kPresent : kAbsent);
    if (bytes)
        WriteBytes(stream, *bytes);
}

Variant StreamArchive::ReadVariant(ClassTrust trust)
{
    switch (ReadValue<BYTE>(stream))
    {
    case kAbsent: return {};
    case kPresent: return ReadVariantValue(stream, trust);
    default: throw ComError(E_FAIL);
    }
}

void StreamArchive::WriteStreamInitObject(IUnknown* object)
{
    // TRUE lets the object clear its dirty flag, as this is a real save.
    WriteState(stream, SaveThrough<IPersistStreamInit>(object, TRUE));
}

void StreamArchive::WriteObjectSubStream(IStream* state) { WriteState(stream, ContentsOf(state)); }

ComPtr<IStream> StreamArchive::ReadObjectSubStream()
{
    if (ReadLeadingByte(stream) == kAbsent)
        return nullptr;
    // The state is copied into a stream of its own, so an object loading from it cannot run on
    // into the parts that follow.
    return CreateMemoryStream(ReadBytes(stream, ReadValue<uint64_t>(stream)));
}

uint64_t StreamArchive::GetPersistObjectSize(IUnknown* object) { return StateSize(SavePersistObject(object)); }

uint64_t StreamArchive::GetPictureSize(IUnknown* picture)
{
    const auto state = SavePersistObject(picture);
    // Counts a first writing, with the number before the length: 100 bytes make 113. WritePicture
    // needs less for a repeat.
    return StateSize(state) + (state ? sizeof(ULONG) : 0);
}

uint64_t StreamArchive::GetVariantSize(const VARIANT& value)
{
    const auto bytes = SaveVariant(value);
    return 1 + (bytes ? bytes->size() : 0);
}

uint64_t StreamArchive::GetStreamInitObjectSize(IUnknown* object)
{
    // FALSE, unlike in WriteStreamInitObject: measuring must not make the object believe that it
    // was saved.
    return StateSize(SaveThrough<IPersistStreamInit>(object, FALSE));
}

uint64_t StreamArchive::GetObjectSubStreamSize(IStream* state) { return StateSize(ContentsOf(state)); }
