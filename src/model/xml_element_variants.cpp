// Tags: the text of a VARIANT, with a number for its type.
#include "model/xml_element.h"

#include "platform/bstr.h"
#include "storage/value_codecs.h"

namespace
{
// One row for each type: the number in the Type attribute, the VARTYPE, and the conversions to and
// from text. `read` fills only the value's own member; ReadVariant sets `vt` afterwards.
struct VariantCodec
{
    long number;
    VARTYPE type;
    // Null for a type that is read but not written; WriteVariant tests for it.
    std::wstring (*write)(const VARIANT&);
    void (*read)(VARIANT&, std::wstring_view);
};

using Text = std::wstring_view;

// The numbers are part of the file format, so changing one changes what stored documents mean.
// Writing searches by type and reading by number, so neither may occur twice. A VT_I1 of -1 is the
// byte 255: it is written as "255" and reads back as the same byte. For a string, Detach hands the
// ownership to the VARIANT.
constexpr VariantCodec kCodecs[] = {
    {1, VT_BSTR, [](const VARIANT& v) { return std::wstring(View(v.bstrVal)); },
     [](VARIANT& v, Text text) { v.bstrVal = Bstr(text).Detach(); }},
    {2, VT_BOOL, [](const VARIANT& v) { return BoolToString(v.boolVal); },
     [](VARIANT& v, Text text) { v.boolVal = ToVariantBool(StringToBool(text)); }},
    {3, VT_UI1, [](const VARIANT& v) { return std::to_wstring(v.bVal); },
     [](VARIANT& v, Text text) { v.bVal = static_cast<BYTE>(StringToULong(text)); }},
    {4, VT_I1, [](const VARIANT& v) { return std::to_wstring(v.bVal); },  // as 0 to 255
     [](VARIANT& v, Text text) { v.bVal = static_cast<BYTE>(StringToULong(text)); }},
    {5, VT_DECIMAL, [](const VARIANT& v) { return DecimalToString(v.decVal); },
     [](VARIANT& v, Text text) { v.decVal = StringToDecimal(text); }},
    {6, VT_R8, [](const VARIANT& v) { return FloatToString(v.dblVal); },
     [](VARIANT& v, Text text) { v.dblVal = StringToDouble(text); }},
    {7, VT_I2, [](const VARIANT& v) { return std::to_wstring(v.iVal); },
     [](VARIANT& v, Text text) { v.iVal = static_cast<short>(StringToLong(text)); }},
    {8, VT_I4, [](const VARIANT& v) { return std::to_wstring(v.lVal); },
     [](VARIANT& v, Text text) { v.lVal = StringToLong(text); }},
    {9, VT_I8, [](const VARIANT& v) { return std::to_wstring(v.llVal); },
     [](VARIANT& v, Text text) { v.llVal = StringToInt64(text); }},
    {10, VT_INT, nullptr,  // never written
     [](VARIANT& v, Text text) { v.intVal = static_cast<signed char>(StringToLong(text)); }},
    {11, VT_R4, [](const VARIANT& v) { return FloatToString(v.fltVal); },
     [](VARIANT& v, Text text) { v.fltVal = StringToFloat(text); }},
    {12, VT_UI2, [](const VARIANT& v) { return std::to_wstring(v.uiVal); },
     [](VARIANT& v, Text text) { v.uiVal = static_cast<USHORT>(StringToULong(text)); }},
    {13, VT_UI4, [](const VARIANT& v) { return std::to_wstring(v.ulVal); },
     [](VARIANT& v, Text text) { v.ulVal = StringToULong(text); }},
    {14, VT_UI8, [](const VARIANT& v) { return std::to_wstring(v.ullVal); },
     [](VARIANT& v, Text text) { v.ullVal = StringToUInt64(text); }},
};
}  // namespace

void ElementWriter::WriteVariant(std::wstring_view name, const VARIANT& value) const
{
    // Compares the whole `vt`, so arrays and references, which carry extra flag bits, match no row
    // and are not written.
    const auto codec = std::ranges::find(kCodecs, value.vt, &VariantCodec::type);
    if (codec != std::end(kCodecs) && codec->write)
        WriteString(name, codec->write(value)).SetAttribute(L"Type", codec->number);
}

void ElementWriter::WriteTag(std::wstring_view name, const VARIANT& tag,
                             const std::function<std::wstring()>& askHost) const
{
    // An empty tag returns before the host is asked, so the host cannot supply a text for it.
    if (tag.vt == VT_EMPTY)
        return;
    // The host's text gets no Type attribute. ReadVariant then sees type 0, which no row has, and
    // answers an empty value, so turning the text back into a tag is left to others.
    if (const std::wstring text = askHost(); !text.empty())
        WriteString(name, text);
    else
        WriteVariant(name, tag);
}

Variant ElementReader::ReadVariant(std::wstring_view name) const
{
    const ElementReader xml = Child(name);
    const auto codec = std::ranges::find(kCodecs, xml.IntAttribute(L"Type"), &VariantCodec::number);
    Variant value;
    if (codec != std::end(kCodecs))
    {
        // Runs while `value` has no type yet: a conversion that throws leaves no half-filled value
        // behind, since the exception discards it.
        codec->read(value, xml.Text());
        value.vt = codec->type;  // last, because a DECIMAL lies over it
    }
    return value;
}
