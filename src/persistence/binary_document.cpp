/*
 * Writes, measures and reads a diagram as a signature, a checksummed block and an archive part
 * with pictures, fonts, tags and the state of hosted controls. The block comes from ControlRecord;
 * one template, ArchivePart::Transfer, fixes the order of the rest, and a writer, a measurer and a
 * reader plug into it with the same operations. On loading, the block has to come first: it yields
 * the items that the archive part fills, and the version that decides which records follow. Saving
 * may leave the checksum open, to be set later by SealBinaryDocument.
 */
#include "persistence/binary_document.h"

#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/item_lists.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "persistence/control_record.h"
#include "persistence/document_load.h"
#include "persistence/stored_control.h"
#include "storage/byte_codecs.h"
#include "storage/stream_archive.h"

#include <cstring>

namespace
{
constexpr uint32_t kSignature = 0x2A526744;  // "DgR*"

// The signature, and the block's size and checksum.
constexpr size_t kEnvelopeSize = 3 * sizeof(uint32_t);

// After the signature and the block's size, which the block counts as its own.
constexpr size_t kBlockStart = 2 * sizeof(uint32_t);

// The bytes are those of the argument itself, so the span must not outlive it.
std::span<const BYTE> BytesOf(const uint32_t& value) { return {reinterpret_cast<const BYTE*>(&value), sizeof value}; }

// The block begins with its own size.
uint32_t Checksum(uint32_t blockSize, std::span<const BYTE> restOfBlock)
{
    // The size's four bytes go in first and the rest continues from that result. The reader can so
    // check a block whose size it holds apart.
    return UpdateCrc16(restOfBlock, UpdateCrc16(BytesOf(blockSize)));
}

// The order of the archive part, for writing, measuring and reading alike.
class ArchivePart
{
public:
    // Tags and hosted controls run other people's code, and the records would shift if that deleted an item.
    explicit ArchivePart(const ItemsByKind& items)
        : boxes(Snapshot(items.boxes)), arrows(Snapshot(items.arrows)), tables(Snapshot(items.tables)),
          decorations(Snapshot(items.decorations))
    {}

    // The records carry no names, so a reader finds them by order alone. A new record needs a
    // version test, and existing ones must keep their places. Writing and measuring pass the
    // current version, reading that of the block.
    template <class Records>
    void Transfer(Records&& records, long version) const
    {
        const auto tag = [&](Variant& value) {
            if (version >= 19)
                records.Tag(value);
        };

        records.BackgroundAndFont();
        ForEach(boxes, [&](CBox& box) {
            records.Picture(box.Picture);
            records.Font(box.Font);
            tag(box.VariantTag);
        });
        ForEach(arrows, [&](CArrow& arrow) {
            records.Font(arrow.Font);
            tag(arrow.VariantTag);
        });
        // At version 18 a table has its picture, a picture for each cell and its font. From 19 on
        // cells and table have tags as well, and from 32 on each cell has a font after its tag.
        ForEach(tables, [&](CTable& table) {
            records.Picture(table.Picture);
            if (version >= 7)
                ForEachCellByColumn(table, [&](CCell& cell) {
                    records.Picture(cell.Picture);
                    tag(cell.VariantTag);
                    if (version >= 32)
                        records.Font(cell.Font);
                });
            records.Font(table.Font);
            tag(table.VariantTag);
        });
        // A second pass over the boxes, because the control states lie behind the records of all
        // tables. The style is known from the block, so the reader expects a state for the same
        // boxes.
        ForEach(boxes, [&](CBox& box) {
            if (version >= 15 && box.Style == bsAxControl)
                records.ControlState(box);
        });
        if (version >= 30)
            records.Picture(records.settings.BoxPicture);
        if (version >= 33)
            records.Tag(records.settings.VariantTag);
        ForEach(decorations, [&](DecorationLine& line) { records.Tag(line.VariantTag); });
    }

private:
    template <class Item, class Visit>
    static void ForEach(const std::vector<WeakRef<Item>>& items, Visit visit)
    {
        for (const auto& item : items)
        {
            // Skipping a deleted item would shift all records after it, so the whole transfer
            // fails instead.
            if (!item)
                throw ComError(E_FAIL);
            // Holds the item while its visit may run foreign code.
            const Pin pin(*item);
            visit(*item);
        }
    }

    template <class Visit>
    static void ForEachCellByColumn(CTable& table, Visit visit)
    {
        // Goes down each column before the next: (0, 0), (0, 1), then (1, 0), (1, 1). A null cell
        // ends the column.
        for (long column = 0; column < table.ColumnsCount(); ++column)
            for (long row = 0; CCell* cell = table.GetCell(column, row); ++row)
                visit(*cell);
    }

    std::vector<WeakRef<CBox>> boxes;
    std::vector<WeakRef<CArrow>> arrows;
    std::vector<WeakRef<CTable>> tables;
    std::vector<WeakRef<DecorationLine>> decorations;
};

struct RecordWriter
{
    void BackgroundAndFont()
    {
        Picture(settings.Picture);
        Font(settings.Font);
    }
    void Picture(const OwnedPicture& picture) { archive.WritePicture(picture.Get()); }
    void Font(const ComPtr<IFontDisp>& font) { archive.WritePersistObject(font.Get()); }
    void Tag(const Variant& tag) { archive.WriteVariant(tag); }
    void ControlState(const CBox& box) { box.SaveControlState(archive); }

    const Settings& settings;
    StreamArchive archive;
};

// A picture counts in full wherever it occurs.
struct RecordMeasurer
{
    void BackgroundAndFont()
    {
        Picture(settings.Picture);
        Font(settings.Font);
    }
    void Picture(const OwnedPicture& picture)
    {
        // A picture is measured at its first occurrence and its size is looked up afterwards. Two
        // boxes that share one of 50000 bytes add 100000, as the writer stores it twice.
        const auto [known, isNew] = pictureSizes.try_emplace(picture.Get());
        if (isNew)
            known->second = StreamArchive::GetPictureSize(picture.Get());
        size += known->second;
    }
    void Font(const ComPtr<IFontDisp>& font) { size += StreamArchive::GetPersistObjectSize(font.Get()); }
    void Tag(const Variant& tag) { size += StreamArchive::GetVariantSize(tag); }
    void ControlState(const CBox& box) { size += box.GetControlStateSize(); }

    const Settings& settings;
    uint64_t size = 0;
    std::unordered_map<IPicture*, uint64_t> pictureSizes{};
};

ComPtr<IFontDisp> FontOfDocumentsWithoutOne()
{
    // An array and not a literal, since FONTDESC takes a pointer to writable characters.
    wchar_t face[] = L"times new roman";
    // A CY counts ten-thousandths, so this is 14 points; the last value makes the font italic.
    FONTDESC description{sizeof description, face, {.int64 = 14 * 10000}, FW_BOLD, ANSI_CHARSET, TRUE};
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, &font);
    return font;
}

struct RecordReader
{
    // The container hears of these two. They are not copied, so the background stays shared with the items that show
    // it.
    void BackgroundAndFont()
    {
        ThrowIfFailed(control.StorePicture(Query<IPictureDisp>(archive.ReadPicture()).Get()));
        ThrowIfFailed(control.StoreFont(archive.ReadFont().Get()));
        // Tested after StoreFont, for a stream that holds no font.
        if (!settings.Font)
            control.SetFont(FontOfDocumentsWithoutOne());
    }
    void Picture(OwnedPicture& picture) { picture = archive.ReadPicture(); }
    void Font(ComPtr<IFontDisp>& font) { font = archive.ReadFont(); }
    void Tag(Variant& tag) { tag = archive.ReadVariant(control.Document().ForeignClasses()); }
    void ControlState(CBox& box) { box.LoadHostedControl(archive); }

    IStoredControl& control;
    Settings& settings;
    StreamArchive archive;
};

// Without its size.
std::vector<BYTE> ReadCheckedBlock(IStream& stream)
{
    const auto blockSize = ReadValue<uint32_t>(stream);
    // The size counts its own four bytes but not the checksum. A smaller one would make the
    // subtraction below wrap round. With 104, 100 bytes are read and then the checksum.
    if (blockSize < 2 * sizeof(uint32_t))
        throw ComError(E_FAIL);
    auto block = ReadBytes(stream, blockSize - sizeof blockSize);
    if (ReadValue<uint32_t>(stream) != Checksum(blockSize, block))
        throw ComError(E_FAIL);
    return block;
}

void ReadDocument(DocumentLoad& load, IStream& stream)
{
    // Checked before ReplaceDiagram, so a stream of another kind is refused while the present
    // diagram still stands.
    if (ReadValue<uint32_t>(stream) != kSignature)
        throw ComError(E_FAIL);
    load.ReplaceDiagram();

    const std::vector<BYTE> bytes = ReadCheckedBlock(stream);
    auto block = RecordArchive::ForReading(bytes);
    ControlRecord record(load.control);
    record.Transfer(block);

    // Taken after the block has been read, since the items it lists come from there.
    const ArchivePart archivePart(record.loaded);
    load.RefreshView();
    load.AnnounceDocBounds();
    archivePart.Transfer(RecordReader{load.control, load.settings, StreamArchive(stream, block.Context())},
                         block.Version());
    // Has to wait for the archive part, which loads the hosted controls.
    load.control.RepositionHostedControls();
}
}  // namespace

// The block is written in place, after room for the signature and its size: a large document makes megabytes.
std::vector<BYTE> SaveBinaryDocument(IStoredControl& control, Sealing sealing)
{
    control.RefuseWhileLoading();
    IDocument& document = control.Document();
    // These 8 bytes stay zero until the signature and the size are known.
    std::vector<BYTE> bytes(kBlockStart);
    bytes.reserve(kEnvelopeSize + document.Items().ZOrder().size() * kLikelyItemRecordSize);
    bytes = ControlRecord(control).Save({}, std::move(bytes));
    const size_t blockEnd = bytes.size();
    // The size field counts itself, so four bytes must remain below the 32-bit limit.
    if (blockEnd - kBlockStart > UINT32_MAX - sizeof(uint32_t))
        throw ComError(E_OUTOFMEMORY);
    // With the block ending at 108, the size is 104: 100 bytes of record and the field itself.
    const auto blockSize = static_cast<uint32_t>(blockEnd - sizeof kSignature);
    std::ranges::copy(BytesOf(kSignature), bytes.begin());
    std::ranges::copy(BytesOf(blockSize), bytes.begin() + sizeof kSignature);
    bytes.resize(blockEnd + sizeof(uint32_t));  // the checksum

    const auto memory = CreateMemoryStream();
    ArchivePart(document.Items())
        .Transfer(RecordWriter{document.GetSettings(), StreamArchive(*memory)}, kFormatVersion);
    const std::vector<BYTE> archivePart = StreamContents(*memory);
    // The archive part lies behind the checksum and is not covered by it.
    bytes.insert(bytes.end(), archivePart.begin(), archivePart.end());
    // Otherwise the checksum remains zero, and the caller has to seal the bytes before they can be
    // loaded.
    if (sealing == Sealing::Now)
        SealBinaryDocument(bytes);
    return bytes;
}

// Expects bytes laid out by SaveBinaryDocument, and takes the size from them without a check. It
// can run again after a change to the block.
void SealBinaryDocument(std::span<BYTE> document)
{
    uint32_t blockSize;
    std::memcpy(&blockSize, document.data() + sizeof kSignature, sizeof blockSize);
    // With a size of 104 this covers bytes 8 to 107, and the checksum goes to 4 + 104 = 108.
    const uint32_t checksum = Checksum(blockSize, document.subspan(kBlockStart, blockSize - sizeof blockSize));
    std::memcpy(document.data() + sizeof kSignature + blockSize, &checksum, sizeof checksum);
}

uint64_t GetBinaryDocumentSizeMax(IStoredControl& control)
{
    control.RefuseWhileLoading();
    IDocument& document = control.Document();
    // Starts with signature, size, checksum and block; the transfer adds the archive part.
    RecordMeasurer measurer{document.GetSettings(), kEnvelopeSize + ControlRecord(control).GetSize()};
    // Passed as an lvalue, so the sum gathers in this object and not in a copy.
    ArchivePart(document.Items()).Transfer(measurer, kFormatVersion);
    return measurer.size;
}

HRESULT LoadBinaryDocument(IStoredControl& control, IStream& stream) noexcept
{
    // ReadDocument reports failure by throwing. This function is noexcept, so an exception that
    // left Run would end the program.
    return DocumentLoad::Run(control, [&](DocumentLoad& load) { ReadDocument(load, stream); });
}
