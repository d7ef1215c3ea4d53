// The creatable object that reads a diagram of the older XML format, versions 4 to 11, into a control. What is not
// such a document leaves the control untouched; one that fails later leaves what was read until then.
#pragma once

#include "legacyxml/xml_converter.h"

class XMLReader final : public XmlConverter<IXMLReader>
{
public:
    STDMETHODIMP Read(BSTR fileName) override;
    STDMETHODIMP ReadFromString(BSTR text) override;
};
