#include "legacyxml/xml_reader.h"

#include "automation/values.h"
#include "legacyxml/legacy_reader.h"
#include "persistence/stored_control.h"

namespace
{
// What does not parse leaves the DOM empty, and is refused for having no root.
template <class Parse>
HRESULT ReadDiagramXml(ComPtr<IDiagrex> control, Parse parse) noexcept
{
    std::optional<XmlTree> xml;
    if (const HRESULT parsed = Guard([&] { xml.emplace(parse()); }); FAILED(parsed))
        return parsed == E_OUTOFMEMORY ? E_OUTOFMEMORY : E_FAIL;
    if (!control || xml->failure.kind == XmlParseFailure::Kind::DocumentType)
        return E_FAIL;

    // Into a control of ours the reading goes in place of the diagram, which comes back when it fails.
    const HRESULT result = Guard([&] {
        std::unique_ptr<FormerDiagram> former;
        if (IStoredControl* own = Unwrap<IStoredControl>(control.Get()))
        {
            own->RefuseWhileLoading();
            former = own->SetDiagramAside();
        }
        const HRESULT read = Guard([&] {
            LegacyReader(*control).ReadDocumentElement(SourceElement(FindChildElement(xml->Root(), L"Diagram")));
        });
        if (FAILED(read) && former)
            former->PutBack();
        return read;
    });
    return result == E_OUTOFMEMORY ? E_OUTOFMEMORY : FAILED(result) ? E_FAIL : S_OK;
}
}  // namespace

STDMETHODIMP XMLReader::Read(BSTR fileName)
{
    return ReadDiagramXml(document, [&] { return ParseXmlFile(TextOf(fileName)); });
}

STDMETHODIMP XMLReader::ReadFromString(BSTR text)
{
    return ReadDiagramXml(document, [&] { return ParseXmlText(TextOf(text)); });
}
