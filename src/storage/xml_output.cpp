/*
 * Writes an XML document straight to UTF-8 pieces, front to back, without a tree in memory. The
 * elements still open form a stack, and an Element is a handle into it, made of depth and serial
 * number. Using a handle ends the elements inside it, so the caller must finish one child before
 * turning to the next; using one whose element has ended throws. Instructions and comments come
 * first, then one root, and Finish ends what is still open and hands over the pieces.
 */
#include "storage/xml_output.h"

#include "platform/error.h"

namespace
{
constexpr size_t kPieceSize = 1 << 20;
constexpr wchar_t kReplacement = 0xFFFD;

// A character that XML cannot hold becomes U+FFFD, or the saved document would not load.
bool IsRepresentable(wchar_t c)
{
    return c < L' ' ? c == L'\t' || c == L'\n' || c == L'\r'
                    : c <= kReplacement && !IS_HIGH_SURROGATE(c) && !IS_LOW_SURROGATE(c);
}

void AppendUtf8(std::string& bytes, char32_t c)
{
    if (c < 0x80)
        bytes += static_cast<char>(c);
    else if (c < 0x800)
        bytes += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        bytes += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))};
    else
        bytes += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                  static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// What an attribute or a text must not hold as it is. A text's carriage return is kept as a reference, as the reader
// would make a line feed of it.
std::string_view EscapeOf(wchar_t c, XmlOutput::Markup markup)
{
    const bool inAttribute = markup == XmlOutput::Markup::Attribute;
    // An empty answer means that the character is written as it is, so names and other raw text
    // must hold no markup of their own.
    if (markup == XmlOutput::Markup::Raw)
        return "";
    switch (c)
    {
    case L'<': return "&lt;";
    case L'>': return "&gt;";
    case L'&': return "&amp;";
    case L'\r': return "&#13;";
    case L'"': return inAttribute ? "&quot;" : "";
    // A parser turns a tab or line feed in an attribute into a space unless it is given as a
    // reference.
    case L'\t': return inAttribute ? "&#9;" : "";
    case L'\n': return inAttribute ? "&#10;" : "";
    default: return "";
    }
}
}  // namespace

XmlOutput::Element XmlOutput::Element::AppendChild(std::wstring_view name) const
{
    // Order matters: first the elements inside this one end, then its start tag is closed and its
    // held text written, and then the child begins.
    output->Reach(*this);
    output->StartContent();
    return output->Begin(name);
}

XmlOutput::Element XmlOutput::Element::AppendExactText(std::wstring_view name, std::wstring_view text) const
{
    const Element child = AppendChild(name);
    // Unless it is told otherwise, a parser may drop white space at the ends of a text.
    if (!text.empty() && (text.front() <= L' ' || text.back() <= L' '))
        child.With(L"xml:space", L"preserve");
    // The text is held back so that the caller can still add attributes with With. hasText is set
    // for an empty text too, so the element gets an end tag of its own.
    output->open.back().text = text;
    output->open.back().hasText = true;
    return child;
}

const XmlOutput::Element& XmlOutput::Element::With(std::wstring_view name, std::wstring_view value) const
{
    output->Reach(*this);
    if (output->open.back().hasContent)
        throw ComError(E_UNEXPECTED);
    output->Write(" ");
    output->WriteEscaped(name, Markup::Raw);
    output->Write("=\"");
    output->WriteEscaped(value, Markup::Attribute);
    output->Write("\"");
    return *this;
}

void XmlOutput::AppendProcessingInstruction(std::wstring_view target, std::wstring_view data)
{
    // hasRoot stays set once the root has ended, so nothing can follow the root either.
    if (hasRoot)
        throw ComError(E_UNEXPECTED);
    Write("<?");
    WriteEscaped(target, Markup::Raw);
    Write(" ");
    WriteEscaped(data, Markup::Raw);
    Write("?>\n");
}

void XmlOutput::AppendComment(std::wstring_view text)
{
    if (hasRoot)
        throw ComError(E_UNEXPECTED);
    Write("<!--");
    WriteEscaped(text, Markup::Raw);
    Write("-->\n");
}

XmlOutput::Element XmlOutput::AppendRoot(std::wstring_view name)
{
    if (hasRoot)
        throw ComError(E_UNEXPECTED);
    hasRoot = true;
    return Begin(name);
}

std::vector<std::vector<BYTE>> XmlOutput::Finish()
{
    while (!open.empty())
        EndInnermost();
    if (hasRoot)
        Write("\n");
    return std::move(pieces);
}

void XmlOutput::Reach(const Element& element)
{
    // A later sibling takes the same depth, so the serial tells them apart: after a root with
    // serial 1, the first child has depth 1 and serial 2, the next one depth 1 and serial 3, and
    // the first handle then throws.
    if (element.output != this || element.depth >= open.size() || open[element.depth].serial != element.serial)
        throw ComError(E_UNEXPECTED);
    while (open.size() > element.depth + 1)
        EndInnermost();
}

void XmlOutput::EndInnermost()
{
    const Open& innermost = open.back();
    // StartContent sets hasContent in this same entry, so it must come before the test below.
    if (innermost.hasText)
        StartContent();
    if (innermost.hasContent)
    {
        Write("</");
        WriteEscaped(innermost.name, Markup::Raw);
        Write(">");
    }
    else
        Write("/>");
    open.pop_back();
}

XmlOutput::Element XmlOutput::Begin(std::wstring_view name)
{
    // The tag is left unclosed so that With can add attributes; StartContent or EndInnermost
    // closes it.
    Write("<");
    WriteEscaped(name, Markup::Raw);
    open.push_back({std::wstring(name), ++lastSerial});
    return {*this, open.size() - 1, lastSerial};
}

void XmlOutput::StartContent()
{
    Open& innermost = open.back();
    if (!innermost.hasContent)
        Write(">");
    innermost.hasContent = true;
    if (innermost.hasText)
    {
        WriteEscaped(innermost.text, Markup::Text);
        innermost.text = {};
        innermost.hasText = false;
    }
}

// A piece ends only between whole writes, so never inside a character.
void XmlOutput::Write(std::string_view bytes)
{
    // A piece can pass kPieceSize, because a write that starts below the limit goes in whole.
    if (pieces.empty() || pieces.back().size() >= kPieceSize)
    {
        pieces.emplace_back();
        pieces.back().reserve(kPieceSize + std::min(bytes.size(), kPieceSize));
    }
    pieces.back().insert(pieces.back().end(), bytes.begin(), bytes.end());
}

// Long texts go in parts.
void XmlOutput::WriteEscaped(std::wstring_view text, Markup markup)
{
    std::string bytes;
    bytes.reserve(std::min(text.size(), kPieceSize) + 8);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (i + 1 < text.size() && IS_SURROGATE_PAIR(c, text[i + 1]))
        {
            // The halves D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(bytes, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        }
        else if (const std::string_view escape = EscapeOf(c, markup); !escape.empty())
            bytes += escape;
        else
            AppendUtf8(bytes, IsRepresentable(c) ? c : kReplacement);
        if (bytes.size() >= kPieceSize)
        {
            Write(bytes);
            bytes.clear();
        }
    }
    Write(bytes);
}

std::wstring TextOfUtf8(const std::vector<std::vector<BYTE>>& pieces)
{
    size_t size = 0;
    for (const auto& piece : pieces)
        size += piece.size();
    // UTF-16 never needs more units than UTF-8 needs bytes (E2 82 AC is 3 bytes and 1 unit), so
    // the byte count is room enough.
    std::wstring text(size, L'\0');
    size_t length = 0;
    // Pieces can be converted one by one because Write ends none inside a character.
    // MultiByteToWideChar refuses a length of 0, so an empty piece is passed over.
    for (const auto& piece : pieces)
        if (!piece.empty())
            length += MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(piece.data()),
                                          static_cast<int>(piece.size()), text.data() + length,
                                          static_cast<int>(text.size() - length));
    text.resize(length);
    return text;
}
