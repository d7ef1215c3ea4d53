// The creatable object that reads a diagram of the older XML format, versions 4 to 11, into a control. What is not
// such a document leaves the control untouched. Into a control of ours the reading runs as any load does, and one that
// fails later leaves the diagram as it was; into anybody else's it leaves what was read until then.
#pragma once

#include "legacyxml/xml_converter.h"

inline constexpr wchar_t kXmlReaderProgId[] = L"Diagrexon.XMLReader";

class XMLReader final : public XmlConverter<IXMLReader, kXmlReaderProgId>
{
public:
    STDMETHODIMP Read(BSTR fileName) override;
    STDMETHODIMP ReadFromString(BSTR text) override;
};

// What Read does, for a caller that reports the result itself: a failure is thrown, with the reason that it gives.
void ReadOlderXmlFile(const ComPtr<IDiagrex>& control, std::wstring_view fileName);
