// The whole document to and from a stream, a file or a string.
#include "automation/values.h"
#include "control/diagrex.h"
#include "persistence/binary_document.h"
#include "platform/file.h"
#include "platform/stream.h"
#include "storage/byte_codecs.h"

namespace
{
// The signature. No Base64 text of a document starts like this.
constexpr std::wstring_view kStartOfHexDump = L"4467522a";
}  // namespace

void CDiagrex::RefuseWhileLoading() const
{
    if (loadRunning)
        throw ComError(E_FAIL);
}

STDMETHODIMP CDiagrex::Load(IStream* stream)
{
    return stream ? Command([&] { return LoadBinaryDocument(*this, *stream); }) : Answer(E_POINTER);
}

STDMETHODIMP CDiagrex::Save(IStream* stream, BOOL clearDirty)
{
    if (!stream)
        return Answer(E_POINTER);
    return Command([&] {
        WriteBytes(*stream, SaveBinaryDocument(*this));
        if (clearDirty)
            requiresSave = false;
    });
}

STDMETHODIMP CDiagrex::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return Answer(E_POINTER);
    return Command([&] { size->QuadPart = GetBinaryDocumentSizeMax(*this); });
}

STDMETHODIMP CDiagrex::SaveToFile(BSTR filePath, VARIANT_BOOL clearDirty)
{
    return Command([&] {
        RefuseUntrustedCaller();
        const FileResult saved = SaveFile(std::wstring(TextOf(filePath)), SaveBinaryDocument(*this));
        if (FAILED(saved.result))
            return saved.opened ? E_FAIL : S_FALSE;
        if (clearDirty)
            requiresSave = false;
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::LoadFromFile(BSTR filePath)
{
    return Command([&] {
        RefuseWhileLoading();
        const auto bytes = LoadFile(std::wstring(TextOf(filePath)));
        return bytes ? LoadBinaryDocument(*this, *CreateMemoryStream(*bytes)) : S_FALSE;
    });
}

STDMETHODIMP CDiagrex::SaveToString(VARIANT_BOOL clearDirty, BSTR* result)
{
    if (!result)
        return Answer(E_POINTER);
    return Command([&] {
        *result = Bstr(BytesToText(SaveBinaryDocument(*this), ByteEncoding::Base64)).Detach();
        if (clearDirty)
            requiresSave = false;
    });
}

STDMETHODIMP CDiagrex::LoadFromString(BSTR encodedText)
{
    const std::wstring_view text = View(encodedText);
    if (text.size() < kStartOfHexDump.size())
        return Answer(S_FALSE);
    return Command([&] {
        const auto bytes = text.starts_with(kStartOfHexDump) ? TextToBytes(text, ByteEncoding::Hex)
                                                             : TextToBytes(TextOf(encodedText), ByteEncoding::Base64);
        return LoadBinaryDocument(*this, *CreateMemoryStream(bytes));
    });
}
