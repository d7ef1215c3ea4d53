#include "legacyxml/xml_writer.h"

#include "automation/values.h"
#include "legacyxml/legacy_writer.h"
#include "platform/file.h"
#include "platform/stream.h"

namespace
{
// Every failure is thrown as E_FAIL.
ComPtr<IXMLDOMDocument> WriteDiagramXml(ComPtr<IDiagrex> control)
{
    ComPtr<IXMLDOMDocument> xml;
    const auto write = [&] {
        xml = CreateXmlDocument();
        LegacyWriter(*control).WriteDocumentElement(*xml);
    };
    if (!control || FAILED(Guard(write)))
        throw ComError(E_FAIL);
    return xml;
}
}  // namespace

STDMETHODIMP XMLWriter::Write(BSTR fileName)
{
    if (HasUntrustedCaller())
        return E_FAIL;
    return Guard([&] {
        // Through memory, so that a failure leaves an old file whole.
        const auto memory = CreateMemoryStream();
        ThrowIfFailed(WriteDiagramXml(document)->save(Variant(static_cast<IUnknown*>(memory.Get()))));
        return SaveFile(std::wstring(TextOf(fileName)), StreamContents(*memory)).result;
    });
}

STDMETHODIMP XMLWriter::WriteToString(BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return Guard([&] { return WriteDiagramXml(document)->get_xml(out); });
}
