// Reading and writing the older XML format, and the least that a document of it must hold.
#pragma once

#include "support/description.h"
#include "support/error_object.h"

// Each field is the markup of a section's children.
struct LegacyDocument
{
    // Puts the sections together in a fixed order and adds two of them by version: Containers from
    // 7 and AnchorPatterns from 11, so version 4 has neither and version 8 only the first. Tests
    // cut or change the result by its exact text, for instance the empty Boxes list, so a change
    // of quotes or spacing here breaks their searches.
    std::wstring Xml() const
    {
        const auto element = [](const std::wstring& name, const std::wstring& children) {
            return L'<' + name + L'>' + children + L"</" + name + L'>';
        };
        const auto list = [](const std::wstring& name, const std::vector<std::wstring>& entries) {
            // Count is the number of strings in the vector, not of elements inside them; a test
            // that wants a wrong Count changes it afterwards with Replaced.
            std::wstring markup = L'<' + name + L" Count='" + std::to_wstring(entries.size()) + L"'>";
            for (const std::wstring& entry : entries)
                markup += L"\n  " + entry;
            return markup + L"</" + name + L'>';
        };
        return L"<Diagram Version='" + std::to_wstring(version) + L"'>" + list(L"Brushes", brushes) +
               (version >= 11 ? list(L"AnchorPatterns", patterns) : L"") +
               element(L"Environment", L"<Appearance/><Behaviour/>" + element(L"Defaults", settings) +
                                           element(L"DefaultsGDI", defaultStyles) +
                                           L"<Grid/><Layout/><Miscellaneous/>") +
               list(L"Boxes", boxes) + list(L"Tables", tables) +
               (version >= 7 ? list(L"Containers", containers) : L"") + list(L"Arrows", arrows) +
               list(L"Groups", groups) + L"</Diagram>";
    }

    // Comes first, so that LegacyDocument{3} sets the version alone. Designated initialisers have
    // to follow the order of these fields.
    int version = 11;
    std::vector<std::wstring> brushes = {}, patterns = {};
    std::wstring settings = {}, defaultStyles = {};
    std::vector<std::wstring> boxes = {}, tables = {}, containers = {}, arrows = {}, groups = {};
};

inline std::wstring Replaced(std::wstring text, std::wstring_view old, std::wstring_view replacement)
{
    // Only the first match is replaced. If the old text is not there, find gives npos and replace
    // throws std::out_of_range, so a test cannot go on with unchanged markup unnoticed.
    return text.replace(text.find(old), old.size(), replacement);
}

class LegacyXmlTest : public DiagramTest
{
protected:
    LegacyXmlTest()
    {
        // The base class is constructed before this body runs; a control made in gtest's SetUp
        // would come too late for these calls.
        reader->put_Document(diagram.Get());
        writer->put_Document(diagram.Get());
    }

    HRESULT Read(const std::wstring& xml) { return reader->ReadFromString(Bstr(xml)); }
    // Lets a test pass the fields in braces, as in Read({.version = 8, ...}).
    HRESULT Read(const LegacyDocument& document) { return Read(document.Xml()); }
    std::wstring Written() { return Get(writer, &IXMLWriter::WriteToString); }

    // In the order of their creation.
    auto Boxes() { return Elements(diagram, &IDiagrex::get_boxes); }
    auto Tables() { return Elements(diagram, &IDiagrex::get_tables); }
    auto Arrows() { return Elements(diagram, &IDiagrex::get_Arrows); }

    // Goes on with a control that has seen nothing of the test.
    void StartAfresh()
    {
        // Must come before the two calls below, which hand the new control to the reader and
        // writer.
        Recreate();
        reader->put_Document(diagram.Get());
        writer->put_Document(diagram.Get());
    }

    const ComPtr<IXMLReader> reader = CreateObject<IXMLReader>(CLSID_XMLReader);
    const ComPtr<IXMLWriter> writer = CreateObject<IXMLWriter>(CLSID_XMLWriter);
};
