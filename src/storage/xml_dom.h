// Building and walking MSXML documents. Building throws ComError, so no document is saved with a piece missing.
// Finding takes null for a node, answers null or the empty text, and ignores the case of the letters A to Z.
#pragma once

#include "platform/com_ptr.h"

#include <msxml.h>

#include <string>
#include <string_view>
#include <vector>

// MinGW-w64 declares these interfaces without the identifiers that __uuidof asks for.
__CRT_UUID_DECL(IXMLDOMDocument, 0x2933bf81, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMElement, 0x2933bf86, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)

// An empty document that loads at once and fetches nothing from outside.
ComPtr<IXMLDOMDocument> CreateXmlDocument();

// Not every parser obeys the order to refuse a document type, so ask after loading.
bool HasDocumentType(IXMLDOMDocument& document);

// A character that XML cannot hold becomes U+FFFD, or the saved document would not load.
ComPtr<IXMLDOMElement> AppendChildElement(IXMLDOMNode& parent, std::wstring_view name);
ComPtr<IXMLDOMElement> AppendTextElement(IXMLDOMNode& parent, std::wstring_view name, std::wstring_view text);
void AppendComment(IXMLDOMNode& parent, std::wstring_view text);
void AppendProcessingInstruction(IXMLDOMNode& parent, std::wstring_view target, std::wstring_view data);
void SetAttribute(IXMLDOMElement& element, std::wstring_view name, std::wstring_view value);

// A DOM turns every line break into a line feed. An element of this kind keeps its carriage returns, but has them only
// in the bytes that SerializeXml makes of its document.
ComPtr<IXMLDOMElement> AppendExactTextElement(IXMLDOMNode& parent, std::wstring_view name, std::wstring_view text);
std::vector<BYTE> SerializeXml(IXMLDOMDocument& document);

std::wstring GetNodeName(IXMLDOMNode* node);
std::wstring GetNodeValue(IXMLDOMNode* node);
std::wstring GetAttributeValue(IXMLDOMNode* node, std::wstring_view name);

// The value of the first child.
std::wstring GetElementText(IXMLDOMNode* element);

// Without a name, these two find a node of any kind.
ComPtr<IXMLDOMNode> FindChildElement(IXMLDOMNode* parent, std::wstring_view name = {});
ComPtr<IXMLDOMNode> FindNextSibling(IXMLDOMNode* node, std::wstring_view name = {});
ComPtr<IXMLDOMElement> GetChildElement(IXMLDOMNode* parent, std::wstring_view name);
