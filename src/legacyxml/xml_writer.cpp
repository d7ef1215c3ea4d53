/*
 * Writes the diagram of the control set as `document` out as XML, to a file or into a caller's
 * string. Both methods take their UTF-8 bytes from one helper, which reports every failure as a
 * thrown ComError. Each calls it inside Command, so nothing is saved or returned unless the whole
 * text was built.
 */
#include "legacyxml/xml_writer.h"

#include "automation/values.h"
#include "legacyxml/legacy_writer.h"
#include "persistence/stored_control.h"
#include "platform/file.h"

namespace
{
// In UTF-8. Running out of memory is thrown as E_OUTOFMEMORY, every other failure as E_FAIL. A control of ours that is
// loading a document has nothing whole to write.
std::vector<std::vector<BYTE>> WriteDiagramXml(const ComPtr<IDiagrex>& control)
{
    if (!control)
        throw ComError(E_FAIL, L"No control is set in the writer's \"Document\".");
    std::vector<std::vector<BYTE>> bytes;
    const HRESULT written = Guard([&] {
        if (const IStoredControl* own = Unwrap<IStoredControl>(control.Get()))
            own->RefuseWhileLoading();
        XmlOutput xml;
        LegacyWriter(*control).WriteDocumentElement(xml);
        bytes = xml.Finish();
    });
    // An E_INVALIDARG from the writer, say, leaves as E_FAIL, while E_OUTOFMEMORY stays itself.
    if (FAILED(written))
        throw ComError(written == E_OUTOFMEMORY ? E_OUTOFMEMORY : E_FAIL);
    return bytes;
}
}  // namespace

STDMETHODIMP XMLWriter::Write(BSTR fileName)
{
    return Command([&] {
        if (ServesUntrustedCallers())
            throw ComError(E_FAIL, L"The writer writes no file for an untrusted caller.");
        const std::wstring name(TextOf(fileName));
        // The bytes are complete before SaveFile is called, so a diagram that cannot be written
        // never touches the file.
        const FileResult saved = SaveFile(name, WriteDiagramXml(document));
        if (FAILED(saved.result) && saved.result != E_OUTOFMEMORY)
            throw ComError(saved.result, L"The file \"" + name + L"\" cannot be written.");
        return saved.result;
    });
}

STDMETHODIMP XMLWriter::WriteToString(BSTR* out)
{
    if (!out)
        return Answer(E_POINTER);
    *out = nullptr;
    return Command([&] { ThrowIfFailed(Return(out, TextOfUtf8(WriteDiagramXml(document)))); });
}
