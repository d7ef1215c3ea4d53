// The native XML document: "Diagram", with the items, the settings, the selection, the resources and the view.
#pragma once

#include "storage/xml_output.h"
#include "storage/xml_tree.h"

class IStoredControl;

// Into an output with nothing written yet. It throws while a load runs.
void WriteXmlDocument(IStoredControl& control, XmlOutput& xml);

// S_FALSE for a document in the older format, and E_FAIL for one that is no diagram; both change nothing. A failure
// further on leaves the diagram empty.
HRESULT ReadXmlDocument(IStoredControl& control, const XmlTree& document);
