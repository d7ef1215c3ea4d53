// An item's element of the native XML document, being written or being read, so that one function names each child
// once, in the order of the file, with what a missing child reads as:
//
//     xml.Bool(L"Locked", Locked);
//     xml.Color(L"DecorationColor", DecorationColor, kFrameColor);
//     if (const ElementWriter* out = xml.Writer())  // written for other readers, never read
//         out->WriteFloat(L"Weight", 1);
//
// A writer writes the field; a reader sets it, and never touches it otherwise. What the format stores in another form
// than memory holds goes through a local, and what loading must do besides goes under `if (xml.IsReading())`.
#pragma once

#include "model/xml_element.h"

#include <optional>

class XmlRecord
{
public:
    explicit XmlRecord(const ElementWriter& writer) : writer(writer) {}
    explicit XmlRecord(const ElementReader& reader) : reader(reader) {}

    bool IsReading() const { return reader.has_value(); }

    // Null in the other mode.
    const ElementWriter* Writer() const { return writer ? &*writer : nullptr; }
    const ElementReader* Reader() const { return reader ? &*reader : nullptr; }

    void Bool(std::wstring_view name, bool& value, bool missing = false);
    void Int(std::wstring_view name, long& value, long missing = 0);
    void Float(std::wstring_view name, float& value);
    void Float(std::wstring_view name, long& value);  // truncated when read
    void String(std::wstring_view name, std::wstring& text);
    void Color(std::wstring_view name, OLE_COLOR& color, OLE_COLOR missing = 0);
    void Rect(std::wstring_view name, ::Rect& rect);  // in the document's unit
    void UnscaledRect(std::wstring_view name, ::Rect& rect);
    void Point(std::wstring_view name, PointF& point);  // as it is, without units
    void TextFormat(std::wstring_view name, ETextStyle& style, bool fitToPolygon = false);
    void Pen(std::wstring_view name, OLE_COLOR& color, long& width, EPenStyle& style, short& alpha);
    void Font(std::wstring_view name, ComPtr<IFontDisp>& font);
    void Constraints(std::wstring_view name, std::span<short, kConstraintCount> constraints);
    void Variant(std::wstring_view name, ::Variant& value);
    void AnchorPattern(std::wstring_view name, ComPtr<::AnchorPattern>& pattern);

    // Brushes stand in the document's table, and the element refers to one.
    void ColorBrush(std::wstring_view name, OLE_COLOR& color);
    void ColorBrush(std::wstring_view name, OLE_COLOR& color, short& alpha);
    void FillBrush(std::wstring_view name, OLE_COLOR& color1, OLE_COLOR& color2, short& alpha, EFillStyle& style);

    // Answers what was read, and nothing when writing.
    std::vector<::Point> PointList(std::wstring_view name, std::span<const ::Point> points);
    CChartObject* ItemRef(std::wstring_view name, const CChartObject* item);

    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::wstring_view name, E& value, E missing = {})
    {
        if (writer)
            writer->WriteInt(name, value);
        else
            value = reader->ReadEnum(name, missing);
    }

    // Attributes of the element itself.
    void Attribute(std::wstring_view name, long& value);

    // Converted from the document's unit when read, and truncated.
    template <class Integer>
    requires std::is_integral_v<Integer>
    void Length(std::wstring_view name, Integer& length)
    {
        if (writer)
            writer->WriteFloat(name, length);
        else
            length = static_cast<Integer>(reader->ReadLength(name));
    }

    // OwnedPicture or ComPtr<IPicture>. Images stand in the document's table, and the element refers to one.
    template <class Picture>
    void Image(std::wstring_view name, Picture& picture)
    {
        if (writer)
            writer->WriteImageRef(name, picture.Get());
        else
            picture = reader->ReadImageRef(name);
    }

private:
    std::optional<ElementWriter> writer;
    std::optional<ElementReader> reader;
};
