#include "storage/xml_tree.h"

#include "platform/bstr.h"
#include "platform/com_ptr.h"
#include "platform/error.h"
#include "platform/handles.h"
#include "storage/value_codecs.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <utility>

#include <mlang.h>
#include <urlmon.h>
#include <wininet.h>

namespace
{
// The top byte of a node's name holds its type, and the bit below it tells that an element holds its only child, a
// text, as its own value: most elements hold one text, and a table has millions of them.
constexpr uint32_t kTypeShift = 24, kInlineText = 1 << 23, kNameMask = kInlineText - 1;
// As MSXML's parser has it.
constexpr size_t kDeepestNesting = 256;

constexpr std::wstring_view kXmlNamespace = L"http://www.w3.org/XML/1998/namespace",
                            kXmlnsNamespace = L"http://www.w3.org/2000/xmlns/";

uint32_t Length(size_t length)
{
    if (length > UINT32_MAX / 2)
        throw std::bad_alloc();
    return static_cast<uint32_t>(length);
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }
bool IsBlank(std::wstring_view text) { return std::ranges::all_of(text, IsSpace); }
constexpr bool IsAsciiLetter(uint32_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
constexpr bool IsDigit(uint32_t c) { return c >= L'0' && c <= L'9'; }

bool IsXmlCharacter(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Of each ASCII character: whether it may stand in a name (1), and begin one too (3).
constexpr auto kAsciiNames = [] {
    std::array<uint8_t, 0x80> kinds{};
    for (uint32_t c = 0; c < kinds.size(); ++c)
        kinds[c] = IsAsciiLetter(c) || c == L'_' || c == L':' ? 3 : IsDigit(c) || c == L'-' || c == L'.' ? 1 : 0;
    return kinds;
}();

// Names take the characters of the fifth edition of XML 1.0, which holds every letter of the editions before it.
bool IsNameStart(uint32_t c)
{
    if (c < kAsciiNames.size())
        return kAsciiNames[c] == 3;
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameCharacter(uint32_t c)
{
    if (c < kAsciiNames.size())
        return kAsciiNames[c] != 0;
    return IsNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Where reading stopped, counted in characters from 1.
struct Place
{
    uint32_t line = 1, column = 1;

    // Past the character, of which `afterHigh` tells whether it ends a pair that began with the one before.
    void Pass(wchar_t c, bool& afterHigh)
    {
        if (c == L'\n')
            ++line, column = 1;
        else if (!(afterHigh && IS_LOW_SURROGATE(c)))
            ++column;
        afterHigh = IS_HIGH_SURROGATE(c);
    }
};

// Why a document is refused, and where.
struct Refusal
{
    XmlParseFailure::Kind kind;
    Place place;
    std::wstring detail;
};

// A part of the document in a failure's detail: names and values may be of any length.
std::wstring Quoted(std::wstring_view text)
{
    constexpr size_t kLongest = 40;
    std::wstring shown(text.substr(0, kLongest));
    if (text.size() > kLongest)
    {
        if (IS_HIGH_SURROGATE(shown.back()))
            shown.pop_back();
        shown += L"\x2026";
    }
    return L'"' + shown + L'"';
}

std::wstring Quoted(wchar_t c)
{
    if (c > L' ' && !IS_HIGH_SURROGATE(c) && !IS_LOW_SURROGATE(c))
        return Quoted(std::wstring_view(&c, 1));
    std::wstring code = L"U+0000";
    for (size_t digit = 0; digit < 4; ++digit)
        code[5 - digit] = L"0123456789ABCDEF"[c >> (4 * digit) & 0xF];
    return code;
}

// What a declaration at the start of a document gives, when it has one.
struct Declaration
{
    size_t dataStart = 0, end = 0;  // the end is past the "?>"
    size_t encodingStart = 0, encodingLength = 0;
};

struct DeclarationFault
{
    size_t at;
    std::wstring detail;
};

// Reads the declaration `<?xml version="1.0" encoding="..." standalone="yes"?>` from `at(i)`, which gives the
// character at i, 0 at the end, or -1 while it is still to come. None when there is no declaration or while it may
// still be coming (`*incomplete`); a declaration that XML does not allow throws a DeclarationFault.
template <class At>
std::optional<Declaration> ReadDeclaration(At at, bool* incomplete)
{
    *incomplete = false;
    size_t i = 0;
    struct Later
    {};
    const auto peek = [&](size_t ahead = 0) {
        const int c = at(i + ahead);
        if (c < 0)
            throw Later();
        return static_cast<wchar_t>(c);
    };
    const auto fault = [&](std::wstring detail) { throw DeclarationFault{i, std::move(detail)}; };
    const auto skip = [&](std::wstring_view expected) {
        for (size_t k = 0; k < expected.size(); ++k)
            if (peek(k) != expected[k])
                return false;
        i += expected.size();
        return true;
    };
    const auto skipSpace = [&] {
        const size_t start = i;
        while (IsSpace(peek()))
            ++i;
        return i > start;
    };
    // After the name of a pseudo-attribute: its quoted value.
    const auto value = [&](std::wstring_view name) {
        skipSpace();
        if (!skip(L"="))
            fault(L"\"=\" must follow " + Quoted(name) + L" in the XML declaration");
        skipSpace();
        const wchar_t quote = peek();
        if (quote != L'"' && quote != L'\'')
            fault(L"a value in the XML declaration must be in quotes");
        const size_t start = ++i;
        for (wchar_t c; (c = peek()) != quote; ++i)
            if (!c || c == L'<')
                fault(L"a value in the XML declaration is not closed");
        return std::pair(start, i++ - start);
    };
    const auto text = [&](std::pair<size_t, size_t> range) {
        std::wstring characters;
        for (size_t k = 0; k < range.second; ++k)
            characters += static_cast<wchar_t>(at(range.first + k));
        return characters;
    };

    try
    {
        if (!skip(L"<?xml") || !(IsSpace(peek()) || peek() == L'?' || !peek()))
            return std::nullopt;
        Declaration declaration;
        bool spaced = skipSpace();
        declaration.dataStart = i;
        if (!spaced || !skip(L"version"))
            fault(L"an XML declaration must begin with the version");
        const auto version = value(L"version");
        if (text(version) != L"1.0")
        {
            i = version.first;
            fault(L"the XML version " + Quoted(text(version)) + L" is not 1.0");
        }
        spaced = skipSpace();
        if (spaced && skip(L"encoding"))
        {
            const auto [start, length] = value(L"encoding");
            const std::wstring name = text({start, length});
            if (name.empty() || !IsAsciiLetter(name[0]) || !std::ranges::all_of(name, [](wchar_t c) {
                    return IsAsciiLetter(c) || IsDigit(c) || c == L'.' || c == L'_' || c == L'-';
                }))
            {
                i = start;
                fault(L"the encoding name " + Quoted(name) + L" is malformed");
            }
            declaration.encodingStart = start, declaration.encodingLength = length;
            spaced = skipSpace();
        }
        if (spaced && skip(L"standalone"))
        {
            const auto standalone = value(L"standalone");
            if (text(standalone) != L"yes" && text(standalone) != L"no")
            {
                i = standalone.first;
                fault(L"standalone must be \"yes\" or \"no\"");
            }
            skipSpace();
        }
        if (!skip(L"?>"))
        {
            for (const std::wstring_view name : {L"version", L"encoding", L"standalone"})
                if (skip(name))
                {
                    i -= name.size();
                    fault(Quoted(name) + L" is out of place in the XML declaration");
                }
            fault(peek() ? L"the XML declaration is malformed" : L"the XML declaration is not closed");
        }
        declaration.end = i;
        return declaration;
    }
    catch (const Later&)
    {
        *incomplete = true;
        return std::nullopt;
    }
}

// MinGW-w64 has the interface but not its identifier.
constexpr IID kMultiLanguage2 = {0xDCCFC164, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};

// The names under which a declaration may call UTF-16, in any case.
bool NamesUtf16(std::wstring_view name)
{
    for (const std::wstring_view known :
         {L"UTF-16", L"UTF-16LE", L"UTF-16BE", L"UCS-2", L"ISO-10646-UCS-2", L"Unicode"})
        if (EqualsIgnoringCase(name, known))
            return true;
    return false;
}

// The code page of an encoding that the declaration names, or zero when the platform knows no such name or cannot
// read it in pieces: a character takes at most two bytes, and no state carries from one to the next.
UINT CodePageOfCharset(std::wstring_view charset)
{
    // Longer than any name of an encoding.
    constexpr size_t kLongestName = 256;
    ComPtr<IMultiLanguage2> languages;
    MIMECSETINFO info{};
    CPINFO page{};
    if (charset.empty() || charset.size() > kLongestName ||
        FAILED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kMultiLanguage2, &languages)) ||
        languages->GetCharsetInfo(Bstr(charset), &info) != S_OK || !GetCPInfo(info.uiInternetEncoding, &page) ||
        page.MaxCharSize > 2)
        return 0;
    return info.uiInternetEncoding;
}

// The characters of a document, decoded as they are needed from bytes that come in blocks. Line breaks are line
// feeds, as XML wants. What cannot be decoded, or is no character of XML, ends the characters, and is refused when
// reading reaches it.
class Characters
{
public:
    // `read` fills a block and answers how much of it it filled; zero at the end.
    explicit Characters(std::function<size_t(std::span<BYTE>)> read) : read(std::move(read)) {}
    // A string may begin with a mark of the byte order, as a file does.
    explicit Characters(std::wstring_view text) : text(text.starts_with(L'\xFEFF') ? text.substr(1) : text), ended(true)
    {}

    // Before anything else: the characters of a string are checked at once.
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

    // Zero at the end, where it stays.
    wchar_t Take()
    {
        const wchar_t c = Peek();
        position += c != 0;
        return c;
    }

    void Advance(size_t count) { position += count; }

    bool Skip(std::wstring_view expected)
    {
        for (size_t i = 0; i < expected.size(); ++i)
            if (Peek(i) != expected[i])
                return false;
        position += expected.size();
        return true;
    }

    bool SkipSpace()
    {
        bool skipped = false;
        while (IsSpace(Peek()))
            ++position, skipped = true;
        return skipped;
    }

    // The place of the character `back` characters before the next one, on its line.
    Place Where(uint32_t back = 0)
    {
        for (; counted < position; ++counted)
            place.Pass(text[counted], countedAfterHigh);
        Place at = place;
        at.column = at.column > back ? at.column - back : 1;
        return at;
    }

    [[noreturn]] void Refuse(std::wstring detail, uint32_t back = 0,
                             XmlParseFailure::Kind kind = XmlParseFailure::Kind::Malformed)
    {
        throw Refusal{kind, Where(back), std::move(detail)};
    }

    // A file whose mark of the byte order, or whose first bytes, told its encoding must not name another in its
    // declaration. A string is the text it is, whatever its declaration says.
    void CheckDeclaredEncoding(std::wstring_view name, size_t ahead)
    {
        if (!read || !byMark || name.empty())
            return;
        const bool agrees = encoding == Encoding::Utf8 ? EqualsIgnoringCase(name, L"UTF-8") : NamesUtf16(name);
        if (agrees)
            return;
        Advance(ahead);
        Refuse(L"the declaration names the encoding \"" + std::wstring(name) + L"\", but the document is in " +
               (encoding == Encoding::Utf8 ? L"UTF-8" : L"UTF-16"));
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
        while (position + wanted > text.size() && !ended && !damage)
        {
            Where();
            text.erase(0, position);
            position = counted = 0;
            const size_t kept = bytes.size();
            bytes.resize(kept + kBlock);
            const size_t count = read({bytes.data() + kept, kBlock});
            bytes.resize(kept + count);
            ended = count == 0;
            Decode();
        }
        if (damage && position + wanted > text.size())
        {
            position = text.size();
            throw Refusal{damage->kind, Where(), damage->detail};
        }
    }

    // Reading stops at `at` of the text, and is refused when it gets there.
    void Damage(size_t at, std::wstring detail)
    {
        text.resize(at);
        damage = Refusal{XmlParseFailure::Kind::Malformed, {}, std::move(detail)};
    }

    void Decode()
    {
        if (encoding == Encoding::Unknown && !ChooseEncoding())
            return;
        size_t used = 0;
        if (encoding == Encoding::Utf8 || encoding == Encoding::CodePage)
        {
            const size_t end = WholeCharacters();
            used = DecodeBytes(end);
            if (used < end && !damage)
                Damage(text.size(), encoding == Encoding::Utf8 ? L"a byte is not of UTF-8"
                                                               : L"a byte is not of the encoding " + Quoted(declared));
        }
        else
        {
            const size_t start = text.size();
            for (; used + 1 < bytes.size(); used += 2)
                text += static_cast<wchar_t>(encoding == Encoding::Utf16LE ? bytes[used] | bytes[used + 1] << 8
                                                                           : bytes[used] << 8 | bytes[used + 1]);
            Check(start);
        }
        if (damage)
            return;
        bytes.erase(bytes.begin(), bytes.begin() + used);
        if (ended && !bytes.empty())
            Damage(text.size(), L"the last character is cut short");
    }

    // Decodes the first `end` bytes, which are whole characters, and answers how many were decoded: fewer when one
    // cannot be, which is then found a character at a time.
    size_t DecodeBytes(size_t end)
    {
        const UINT page = encoding == Encoding::Utf8 ? CP_UTF8 : codePage;
        const auto source = reinterpret_cast<const char*>(bytes.data());
        const auto decoded = [&](size_t count, wchar_t* into, int room) {
            return count ? MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, source, static_cast<int>(count), into, room)
                         : 0;
        };
        size_t valid = end;
        if (end && decoded(end, nullptr, 0) <= 0)
            for (valid = 0; valid < end; valid += CharacterLength(valid))
                if (MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, source + valid,
                                        static_cast<int>(CharacterLength(valid)), nullptr, 0) <= 0)
                    break;
        if (const int length = decoded(valid, nullptr, 0); length > 0)
        {
            const size_t start = text.size();
            text.resize(start + length);
            decoded(valid, text.data() + start, length);
            Check(start, valid < end);
        }
        return valid;
    }

    // The bytes of the character that begins at `at`, as far as they go.
    size_t CharacterLength(size_t at) const
    {
        const BYTE lead = bytes[at];
        size_t length = 1;
        if (encoding == Encoding::CodePage)
            length = IsDBCSLeadByteEx(codePage, lead) ? 2 : 1;
        else if (lead >= 0xC0)
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        return std::min(length, bytes.size() - at);
    }

    // From the mark of the byte order, or else the declaration, which may name an encoding other than UTF-8: that is
    // read through the code page of the platform that has the name. False while the declaration may still be coming.
    bool ChooseEncoding()
    {
        const auto starts = [&](std::string_view mark) {
            return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin(),
                                                             [](char a, BYTE b) { return static_cast<BYTE>(a) == b; });
        };
        if (bytes.size() < 4 && !ended)
            return false;
        byMark = true;
        if (starts("\xFF\xFE"))
            encoding = Encoding::Utf16LE, bytes.erase(bytes.begin(), bytes.begin() + 2);
        else if (starts("\xFE\xFF"))
            encoding = Encoding::Utf16BE, bytes.erase(bytes.begin(), bytes.begin() + 2);
        else if (starts(std::string_view("<\0", 2)))
            encoding = Encoding::Utf16LE;
        else if (starts(std::string_view("\0<", 2)))
            encoding = Encoding::Utf16BE;
        else if (starts("\xEF\xBB\xBF"))
            encoding = Encoding::Utf8, bytes.erase(bytes.begin(), bytes.begin() + 3);
        else
        {
            byMark = false;
            // A declaration may run over many blocks: it is read again only when its bytes have doubled.
            if (!ended && bytes.size() < nextLook)
                return false;
            bool incomplete = false;
            std::optional<Declaration> found;
            try
            {
                found = ReadDeclaration([&](size_t i) { return i < bytes.size() ? int{bytes[i]}
                                                               : ended          ? 0
                                                                                : -1; },
                                        &incomplete);
            }
            catch (const DeclarationFault& fault)
            {
                throw Refusal{XmlParseFailure::Kind::Malformed, PlaceOfByte(fault.at), fault.detail};
            }
            if (incomplete)
            {
                nextLook = bytes.size() * 2;
                return false;
            }
            encoding = Encoding::Utf8;
            if (found && found->encodingLength)
                Choose(found->encodingStart, found->encodingLength);
        }
        return true;
    }

    // Bytes without a mark that name UTF-16 are not in it, and a name that the platform does not know is refused.
    void Choose(size_t start, size_t length)
    {
        declared.assign(bytes.begin() + start, bytes.begin() + start + length);
        if (EqualsIgnoringCase(declared, L"UTF-8"))
            return;
        if (NamesUtf16(declared))
            throw Refusal{XmlParseFailure::Kind::Malformed, PlaceOfByte(start),
                          L"the declaration names the encoding \"" + declared + L"\", but the document is not in it"};
        const UINT page = CodePageOfCharset(declared);
        if (!page)
            throw Refusal{XmlParseFailure::Kind::UnknownEncoding, PlaceOfByte(start), declared};
        constexpr UINT kUtf16 = 1200, kUtf16BigEndian = 1201;
        if (page != CP_UTF8 && page != kUtf16 && page != kUtf16BigEndian)
            encoding = Encoding::CodePage, codePage = page;
    }

    // In the declaration, whose characters are bytes.
    Place PlaceOfByte(size_t at) const
    {
        Place place;
        bool afterHigh = false;
        for (size_t i = 0; i < at; ++i)
            if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n')
                place.Pass(bytes[i] == '\r' ? L'\n' : bytes[i], afterHigh);
        return place;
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

    // From `start` on, makes line feeds of line breaks, and stops at what XML cannot hold. A carriage return or a
    // high surrogate at the end of a block waits there for the next, unless nothing follows.
    void Check(size_t start, bool isLast = false)
    {
        const bool mayGoOn = !ended && !isLast;
        size_t out = start;
        for (size_t i = start; i < text.size(); ++i)
        {
            wchar_t c = text[i];
            if (c == L'\r')
            {
                if (i + 1 == text.size() && mayGoOn)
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
                    if (i + 1 == text.size() && mayGoOn)
                    {
                        pendingHigh = c;
                        break;
                    }
                    return Damage(out, L"a surrogate stands alone");
                }
                text[out++] = c;
                c = text[++i];
            }
            else if (!IsXmlCharacter(c) || IS_LOW_SURROGATE(c))
                return Damage(out, L"XML cannot hold the character " + Quoted(c));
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
    std::wstring declared;
    size_t nextLook = 0;
    bool ended = false, pendingReturn = false;
    bool byMark = false;  // a mark of the byte order or the first bytes told the encoding, not the declaration
    wchar_t pendingHigh = 0;
    std::optional<Refusal> damage;
    // The place of the character `counted` of the text.
    Place place;
    size_t counted = 0;
    bool countedAfterHigh = false;
};
}  // namespace

namespace
{
// What is known of each name of a tree, by its index: where the colon of a qualified name is.
constexpr uint32_t kNoQualifiedName = 1u << 31, kPrefixMask = kNoQualifiedName - 1;

uint32_t CodeAt(std::wstring_view text, size_t at)
{
    if (IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1]))
        return 0x10000 + ((text[at] - 0xD800u) << 10) + (text[at + 1] - 0xDC00u);
    return text[at];
}

// The length of the prefix of a name that namespaces allow: one colon at most, with a name on each side.
uint32_t FactsOfName(std::wstring_view name)
{
    const size_t colon = name.find(L':');
    if (colon == std::wstring_view::npos)
        return 0;
    if (colon == 0 || colon + 1 == name.size() || name.find(L':', colon + 1) != std::wstring_view::npos ||
        !IsNameStart(CodeAt(name, colon + 1)))
        return kNoQualifiedName;
    return Length(colon);
}
}  // namespace

// Parses a document into the tree. Text is gathered until the next node, and dropped when it is only white space
// outside xml:space="preserve", as MSXML's DOM drops it. Whatever XML 1.0 and its namespaces do not allow is refused
// where reading meets it; an element or an attribute keeps its name as it is written, prefix and all.
class XmlTreeBuilder
{
public:
    XmlTreeBuilder(XmlTree& tree, Characters& input) : tree(tree), in(input)
    {
        open.push_back({0, XmlTree::kNone});
        nameFacts.push_back(0);
    }

    void Parse()
    {
        XmlDeclaration();
        bool hasRoot = false;
        for (;;)
        {
            in.SkipSpace();
            const wchar_t c = in.Peek();
            if (!c)
                break;
            if (c != L'<')
                in.Refuse(L"there is text outside the root element");
            if (in.Skip(L"<?"))
                Instruction();
            else if (in.Skip(L"<!--"))
                Comment();
            else if (in.Skip(L"<!DOCTYPE"))
            {
                if (hasRoot)
                    in.Refuse(L"a document type cannot follow the root element", 9);
                in.Refuse(L"a document type is declared", 9, XmlParseFailure::Kind::DocumentType);
            }
            else if (in.Peek(1) == L'!')
                in.Refuse(L"\"<!\" begins nothing that may stand outside the root element");
            else if (hasRoot)
                in.Refuse(L"a document has only one root element");
            else
            {
                in.Advance(1);
                Content();
                hasRoot = true;
            }
        }
        if (!hasRoot)
            in.Refuse(L"the document has no root element");
    }

private:
    struct Open
    {
        uint32_t node, lastChild;
        bool preservesSpace = false;
        size_t declaredPrefixes = 0;
    };

    struct Name
    {
        uint32_t index, characters, prefixLength;
    };

    // A prefixed attribute, whose prefix is looked up once its start tag has declared all it declares.
    struct Prefixed
    {
        uint32_t name;
        Place place;
    };

    // Only at the very start; anywhere else an instruction of the target "xml" is refused.
    void XmlDeclaration()
    {
        bool incomplete = false;
        std::optional<Declaration> declaration;
        try
        {
            declaration = ReadDeclaration([&](size_t i) { return int{in.Peek(i)}; }, &incomplete);
        }
        catch (const DeclarationFault& fault)
        {
            in.Advance(fault.at);
            in.Refuse(fault.detail);
        }
        if (!declaration)
            return;
        std::wstring encodingName;
        for (size_t i = declaration->encodingStart; i < declaration->encodingStart + declaration->encodingLength; ++i)
            encodingName += in.Peek(i);
        in.CheckDeclaredEncoding(encodingName, declaration->encodingStart);
        std::wstring data;
        for (size_t i = declaration->dataStart; i + 2 < declaration->end; ++i)
            data += in.Peek(i);
        in.Advance(declaration->end);
        Add(XmlNodeType::Instruction, NameIndex(L"xml"), data);
    }

    // From just after the "<" of the root to its end.
    void Content()
    {
        StartElement();
        uint32_t brackets = 0;  // how many "]" come just before: "]]>" cannot stand in a text
        while (open.size() > 1)
        {
            const wchar_t c = in.Take();
            if (c == L'<')
            {
                brackets = 0;
                Markup();
            }
            else if (c == L'&')
            {
                brackets = 0;
                text += Reference();
            }
            else if (c)
            {
                if (c == L'>' && brackets >= 2)
                    in.Refuse(L"a text holds \"]]>\"", 3);
                brackets = c == L']' ? brackets + 1 : 0;
                text += c;
            }
            else
                in.Refuse(L"the element " + Quoted(OpenName()) + L" is not closed");
        }
    }

    // After a "<" in content.
    void Markup()
    {
        if (in.Skip(L"/"))
            EndElement();
        else if (in.Skip(L"!--"))
            EndText(), Comment();
        else if (in.Skip(L"![CDATA["))
            EndText(), Section();
        else if (in.Skip(L"?"))
            EndText(), Instruction();
        else if (in.Peek() == L'!')
            in.Refuse(L"\"<!\" begins nothing that may stand in content", 1);
        else
            StartElement();
    }

    void StartElement()
    {
        EndText();
        if (open.size() > kDeepestNesting)
            in.Refuse(L"elements nest deeper than 256", 1);
        const Name element = QualifiedName();
        std::optional<Place> elementPlace;
        if (element.prefixLength)
        {
            elementPlace = in.Where(element.characters);
            if (Prefix(element) == L"xmlns")
                throw Refusal{XmlParseFailure::Kind::Malformed, *elementPlace,
                              L"an element cannot have the prefix \"xmlns\""};
        }
        const uint32_t node = Add(XmlNodeType::Element, element.index, {});
        bool preserves = open.back().preservesSpace;
        const size_t declaredBefore = declaredPrefixes.size();
        prefixed.clear();
        bool isEmpty = false;
        for (;;)
        {
            const bool spaced = in.SkipSpace();
            if (in.Skip(L"/>"))
            {
                isEmpty = true;
                break;
            }
            if (in.Skip(L">"))
                break;
            const wchar_t c = in.Peek();
            if (!c)
                in.Refuse(L"the document ends inside the start tag of " + Quoted(tree.names[element.index]));
            if (!spaced)
                in.Refuse(IsNameCharacter(c) ? L"white space must come between attributes"
                                             : L"a name cannot hold " + Quoted(c));
            Attribute(node, preserves);
        }
        open.push_back({node, XmlTree::kNone, preserves, declaredPrefixes.size() - declaredBefore});
        if (elementPlace && Prefix(element) != L"xml" && !Namespace(Prefix(element)))
            throw Refusal{XmlParseFailure::Kind::Malformed, *elementPlace,
                          L"the prefix " + Quoted(Prefix(element)) + L" is not declared"};
        CheckPrefixedAttributes();
        if (isEmpty)
            Close();
    }

    void Attribute(uint32_t element, bool& preserves)
    {
        const Name attribute = QualifiedName();
        const std::wstring_view qualified = tree.names[attribute.index];
        if (attribute.index >= attributeOwners.size())
            attributeOwners.resize(attribute.index + 1, XmlTree::kNone);
        if (std::exchange(attributeOwners[attribute.index], element) == element)
            in.Refuse(L"the attribute " + Quoted(qualified) + L" is given twice", attribute.characters);
        const bool declares = qualified == L"xmlns" || Prefix(attribute) == L"xmlns";
        const bool isPrefixed = attribute.prefixLength && !declares && Prefix(attribute) != L"xml";
        std::optional<Place> place;
        if (declares || isPrefixed)
            place = in.Where(attribute.characters);

        const bool spaced = in.SkipSpace();
        if (!in.Skip(L"="))
        {
            const wchar_t c = in.Peek();
            in.Refuse(spaced || !c || c == L'>' || c == L'/' ? L"the attribute " + Quoted(qualified) + L" has no value"
                                                             : L"a name cannot hold " + Quoted(c));
        }
        in.SkipSpace();
        const std::wstring value = AttributeValue(qualified);
        XmlTree::Node& node = tree.nodes[element];
        if (node.firstAttribute == XmlTree::kNone)
            node.firstAttribute = Length(tree.attributes.size());
        tree.attributes.push_back({attribute.index, Keep(value), Length(value.size())});
        ++node.attributeCount;
        if (qualified == L"xml:space")
            preserves = value == L"preserve";
        if (declares)
            Declare(qualified, value, *place);
        else if (isPrefixed)
            prefixed.push_back({attribute.index, *place});
    }

    // xmlns="..." or xmlns:prefix="...".
    void Declare(std::wstring_view qualified, const std::wstring& name, Place place)
    {
        const auto refuse = [&](std::wstring detail) {
            throw Refusal{XmlParseFailure::Kind::Malformed, place, std::move(detail)};
        };
        if (qualified == L"xmlns")
        {
            if (name == kXmlNamespace || name == kXmlnsNamespace)
                refuse(L"the default namespace cannot be " + Quoted(name));
            return;
        }
        const std::wstring_view prefix = qualified.substr(qualified.find(L':') + 1);
        if (prefix == L"xmlns")
            refuse(L"the prefix \"xmlns\" cannot be declared");
        if (name.empty())
            refuse(L"the prefix " + Quoted(prefix) + L" cannot be bound to no namespace");
        if (prefix == L"xml" && name != kXmlNamespace)
            refuse(L"the prefix \"xml\" cannot be bound to another namespace");
        if (prefix != L"xml" && (name == kXmlNamespace || name == kXmlnsNamespace))
            refuse(L"the prefix " + Quoted(prefix) + L" cannot be bound to " + Quoted(name));
        if (prefix == L"xml")
            return;
        declaredPrefixes.emplace_back(prefix);
        namespaces[declaredPrefixes.back()].push_back(name);
    }

    // The namespace that the prefix is bound to where reading is, or null.
    const std::wstring* Namespace(std::wstring_view prefix) const
    {
        const auto found = namespaces.find(std::wstring(prefix));
        return found == namespaces.end() || found->second.empty() ? nullptr : &found->second.back();
    }

    std::wstring_view Prefix(const Name& name) const
    {
        return std::wstring_view(tree.names[name.index]).substr(0, name.prefixLength);
    }

    // Each prefix is declared, and no two attributes have the same name in the same namespace.
    void CheckPrefixedAttributes()
    {
        if (prefixed.empty())
            return;
        std::vector<std::tuple<std::wstring, std::wstring_view, size_t>> expanded;
        for (size_t i = 0; i < prefixed.size(); ++i)
        {
            const std::wstring_view qualified = tree.names[prefixed[i].name];
            const size_t colon = nameFacts[prefixed[i].name] & kPrefixMask;
            const std::wstring* bound = Namespace(qualified.substr(0, colon));
            if (!bound)
                throw Refusal{XmlParseFailure::Kind::Malformed, prefixed[i].place,
                              L"the prefix " + Quoted(qualified.substr(0, colon)) + L" is not declared"};
            expanded.emplace_back(*bound, qualified.substr(colon + 1), i);
        }
        std::ranges::sort(expanded);
        for (size_t i = 1; i < expanded.size(); ++i)
            if (std::get<0>(expanded[i]) == std::get<0>(expanded[i - 1]) &&
                std::get<1>(expanded[i]) == std::get<1>(expanded[i - 1]))
            {
                const Prefixed& first = prefixed[std::get<2>(expanded[i - 1])];
                const Prefixed& second = prefixed[std::get<2>(expanded[i])];
                throw Refusal{XmlParseFailure::Kind::Malformed, second.place,
                              L"the attributes " + Quoted(tree.names[first.name]) + L" and " +
                                  Quoted(tree.names[second.name]) + L" have the same name in the same namespace"};
            }
    }

    void EndElement()
    {
        EndText();
        const uint32_t characters = ReadName();
        if (name != OpenName())
            in.Refuse(L"the end tag " + Quoted(name) + L" does not match the start tag " + Quoted(OpenName()),
                      characters);
        in.SkipSpace();
        if (!in.Skip(L">"))
            in.Refuse(L"the end tag " + Quoted(OpenName()) + L" must close with \">\"");
        Close();
    }

    // Ends the innermost element, and the namespaces that it declared.
    void Close()
    {
        for (size_t i = 0; i < open.back().declaredPrefixes; ++i)
        {
            namespaces[declaredPrefixes.back()].pop_back();
            declaredPrefixes.pop_back();
        }
        open.pop_back();
    }

    std::wstring_view OpenName() const { return tree.names[tree.nodes[open.back().node].nameAndType & kNameMask]; }

    // Reads a name into `name`, and answers its length in characters.
    uint32_t ReadName()
    {
        name.clear();
        uint32_t characters = 0;
        for (;; ++characters)
        {
            const wchar_t c = in.Peek();
            uint32_t code = c;
            size_t units = 1;
            if (IS_HIGH_SURROGATE(c) && IS_LOW_SURROGATE(in.Peek(1)))
                code = 0x10000 + ((c - 0xD800u) << 10) + (in.Peek(1) - 0xDC00u), units = 2;
            if (!(characters ? IsNameCharacter(code) : IsNameStart(code)))
                break;
            name += c;
            if (units == 2)
                name += in.Peek(1);
            in.Advance(units);
        }
        if (!characters)
        {
            const wchar_t c = in.Peek();
            in.Refuse(!c || IsSpace(c) || c == L'>' || c == L'/' ? L"a name is missing"
                                                                 : L"a name cannot begin with " + Quoted(c));
        }
        return characters;
    }

    // The name of an element or an attribute, which namespaces allow.
    Name QualifiedName()
    {
        const uint32_t characters = ReadName();
        const uint32_t index = NameIndex(name);
        if (nameFacts[index] & kNoQualifiedName)
            in.Refuse(Quoted(name) + L" is no name that namespaces allow", characters);
        return {index, characters, nameFacts[index]};
    }

    // Line breaks and tabs become spaces, but not those that references give.
    std::wstring AttributeValue(std::wstring_view attribute)
    {
        const wchar_t quote = in.Peek();
        if (quote != L'"' && quote != L'\'')
            in.Refuse(L"the value of " + Quoted(attribute) + L" must be in quotes");
        in.Advance(1);
        std::wstring value;
        for (wchar_t c; (c = in.Take()) != quote;)
            if (!c)
                in.Refuse(L"the document ends inside the value of " + Quoted(attribute));
            else if (c == L'<')
                in.Refuse(L"an attribute value cannot hold \"<\"", 1);
            else if (c == L'&')
                value += Reference();
            else
                value += IsSpace(c) ? L' ' : c;
        return value;
    }

    // After the "&". No entity but XML's own is declared.
    std::wstring Reference()
    {
        if (in.Skip(L"#"))
            return CharacterReference();
        const wchar_t c = in.Peek();
        if (!IsNameStart(c) && !IS_HIGH_SURROGATE(c))
            in.Refuse(L"\"&\" must begin a reference", 1);
        const uint32_t characters = ReadName();
        if (!in.Skip(L";"))
            in.Refuse(L"a reference must end with \";\"");
        constexpr std::pair<std::wstring_view, wchar_t> kEntities[] = {
            {L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"apos", L'\''}, {L"quot", L'"'}};
        for (const auto& [entity, replacement] : kEntities)
            if (name == entity)
                return std::wstring(1, replacement);
        in.Refuse(L"the entity " + Quoted(name) + L" is not declared", characters + 2);
    }

    // After the "&#": any number of digits, leading zeros too.
    std::wstring CharacterReference()
    {
        const bool hex = in.Skip(L"x");
        constexpr uint32_t kBeyond = 0x110000;
        uint32_t code = 0, digits = 0;
        for (;; ++digits)
        {
            const wchar_t d = in.Peek();
            const int value = IsDigit(d)                      ? d - L'0'
                              : hex && d >= L'a' && d <= L'f' ? d - L'a' + 10
                              : hex && d >= L'A' && d <= L'F' ? d - L'A' + 10
                                                              : -1;
            if (value < 0)
                break;
            code = std::min(code * (hex ? 16 : 10) + value, kBeyond);
            in.Advance(1);
        }
        const uint32_t length = digits + (hex ? 3 : 2);
        if (!digits)
            in.Refuse(L"a character reference needs digits", length);
        if (!in.Skip(L";"))
            in.Refuse(L"a character reference must end with \";\"");
        if (!IsXmlCharacter(code))
            in.Refuse(L"the character reference names no XML character", length + 1);
        if (code < 0x10000)
            return std::wstring(1, static_cast<wchar_t>(code));
        code -= 0x10000;
        return {static_cast<wchar_t>(0xD800 + (code >> 10)), static_cast<wchar_t>(0xDC00 + (code & 0x3FF))};
    }

    // After the "<!--".
    void Comment()
    {
        std::wstring value;
        for (;;)
        {
            const wchar_t c = in.Take();
            if (!c)
                in.Refuse(L"the document ends inside a comment");
            if (c == L'-' && in.Peek() == L'-')
            {
                if (in.Peek(1) != L'>')
                    in.Refuse(L"a comment holds \"--\"", 1);
                in.Advance(2);
                break;
            }
            value += c;
        }
        Add(XmlNodeType::Comment, NameIndex(L"#comment"), value);
    }

    // After the "<![CDATA[".
    void Section()
    {
        std::wstring value;
        while (!in.Skip(L"]]>"))
        {
            const wchar_t c = in.Take();
            if (!c)
                in.Refuse(L"the document ends inside a CDATA section");
            value += c;
        }
        Add(XmlNodeType::CData, NameIndex(L"#cdata-section"), value);
    }

    // After the "<?".
    void Instruction()
    {
        const uint32_t characters = ReadName();
        if (name == L"xml")
            in.Refuse(L"an XML declaration must come first", characters + 2);
        if (EqualsIgnoringCase(name, L"xml"))
            in.Refuse(L"the target " + Quoted(name) + L" is reserved", characters);
        if (name.find(L':') != std::wstring::npos)
            in.Refuse(L"the target " + Quoted(name) + L" cannot hold \":\"", characters);
        const uint32_t target = NameIndex(name);
        std::wstring data;
        if (!in.Skip(L"?>"))
        {
            const wchar_t c = in.Peek();
            if (!in.SkipSpace())
                in.Refuse(c ? L"a name cannot hold " + Quoted(c) : L"the document ends inside an instruction");
            while (!in.Skip(L"?>"))
            {
                const wchar_t d = in.Take();
                if (!d)
                    in.Refuse(L"the document ends inside an instruction");
                data += d;
            }
        }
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
                Add(XmlNodeType::Text, NameIndex(L"#text"), text);
        }
        text.clear();
    }

    uint32_t Add(XmlNodeType type, uint32_t nameIndex, std::wstring_view value)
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
        tree.nodes.push_back({nameIndex | static_cast<uint32_t>(type) << kTypeShift});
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
            in.Refuse(L"the document has more names than can be told apart");
        nameFacts.push_back(FactsOfName(name));
        tree.nameIndexes.emplace(tree.names.emplace_back(name), index);
        return index;
    }

    XmlTree& tree;
    Characters& in;
    std::vector<Open> open;
    std::wstring text;
    std::wstring name;  // the name just read
    // For each name, by its index in the tree.
    std::vector<uint32_t> nameFacts;
    // For each name, the last element that has an attribute of it.
    std::vector<uint32_t> attributeOwners;
    // The prefixes declared by the open elements, innermost last, and each one's namespaces, innermost last.
    std::vector<std::wstring> declaredPrefixes;
    std::unordered_map<std::wstring, std::vector<std::wstring>> namespaces;
    std::vector<Prefixed> prefixed;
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
    catch (const Refusal& refusal)
    {
        XmlTree empty;
        empty.failure = {refusal.kind, refusal.place.line, refusal.place.column, refusal.detail};
        return empty;
    }
    return tree;
}

XmlTree NotOpened()
{
    XmlTree none;
    none.failure.kind = XmlParseFailure::Kind::CannotOpen;
    return none;
}

// A URL begins with its scheme, of two letters or more, and a colon; "C:" is a drive. The platform reads no longer
// one.
bool IsUrl(std::wstring_view name)
{
    const size_t colon = name.find(L':');
    return colon != std::wstring_view::npos && colon >= 2 && name.size() < INTERNET_MAX_URL_LENGTH &&
           IsAsciiLetter(name[0]) && std::all_of(name.begin() + 1, name.begin() + colon, [](wchar_t c) {
               return IsAsciiLetter(c) || IsDigit(c) || c == L'+' || c == L'-' || c == L'.';
           });
}

// The middle of a long name gives way.
std::wstring Shortened(std::wstring_view name)
{
    constexpr size_t kLongest = 120, kKept = kLongest / 2 - 1;
    if (name.size() <= kLongest)
        return std::wstring(name);
    size_t head = kKept, tail = name.size() - kKept;
    if (IS_HIGH_SURROGATE(name[head - 1]))
        --head;
    if (IS_LOW_SURROGATE(name[tail]))
        ++tail;
    return std::wstring(name.substr(0, head)) + L"\x2026" + std::wstring(name.substr(tail));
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
        if (!IsUrl(path) || FAILED(URLOpenBlockingStreamW(nullptr, path.c_str(), &stream, 0, nullptr)) || !stream)
            return NotOpened();
        Characters input([&](std::span<BYTE> block) -> size_t {
            ULONG read = 0;
            if (FAILED(stream->Read(block.data(), static_cast<ULONG>(block.size()), &read)))
                throw Refusal{XmlParseFailure::Kind::CannotOpen, {0, 0}, L"the document cannot be read to its end"};
            return read;
        });
        return Parsed(input);
    }
    const KernelHandle file(opened);
    Characters input([&](std::span<BYTE> block) -> size_t {
        DWORD read = 0;
        if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr))
            throw Refusal{XmlParseFailure::Kind::CannotOpen, {0, 0}, L"the document cannot be read to its end"};
        return read;
    });
    return Parsed(input);
}

std::wstring DescribeFailure(const XmlParseFailure& failure, std::wstring_view name)
{
    switch (failure.kind)
    {
    case XmlParseFailure::Kind::None: return {};
    case XmlParseFailure::Kind::CannotOpen: return L"The file \"" + Shortened(name) + L"\" cannot be opened.";
    case XmlParseFailure::Kind::DocumentType: return L"The document declares a document type, which is refused.";
    case XmlParseFailure::Kind::UnknownEncoding:
        return L"The document is in the encoding \"" + Shortened(failure.detail) +
               L"\", which the platform does not have.";
    case XmlParseFailure::Kind::Malformed: break;
    }
    if (failure.detail.empty())
        return L"The document is not well-formed XML.";
    return L"The document is not well-formed XML: line " + std::to_wstring(failure.line) + L", column " +
           std::to_wstring(failure.column) + L": " + failure.detail + L".";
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
