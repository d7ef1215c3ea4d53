/*
 * Turns numbers, truth values, colours, pictures and VARIANTs into text and back, next to a few
 * plain text helpers. Numeral strips white space and sign, from_chars reads the magnitude that is
 * left, and the parser puts the sign back and settles overflow. Colours take their hex pairs
 * through the same integer parser. Pictures and VARIANTs become bytes first and then text, and
 * reading runs the two steps backwards.
 */
#include "storage/value_codecs.h"

#include "graphics/colors.h"
#include "graphics/pictures.h"
#include "platform/bstr.h"
#include "platform/error.h"
#include "platform/stream.h"
#include "storage/picture_record.h"
#include "storage/variant_record.h"

#include <charconv>
#include <limits>

namespace
{
constexpr OLE_COLOR kEmptyColor = 0xFFFFFFFF;

constexpr wchar_t ToLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

// The start of a text as from_chars wants it: narrow, and without the white space and the sign before it.
struct Numeral
{
    explicit Numeral(std::wstring_view text)
    {
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(L" \t\n\v\f\r")));
        negative = text.starts_with(L'-');
        if (negative || text.starts_with(L'+'))
            text.remove_prefix(1);
        // from_chars takes a minus itself, so without this test "--5" or "+-5" would be read as a
        // number; here no digits are kept and the result is 0.
        if (text.starts_with(L'-'))
            return;
        // Stopping at the first character outside printable ASCII keeps the cast exact: U+0131 cut
        // down to a char would be 0x31, the digit 1.
        for (size_t i = 0; i < text.size() && text[i] > L' ' && text[i] < 127; ++i)
            digits += static_cast<char>(text[i]);
    }

    // from_chars changes `value` only on success, so the caller's initial 0 is the answer when
    // there is no number at all.
    template <class T, class... Format>
    bool Overflows(T& value, Format... format) const
    {
        return std::from_chars(digits.data(), digits.data() + digits.size(), value, format...).ec ==
               std::errc::result_out_of_range;
    }

    bool negative = false;
    std::string digits;
};

template <class T>
T ParseSigned(std::wstring_view text, int radix)
{
    const Numeral numeral(text);
    T magnitude = 0;
    // With a 32-bit long, "-2147483648" has the magnitude 2147483648, which overflows; the
    // smallest value returned for it is also the exact one.
    if (numeral.Overflows(magnitude, radix))
        return numeral.negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return numeral.negative ? -magnitude : magnitude;
}

template <class T>
T ParseUnsigned(std::wstring_view text)
{
    const Numeral numeral(text);
    T magnitude = 0;
    if (numeral.Overflows(magnitude))
        return std::numeric_limits<T>::max();
    // The sign wraps round as in strtoul, so "-1" gives the largest value.
    return numeral.negative ? 0 - magnitude : magnitude;
}

BYTE HexPair(std::wstring_view text, size_t position)
{
    return static_cast<BYTE>(ParseInteger(text.substr(position, 2), 16));
}
}  // namespace

long ParseInteger(std::wstring_view text, int radix) { return ParseSigned<long>(text, radix); }
long StringToLong(std::wstring_view text) { return ParseSigned<long>(text, 10); }
unsigned long StringToULong(std::wstring_view text) { return ParseUnsigned<unsigned long>(text); }
int64_t StringToInt64(std::wstring_view text) { return ParseSigned<int64_t>(text, 10); }
uint64_t StringToUInt64(std::wstring_view text) { return ParseUnsigned<uint64_t>(text); }
float StringToFloat(std::wstring_view text) { return static_cast<float>(StringToDouble(text)); }

double StringToDouble(std::wstring_view text)
{
    const Numeral numeral(text);
    double magnitude = 0;
    if (numeral.Overflows(magnitude))
    {
        // from_chars reports too large and too small alike, so the spelling decides: "1e-400" has
        // a minus in its exponent and becomes 0, "1e400" becomes HUGE_VAL.
        const bool tooSmall = numeral.digits.starts_with("0.") || numeral.digits.find('-') != std::string::npos;
        magnitude = tooSmall ? 0 : HUGE_VAL;
    }
    return numeral.negative ? -magnitude : magnitude;
}

std::wstring FloatToString(double value, int decimals)
{
    // The largest double has 309 digits before the point, one more than max_exponent10; sign and
    // point make 311, and the decimals come on top.
    constexpr size_t kLongestWholePart = std::numeric_limits<double>::max_exponent10 + 3;  // with sign and point
    std::string text(kLongestWholePart + decimals, '\0');
    char* end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr;
    return {text.data(), end};
}

DECIMAL StringToDecimal(std::wstring_view text)
{
    std::wstring neutral(text);
    // The invariant locale takes a comma as a thousands separator, so "1,5" would otherwise be
    // read as 15.
    std::ranges::replace(neutral, L',', L'.');
    DECIMAL value{};
    ThrowIfFailed(VarDecFromStr(neutral.data(), LOCALE_INVARIANT, LOCALE_NOUSEROVERRIDE, &value));
    return value;
}

std::wstring DecimalToString(const DECIMAL& value)
{
    DECIMAL copy = value;
    Bstr text;
    ThrowIfFailed(VarBstrFromDec(&copy, LOCALE_INVARIANT, LOCALE_NOUSEROVERRIDE, text.Receive()));
    return text.Text();
}

bool StringToBool(std::wstring_view text) { return EqualsIgnoringCase(text, L"true"); }
std::wstring BoolToString(bool value) { return value ? L"True" : L"False"; }

std::wstring ColorToString(OLE_COLOR color, short alpha)
{
    if (color == kEmptyColor)
        return {};
    // A COLORREF holds blue above green and red, so the channels are put in text order here:
    // 0x00302010 with alpha 0x40 gives "#40102030".
    const COLORREF rgb = OleColorToColorref(color);
    const BYTE channels[] = {static_cast<BYTE>(alpha), GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    return L'#' + BytesToText(channels, ByteEncoding::Hex);
}

OLE_COLOR StringToColor(std::wstring_view text)
{
    if (text.empty() || text == L"Empty")
        return kEmptyColor;
    if (text.size() != 9 || text[0] != L'#')
        return 0;
    return RGB(HexPair(text, 3), HexPair(text, 5), HexPair(text, 7));
}

short StringToAlpha(std::wstring_view text) { return text.empty() ? 255 : HexPair(text, 1); }

std::wstring PictureToText(IUnknown* picture, ByteEncoding encoding)
{
    return BytesToText(PictureToFileBytes(picture), encoding);
}

ComPtr<IPicture> PictureFromText(std::wstring_view text, ByteEncoding encoding)
{
    const auto file = TextToBytes(text, encoding);
    return file.empty() ? nullptr : LoadPictureFromBytes(file);
}

// GCC 12 at -O2 warns falsely that copying an empty literal into a string reads past its end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
std::wstring VariantToText(const VARIANT& value, ByteEncoding encoding)
{
    const auto bytes = value.vt & VT_ARRAY ? std::nullopt : SaveVariantValue(value);
    return bytes ? BytesToText(*bytes, encoding) : L"";
}
#pragma GCC diagnostic pop

Variant VariantFromText(std::wstring_view text, ByteEncoding encoding, ClassTrust trust)
{
    Variant value;
    Guard([&] { value = ReadVariantValue(*CreateMemoryStream(TextToBytes(text, encoding)), trust); });
    // The stored form can hold an array, so one found here is dropped to match VariantToText.
    return value.vt & VT_ARRAY ? Variant() : value;
}

std::wstring ToLowerString(std::wstring_view text)
{
    std::wstring lower(text);
    std::ranges::transform(lower, lower.begin(), ToLower);
    return lower;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return std::ranges::equal(a, b, {}, ToLower, ToLower);
}

std::vector<std::wstring_view> SplitString(std::wstring_view text, std::wstring_view separators)
{
    std::vector<std::wstring_view> pieces;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;)
    {
        // For the last piece `end` may be npos: substr then stops at the end of the text, and the
        // next search answers npos and ends the loop. Split at commas, ",a,,b" gives "a" from
        // place 1 and "b" from place 4.
        const size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}
