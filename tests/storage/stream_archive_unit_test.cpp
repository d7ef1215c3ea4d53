/*
 * Checks the stored bytes of variants, embedded objects, fonts and pictures against hexadecimal
 * text written out by hand, and how damaged bytes are met. Written runs a writer over an empty
 * memory stream and returns the contents, and Reading opens an archive over given bytes, so a test
 * can send a value through both and compare. Keepsake is a small COM object whose answers the
 * tests switch, to reach the cases of a refused class and a failed save. Failures of the archive
 * are expected as ComError, while some readers for single items give an empty pointer instead.
 */
#include "graphics/bitmaps.h"
#include "graphics/pictures.h"
#include "platform/bstr.h"
#include "platform/class_factory.h"
#include "storage/picture_record.h"
#include "storage/stream_archive.h"
#include "storage/value_codecs.h"
#include "support/bytes.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{
std::vector<BYTE> Written(const std::function<void(StreamArchive&)>& write)
{
    const auto stream = CreateMemoryStream();
    StreamArchive archive(*stream);
    write(archive);
    return StreamContents(*stream);
}

std::vector<BYTE> Written(const VARIANT& value)
{
    return Written([&](StreamArchive& archive) { archive.WriteVariant(value); });
}

struct Reading
{
    explicit Reading(std::span<const BYTE> bytes, long version = kFormatVersion)
        : stream(CreateMemoryStream(bytes)), archive(*stream, {version})
    {}

    bool AtEnd() const { return StreamBytesLeft(*stream) == 0; }

    // Must stay ahead of archive, because members are built in this order and the archive is made
    // from the stream.
    ComPtr<IStream> stream;
    StreamArchive archive;
};

// lowerBound also serves as the running index, so it moves on with each element.
// SafeArrayPutElement copies what it is given, and the loop takes elements by value because it
// wants a pointer to non-const.
Variant ArrayOf(std::initializer_list<Variant> elements, long lowerBound = 0)
{
    Variant array;
    array.vt = VT_ARRAY | VT_VARIANT;
    array.parray = SafeArrayCreateVector(VT_VARIANT, lowerBound, elements.size());
    for (Variant element : elements)
    {
        SafeArrayPutElement(array.parray, &lowerBound, &element);
        ++lowerBound;
    }
    return array;
}

// Sets the type and the raw bits with no conversion, so it can make values that a constructor
// would not: bits beyond the width of the type, or a null string, object or array.
Variant OfType(VARTYPE type, LONGLONG bits = 0)
{
    Variant value;
    value.vt = type;
    value.llVal = bits;
    return value;
}

TEST(VariantRecords, HaveTheirStoredFormAndReadBackToIt)
{
    // A variant is 01, its type and its value, or 00 if it has no stored form. A string has its
    // length in bytes with the final NUL, so "Hi" has 6. An array has its count, its lower bound
    // and then elements without the 01. An element that cannot be stored becomes type 0, which
    // keeps the later ones at their index.
    const std::pair<Variant, const char*> cases[] = {
        {Variant(), "00"},
        {Variant(5), "01 0300 05000000"},
        {Variant(true), "01 0b00 ffff"},
        {OfType(VT_I1, 0x1FE), "01 1000 fe"},
        {OfType(VT_CY, 0x0102030405060708), "01 0600 0807060504030201"},
        {Variant(L"Hi"), "01 0800 06000000 4800 6900 0000"},
        {OfType(VT_BSTR), "01 0800 00000000"},
        {*ChangeType(Variant(1.5), VT_DECIMAL), "01 0e00 08000000 3100 2e00 3500 0000"},
        {OfType(VT_DISPATCH), "01 0900 00000000000000000000000000000000"},
        {ArrayOf({Variant(short{7}), ArrayOf({})}, 1), "01 0c20 02000000 01000000 0200 0700 0c20 00000000 00000000"},
        {OfType(VT_NULL), "00"},
        {OfType(VT_ARRAY | VT_I4), "00"},
        {ArrayOf({OfType(VT_NULL), Variant(true)}), "01 0c20 02000000 00000000 0000 02000000 0000 0b00 ffff"},
    };
    for (const auto& [value, stored] : cases)
    {
        EXPECT_EQ(Written(value), Hex(stored)) << stored;
        EXPECT_EQ(StreamArchive::GetVariantSize(value), Hex(stored).size()) << stored;
        Reading reading(Hex(stored));
        EXPECT_EQ(Written(reading.archive.ReadVariant(ClassTrust::Any)), Hex(stored)) << stored;
        EXPECT_TRUE(reading.AtEnd()) << stored;
    }
}

TEST(VariantRecords, DamageFailsTheRead)
{
    // Among these are an odd byte length for a string, counts far larger than the bytes that
    // follow, and a lower bound of 0x7FFFFFFF with two elements, whose upper bound would overflow.
    for (const char* stored : {"", "02", "01 03", "01 0300 0500", "01 0800 01000000 00", "01 0800 feffffff 4100",
                               "01 0c20 ffffff7f 00000000 0200 0700", "01 0c20 02000000 ffffff7f 0200 0700 0200 0700",
                               "01 2400 00000000", "01 0d00 11111111111111111111111111111111"})
        EXPECT_THROW(Reading(Hex(stored)).archive.ReadVariant(ClassTrust::Any), ComError) << stored;

    // Each round adds 10 bytes: an array of one element, which is the next array. A reader that
    // followed all 100,000 levels by recursion could run out of stack before it came to the end of
    // the bytes.
    std::string bottomless = "01";
    for (int depth = 0; depth < 100000; ++depth)
        bottomless += "0c200100000000000000";
    EXPECT_THROW(Reading(Hex(bottomless)).archive.ReadVariant(ClassTrust::Any), ComError);
}

TEST(VariantRecords, TheReaderTakesAllThatTheWriterWrites)
{
    const std::wstring text(600000, L'x');
    EXPECT_EQ(View(Reading(Written(Variant(text))).archive.ReadVariant(ClassTrust::Any).bstrVal), text);

    // Together with the case above, this places the limit on depth somewhere between these 70
    // arrays and 100,000.
    Variant nested(1);
    for (int depth = 0; depth < 70; ++depth)
        nested = ArrayOf({nested});
    EXPECT_NO_THROW(Reading(Written(nested)).archive.ReadVariant(ClassTrust::Any));
}

constexpr CLSID kKeepsakeClass = {0x5E1F0A11, 0x0B7C, 0x4D52, {0x9A, 0x10, 0x3C, 0x77, 0x20, 0x4B, 0x6E, 0x01}};

// Somebody else's object, which saves one byte.
class Keepsake : public ComObject<IPersistStreamInit, IObjectSafety>
{
public:
    STDMETHODIMP GetClassID(CLSID* clsid) override { return *clsid = kKeepsakeClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP InitNew() override { return S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Load(IStream* stream) override { return stream->Read(&state, 1, nullptr); }
    // The byte is written even when a failure is returned, so a test can see whether the archive
    // takes back what a failed save left in the stream.
    STDMETHODIMP Save(IStream* stream, BOOL) override { return stream->Write(&state, 1, nullptr), saveResult; }
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID, DWORD*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID, DWORD, DWORD) override { return isSafe ? S_OK : E_FAIL; }

    // Static, because the reader creates its own instance through the class factory and the test
    // has no hold on that one before it is asked.
    static inline bool isSafe = false;
    BYTE state = 0;
    HRESULT saveResult = S_OK;
};

TEST(VariantRecords, AnObjectIsLoadedOnlyWhenItsClassIsSafeForUntrustedData)
{
    // Registering the class in this process lets the reader create it from the CLSID in the bytes.
    // The registration lasts until it is revoked at the end of the test.
    DWORD registration = 0;
    ASSERT_EQ(CoRegisterClassObject(kKeepsakeClass, MakeCom<ClassFactory>(Create<Keepsake>).Get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &registration),
              S_OK);
    const auto keepsake = MakeCom<Keepsake>();
    keepsake->state = 0x2A;
    const Variant tag(keepsake->ControllingUnknown());
    const auto stored = Hex("01 0d00 110a1f5e 7c0b 524d 9a103c77204b6e01 2a");
    EXPECT_EQ(Written(tag), stored);

    // Even with ClassTrust::Any the object itself is asked through IObjectSafety, and its refusal
    // ends the read with E_ACCESSDENIED.
    Keepsake::isSafe = false;
    EXPECT_EQ(Guard([&] { Reading(stored).archive.ReadVariant(ClassTrust::Any); }), E_ACCESSDENIED);
    Keepsake::isSafe = true;
    EXPECT_EQ(Written(Reading(stored).archive.ReadVariant(ClassTrust::Any)), stored);

    keepsake->saveResult = E_FAIL;
    EXPECT_EQ(Written(tag), Hex("00"));
    CoRevokeClassObject(registration);
}

TEST(ControlStates, AreWrittenWholeOrNotAtAllAndSurviveWaiting)
{
    const auto control = MakeCom<Keepsake>();
    control->state = 0x2A;
    const auto write = [&](StreamArchive& archive) { archive.WriteStreamInitObject(control->ControllingUnknown()); };
    const auto stored = Hex("01 0100000000000000 2a");
    EXPECT_EQ(Written(write), stored);
    EXPECT_EQ(StreamArchive::GetStreamInitObjectSize(control->ControllingUnknown()), stored.size());
    control->saveResult = E_FAIL;
    EXPECT_EQ(Written(write), Hex("00"));

    // The Reading is gone after this statement, so the sub-stream has to hold its bytes by itself.
    // Writing it must also leave its position at the start, since the byte is read from it
    // afterwards.
    const auto state = Reading(stored).archive.ReadObjectSubStream();
    EXPECT_EQ(Written([&](StreamArchive& archive) { archive.WriteObjectSubStream(state.Get()); }), stored);
    EXPECT_EQ(ReadValue<BYTE>(*state), 0x2A);
    EXPECT_THROW(Reading(Hex("01 0000000000000010 2a")).archive.ReadObjectSubStream(), ComError);
}

TEST(FontRecords, KeepTheFontAndFailOnAnUnknownKindThatAnItemObjectTakesAsNone)
{
    // Bold italic "Arial" of 12 points in the persistent form of OLE.
    const auto stored = Hex("01 1000000000000000  01 0000 02 bc02 c0d40100 05 417269616c");
    // After the kind and a length of 16 come the version, the character set, 02 for italic, the
    // weight 0x02BC (700), the size 0x0001D4C0 (120,000 ten-thousandths of a point, so 12 points)
    // and the name with its length.
    Reading reading(stored);
    const auto font = reading.archive.ReadFont();
    ASSERT_TRUE(font && reading.AtEnd());
    BOOL italic = FALSE;
    Query<IFont>(font)->get_Italic(&italic);
    EXPECT_TRUE(italic);
    EXPECT_EQ(Written([&](StreamArchive& archive) { archive.WritePersistObject(font.Get()); }), stored);

    for (const char* none : {"", "00"})
        EXPECT_FALSE(Reading(Hex(none)).archive.ReadFont()) << none;
    for (const char* unknown : {"02", "03"})
    {
        EXPECT_THROW(Reading(Hex(unknown)).archive.ReadFont(), ComError) << unknown;
        EXPECT_FALSE(Reading(Hex(unknown)).archive.ReadFontObject()) << unknown;
    }
    EXPECT_THROW(Reading({stored.data(), 12}).archive.ReadFont(), ComError);
}

// A bitmap file of one red pixel, and its persistent form after its 64-bit length.
const std::string kRedDot = "424d 3a000000 00000000 36000000 28000000 01000000 01000000 0100 1800 00000000 04000000"
                            "00000000 00000000 00000000 00000000 0000ff00";
// 0x42 is 66: the bitmap file of 0x3A (58) bytes and the 8 bytes of the two fields before it.
const std::string kStoredRedDot = "4200000000000000 6c740000 3a000000" + kRedDot;

TEST(PictureRecords, ASharedPictureIsStoredOnce)
{
    const auto first = LoadPictureFromBytes(Hex(kRedDot)), second = LoadPictureFromBytes(Hex(kRedDot));
    // A first sight is 01, a number and the picture, and a repeat is 02 and the number. Sharing
    // goes by object and not by content: second has the same bytes as first but gets number 1,
    // while another interface of first is found as number 0.
    const auto stored = Hex("01 00000000" + kStoredRedDot + "00  01 01000000" + kStoredRedDot + "02 00000000");
    EXPECT_EQ(Written([&](StreamArchive& archive) {
                  archive.WritePicture(first.Get());
                  archive.WritePicture(nullptr);
                  archive.WritePicture(second.Get());
                  archive.WritePicture(Query<IPictureDisp>(first).Get());
              }),
              stored);
    // 13 is 1 byte of kind, 4 of number and 8 of length.
    EXPECT_EQ(StreamArchive::GetPictureSize(first.Get()), 13u + 0x42);

    Reading reading(stored);
    const auto loaded = reading.archive.ReadPicture();
    EXPECT_EQ(PicturePixelSize(loaded.Get()), Size(1, 1));
    EXPECT_FALSE(reading.archive.ReadPicture());
    EXPECT_NE(reading.archive.ReadPicture(), loaded);
    EXPECT_EQ(reading.archive.ReadPicture(), loaded);
}

TEST(PictureRecords, HadNoNumberBeforeVersion37)
{
    // Without stored numbers, pictures count from 0 as they arrive, so 02 00000000 means the first
    // one. Number 5 is unknown and gives no picture rather than a failure.
    Reading reading(Hex("01" + kStoredRedDot + "02 00000000  02 05000000"), 36);
    const auto loaded = reading.archive.ReadPicture();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(reading.archive.ReadPicture(), loaded);
    EXPECT_FALSE(reading.archive.ReadPicture());
}

TEST(PictureRecords, DamageFailsADocumentButOnlyEmptiesAnItemThatCanGoOn)
{
    const std::string noPicture = "0c00000000000000 6c740000 04000000 01020304";
    for (const std::string& damaged :
         {"ffffff7f00000000 6c740000 3a000000" + kRedDot, "4200000000000000 6c740000 ffffffff" + kRedDot, noPicture})
        EXPECT_THROW(Reading(Hex("01 00000000" + damaged)).archive.ReadPicture(), ComError) << damaged;

    // The length of 12 is right and only the content is no picture, so the reader can step over it
    // and leave the stream at the next value.
    Reading item(Hex("01" + noPicture));
    EXPECT_FALSE(item.archive.ReadPictureObject());
    EXPECT_TRUE(item.AtEnd());
}

// The system's loader would read the missing pixels from whatever memory follows the bytes.
TEST(PictureRecords, ABitmapWhosePixelsReachPastItsBytesIsRefused)
{
    // The positions used below count the digits and spaces of rest: the offset of the pixels is at
    // 0, the size of the header at 9, the height at 27 and the bits per pixel at 41.
    const std::string head = "424d 3a000000 00000000 ", rest = kRedDot.substr(head.size());
    ASSERT_TRUE(LoadPictureFromBytes(Hex(kRedDot)));
    for (const std::string& damaged : {head + "36000a00" + rest.substr(8),  // the pixels start far beyond the end
                                       head + "37000000" + rest.substr(8),  // the last byte is missing
                                       head + rest.substr(0, 27) + "02000000" + rest.substr(35),  // two rows
                                       head + rest.substr(0, 9) + "00000044" + rest.substr(17),   // a huge header
                                       head + rest.substr(0, 41) + "0100" + rest.substr(45)})     // no room for colours
    {
        EXPECT_FALSE(LoadPictureFromBytes(Hex(damaged))) << damaged;
        EXPECT_FALSE(LoadPictureFromBytes(Hex("6c740000 3a000000" + damaged))) << damaged;
        EXPECT_THROW(Reading(Hex("01 00000000 4200000000000000 6c740000 3a000000" + damaged)).archive.ReadPicture(),
                     ComError)
            << damaged;
    }

    // The system's loader takes one byte too few all the same. What is written of it must load again.
    const auto oneShort = Hex(head + "37000000" + rest.substr(8));
    ComPtr<IPicture> taken;
    ASSERT_EQ(OleLoadPicture(CreateMemoryStream(oneShort).Get(), oneShort.size(), FALSE, IID_IPicture, &taken), S_OK);
    const auto loaded = LoadPictureFromBytes(PersistPicture(taken.Get()));
    EXPECT_EQ(PicturePixelSize(loaded.Get()), Size(1, 1));
}

TEST(PictureRecords, ABitmapInTheFormatOfTheScreenSurvivesAsBytesAndAsText)
{
    MemoryDC surface(nullptr, {3, 2});
    SetPixel(surface, 2, 1, RGB(10, 20, 30));
    PICTDESC description{sizeof description, PICTYPE_BITMAP};
    // Detached because the TRUE passed below makes the picture the owner of the bitmap, which
    // would otherwise be deleted twice.
    description.bmp.hbitmap = surface.TakeBitmap().Detach();
    ComPtr<IPicture> picture;
    ASSERT_EQ(OleCreatePictureIndirect(&description, IID_IPicture, TRUE, &picture), S_OK);

    const auto stored = Written([&](StreamArchive& archive) { archive.WritePersistObject(picture.Get()); });
    const std::wstring text = PictureToText(picture.Get(), ByteEncoding::Base64);
    for (const auto& loaded :
         {Reading(stored).archive.ReadPictureObject(), PictureFromText(text, ByteEncoding::Base64)})
    {
        ASSERT_EQ(PicturePixelSize(loaded.Get()), Size(3, 2));
        OLE_HANDLE handle = 0;
        loaded->get_Handle(&handle);
        const auto bits = ReadDib(static_cast<HBITMAP>(LongToHandle(handle)), 24).value().bits;
        // Rows are stored from the bottom up, so the first one is y = 1. The pixel at x = 2 starts
        // at byte 2 * 3 = 6, in the order blue, green, red.
        EXPECT_EQ(RGB(bits[8], bits[7], bits[6]), RGB(10, 20, 30));
    }
}
}  // namespace
