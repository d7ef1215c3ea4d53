// The "Properties" element of the native XML document: the control's settings, with the defaults of new items.
#pragma once

class DocumentLoad;
class ElementReader;
class ElementWriter;
class XmlContext;
struct Settings;

void WriteXmlSettings(const ElementWriter& xml, const Settings& settings);

// Also gives the context the unit of all lengths that follow. What the element leaves out becomes zero, false or empty.
void ReadXmlSettings(const ElementReader& xml, XmlContext& context, DocumentLoad& load);

// Makes the element's "Bounds" the bounds of the document, and its minimum.
void ReadXmlDocBounds(const ElementReader& xml, DocumentLoad& load);
