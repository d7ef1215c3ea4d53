#include "legacyxml/xml_writer.h"

#include "automation/values.h"
#include "legacyxml/legacy_writer.h"
#include "platform/file.h"

namespace
{
// In UTF-8. Every failure is thrown as E_FAIL.
std::vector<BYTE> WriteDiagramXml(ComPtr<IDiagrex> control)
{
    std::vector<BYTE> bytes;
    const auto write = [&] {
        const auto xml = CreateXmlDocument();
        LegacyWriter(*control).WriteDocumentElement(*xml);
        bytes = SerializeXml(*xml);
    };
    if (!control || FAILED(Guard(write)))
        throw ComError(E_FAIL);
    return bytes;
}

std::wstring FromUtf8(std::span<const BYTE> bytes)
{
    const auto size = static_cast<int>(bytes.size());
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes.data()), size, text.data(), size));
    return text;
}
}  // namespace

STDMETHODIMP XMLWriter::Write(BSTR fileName)
{
    if (ServesUntrustedCallers())
        return E_FAIL;
    return Guard([&] { return SaveFile(std::wstring(TextOf(fileName)), WriteDiagramXml(document)).result; });
}

STDMETHODIMP XMLWriter::WriteToString(BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return Guard([&] { return Return(out, FromUtf8(WriteDiagramXml(document))); });
}
