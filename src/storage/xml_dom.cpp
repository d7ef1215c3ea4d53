/*
 * Builds, saves and searches MSXML documents. A new node is made by the document that owns its
 * parent and then appended, and a failed step throws. AppendExactTextElement and SerializeXml work
 * as a pair: the first puts a comment where a carriage return belongs, and the second turns that
 * comment into a character reference in the saved bytes. The finders go from sibling to sibling in
 * FirstMatch.
 */
#include "storage/xml_dom.h"

#include "platform/bstr.h"
#include "platform/error.h"
#include "platform/stream.h"
#include "storage/value_codecs.h"

namespace
{
// MinGW-w64 has no header for MSXML 6.
constexpr CLSID kDomDocument60 = {0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};

// Holds the place of a carriage return. No saved text can look like it, because a text has its "<" escaped.
constexpr std::wstring_view kReturnComment = L"CR";
// This must be what kReturnComment looks like once saved, so the two change together. It is sought
// in bytes, which needs a document saved in UTF-8 or another encoding that keeps ASCII as it is.
constexpr std::string_view kSavedReturnComment = "<!--CR-->";

std::wstring Representable(std::wstring_view text)
{
    constexpr wchar_t kReplacement = 0xFFFD;
    std::wstring result(text);
    for (size_t i = 0; i < result.size(); ++i)
    {
        wchar_t& c = result[i];
        // At the last character, i + 1 reads the string's terminating NUL, which is no low
        // surrogate. A true pair is stepped over whole, so a half that reaches the test below
        // stands alone.
        if (IS_SURROGATE_PAIR(c, result[i + 1]))
            ++i;
        else if (c < L' ' ? c != L'\t' && c != L'\n' && c != L'\r'
                          : c > kReplacement || IS_HIGH_SURROGATE(c) || IS_LOW_SURROGATE(c))
            c = kReplacement;
    }
    return result;
}

ComPtr<IXMLDOMDocument> DocumentOf(IXMLDOMNode& node)
{
    // A document has no owner and answers S_FALSE, which is not a failure code; so the node is
    // first asked whether it is the document itself, and after that nothing but S_OK will do.
    ComPtr<IXMLDOMDocument> document = Query<IXMLDOMDocument>(&node);
    if (!document && node.get_ownerDocument(&document) != S_OK)
        throw ComError(E_FAIL);
    return document;
}

void Append(IXMLDOMNode& parent, IXMLDOMNode* child)
{
    ComPtr<IXMLDOMNode> appended;
    ThrowIfFailed(parent.appendChild(child, &appended));
}

void AppendText(IXMLDOMElement& element, std::wstring_view text)
{
    ComPtr<IXMLDOMText> content;
    ThrowIfFailed(DocumentOf(element)->createTextNode(Bstr(Representable(text)), &content));
    Append(element, content.Get());
}

// Unless it is told otherwise, a parser may drop white space at the ends of a text.
void ProtectWhiteSpace(IXMLDOMElement& element, std::wstring_view text)
{
    if (!text.empty() && (text.front() <= L' ' || text.back() <= L' '))
        SetAttribute(element, L"xml:space", L"preserve");
}

ComPtr<IXMLDOMNode> FirstMatch(ComPtr<IXMLDOMNode> node, std::wstring_view name)
{
    // The given node is itself a candidate, and an empty name accepts it whatever its kind.
    // FindNextSibling is called without a name, so it moves one step and does not search in turn.
    while (node && !name.empty() && !EqualsIgnoringCase(GetNodeName(node.Get()), name))
        node = FindNextSibling(node.Get());
    return node;
}
}  // namespace

ComPtr<IXMLDOMDocument> CreateXmlDocument()
{
    ComPtr<IXMLDOMDocument> document;
    ThrowIfFailed(CoCreateInstance(kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, &document));
    ThrowIfFailed(document->put_async(VARIANT_FALSE));
    ThrowIfFailed(document->put_resolveExternals(VARIANT_FALSE));
    return document;
}

bool HasDocumentType(IXMLDOMDocument& document)
{
    ComPtr<IXMLDOMDocumentType> type;
    return document.get_doctype(&type) == S_OK && type;
}

ComPtr<IXMLDOMElement> AppendChildElement(IXMLDOMNode& parent, std::wstring_view name)
{
    ComPtr<IXMLDOMElement> element;
    ThrowIfFailed(DocumentOf(parent)->createElement(Bstr(name), &element));
    Append(parent, element.Get());
    return element;
}

ComPtr<IXMLDOMElement> AppendTextElement(IXMLDOMNode& parent, std::wstring_view name, std::wstring_view text)
{
    auto element = AppendChildElement(parent, name);
    ProtectWhiteSpace(*element, text);
    AppendText(*element, text);
    return element;
}

ComPtr<IXMLDOMElement> AppendExactTextElement(IXMLDOMNode& parent, std::wstring_view name, std::wstring_view text)
{
    auto element = AppendChildElement(parent, name);
    ProtectWhiteSpace(*element, text);
    // For "a\rb" this makes the text "a", the comment and the text "b". The return itself goes
    // with the part cut off, and what is left at the end is added below, even if it is empty.
    for (size_t end; (end = text.find(L'\r')) != text.npos; text.remove_prefix(end + 1))
    {
        AppendText(*element, text.substr(0, end));
        AppendComment(*element, kReturnComment);
    }
    AppendText(*element, text);
    return element;
}

std::vector<BYTE> SerializeXml(IXMLDOMDocument& document)
{
    // The reference cannot go into the DOM as text, because saving would escape its ampersand.
    constexpr std::string_view kReturnReference = "&#13;";
    const auto memory = CreateMemoryStream();
    ThrowIfFailed(document.save(Variant(static_cast<IUnknown*>(memory.Get()))));
    const std::vector<BYTE> saved = StreamContents(*memory);

    std::vector<BYTE> bytes;
    bytes.reserve(saved.size());
    std::string_view rest(reinterpret_cast<const char*>(saved.data()), saved.size());
    for (size_t end; (end = rest.find(kSavedReturnComment)) != rest.npos;
         rest.remove_prefix(end + kSavedReturnComment.size()))
    {
        bytes.insert(bytes.end(), rest.begin(), rest.begin() + end);
        bytes.insert(bytes.end(), kReturnReference.begin(), kReturnReference.end());
    }
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

void AppendComment(IXMLDOMNode& parent, std::wstring_view text)
{
    ComPtr<IXMLDOMComment> comment;
    ThrowIfFailed(DocumentOf(parent)->createComment(Bstr(Representable(text)), &comment));
    Append(parent, comment.Get());
}

void AppendProcessingInstruction(IXMLDOMNode& parent, std::wstring_view target, std::wstring_view data)
{
    ComPtr<IXMLDOMProcessingInstruction> instruction;
    ThrowIfFailed(DocumentOf(parent)->createProcessingInstruction(Bstr(target), Bstr(data), &instruction));
    Append(parent, instruction.Get());
}

void SetAttribute(IXMLDOMElement& element, std::wstring_view name, std::wstring_view value)
{
    ThrowIfFailed(element.setAttribute(Bstr(name), Variant(Representable(value))));
}

std::wstring GetNodeName(IXMLDOMNode* node)
{
    Bstr name;
    if (node)
        node->get_nodeName(name.Receive());
    return name.Text();
}

std::wstring GetNodeValue(IXMLDOMNode* node)
{
    Variant value;
    if (node)
        node->get_nodeValue(value.Receive());
    return std::wstring(value.vt == VT_BSTR ? View(value.bstrVal) : L"");
}

std::wstring GetAttributeValue(IXMLDOMNode* node, std::wstring_view name)
{
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    if (!node || node->get_attributes(&attributes) != S_OK || !attributes)
        return {};
    ComPtr<IXMLDOMNode> attribute;
    // The map's own lookup by name heeds case, so the attributes are gone through one by one; of
    // two names that differ only in case, the first wins.
    for (long i = 0; attributes->get_item(i, &attribute) == S_OK && attribute; ++i)
        if (EqualsIgnoringCase(GetNodeName(attribute.Get()), name))
            return GetNodeValue(attribute.Get());
    return {};
}

// A first child that is an element gives the empty text. What AppendExactTextElement has made of
// "a\rb" gives just "a" here, until the saved bytes are loaded again.
std::wstring GetElementText(IXMLDOMNode* element) { return GetNodeValue(FindChildElement(element).Get()); }

ComPtr<IXMLDOMNode> FindChildElement(IXMLDOMNode* parent, std::wstring_view name)
{
    ComPtr<IXMLDOMNode> child;
    if (parent)
        parent->get_firstChild(&child);
    return FirstMatch(std::move(child), name);
}

ComPtr<IXMLDOMNode> FindNextSibling(IXMLDOMNode* node, std::wstring_view name)
{
    ComPtr<IXMLDOMNode> sibling;
    if (node)
        node->get_nextSibling(&sibling);
    return FirstMatch(std::move(sibling), name);
}

ComPtr<IXMLDOMElement> GetChildElement(IXMLDOMNode* parent, std::wstring_view name)
{
    return Query<IXMLDOMElement>(FindChildElement(parent, name));
}
