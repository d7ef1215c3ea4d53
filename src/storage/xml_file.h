// Parsing an XML file in a time that grows no faster than the file.
#pragma once

#include "storage/xml_dom.h"

// The name may also be a URL. What cannot be opened or parsed leaves the document empty; a name that the parser
// refuses outright is thrown.
void LoadXmlFile(IXMLDOMDocument& document, std::wstring_view name);
