#include "legacyxml/xml_writer.h"

#include "automation/values.h"
#include "legacyxml/legacy_writer.h"
#include "platform/file.h"

namespace
{
// In UTF-8. Running out of memory is thrown as E_OUTOFMEMORY, every other failure as E_FAIL.
std::vector<std::vector<BYTE>> WriteDiagramXml(ComPtr<IDiagrex> control)
{
    std::vector<std::vector<BYTE>> bytes;
    const auto write = [&] {
        XmlOutput xml;
        LegacyWriter(*control).WriteDocumentElement(xml);
        bytes = xml.Finish();
    };
    const HRESULT written = control ? Guard(write) : E_FAIL;
    if (FAILED(written))
        throw ComError(written == E_OUTOFMEMORY ? E_OUTOFMEMORY : E_FAIL);
    return bytes;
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
    return Guard([&] { return Return(out, TextOfUtf8(WriteDiagramXml(document))); });
}
