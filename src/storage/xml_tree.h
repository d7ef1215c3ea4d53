// A parsed XML document, held in 28 bytes a node and its texts, so that a table of a million cells loads in bounded
// memory. The tree keeps what MSXML's DOM would keep: text that is only white space is dropped unless
// xml:space="preserve" holds for it; references are replaced and line breaks made line feeds; a CDATA section, a
// comment and a processing instruction are nodes of their own. A document type is refused, so no entity but XML's own
// is known; elements nest at most 256 deep, as in MSXML. A file is read in UTF-8 or UTF-16, or without a mark of the
// byte order in the encoding that its declaration names, through the platform's code page of that name. What is not
// well-formed XML 1.0 with namespaces gives an empty tree whose `failure` says where reading stopped and why; an
// element or an attribute keeps its name as it is written, prefix and all.
//
//     const XmlTree tree = ParseXmlFile(path);
//     for (XmlNode child = FindChildElement(tree.Root(), L"Nodes"); child; child = FindNextSibling(child, L"Nodes"))
//         ...
//
// Nodes are handles that live as long as their tree. Finding takes a null node, answers a null node or the empty text,
// and ignores the case of the letters A to Z.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class XmlNodeType : uint8_t
{
    Document,
    Element,
    Text,
    CData,
    Comment,
    Instruction
};

class XmlTree;

// Why a document gave an empty tree.
struct XmlParseFailure
{
    enum class Kind : uint8_t
    {
        None,
        CannotOpen,       // no such file, or a name that is neither a file nor a URL
        Malformed,        // not well-formed XML, or not namespace-well-formed
        DocumentType,     // a document type was declared
        UnknownEncoding,  // the declaration names an encoding that the platform does not have
    };

    Kind kind = Kind::None;
    uint32_t line = 0, column = 0;  // where reading stopped, from 1; for every kind but CannotOpen
    std::wstring detail;            // what was wrong there, or the name of the encoding
};

// A sentence for the host that says why a document of that name could not be read.
std::wstring DescribeFailure(const XmlParseFailure& failure, std::wstring_view name);

class XmlNode
{
public:
    XmlNode() = default;

    explicit operator bool() const { return tree; }
    bool operator==(const XmlNode&) const = default;

    XmlNodeType Type() const;
    // An element's or an instruction's own, else "#text", "#cdata-section", "#comment" or "#document".
    std::wstring_view Name() const;
    // The text of a node that is no element.
    std::wstring_view Value() const;

    XmlNode FirstChild() const;
    XmlNode NextSibling() const;

    // The first attribute of the name, in any case.
    std::optional<std::wstring_view> FindAttribute(std::wstring_view name) const;

private:
    friend class XmlTree;
    XmlNode(const XmlTree* tree, uint32_t index, bool isInlineText = false)
        : tree(tree), index(index), isInlineText(isInlineText)
    {}

    const XmlTree* tree = nullptr;
    uint32_t index = 0;
    bool isInlineText = false;  // the only child of the element `index`, which holds it
};

class XmlTree
{
public:
    XmlTree();
    // Not noexcept: a deque that is moved from takes a new map.
    XmlTree(XmlTree&&);
    XmlTree& operator=(XmlTree&&) noexcept;
    ~XmlTree();

    // The document: its children are the root element and what stands beside it.
    XmlNode Root() const { return {this, 0}; }
    bool IsEmpty() const { return nodes.size() == 1; }

    // Why the tree is empty, when it could not be parsed.
    XmlParseFailure failure;

private:
    friend class XmlNode;
    friend class XmlTreeBuilder;

    static constexpr uint32_t kNone = UINT32_MAX;

    // 28 bytes: a large table has millions of them.
    struct Node
    {
        uint32_t nameAndType;  // the index in `names`, and flags and the type in the top bits
        uint32_t firstChild = kNone, nextSibling = kNone;
        uint32_t firstAttribute = kNone, attributeCount = 0;
        uint32_t valueStart = 0, valueLength = 0;  // in `characters`
    };

    struct Attribute
    {
        uint32_t name, valueStart, valueLength;
    };

    std::wstring_view Text(uint32_t start, uint32_t length) const { return {characters.data() + start, length}; }

    std::deque<Node> nodes;
    std::deque<Attribute> attributes;
    std::vector<wchar_t> characters;
    std::deque<std::wstring> names;  // which do not move
    std::unordered_map<std::wstring_view, uint32_t> nameIndexes;
};

// The bytes of the file, read as they are parsed, or else of a URL: a name that begins with a scheme of two letters or
// more and a colon, and is no longer than the platform's URLs (2,083 characters). What cannot be opened or parsed
// gives an empty tree; running out of memory throws.
XmlTree ParseXmlFile(std::wstring_view name);
XmlTree ParseXmlText(std::wstring_view text);

std::wstring GetNodeName(XmlNode node);
std::wstring GetNodeValue(XmlNode node);
std::wstring GetAttributeValue(XmlNode node, std::wstring_view name);

// The value of the first child.
std::wstring GetElementText(XmlNode element);

// Without a name, these two find a node of any kind; with one, only an element.
XmlNode FindChildElement(XmlNode parent, std::wstring_view name = {});
XmlNode FindNextSibling(XmlNode node, std::wstring_view name = {});
