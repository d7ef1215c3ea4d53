#include "storage/xml_file.h"

#include "platform/error.h"
#include "platform/file.h"
#include "platform/variant.h"

namespace
{
// A parser that fetches the file itself may copy all that it has for every further block, so it is given the bytes.
Variant SourceOf(std::wstring_view name)
{
    const auto bytes = LoadFile(std::wstring(name));
    if (!bytes || bytes->empty())
        return Variant(name);

    Variant source;
    source.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes->size()));
    if (!source.parray)
        throw ComError(E_OUTOFMEMORY);
    source.vt = VT_ARRAY | VT_UI1;
    std::ranges::copy(*bytes, static_cast<BYTE*>(source.parray->pvData));
    return source;
}
}  // namespace

void LoadXmlFile(IXMLDOMDocument& document, std::wstring_view name)
{
    VARIANT_BOOL parsed = VARIANT_FALSE;
    ThrowIfFailed(document.load(SourceOf(name), &parsed));
}
