// The binary document through streams, storages, files and strings.
#include "persistence/documents.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/stream.h"
#include "support/temporary_file.h"

#include <shlwapi.h>

#include <array>
#include <cstring>
#include <filesystem>

namespace
{
// The constructor fills the diagram with the sample, so each test starts from a diagram that
// already has items. A test that needs another state calls Recreate or ClearAll itself.
class BinaryDocument : public DiagramTest
{
protected:
    BinaryDocument() { BuildSampleDiagram(*this); }

    // The default leaves the modified flag alone, so taking the text for a comparison does not
    // change the state that is compared.
    std::wstring SaveText(VARIANT_BOOL clearDirty = VARIANT_FALSE)
    {
        return Get(diagram, &IDiagrex::SaveToString, clearDirty);
    }

    const TemporaryFile file{L"document.dgr"};
};

TEST_F(BinaryDocument, SurvivesEveryCarrierPaintsTheSameAndSavesTheSameBytes)
{
    diagram->put_BoxPicture(PictureOfColor(RGB(1, 2, 3)).Get());
    diagram->AddToSelection(BoxAt(diagram, 1).Get());
    diagram->put_Dirty(VARIANT_FALSE);
    const Pixels picture = Render();
    const PropertyTexts properties = AllProperties(diagram);
    const std::string bytes = SaveBytes(diagram);
    const Bstr text(SaveText());
    ASSERT_EQ(diagram->SaveToFile(file, VARIANT_FALSE), S_OK);
    // A null name makes a temporary compound file, and STGM_DELETEONRELEASE removes it with the
    // last reference, so this pointer has to live until the storage load has run.
    ComPtr<IStorage> storage;
    ThrowIfFailed(StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0, &storage));
    ASSERT_EQ(Query<IPersistStorage>(diagram)->Save(storage.Get(), FALSE), S_OK);

    // The lambdas capture by reference and look up the diagram when they are called, so each one
    // loads into the control that Recreate has just made.
    const std::function<HRESULT()> loads[] = {[&] { return LoadBytes(diagram, bytes); },
                                              [&] { return diagram->LoadFromFile(file); },
                                              [&] { return diagram->LoadFromString(text); },
                                              [&] { return Query<IPersistStorage>(diagram)->Load(storage.Get()); }};
    for (const auto& load : loads)
    {
        Recreate();
        // Gives the load something to replace. The events of this box are dropped next, so the
        // check after the load sees those of the load alone: a single evDocBoundsChanged.
        Box(0, 0, 50, 50);
        events->Clear();
        ASSERT_EQ(load(), S_OK);
        EXPECT_EQ(events->Take(), EventIds{evDocBoundsChanged});
        EXPECT_TRUE(SaveBytes(diagram) == bytes);
        EXPECT_EQ(Differences(properties, AllProperties(diagram)), "");
        // An empty rectangle means that no pixel differs.
        EXPECT_EQ(Render().DifferenceFrom(picture), Rect());
        EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox), BoxAt(diagram, 1)));
        EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_Picture), Get(BoxAt(diagram, 1), &IBoxItem::get_Picture)));
    }
}

TEST_F(BinaryDocument, AHostsPictureKeepsTheFourthByteOfItsPixels)
{
    // The top bytes are 00, 40, 80 and FF. GDI does not use this byte in a 32-bit BI_RGB bitmap,
    // so a copy made by drawing could lose it while the colors still looked right.
    const std::array<uint32_t, 4> pixels{0x00102030, 0x40112131, 0x80122232, 0xFF132333};
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), static_cast<LONG>(pixels.size()), 1, 1, 32}};
    void* bits = nullptr;
    PICTDESC description{sizeof description, PICTYPE_BITMAP};
    description.bmp.hbitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Four pixels of four bytes make one row of 16 bytes without padding, so a single copy fills
    // the bitmap.
    std::memcpy(bits, pixels.data(), sizeof pixels);
    ComPtr<IPictureDisp> picture;
    // TRUE hands the bitmap over to the picture, which deletes it, so the test must not delete it
    // too.
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, &picture));
    BoxAt(diagram, 0)->put_Picture(picture.Get());

    const std::string bytes = SaveBytes(diagram);
    Recreate();
    ASSERT_EQ(LoadBytes(diagram, bytes), S_OK);
    const auto loaded = Query<IPicture>(Get(BoxAt(diagram, 0), &IBoxItem::get_Picture));
    OLE_HANDLE handle = 0;
    ASSERT_TRUE(loaded && SUCCEEDED(loaded->get_Handle(&handle)));
    BITMAPINFO read{{sizeof(BITMAPINFOHEADER), static_cast<LONG>(pixels.size()), 1, 1, 32}};
    std::array<uint32_t, 4> readPixels{};
    ASSERT_EQ(GetDIBits(WindowDC(), static_cast<HBITMAP>(LongToHandle(handle)), 0, 1, readPixels.data(), &read,
                        DIB_RGB_COLORS),
              1);
    EXPECT_EQ(readPixels, pixels);
}

TEST_F(BinaryDocument, LoadedItemsFollowEachOtherAndUndoAsTheSavedOnesDo)
{
    diagram->put_UndoDepth(5);
    const std::string bytes = SaveBytes(diagram);
    // Runs once on the saved diagram and once on the loaded one. Undo takes back only the
    // deletion, so the description covers the moved items and the item that came back.
    const auto edit = [&] {
        BoxAt(diagram, 0)->SetRect(50, 60, 200, 160);
        BoxAt(diagram, 3)->MoveTo(400, 300);
        diagram->DeleteItem(BoxAt(diagram, 1).Get());
        diagram->Undo();
        return Describe(diagram);
    };
    const std::string edited = edit();
    ASSERT_EQ(LoadBytes(diagram, bytes), S_OK);
    // The Undo at the end of the edit left a step to redo, and the load must drop it with the old
    // diagram.
    EXPECT_FALSE(Get(diagram, &IDiagrex::RedoPossible));
    EXPECT_EQ(edit(), edited);
}

TEST_F(BinaryDocument, LeavesTheHostsDataBeforeAndAfterItAlone)
{
    const auto persist = Query<IPersistStreamInit>(diagram);
    const auto stream = CreateMemoryStream();
    // The stream holds a host's int, the document and another int. Reading 222 after the load
    // works only if Load starts at the current position and stops exactly at the document's end.
    WriteValue(*stream, 111);
    ASSERT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
    EXPECT_GE(Get(persist, &IPersistStreamInit::GetSizeMax).QuadPart, StreamPosition(*stream) - sizeof(int));
    WriteValue(*stream, 222);

    SeekStream(*stream, sizeof(int));
    ASSERT_EQ(persist->Load(stream.Get()), S_OK);
    EXPECT_EQ(ReadValue<int>(*stream), 222);
    EXPECT_EQ(persist->Load(nullptr), E_POINTER);
    EXPECT_EQ(persist->Save(nullptr, TRUE), E_POINTER);
    EXPECT_EQ(persist->GetSizeMax(nullptr), E_POINTER);
}

TEST_F(BinaryDocument, ATagWithoutAStoredFormIsSavedAsEmpty)
{
    Variant null;
    null.vt = VT_NULL;
    BoxAt(diagram, 0)->put_VariantTag(null);
    // An object reference is the second kind of value without a stored form. The arrow's tag keeps
    // its VT_BOOL, which shows that other tags are not emptied along with these.
    BoxAt(diagram, 1)->put_VariantTag(Variant(static_cast<IDispatch*>(events.Get())));
    ASSERT_EQ(LoadBytes(diagram, SaveBytes(diagram)), S_OK);
    EXPECT_EQ(Get(BoxAt(diagram, 0), &IBoxItem::get_VariantTag).vt, VT_EMPTY);
    EXPECT_EQ(Get(BoxAt(diagram, 1), &IBoxItem::get_VariantTag).vt, VT_EMPTY);
    EXPECT_EQ(Get(ArrowAt(diagram, 0), &IArrowItem::get_VariantTag).vt, VT_BOOL);
}

TEST_F(BinaryDocument, OnlyASaveThatIsAskedToAndSucceedsClearsTheModifiedFlag)
{
    const auto persist = Query<IPersistStreamInit>(diagram);
    const std::function<void(bool)> saves[] = {[&](bool clear) { persist->Save(CreateMemoryStream().Get(), clear); },
                                               [&](bool clear) { diagram->SaveToFile(file, ToVariantBool(clear)); },
                                               [&](bool clear) { SaveText(ToVariantBool(clear)); }};
    for (const auto& save : saves)
        for (const bool clear : {false, true})
        {
            diagram->put_Dirty(VARIANT_TRUE);
            save(clear);
            // IsDirty answers S_OK for modified and S_FALSE for unmodified, so a save that clears
            // the flag leads to S_FALSE.
            EXPECT_EQ(persist->IsDirty(), clear ? S_FALSE : S_OK);
        }

    // From here each save asks for the flag to be cleared but fails, so the flag must still be set
    // at the end.
    diagram->put_Dirty(VARIANT_TRUE);
    ComPtr<IStream> readOnly;
    // STGM_READ opens an existing file, which the SaveToFile calls above have left behind.
    ThrowIfFailed(SHCreateStreamOnFileW(file, STGM_READ, &readOnly));
    EXPECT_TRUE(FAILED(persist->Save(readOnly.Get(), TRUE)));
    EXPECT_EQ(diagram->SaveToFile(Bstr(L"C:\\no such folder\\a.dgr"), VARIANT_TRUE), S_FALSE);
    EXPECT_EQ(diagram->SaveToFile(nullptr, VARIANT_TRUE), S_FALSE);
    EXPECT_TRUE(IsDirty(diagram));
}

TEST_F(BinaryDocument, AFileIsReplacedWholeOrNotAtAll)
{
    const std::string old(100000, 'x');
    file.Write(old);
    {
        // The handle shares reading only, so nobody can write, replace or delete the file while it
        // is open. The inner scope closes it before the save that has to succeed.
        const KernelHandle reader(CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_EQ(diagram->SaveToFile(file, VARIANT_TRUE), S_FALSE);
    }
    EXPECT_TRUE(file.Read() == old);

    EXPECT_EQ(diagram->SaveToFile(file, VARIANT_TRUE), S_OK);
    EXPECT_TRUE(file.Read() == SaveBytes(diagram));
    // The trailing dot keeps document.dgr itself from matching, so this finds only leftover files
    // named after it.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BSTR(file)).parent_path()))
        EXPECT_FALSE(entry.path().filename().native().starts_with(L"document.dgr."));
}

TEST_F(BinaryDocument, AFileWithTwoNamesStaysOneFile)
{
    const TemporaryFile link(L"link.dgr");
    for (const size_t oldSize : {10, 100000})
    {
        file.Write(std::string(oldSize, 'x'));
        // The link is made in the first round only, as CreateHardLinkW fails on an existing name.
        // Putting a new file in place of the old one would leave the link with the old bytes.
        ASSERT_TRUE(link.Exists() || CreateHardLinkW(link, file, nullptr));
        EXPECT_EQ(diagram->SaveToFile(file, VARIANT_TRUE), S_OK);
        EXPECT_TRUE(link.Read() == SaveBytes(diagram));
    }
}

TEST_F(BinaryDocument, AnUntrustedCallerWritesNoFileButMayDoTheRest)
{
    EXPECT_EQ(diagram->LoadFromFile(file), S_FALSE);
    DistrustCaller(diagram);
    EXPECT_EQ(diagram->SaveToFile(file, VARIANT_TRUE), E_FAIL);
    EXPECT_FALSE(file.Exists());
    // The test writes the file itself, since the control now refuses to. Saving to a stream still
    // works.
    file.Write(SaveBytes(diagram));
    EXPECT_EQ(diagram->LoadFromFile(file), S_OK);
    EXPECT_EQ(diagram->LoadFromString(Bstr(SaveText())), S_OK);
}

TEST_F(BinaryDocument, AStringMayBeBrokenIntoLinesOrBeAHexDump)
{
    // Three lengths, for each amount of padding.
    for (const wchar_t* tag : {L"", L"a", L"ab"})
    {
        diagram->put_VariantTag(Variant(tag));
        const std::string bytes = SaveBytes(diagram);
        const std::wstring base64 = SaveText();
        // The signature DgR* is 44 67 52 2A. Its first three bytes give RGdS and the top six bits
        // of 2A, 001010, give K, so these five characters do not depend on what follows.
        EXPECT_TRUE(base64.starts_with(L"RGdSK"));

        std::wstring lines, hex;
        for (size_t at = 0; at < base64.size(); at += 76)
            lines += base64.substr(at, 76) + L"\n";
        for (const BYTE byte : bytes)
            hex += {L"0123456789abcdef"[byte >> 4], L"0123456789abcdef"[byte & 15]};

        // An odd last hex digit and anything behind an embedded null are ignored.
        for (const std::wstring& text : {lines, hex, hex + L"f", base64 + L'\0' + L"ignored"})
        {
            diagram->ClearAll();
            EXPECT_EQ(diagram->LoadFromString(Bstr(text)), S_OK);
            EXPECT_TRUE(SaveBytes(diagram) == bytes);
        }

        // The digits are the same except for the capital A. A hex dump is accepted with its
        // signature in lower case, 4467522a, and this one fails.
        EXPECT_EQ(diagram->LoadFromString(Bstr(L"4467522A" + hex.substr(8))), E_FAIL);
        EXPECT_EQ(diagram->LoadFromString(Bstr(L"       =")), E_FAIL);
        EXPECT_EQ(diagram->LoadFromString(Bstr(L"4467522")), S_FALSE);
        EXPECT_EQ(diagram->LoadFromString(nullptr), S_FALSE);
        // None of the refused strings may have changed the diagram.
        EXPECT_TRUE(SaveBytes(diagram) == bytes);
    }
}

TEST_F(BinaryDocument, ASinkCannotDisturbALoad)
{
    const std::string bytes = SaveBytes(diagram), description = Describe(diagram);
    ExpectLoadIsUndisturbed(*this, evDocBoundsChanged, [&] { return LoadBytes(diagram, bytes); });
    EXPECT_EQ(Describe(diagram), description);
}
}  // namespace
