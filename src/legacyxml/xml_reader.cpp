#include "legacyxml/xml_reader.h"

#include "automation/values.h"
#include "control/diagrex.h"
#include "legacyxml/legacy_reader.h"

namespace
{
// What does not parse leaves the DOM empty, and is refused for having no root.
template <class Load>
HRESULT ReadDiagramXml(ComPtr<IDiagrex> control, Load load) noexcept
{
    ComPtr<IXMLDOMDocument> xml;
    if (FAILED(Guard([&] { xml = CreateXmlDocument(); })))
        return E_FAIL;
    VARIANT_BOOL parsed = VARIANT_FALSE;
    if (const HRESULT loaded = Guard([&] { return load(*xml, &parsed); }); FAILED(loaded))
        return loaded;
    if (!control || HasDocumentType(*xml))
        return E_FAIL;

    const HRESULT result = Guard([&] {
        if (const CDiagrex* own = Unwrap<CDiagrex>(control.Get()))
            own->RefuseWhileLoading();
        LegacyReader(*control).ReadDocumentElement(SourceElement(GetChildElement(xml.Get(), L"Diagram")));
    });
    return FAILED(result) ? E_FAIL : S_OK;
}
}  // namespace

STDMETHODIMP XMLReader::Read(BSTR fileName)
{
    return ReadDiagramXml(document, [&](IXMLDOMDocument& xml, VARIANT_BOOL* parsed) {
        return xml.load(Variant(TextOf(fileName)), parsed);
    });
}

STDMETHODIMP XMLReader::ReadFromString(BSTR text)
{
    return ReadDiagramXml(document,
                          [&](IXMLDOMDocument& xml, VARIANT_BOOL* parsed) { return xml.loadXML(text, parsed); });
}
