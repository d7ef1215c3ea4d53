#include "storage/picture_record.h"

#include "graphics/bitmaps.h"
#include "graphics/pictures.h"
#include "platform/error.h"
#include "platform/stream.h"

#include <cstring>

namespace
{
struct PersistedHeader
{
    static constexpr uint32_t kSignature = 0x746C;  // "lt"

    uint32_t signature = kSignature;
    uint32_t fileSize = 0;
};

constexpr WORD kBitmapSignature = 0x4D42;  // "BM"

template <class T>
void Append(std::vector<BYTE>& bytes, const T& value)
{
    const auto first = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof value);
}

// Zeros when the bytes end too early.
template <class T>
T Peek(std::span<const BYTE> bytes, size_t offset = 0)
{
    T value{};
    if (bytes.size() >= offset + sizeof value)
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <class Save>
std::vector<BYTE> BytesSavedBy(Save save)
{
    const auto stream = CreateMemoryStream();
    return SUCCEEDED(save(stream.Get())) ? StreamContents(*stream) : std::vector<BYTE>();
}

std::vector<BYTE> FileSavedAs(IPicture& picture, BOOL fromMemoryCopy)
{
    LONG size = 0;
    return BytesSavedBy([&](IStream* stream) { return picture.SaveAsFile(stream, fromMemoryCopy, &size); });
}

// No one way of saving works for every picture on every system. A bitmap is never saved through IPersistStream, which
// costs some systems a device context that stays behind when the picture goes: it is the file that the picture keeps,
// or else its pixels.
std::vector<BYTE> SavedFile(IPicture& picture)
{
    if (PictureType(&picture) == PICTYPE_BITMAP)
    {
        auto kept = FileSavedAs(picture, FALSE);
        return kept.empty() ? BitmapFileBytes(ReadDib(static_cast<HBITMAP>(PictureHandle(&picture)), 0)) : kept;
    }
    if (const auto persist = Query<IPersistStream>(&picture))
    {
        const auto bytes = BytesSavedBy([&](IStream* stream) { return persist->Save(stream, FALSE); });
        if (bytes.size() > sizeof(PersistedHeader) && Peek<uint32_t>(bytes) == PersistedHeader::kSignature)
            return {bytes.begin() + sizeof(PersistedHeader), bytes.end()};
    }
    for (const BOOL fromMemoryCopy : {FALSE, TRUE})
        if (auto file = FileSavedAs(picture, fromMemoryCopy); !file.empty())
            return file;
    return {};
}

// A bitmap in the screen's own format is saved with colour masks or a spare byte in each pixel. Some loaders refuse the
// masks, and take the spare byte for transparency.
bool IsScreenFormatBitmap(std::span<const BYTE> file)
{
    const auto header = Peek<BITMAPINFOHEADER>(file, sizeof(BITMAPFILEHEADER));
    return Peek<WORD>(file) == kBitmapSignature && header.biSize >= sizeof header &&
           (header.biBitCount == 32 || header.biCompression == BI_BITFIELDS);
}

// A 32-bit DIB section holds the host's own pixels, and their fourth byte may be its opacity: it is no spare byte.
bool HoldsHostPixels(IPicture& picture)
{
    DIBSECTION section{};
    return PictureType(&picture) == PICTYPE_BITMAP &&
           GetObjectW(static_cast<HBITMAP>(PictureHandle(&picture)), sizeof section, &section) == sizeof section &&
           section.dsBmih.biBitCount == 32 && section.dsBmih.biCompression == BI_RGB;
}

std::vector<BYTE> PlainBitmapFile(IPicture& picture)
{
    if (PictureType(&picture) != PICTYPE_BITMAP)
        return {};
    return BitmapFileBytes(ReadDib(static_cast<HBITMAP>(PictureHandle(&picture)), 24));
}
}  // namespace

std::vector<BYTE> PictureToFileBytes(IUnknown* object)
{
    const auto picture = Query<IPicture>(object);
    if (!picture)
        return {};
    auto file = SavedFile(*picture);
    // A picture keeps the file that it was loaded from, and the system's loader may have taken one that reaches past
    // its end: such a file would not load again.
    const bool spareBytes = IsScreenFormatBitmap(file) && !HoldsHostPixels(*picture);
    return file.empty() || spareBytes || PixelsReachPastEnd(file) ? PlainBitmapFile(*picture) : file;
}

std::vector<BYTE> PersistPicture(IUnknown* picture)
{
    const auto file = PictureToFileBytes(picture);
    std::vector<BYTE> bytes;
    if (!file.empty())
        Append(bytes, PersistedHeader{.fileSize = static_cast<uint32_t>(file.size())});
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
}

std::vector<BYTE> ReadPersistedPicture(IStream& stream, uint64_t storedLength)
{
    if (storedLength > StreamBytesLeft(stream))
        throw ComError(E_FAIL);
    const auto header = ReadValue<PersistedHeader>(stream);
    const bool hasHeader = header.signature == PersistedHeader::kSignature;
    if (!hasHeader && storedLength < sizeof header)
        throw ComError(E_FAIL);
    const auto rest = ReadBytes(stream, hasHeader ? header.fileSize : storedLength - sizeof header);

    std::vector<BYTE> bytes;
    Append(bytes, header);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}
