// Picture members, and what is read from other programs' objects.
#include "drawing_fixture.h"
#include "graphics/bitmaps.h"
#include "graphics/data_objects.h"
#include "graphics/device.h"
#include "platform/com_object.h"
#include "platform/stream.h"

#include <shlobj.h>

#include <cstring>

using namespace std::literals;

namespace
{
// Offers one format, and counts as the medium's owner, so that a medium that is not released shows.
class OneFormat : public ComObject<IDataObject>
{
public:
    // The object takes over the medium, so the caller must not free it as well. The offered format
    // gets its tymed from the medium, and the two cannot disagree.
    OneFormat(CLIPFORMAT format, const STGMEDIUM& medium)
        : offered{format, nullptr, DVASPECT_CONTENT, -1, medium.tymed}, medium(medium)
    {}
    ~OneFormat() override { ReleaseStgMedium(&medium); }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* out) override
    {
        // A mismatch is answered with S_FALSE, which is a success code, so the test is for S_OK
        // and not for SUCCEEDED.
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        *out = medium;
        // The receiver gets the same handle, not a copy. With pUnkForRelease set, its
        // ReleaseStgMedium drops this reference instead of freeing the handle, which the
        // destructor does later. A receiver that forgets the call leaves the reference count one
        // too high.
        out->pUnkForRelease = ComPtr<IDataObject>(this).Detach();
        // ReleaseStgMedium calls Release on a stream even when pUnkForRelease is set, so each copy
        // handed out needs a reference of its own.
        if (medium.tymed == TYMED_ISTREAM)
            medium.pstm->AddRef();
        return S_OK;
    }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        // The caller's tymed is a mask of media it accepts, so one common bit is enough. Aspect
        // and index are not compared.
        return format->cfFormat == offered.cfFormat && (format->tymed & offered.tymed) ? S_OK : S_FALSE;
    }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** out) override { return SHCreateStdEnumFmtEtc(1, &offered, out); }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    FORMATETC offered;
    STGMEDIUM medium;
};

// The block is requested with exactly the size of the bytes and no terminator is added, so a
// reader that ignores the size would run past the end.
ComPtr<IDataObject> InMemory(CLIPFORMAT format, std::string_view bytes)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(LockedMemory(block).As<char>(), bytes.data(), bytes.size());
    return MakeCom<OneFormat>(format, STGMEDIUM{TYMED_HGLOBAL, {.hGlobal = block}});
}

// The position is where the stream is left when it is offered. The text cases expect it to mark
// the end of the data.
ComPtr<IDataObject> InStream(CLIPFORMAT format, std::string_view bytes, uint64_t position)
{
    ComPtr<IStream> stream = CreateMemoryStream({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
    SeekStream(*stream, position);
    // Detach passes the only local reference to the medium, and the destructor of OneFormat gives
    // it back.
    return MakeCom<OneFormat>(format, STGMEDIUM{TYMED_ISTREAM, {.pstm = stream.Detach()}});
}

// The colour of the top left pixel of a dropped DIB, or CLR_INVALID when it is refused.
COLORREF DroppedDib(const BITMAPINFOHEADER& header, std::string_view rest)
{
    // A packed DIB is one run of bytes: the header, then masks or colour table, then the pixels.
    // The caller supplies all that follows the header in rest.
    const std::string block = std::string(reinterpret_cast<const char*>(&header), sizeof header) + std::string(rest);
    const ComPtr<IPicture> picture = Query<IPicture>(PictureFromDataObject(InMemory(CF_DIB, block).Get()));
    if (!picture)
        return CLR_INVALID;
    const OwnedDC dc(CreateCompatibleDC(nullptr));
    // Locals go in reverse order, so the selection ends before the DC is deleted, and the picture
    // outlives both.
    const SelectedObject selected(dc, PictureHandle(picture.Get()));
    return GetPixel(dc, 0, 0);
}

// It implements IViewObject but not IDataObject, so it has no metafile to offer and can appear
// only through its own Draw.
struct BlackControl : ComObject<IViewObject>
{
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL r, LPCRECTL,
                      BOOL(CALLBACK*)(ULONG_PTR), ULONG_PTR) override
    {
        // BLACKNESS needs no brush, so the result does not depend on what is selected into the DC.
        PatBlt(dc, r->left, r->top, r->right - r->left, r->bottom - r->top, BLACKNESS);
        return S_OK;
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
};

using HostedControlPictures = EngineTest;
FOR_BOTH_ENGINES(HostedControlPictures);
}  // namespace

TEST(Pictures, AMemberTakesOnlyPicturesWithASize)
{
    OwnedPicture member;
    SetPictureMember(member, SolidPicture({96, 48}, kRed).Get());
    // At 96 pixels to the inch, 96 pixels are 2540 hundredths of a millimetre or 1440 twips. The
    // expected numbers hold for that resolution only.
    EXPECT_EQ(PictureHimetricSize(member.Get()), Size(2540, 1270));
    EXPECT_EQ(PicturePixelSize(member.Get()), Size(96, 48));
    EXPECT_EQ(PixelsToTwips({96, 48}), Size(1440, 720));

    // Assigning the picture already held must not lose it, as releasing the old one before taking
    // the new one could.
    SetPictureMember(member, member.Get());
    EXPECT_TRUE(member);
    SetPictureMember(member, PictureOf({sizeof(PICTDESC), PICTYPE_NONE}).Get());
    EXPECT_FALSE(member);
    // The member is empty by now, so this shows that a font is not taken, not that it clears the
    // member.
    SetPictureMember(member, ArialFont(10).Get());
    EXPECT_FALSE(member);
}

TEST(Pictures, AnIconIsConvertedUnlessItIsMonochrome)
{
    const ComPtr<IPicture> colored = HalfRedIcon();
    OwnedPicture member;
    SetPictureMember(member, colored.Get());
    // A different object shows that the icon was converted. The monochrome icon below must come
    // back as the very same object.
    EXPECT_NE(member.Get(), colored.Get());
    EXPECT_EQ(PicturePixelSize(member.Get()), Size(32, 32));

    // Without a colour bitmap, an icon's mask is twice its height: 32 rows of AND mask above 32
    // rows of XOR mask. The bits are left unset, because only the identity of the picture is
    // compared.
    const GdiObject<HBITMAP> masks(CreateBitmap(32, 64, 1, 1, nullptr));
    ICONINFO parts{TRUE, 0, 0, masks, nullptr};
    const ComPtr<IPicture> monochrome =
        PictureOf({sizeof(PICTDESC), PICTYPE_ICON, {.icon = {CreateIconIndirect(&parts)}}});
    SetPictureMember(member, monochrome.Get());
    EXPECT_EQ(member.Get(), monochrome.Get());
}

TEST(Pictures, ACopiedMetafileDrawsWithTheBrushOfItsTarget)
{
    const ComPtr<IPicture> copy = CopyMetafilePicture(GreenMetafile().Get());
    ASSERT_TRUE(copy);
    const Pixels pixels({100, 100}, [&](HDC dc) {
        // The black brush is selected before playing. If the copy still selected a brush of its
        // own, the pixel would not come out black.
        const SelectedObject brush(dc, GetStockObject(BLACK_BRUSH));
        PlayMetaFile(dc, static_cast<HMETAFILE>(PictureHandle(copy.Get())));
    });
    EXPECT_EQ(pixels.At({40, 20}), kBlack);
    EXPECT_FALSE(CopyMetafilePicture(SolidPicture({1, 1}, kRed).Get()));
}

TEST(DataObjects, TextEndsAtItsTerminatorItsBlockOrItsStreamPosition)
{
    // Embedded zeros need the sv suffix, since a plain literal would end at the first one. In the
    // second case five bytes hold two and a half UTF-16 characters, and the odd byte is dropped. A
    // position far behind the end of the stream gives no text at all.
    const std::pair<ComPtr<IDataObject>, const wchar_t*> cases[] = {
        {InMemory(CF_UNICODETEXT, "a\0b\0\0\0c\0"sv), L"ab"},
        {InMemory(CF_UNICODETEXT, "a\0b\0c"sv), L"ab"},
        {InMemory(CF_TEXT, "ab\0c"sv), L"ab"},
        {InMemory(CF_DSPTEXT, "abc"), L"abc"},
        {InStream(CF_UNICODETEXT, "a\0b\0c\0"sv, 4), L"ab"},
        {InStream(CF_TEXT, "abc", 2), L"ab"},
        {InStream(CF_TEXT, "abc", 0x7FFFFFFF), L""},
    };
    for (const auto& [data, text] : cases)
    {
        EXPECT_TRUE(DataObjectHasDataType(data.Get(), dtText));
        EXPECT_FALSE(DataObjectHasDataType(data.Get(), dtPicture));
        EXPECT_EQ(TextFromDataObject(data.Get()), text);
        // Release returns the remaining count. It is 1 only if every reference handed out by
        // GetData has come back, leaving the one in the table.
        data->AddRef();
        EXPECT_EQ(data->Release(), 1u) << "the medium was released";
    }
    EXPECT_EQ(TextFromDataObject(InMemory(CF_HDROP, "abc").Get()), L"");
    EXPECT_FALSE(DataObjectHasDataType(nullptr, dtText));
}

TEST(DataObjects, ADibIsCheckedAgainstItsBlock)
{
    // At 24 bits a row one pixel wide is blue, green, red and a padding byte, so these eight bytes
    // make two rows. Rows are stored bottom up unless the height is negative, which is why 2 shows
    // blue on top and -2 red.
    const auto redThenBlue = "\0\0\xFF\0\xFF\0\0\0"sv;
    EXPECT_EQ(DroppedDib({40, 1, 2, 1, 24}, redThenBlue), kBlue);
    EXPECT_EQ(DroppedDib({40, 1, -2, 1, 24}, redThenBlue), kRed);
    EXPECT_EQ(DroppedDib({40, 1, 1, 1, 24}, redThenBlue), kRed) << "a block longer than its contents";
    // At one bit per pixel the same eight bytes serve as the two colour table entries. The top bit
    // of the next byte is set and picks the second, blue; the dots pad the row to four bytes.
    EXPECT_EQ(DroppedDib({40, 1, 1, 1, 1}, std::string(redThenBlue) + "\x80..."), kBlue);
    EXPECT_EQ(DroppedDib({40, 1, 1, 1, 32, BI_BITFIELDS}, "\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0\0\xFF\0\0"sv), kGreen);

    // In order: three rows need 12 bytes but 8 are there; the size overflows; LONG_MIN has no
    // positive counterpart; the width is negative; a 256 entry colour table is missing; the header
    // claims to be longer than the block; the colour count would overflow when multiplied by the
    // entry size.
    const BITMAPINFOHEADER refused[] = {{40, 1, 3, 1, 24},
                                        {40, LONG_MAX, LONG_MAX, 1, 32},
                                        {40, 1, LONG_MIN, 1, 24},
                                        {40, -1, 1, 1, 24},
                                        {40, 1, 1, 1, 8},
                                        {UINT32_MAX, 1, 1, 1, 24},
                                        {40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, UINT32_MAX}};
    for (const BITMAPINFOHEADER& header : refused)
        EXPECT_EQ(DroppedDib(header, redThenBlue), CLR_INVALID);
}

TEST(DataObjects, ABitmapIsCopied)
{
    // Detached because the medium becomes the owner and deletes the bitmap.
    const HBITMAP bitmap = SolidBitmap({96, 48}, kRed).Detach();
    // The data object is a temporary that ends with this statement and takes its bitmap along, so
    // the reads below succeed only on a copy.
    const ComPtr<IPicture> picture =
        Query<IPicture>(PictureFromDataObject(MakeCom<OneFormat>(CF_BITMAP, STGMEDIUM{TYMED_GDI, {bitmap}}).Get()));
    const std::optional<Dib> dib = ReadDib(static_cast<HBITMAP>(PictureHandle(picture.Get())), 24);
    ASSERT_TRUE(dib);
    EXPECT_EQ(PicturePixelSize(picture.Get()), Size(96, 48));
    EXPECT_EQ(dib->bits[2], 255);
}

TEST_P(HostedControlPictures, AControlsMetafileIsDrawnEverywhereButOnTheWindow)
{
    // The frame is in hundredths of a millimetre and the filled area in pixels, so 2540 and 96
    // both mean one inch at 96 dpi.
    const Rect frame(0, 0, 2540, 2540), all(0, 0, 96, 96), box(40, 40, 160, 120);
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    FillRect(recorder, &all, GdiObject<HBRUSH>(CreateSolidBrush(kRed)));
    const ComPtr<IDataObject> control =
        MakeCom<OneFormat>(CF_ENHMETAFILE, STGMEDIUM{TYMED_ENHMF, {.hEnhMetaFile = CloseEnhMetaFile(recorder)}});

    const auto draw = [&](Canvas& canvas) { canvas.DrawControl(control.Get(), box); };
    // Scaling the metafile may shift its edges a little, hence the tolerance of 3.
    EXPECT_TRUE(IsNear(Draw(draw).BoundsOf(kRed), box, 3));
    EXPECT_EQ(Draw(draw, Tessel::CanvasKind::Window).Count(kRed), 0);
}

TEST_P(HostedControlPictures, OnlyGdiLetsAControlDrawItself)
{
    const Rect box(40, 40, 160, 120);
    // With the other engine the control leaves no ink at all, not even a placeholder.
    EXPECT_EQ(Ink([&](Canvas& c) { c.DrawControl(MakeCom<BlackControl>().Get(), box); }), IsGdi() ? box : Rect());
}
