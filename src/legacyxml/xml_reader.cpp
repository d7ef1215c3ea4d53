#include "legacyxml/xml_reader.h"

#include "automation/values.h"
#include "legacyxml/legacy_reader.h"
#include "persistence/document_load.h"

namespace
{
// Into a control of ours the reading goes in place of the diagram, which comes back when it fails. Sinks meanwhile
// cannot load, save, paste, undo or delete, as in any load; nothing is recorded for undoing.
void ReadInto(IStoredControl& own, IDiagrex& control, const SourceElement& root)
{
    ThrowIfFailed(DocumentLoad::Run(own, [&](DocumentLoad& load) {
        load.ReplaceDiagram();
        // Arrows that the document gives no points route themselves as they are made.
        load.LetArrowsRoute();
        const ScopeExit resumeRecording([&own, depth = own.GetUndoDepth()] { own.SetUndoDepth(depth); });
        own.SetUndoDepth(0);
        LegacyReader(control, LegacyReader::Frame::Load).ReadDocumentElement(root);
    }));
}

void ReadDiagramXml(const ComPtr<IDiagrex>& control, const XmlTree& xml, std::wstring_view name)
{
    if (!control)
        throw ComError(E_FAIL, L"No control is set in the reader's \"Document\".");
    if (xml.failure.kind != XmlParseFailure::Kind::None)
        throw ComError(E_FAIL, DescribeFailure(xml.failure, name));
    const SourceElement root(FindChildElement(xml.Root(), L"Diagram"));
    LegacyReader::CheckRoot(root);

    if (IStoredControl* own = Unwrap<IStoredControl>(control.Get()))
        ReadInto(*own, *control, root);
    else
        LegacyReader(*control, LegacyReader::Frame::Members).ReadDocumentElement(root);
}

// Running out of memory answers E_OUTOFMEMORY, every other failure E_FAIL.
template <class Parse>
void ParseAndRead(const ComPtr<IDiagrex>& control, Parse parse, std::wstring_view name)
{
    const HRESULT result = Guard([&] { ReadDiagramXml(control, parse(), name); });
    ThrowIfFailed(result == E_OUTOFMEMORY || SUCCEEDED(result) ? result : E_FAIL);
}
}  // namespace

void ReadOlderXmlFile(const ComPtr<IDiagrex>& control, std::wstring_view fileName)
{
    const std::wstring name(fileName);
    const auto parse = [&] { return ParseXmlFile(name); };
    ParseAndRead(control, parse, name);
}

STDMETHODIMP XMLReader::Read(BSTR fileName)
{
    // Copied, for a sink may release this object.
    return Command([&, control = document] { ReadOlderXmlFile(control, TextOf(fileName)); });
}

STDMETHODIMP XMLReader::ReadFromString(BSTR text)
{
    return Command([&, control = document] {
        const auto parse = [&] { return ParseXmlText(TextOf(text)); };
        ParseAndRead(control, parse, {});
    });
}
