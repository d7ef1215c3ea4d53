#include "legacyxml/xml_reader.h"

#include "automation/values.h"
#include "legacyxml/legacy_reader.h"
#include "persistence/stored_control.h"
#include "storage/xml_file.h"

namespace
{
// What does not parse leaves the DOM empty, and is refused for having no root.
template <class Load>
HRESULT ReadDiagramXml(ComPtr<IDiagrex> control, Load load) noexcept
{
    ComPtr<IXMLDOMDocument> xml;
    if (FAILED(Guard([&] { xml = CreateXmlDocument(); })))
        return E_FAIL;
    if (const HRESULT loaded = Guard([&] { return load(*xml); }); FAILED(loaded))
        return loaded;
    if (!control || HasDocumentType(*xml))
        return E_FAIL;

    // Into a control of ours the reading goes in place of the diagram, which comes back when it fails.
    const HRESULT result = Guard([&] {
        std::unique_ptr<FormerDiagram> former;
        if (IStoredControl* own = Unwrap<IStoredControl>(control.Get()))
        {
            own->RefuseWhileLoading();
            former = own->SetDiagramAside();
        }
        const HRESULT read = Guard(
            [&] { LegacyReader(*control).ReadDocumentElement(SourceElement(GetChildElement(xml.Get(), L"Diagram"))); });
        if (FAILED(read) && former)
            former->PutBack();
        return read;
    });
    return FAILED(result) ? E_FAIL : S_OK;
}
}  // namespace

STDMETHODIMP XMLReader::Read(BSTR fileName)
{
    return ReadDiagramXml(document, [&](IXMLDOMDocument& xml) { LoadXmlFile(xml, TextOf(fileName)); });
}

STDMETHODIMP XMLReader::ReadFromString(BSTR text)
{
    VARIANT_BOOL parsed = VARIANT_FALSE;
    return ReadDiagramXml(document, [&](IXMLDOMDocument& xml) { return xml.loadXML(text, &parsed); });
}
