/*
 * Carries fonts between COM font objects, the children of an XML element and a plain
 * FontDescription. DescribeFont takes an object apart, and what ReadFontDescription gathers can be
 * made into an object by CreateOleFont. One size limit serves both for fonts made here and for
 * fonts that arrive ready made.
 */
#include "storage/font_description.h"

#include "geometry/coordinates.h"
#include "platform/bstr.h"
#include "platform/error.h"
#include "platform/stream.h"
#include "storage/value_codecs.h"

#include <map>

namespace
{
// CY is a 64-bit integer that counts ten-thousandths, so 12 points are 120000.
constexpr float kCurrencyScale = 10000;

// The Size property is that of the screen font that was chosen, and asking for that size may choose yet another, so
// text would shrink or grow with every save. The persistent form has the size that the font was given.
int64_t RequestedSize(IFont& font)
{
    constexpr uint64_t kSizeOffset = 6;
    const auto stream = CreateMemoryStream();
    const auto persist = Query<IPersistStream>(&font);
    if (CLSID clsid; persist && persist->GetClassID(&clsid) == S_OK && clsid == CLSID_StdFont &&
                     SUCCEEDED(persist->Save(stream.Get(), FALSE)))
    {
        // The offset holds only for the layout of the standard font class. A font of another
        // class, or one that fails to save, is asked for its Size below, which is in the same
        // unit.
        SeekStream(*stream, kSizeOffset);
        return ReadValue<ULONG>(*stream);
    }
    CY size{};
    ThrowIfFailed(font.get_Size(&size));
    return size.int64;
}
}  // namespace

FontDescription DescribeFont(IFont& font)
{
    const auto isSet = [&](auto getter) {
        BOOL value = FALSE;
        ThrowIfFailed((font.*getter)(&value));
        return value != FALSE;
    };
    Bstr face;
    ThrowIfFailed(font.get_Name(face.Receive()));
    return {.name = face.Text(),
            .points = static_cast<double>(RequestedSize(font)) / kCurrencyScale,
            .weight = isSet(&IFont::get_Bold) ? FW_BOLD : FW_NORMAL,
            .italic = isSet(&IFont::get_Italic),
            .underline = isSet(&IFont::get_Underline),
            .strikeout = isSet(&IFont::get_Strikethrough)};
}

FontDescription ReadFontDescription(XmlNode element)
{
    std::map<std::wstring, std::wstring> values;
    for (auto child = FindChildElement(element); child; child = FindNextSibling(child))
        values[ToLowerString(GetNodeName(child))] = GetElementText(child);

    // The name and the weight are set only if their elements exist, so that absence stays visible:
    // without "bold" the weight remains FW_DONTCARE, not FW_NORMAL.
    FontDescription description;
    if (values.contains(L"name"))
        description.name = values[L"name"];
    description.points = StringToFloat(values[L"size"]);
    if (values.contains(L"bold"))
        description.weight = StringToBool(values[L"bold"]) ? FW_BOLD : FW_NORMAL;
    description.italic = StringToBool(values[L"italic"]);
    description.underline = StringToBool(values[L"underline"]);
    description.strikeout = StringToBool(values[L"strikeout"]);
    return description;
}

ComPtr<IFontDisp> CreateOleFont(const FontDescription& description)
{
    // FONTDESC only points to the face name, so this string must live until the font has been
    // created. A missing name becomes an empty string, not a null pointer.
    std::wstring name = description.name.value_or(std::wstring());
    FONTDESC native{sizeof native, name.data()};
    // The limit is applied before the scaling to an integer, so a huge size never reaches the
    // conversion.
    native.cySize = FontSizeOfPoints(static_cast<float>(std::min(description.points, kLargestFontPoints)));
    native.sWeight = static_cast<SHORT>(description.weight);
    native.fItalic = description.italic;
    native.fUnderline = description.underline;
    native.fStrikethrough = description.strikeout;

    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&native, IID_IFontDisp, &font);
    return font;
}

namespace
{
// A font whose size cannot be read counts as small enough and is left as it is.
bool IsTooLarge(IFont& font)
{
    CY size{};
    return SUCCEEDED(font.get_Size(&size)) && size.int64 > FontSizeOfPoints(kLargestFontPoints).int64;
}
}  // namespace

void LimitFontSize(IFont& font)
{
    if (IsTooLarge(font))
        font.put_Size(FontSizeOfPoints(kLargestFontPoints));
}

ComPtr<IFontDisp> WithinLargestSize(IUnknown* font)
{
    const auto source = Query<IFont>(font);
    if (!source || !IsTooLarge(*source))
        return Query<IFontDisp>(font);
    // The caller's font may be in use elsewhere, so the smaller size goes into a copy. If cloning
    // fails the answer is null, not the oversized font.
    ComPtr<IFont> copy;
    if (FAILED(source->Clone(&copy)))
        return nullptr;
    LimitFontSize(*copy);
    return Query<IFontDisp>(copy);
}

// For example, 8.25 points become 82500.
CY FontSizeOfPoints(float points) { return {.int64 = Truncate(points * kCurrencyScale)}; }
