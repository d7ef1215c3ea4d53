// The creatable object that writes a control's diagram in version 11 of the older XML format.
#pragma once

#include "legacyxml/xml_converter.h"

inline constexpr wchar_t kXmlWriterProgId[] = L"Diagrexon.XMLWriter";

class XMLWriter final : public XmlConverter<IXMLWriter, kXmlWriterProgId>
{
public:
    XMLWriter() { SetSafetyRules(kSafety); }

    STDMETHODIMP Write(BSTR fileName) override;
    STDMETHODIMP WriteToString(BSTR* out) override;

private:
    static constexpr SafetyRules kSafety{.initialOptions = INTERFACESAFE_FOR_UNTRUSTED_DATA};
};
