#include "storage/xml_tree.h"

#include "platform/bstr.h"
#include "platform/com_ptr.h"
#include "platform/error.h"
#include "platform/handles.h"
#include "storage/value_codecs.h"

#include <algorithm>
#include <functional>
#include <span>
#include <utility>

#include <mlang.h>
#include <urlmon.h>

namespace
{
// The top byte of a node's name holds its type, and the bit below it tells that an element holds its only child, a
// text, as its own value: most elements hold one text, and a table has millions of them.
constexpr uint32_t kTypeShift = 24, kInlineText = 1 << 23, kNameMask = kInlineText - 1;
// As MSXML's parser has it.
constexpr size_t kDeepestNesting = 256;

uint32_t Length(size_t length)
{
    if (length > UINT32_MAX / 2)
        throw std::bad_alloc();
    return static_cast<uint32_t>(length);
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }
bool IsBlank(std::wstring_view text) { return std::ranges::all_of(text, IsSpace); }

// A character of a name: anything that does not end one. The parser of a diagram needs no more.
bool IsNameCharacter(wchar_t c)
{
    return !IsSpace(c) && std::wstring_view(L"<>/=&\"'!?;[]").find(c) == std::wstring_view::npos && c != 0;
}

struct Malformed
{};

// MinGW-w64 has the interface but not its identifier.
constexpr IID kMultiLanguage2 = {0xDCCFC164, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};

// The code page of an encoding that the declaration names, or zero when the platform knows no such name or cannot
// read it in pieces: a character takes at most two bytes, and no state carries from one to the next.
UINT CodePageOfCharset(std::wstring_view charset)
{
    ComPtr<IMultiLanguage2> languages;
    MIMECSETINFO info{};
    CPINFO page{};
    if (charset.empty() ||
        FAILED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kMultiLanguage2, &languages)) ||
        languages->GetCharsetInfo(Bstr(charset), &info) != S_OK || !GetCPInfo(info.uiInternetEncoding, &page) ||
        page.MaxCharSize > 2)
        return 0;
    return info.uiInternetEncoding;
}

// The value of encoding="..." in the declaration at the start of the bytes, which is UTF-8 without it. None while
// the declaration may still be coming.
std::optional<std::string> DeclaredEncoding(std::string_view bytes, bool ended)
{
    constexpr std::string_view kStart = "<?xml", kName = "encoding", kDefault = "UTF-8";
    if (!ended && kStart.starts_with(bytes))
        return std::nullopt;
    if (!bytes.starts_with(kStart) || (bytes.size() > kStart.size() && !IsSpace(bytes[kStart.size()])))
        return std::string(kDefault);
    const size_t end = bytes.find("?>");
    if (end == bytes.npos)
        return ended ? std::optional(std::string(kDefault)) : std::nullopt;
    const std::string_view declaration = bytes.substr(0, end);
    size_t at = declaration.find(kName);
    if (at == declaration.npos || !IsSpace(declaration[at - 1]))
        return std::string(kDefault);
    at += kName.size();
    const auto skipSpace = [&] {
        while (at < declaration.size() && IsSpace(declaration[at]))
            ++at;
    };
    skipSpace();
    if (at == declaration.size() || declaration[at++] != '=')
        throw Malformed();
    skipSpace();
    const char quote = at < declaration.size() ? declaration[at++] : 0;
    const size_t close = declaration.find(quote, at);
    if ((quote != '"' && quote != '\'') || close == declaration.npos)
        throw Malformed();
    return std::string(declaration.substr(at, close - at));
}

// The characters of a document, decoded as they are needed from bytes that come in blocks. Line breaks are line
// feeds, as XML wants; a character that XML cannot hold is malformed.
class Characters
{
public:
    // `read` fills a block and answers how much of it it filled; zero at the end.
    explicit Characters(std::function<size_t(std::span<BYTE>)> read) : read(std::move(read)) {}
    explicit Characters(std::wstring_view text) : text(text), ended(true) {}

    // Before anything else: refuses a text that XML cannot hold.
    void Start()
    {
        if (!read)
            Check(0);
    }

    // Zero at the end.
    wchar_t Peek(size_t ahead = 0)
    {
        if (position + ahead >= text.size())
            Fill(ahead + 1);
        return position + ahead < text.size() ? text[position + ahead] : 0;
    }

    wchar_t Next()
    {
        const wchar_t c = Peek();
        if (!c)
            throw Malformed();
        ++position;
        return c;
    }

    bool Skip(std::wstring_view expected)
    {
        for (size_t i = 0; i < expected.size(); ++i)
            if (Peek(i) != expected[i])
                return false;
        position += expected.size();
        return true;
    }

    void Expect(std::wstring_view expected)
    {
        if (!Skip(expected))
            throw Malformed();
    }

    bool SkipSpace()
    {
        bool skipped = false;
        while (IsSpace(Peek()))
            ++position, skipped = true;
        return skipped;
    }

private:
    enum class Encoding
    {
        Unknown,
        Utf8,
        Utf16LE,
        Utf16BE,
        CodePage
    };

    void Fill(size_t wanted)
    {
        while (position + wanted > text.size() && !ended)
        {
            text.erase(0, position);
            position = 0;
            const size_t kept = bytes.size();
            bytes.resize(kept + kBlock);
            const size_t count = read({bytes.data() + kept, kBlock});
            bytes.resize(kept + count);
            ended = count == 0;
            Decode();
        }
    }

    // Without a mark of the order, the declaration may name an encoding other than UTF-8, read through the code page
    // of the platform that has the name.
    void Decode()
    {
        if (encoding == Encoding::Unknown)
        {
            if (bytes.size() < 4 && !ended)
                return;
            const std::string_view start(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), kBlock));
            const std::optional<std::string> declared = DeclaredEncoding(start, ended || bytes.size() >= kBlock);
            if (!declared)
                return;
            if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
                encoding = Encoding::Utf16LE, bytes.erase(bytes.begin(), bytes.begin() + 2);
            else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
                encoding = Encoding::Utf16BE, bytes.erase(bytes.begin(), bytes.begin() + 2);
            else if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == 0)
                encoding = Encoding::Utf16LE;
            else if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] == '<')
                encoding = Encoding::Utf16BE;
            else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
                encoding = Encoding::Utf8, bytes.erase(bytes.begin(), bytes.begin() + 3);
            else
                Choose(*declared);
        }
        size_t used = 0;
        if (encoding == Encoding::Utf8 || encoding == Encoding::CodePage)
        {
            const size_t end = WholeCharacters();
            if (end > 0)
            {
                const UINT page = encoding == Encoding::Utf8 ? CP_UTF8 : codePage;
                const auto source = reinterpret_cast<const char*>(bytes.data());
                const int count =
                    MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, source, static_cast<int>(end), nullptr, 0);
                if (count <= 0)
                    throw Malformed();
                const size_t start = text.size();
                text.resize(start + count);
                MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, source, static_cast<int>(end), text.data() + start,
                                    count);
                Check(start);
            }
            used = end;
        }
        else
        {
            const size_t start = text.size();
            for (; used + 1 < bytes.size(); used += 2)
                text += static_cast<wchar_t>(encoding == Encoding::Utf16LE ? bytes[used] | bytes[used + 1] << 8
                                                                           : bytes[used] << 8 | bytes[used + 1]);
            Check(start);
        }
        bytes.erase(bytes.begin(), bytes.begin() + used);
        if (ended && !bytes.empty())
            throw Malformed();
    }

    // UTF-8 and UTF-16 are read as ever, whatever the declaration says of them; a name that the platform does not know
    // is refused.
    void Choose(const std::string& declared)
    {
        encoding = Encoding::Utf8;
        const std::wstring name(declared.begin(), declared.end());
        if (EqualsIgnoringCase(name, L"UTF-8"))
            return;
        const UINT page = CodePageOfCharset(name);
        if (!page)
            throw Malformed();
        constexpr UINT kUtf16 = 1200, kUtf16BigEndian = 1201;
        if (page != CP_UTF8 && page != kUtf16 && page != kUtf16BigEndian)
            encoding = Encoding::CodePage, codePage = page;
    }

    // How many of the bytes are whole characters: all of them once they have ended.
    size_t WholeCharacters() const
    {
        size_t end = bytes.size();
        if (ended)
            return end;
        if (encoding == Encoding::Utf8)
        {
            // Up to the start of the last character, which may go on in the next block.
            for (size_t back = 0; back < std::min<size_t>(4, end); ++back)
                if ((bytes[end - 1 - back] & 0xC0) != 0x80)
                    return end - back - 1;
            return end;
        }
        size_t at = 0;
        while (at < end)
            at += IsDBCSLeadByteEx(codePage, bytes[at]) ? 2 : 1;
        return at > end ? end - 1 : end;
    }

    // From `start` on, makes line feeds of line breaks, and refuses what XML cannot hold. A carriage return at the
    // end of a block waits there for the next.
    void Check(size_t start)
    {
        size_t out = start;
        for (size_t i = start; i < text.size(); ++i)
        {
            wchar_t c = text[i];
            if (c == L'\r')
            {
                if (i + 1 == text.size() && !ended)
                {
                    pendingReturn = true;
                    break;
                }
                if (i + 1 < text.size() && text[i + 1] == L'\n')
                    ++i;
                c = L'\n';
            }
            else if (IS_HIGH_SURROGATE(c))
            {
                if (i + 1 == text.size() || !IS_LOW_SURROGATE(text[i + 1]))
                {
                    if (i + 1 == text.size() && !ended)
                    {
                        pendingHigh = c;
                        break;
                    }
                    throw Malformed();
                }
                text[out++] = c;
                c = text[++i];
            }
            else if ((c < L' ' && c != L'\t' && c != L'\n') || c > 0xFFFD || IS_LOW_SURROGATE(c))
                throw Malformed();
            text[out++] = c;
        }
        text.resize(out);
        Carry();
    }

    // What waits at the end of a block goes back into the bytes, as if it had not been decoded.
    void Carry()
    {
        if (!pendingReturn && !pendingHigh)
            return;
        const wchar_t c = pendingReturn ? L'\r' : pendingHigh;
        pendingReturn = false;
        pendingHigh = 0;
        BYTE encoded[3];
        size_t size = 0;
        if (encoding == Encoding::Utf8 || encoding == Encoding::CodePage)
            size = c == L'\r' ? (encoded[0] = '\r', 1)
                              : (encoded[0] = static_cast<BYTE>(0xE0 | c >> 12),
                                 encoded[1] = static_cast<BYTE>(0x80 | (c >> 6 & 0x3F)),
                                 encoded[2] = static_cast<BYTE>(0x80 | (c & 0x3F)), 3);
        else if (encoding == Encoding::Utf16LE)
            size = (encoded[0] = static_cast<BYTE>(c), encoded[1] = static_cast<BYTE>(c >> 8), 2);
        else
            size = (encoded[0] = static_cast<BYTE>(c >> 8), encoded[1] = static_cast<BYTE>(c), 2);
        bytes.insert(bytes.begin(), encoded, encoded + size);
    }

    static constexpr size_t kBlock = 1 << 16;

    std::function<size_t(std::span<BYTE>)> read;
    std::wstring text;
    size_t position = 0;
    std::vector<BYTE> bytes;
    Encoding encoding = Encoding::Unknown;
    UINT codePage = 0;
    bool ended = false, pendingReturn = false;
    wchar_t pendingHigh = 0;
};
}  // namespace

// Parses a document into the tree. Text is gathered until the next node, and dropped when it is only white space
// outside xml:space="preserve", as MSXML's DOM drops it.
class XmlTreeBuilder
{
public:
    XmlTreeBuilder(XmlTree& tree, Characters& input) : tree(tree), in(input) { open.push_back({0, XmlTree::kNone}); }

    void Parse()
    {
        bool hasRoot = false;
        for (;;)
        {
            in.SkipSpace();
            if (!in.Peek())
                break;
            in.Expect(L"<");
            if (in.Skip(L"?"))
                Instruction();
            else if (in.Skip(L"!--"))
                Comment();
            else if (in.Skip(L"!DOCTYPE"))
            {
                tree.failure.kind = XmlParseFailure::Kind::DocumentType;
                throw Malformed();
            }
            else if (hasRoot)
                throw Malformed();
            else
            {
                Content();
                hasRoot = true;
            }
        }
        if (!hasRoot)
            throw Malformed();
    }

private:
    struct Open
    {
        uint32_t node, lastChild;
        bool preservesSpace = false;
    };

    // From just after the "<" of the root to its end.
    void Content()
    {
        StartElement();
        while (open.size() > 1)
        {
            const wchar_t c = in.Next();
            if (c == L'&')
                text += Reference();
            else if (c != L'<')
                text += c;
            else if (in.Skip(L"/"))
                EndElement();
            else if (in.Skip(L"!--"))
                EndText(), Comment();
            else if (in.Skip(L"![CDATA["))
                EndText(), Section();
            else if (in.Skip(L"?"))
                EndText(), Instruction();
            else
                StartElement();
        }
    }

    void StartElement()
    {
        EndText();
        if (open.size() > kDeepestNesting)
            throw Malformed();
        const std::wstring name = Name();
        const uint32_t element = Add(XmlNodeType::Element, name, {});
        bool preserves = open.back().preservesSpace;
        for (;;)
        {
            const bool spaced = in.SkipSpace();
            if (in.Skip(L"/>"))
                return;
            if (in.Skip(L">"))
                break;
            if (!spaced)
                throw Malformed();
            const std::wstring attribute = Name();
            in.SkipSpace();
            in.Expect(L"=");
            in.SkipSpace();
            const std::wstring value = AttributeValue();
            const uint32_t nameIndex = NameIndex(attribute);
            if (nameIndex >= attributeOwners.size())
                attributeOwners.resize(nameIndex + 1, XmlTree::kNone);
            if (std::exchange(attributeOwners[nameIndex], element) == element)
                throw Malformed();
            XmlTree::Node& node = tree.nodes[element];
            if (node.firstAttribute == XmlTree::kNone)
                node.firstAttribute = Length(tree.attributes.size());
            tree.attributes.push_back({nameIndex, Keep(value), Length(value.size())});
            ++node.attributeCount;
            if (attribute == L"xml:space")
                preserves = value == L"preserve";
        }
        open.push_back({element, XmlTree::kNone, preserves});
    }

    void EndElement()
    {
        EndText();
        if (Name() != tree.names[tree.nodes[open.back().node].nameAndType & kNameMask])
            throw Malformed();
        in.SkipSpace();
        in.Expect(L">");
        open.pop_back();
    }

    std::wstring Name()
    {
        std::wstring name;
        while (IsNameCharacter(in.Peek()))
            name += in.Next();
        if (name.empty() || std::wstring_view(L"-.0123456789").find(name.front()) != std::wstring_view::npos)
            throw Malformed();
        return name;
    }

    // Line breaks and tabs become spaces, but not those that references give.
    std::wstring AttributeValue()
    {
        const wchar_t quote = in.Next();
        if (quote != L'"' && quote != L'\'')
            throw Malformed();
        std::wstring value;
        for (wchar_t c; (c = in.Next()) != quote;)
            if (c == L'<')
                throw Malformed();
            else if (c == L'&')
                value += Reference();
            else
                value += IsSpace(c) ? L' ' : c;
        return value;
    }

    // After the "&".
    std::wstring Reference()
    {
        std::wstring name;
        for (wchar_t c; (c = in.Next()) != L';';)
            if (name.size() > 16)
                throw Malformed();
            else
                name += c;
        constexpr std::pair<std::wstring_view, wchar_t> kEntities[] = {
            {L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"apos", L'\''}, {L"quot", L'"'}};
        for (const auto& [entity, c] : kEntities)
            if (name == entity)
                return std::wstring(1, c);
        if (name.size() < 2 || name[0] != L'#')
            throw Malformed();
        const bool hex = name[1] == L'x';
        const std::wstring_view digits = std::wstring_view(name).substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            throw Malformed();
        uint32_t code = 0;
        for (const wchar_t d : digits)
        {
            const int value = d >= L'0' && d <= L'9'          ? d - L'0'
                              : hex && d >= L'a' && d <= L'f' ? d - L'a' + 10
                              : hex && d >= L'A' && d <= L'F' ? d - L'A' + 10
                                                              : -1;
            if (value < 0)
                throw Malformed();
            code = code * (hex ? 16 : 10) + value;
        }
        if (code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD))
            return std::wstring(1, static_cast<wchar_t>(code));
        if (code < 0x10000 || code > 0x10FFFF)
            throw Malformed();
        code -= 0x10000;
        return {static_cast<wchar_t>(0xD800 + (code >> 10)), static_cast<wchar_t>(0xDC00 + (code & 0x3FF))};
    }

    // After the "<!--".
    void Comment()
    {
        std::wstring value;
        while (!in.Skip(L"-->"))
            value += in.Next();
        Add(XmlNodeType::Comment, L"#comment", value);
    }

    // After the "<![CDATA[".
    void Section()
    {
        std::wstring value;
        while (!in.Skip(L"]]>"))
            value += in.Next();
        Add(XmlNodeType::CData, L"#cdata-section", value);
    }

    // After the "<?".
    void Instruction()
    {
        const std::wstring target = Name();
        in.SkipSpace();
        std::wstring data;
        while (!in.Skip(L"?>"))
            data += in.Next();
        Add(XmlNodeType::Instruction, target, data);
    }

    void EndText()
    {
        if (text.empty())
            return;
        if (open.back().preservesSpace || !IsBlank(text))
        {
            XmlTree::Node& parent = tree.nodes[open.back().node];
            if (open.size() > 1 && open.back().lastChild == XmlTree::kNone && !(parent.nameAndType & kInlineText))
            {
                parent.valueStart = Keep(text);
                parent.valueLength = Length(text.size());
                parent.nameAndType |= kInlineText;
            }
            else
                Add(XmlNodeType::Text, L"#text", text);
        }
        text.clear();
    }

    uint32_t Add(XmlNodeType type, std::wstring_view name, std::wstring_view value)
    {
        // A text held by its element becomes a node of its own when something follows it.
        if (XmlTree::Node& parent = tree.nodes[open.back().node]; parent.nameAndType & kInlineText)
        {
            const uint32_t text = Length(tree.nodes.size());
            tree.nodes.push_back({NameIndex(L"#text") | static_cast<uint32_t>(XmlNodeType::Text) << kTypeShift});
            tree.nodes.back().valueStart = std::exchange(parent.valueStart, 0);
            tree.nodes.back().valueLength = std::exchange(parent.valueLength, 0);
            parent.nameAndType &= ~kInlineText;
            parent.firstChild = open.back().lastChild = text;
        }
        const uint32_t index = Length(tree.nodes.size());
        tree.nodes.push_back({NameIndex(name) | static_cast<uint32_t>(type) << kTypeShift});
        XmlTree::Node& node = tree.nodes.back();
        node.valueStart = Keep(value);
        node.valueLength = Length(value.size());
        Open& parent = open.back();
        (parent.lastChild == XmlTree::kNone ? tree.nodes[parent.node].firstChild
                                            : tree.nodes[parent.lastChild].nextSibling) = index;
        parent.lastChild = index;
        return index;
    }

    uint32_t Keep(std::wstring_view value)
    {
        const uint32_t start = Length(tree.characters.size());
        tree.characters.insert(tree.characters.end(), value.begin(), value.end());
        return start;
    }

    uint32_t NameIndex(std::wstring_view name)
    {
        if (const auto found = tree.nameIndexes.find(name); found != tree.nameIndexes.end())
            return found->second;
        const uint32_t index = Length(tree.names.size());
        if (index > kNameMask)
            throw Malformed();
        tree.nameIndexes.emplace(tree.names.emplace_back(name), index);
        return index;
    }

    XmlTree& tree;
    Characters& in;
    std::vector<Open> open;
    std::wstring text;
    // For each name, the last element that has an attribute of it.
    std::vector<uint32_t> attributeOwners;
};

XmlTree::XmlTree()
{
    nodes.push_back({static_cast<uint32_t>(XmlNodeType::Document) << kTypeShift});
    names.emplace_back(L"#document");
    nameIndexes.emplace(names.back(), 0);
}

XmlTree::XmlTree(XmlTree&&) = default;
XmlTree& XmlTree::operator=(XmlTree&&) noexcept = default;
XmlTree::~XmlTree() = default;

XmlNodeType XmlNode::Type() const
{
    if (!tree)
        return XmlNodeType::Document;
    return isInlineText ? XmlNodeType::Text : static_cast<XmlNodeType>(tree->nodes[index].nameAndType >> kTypeShift);
}

std::wstring_view XmlNode::Name() const
{
    if (!tree)
        return {};
    return isInlineText ? L"#text" : std::wstring_view(tree->names[tree->nodes[index].nameAndType & kNameMask]);
}

std::wstring_view XmlNode::Value() const
{
    if (!tree || (Type() == XmlNodeType::Element && !isInlineText))
        return {};
    const XmlTree::Node& node = tree->nodes[index];
    return tree->Text(node.valueStart, node.valueLength);
}

XmlNode XmlNode::FirstChild() const
{
    if (!tree || isInlineText)
        return {};
    const XmlTree::Node& node = tree->nodes[index];
    if (node.nameAndType & kInlineText)
        return XmlNode(tree, index, true);
    return node.firstChild == XmlTree::kNone ? XmlNode() : XmlNode(tree, node.firstChild);
}

XmlNode XmlNode::NextSibling() const
{
    const uint32_t sibling = tree && !isInlineText ? tree->nodes[index].nextSibling : XmlTree::kNone;
    return sibling == XmlTree::kNone ? XmlNode() : XmlNode(tree, sibling);
}

std::optional<std::wstring_view> XmlNode::FindAttribute(std::wstring_view name) const
{
    if (!tree || isInlineText)
        return {};
    const XmlTree::Node& node = tree->nodes[index];
    for (uint32_t i = 0; i < node.attributeCount; ++i)
    {
        const XmlTree::Attribute& attribute = tree->attributes[node.firstAttribute + i];
        if (EqualsIgnoringCase(tree->names[attribute.name], name))
            return tree->Text(attribute.valueStart, attribute.valueLength);
    }
    return {};
}

namespace
{
XmlTree Parsed(Characters& input)
{
    XmlTree tree;
    try
    {
        input.Start();
        XmlTreeBuilder(tree, input).Parse();
    }
    catch (const Malformed&)
    {
        XmlTree empty;
        empty.failure = std::move(tree.failure);
        if (empty.failure.kind == XmlParseFailure::Kind::None)
            empty.failure.kind = XmlParseFailure::Kind::Malformed;
        return empty;
    }
    return tree;
}
}  // namespace

XmlTree ParseXmlFile(std::wstring_view name)
{
    const std::wstring path(name);
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
    {
        ComPtr<IStream> stream;
        if (FAILED(URLOpenBlockingStreamW(nullptr, path.c_str(), &stream, 0, nullptr)) || !stream)
        {
            XmlTree none;
            none.failure.kind = XmlParseFailure::Kind::CannotOpen;
            return none;
        }
        Characters input([&](std::span<BYTE> block) -> size_t {
            ULONG read = 0;
            if (FAILED(stream->Read(block.data(), static_cast<ULONG>(block.size()), &read)))
                throw Malformed();
            return read;
        });
        return Parsed(input);
    }
    const KernelHandle file(opened);
    Characters input([&](std::span<BYTE> block) -> size_t {
        DWORD read = 0;
        if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr))
            throw Malformed();
        return read;
    });
    return Parsed(input);
}

std::wstring DescribeFailure(const XmlParseFailure& failure, std::wstring_view name)
{
    switch (failure.kind)
    {
    case XmlParseFailure::Kind::None: return {};
    case XmlParseFailure::Kind::CannotOpen: return L"The file \"" + std::wstring(name) + L"\" cannot be opened.";
    case XmlParseFailure::Kind::DocumentType: return L"The document declares a document type, which is refused.";
    case XmlParseFailure::Kind::UnknownEncoding:
        return L"The document is in the encoding \"" + failure.detail + L"\", which the platform does not have.";
    case XmlParseFailure::Kind::Malformed: break;
    }
    return L"The document is not well-formed XML.";
}

XmlTree ParseXmlText(std::wstring_view text)
{
    Characters input(text);
    return Parsed(input);
}

std::wstring GetNodeName(XmlNode node) { return std::wstring(node.Name()); }
std::wstring GetNodeValue(XmlNode node) { return std::wstring(node.Value()); }

std::wstring GetAttributeValue(XmlNode node, std::wstring_view name)
{
    return std::wstring(node.FindAttribute(name).value_or(std::wstring_view()));
}

std::wstring GetElementText(XmlNode element) { return GetNodeValue(element.FirstChild()); }

namespace
{
XmlNode FirstMatch(XmlNode node, std::wstring_view name)
{
    while (node && !name.empty() && !(node.Type() == XmlNodeType::Element && EqualsIgnoringCase(node.Name(), name)))
        node = node.NextSibling();
    return node;
}
}  // namespace

XmlNode FindChildElement(XmlNode parent, std::wstring_view name) { return FirstMatch(parent.FirstChild(), name); }
XmlNode FindNextSibling(XmlNode node, std::wstring_view name) { return FirstMatch(node.NextSibling(), name); }
