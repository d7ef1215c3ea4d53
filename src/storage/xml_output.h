// Writing an XML document as it is made, in UTF-8, without a tree: what is written is kept only as bytes, in pieces
// of about a megabyte, so a document of any size costs its bytes and no more. The bytes are those that MSXML's DOM
// saves for the same nodes, but a carriage return in a text stays one.
//
//     XmlOutput output;
//     const auto root = output.AppendRoot(L"Diagram").With(L"Version", L"12");
//     root.AppendExactText(L"Text", text);
//     SaveFile(path, output.Finish());
//
// An element takes attributes until something is written into it (its own text, which waits for them, does not count),
// and ends when anything is written into an element around it. Writing into an element that has ended, or an attribute
// after content, is a fault of the caller's and throws E_UNEXPECTED; so nothing is ever written out of order.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XmlOutput
{
public:
    class Element
    {
    public:
        Element AppendChild(std::wstring_view name) const;
        // A child with the text, as the reader gives it back: every line break is kept as it is.
        Element AppendExactText(std::wstring_view name, std::wstring_view text) const;
        const Element& With(std::wstring_view name, std::wstring_view value) const;

    private:
        friend class XmlOutput;
        Element(XmlOutput& output, size_t depth, uint64_t serial) : output(&output), depth(depth), serial(serial) {}

        XmlOutput* output;
        size_t depth;
        uint64_t serial;
    };

    // Before the root, each on a line of its own.
    void AppendProcessingInstruction(std::wstring_view target, std::wstring_view data);
    void AppendComment(std::wstring_view text);

    Element AppendRoot(std::wstring_view name);

    // Ends every element, and answers all that was written.
    std::vector<std::vector<BYTE>> Finish();

    // Names, comments and instructions are written as they are; attributes and texts escape what they must.
    enum class Markup
    {
        Raw,
        Text,
        Attribute
    };

private:
    struct Open
    {
        std::wstring name;
        uint64_t serial;
        bool hasContent = false;  // the start tag is closed
        bool hasText = false;     // a text waits to be written, so that attributes may still follow it
        std::wstring text;
    };

    // Ends the elements inside this one, and throws where it has ended.
    void Reach(const Element& element);
    void EndInnermost();
    Element Begin(std::wstring_view name);
    void StartContent();

    void Write(std::string_view bytes);
    void WriteEscaped(std::wstring_view text, Markup markup);

    std::vector<std::vector<BYTE>> pieces;
    std::vector<Open> open;
    uint64_t lastSerial = 0;
    bool hasRoot = false;
};

// The whole text of pieces that `Finish` answered.
std::wstring TextOfUtf8(const std::vector<std::vector<BYTE>>& pieces);
