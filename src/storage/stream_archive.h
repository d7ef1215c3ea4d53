// One save to or load from a binary stream, with the records for what is not plain bytes: fonts, pictures, VARIANTs and
// the states of hosted controls. A record is written whole or as "absent", never in part. A failed write and damaged
// data throw ComError.
#pragma once

#include "platform/class_safety.h"
#include "platform/stream.h"
#include "platform/variant.h"
#include "storage/record.h"

#include <unordered_map>

class StreamArchive
{
public:
    explicit StreamArchive(IStream& stream, RecordContext context = {}) : stream(stream), context(context) {}

    IStream& Stream() const { return stream; }
    const RecordContext& Context() const { return context; }

    // The object's binary record after its 32-bit size.
    void WriteRecord(ISaveLoad& object);
    void ReadRecord(ISaveLoad& object);

    // A font, or a picture that is not shared (the form of item streams). Null is "absent". A font record of a
    // document or a cell fails on a kind other than absent or present; the objects of an item stream read as absent.
    void WritePersistObject(IUnknown* object);
    ComPtr<IFontDisp> ReadFont();
    ComPtr<IFontDisp> ReadFontObject();
    ComPtr<IPicture> ReadPictureObject();  // also null for a whole record that is no picture

    // A picture that is stored once however often it is written (the form of documents).
    void WritePicture(IUnknown* picture);
    ComPtr<IPicture> ReadPicture();

    // A value without a stored form is written as empty. An object is read only from a class that `trust` admits.
    void WriteVariant(const VARIANT& value);
    Variant ReadVariant(ClassTrust trust);

    // The state of a hosted control. Reading answers a stream of just the bytes that the control saved, or null; until
    // there is a control to load them, WriteObjectSubStream writes them again.
    void WriteStreamInitObject(IUnknown* object);
    void WriteObjectSubStream(IStream* state);
    ComPtr<IStream> ReadObjectSubStream();

    // Never less than the matching writer writes.
    static uint64_t GetPersistObjectSize(IUnknown* object);
    static uint64_t GetPictureSize(IUnknown* picture);
    static uint64_t GetVariantSize(const VARIANT& value);
    static uint64_t GetStreamInitObjectSize(IUnknown* object);
    static uint64_t GetObjectSubStreamSize(IStream* state);

private:
    struct WrittenPicture
    {
        ComPtr<IUnknown> picture;  // held, so that its address stays its own
        ULONG number;
    };

    IStream& stream;
    RecordContext context;
    std::unordered_map<IUnknown*, WrittenPicture> writtenPictures;
    std::unordered_map<ULONG, ComPtr<IPicture>> readPictures;
    std::vector<BYTE> spareRoom;  // for the next record
};
