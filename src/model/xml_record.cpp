/*
 * Passes each named field to an ElementWriter, or fills it from an ElementReader, so that saving
 * and loading share one list of calls. Each constructor sets one of the two optionals, which is
 * why the methods test `writer` and otherwise use `reader` without a check. The order of the calls
 * fixes the order in the file, while reading finds children by name. Defaults for missing children
 * matter only when reading.
 */
#include "model/xml_record.h"

#include "model/anchor_pattern.h"

void XmlRecord::Bool(std::wstring_view name, bool& value, bool missing)
{
    if (writer)
        writer->WriteBool(name, value);
    else
        value = reader->ReadBool(name, missing);
}

void XmlRecord::Int(std::wstring_view name, long& value, long missing)
{
    if (writer)
        writer->WriteInt(name, value);
    else
        value = reader->ReadInt(name, missing);
}

void XmlRecord::Float(std::wstring_view name, float& value)
{
    if (writer)
        writer->WriteFloat(name, value);
    else
        value = reader->ReadFloat(name);
}

// For a whole number that the file holds as a float: 2.9 reads as 2. Unlike Length, it converts no
// units.
void XmlRecord::Float(std::wstring_view name, long& value)
{
    if (writer)
        writer->WriteFloat(name, value);
    else
        value = Truncate(reader->ReadFloat(name));
}

// When writing, call this before anything that adds a child, because the element then takes no
// more attributes. A missing attribute reads as 0.
void XmlRecord::Attribute(std::wstring_view name, long& value)
{
    if (writer)
        writer->SetAttribute(name, value);
    else
        value = reader->IntAttribute(name);
}

void XmlRecord::String(std::wstring_view name, std::wstring& text)
{
    if (writer)
        writer->WriteString(name, text);
    else
        text = reader->ReadString(name);
}

void XmlRecord::Color(std::wstring_view name, OLE_COLOR& color, OLE_COLOR missing)
{
    if (writer)
        writer->WriteColor(name, color);
    else
        color = reader->ReadColor(name, missing);
}

// The type needs its `::`, because inside the class the method's name hides it.
void XmlRecord::Rect(std::wstring_view name, ::Rect& rect)
{
    if (writer)
        writer->WriteRect(name, rect);
    else
        rect = reader->ReadRect(name);
}

// Writes the same as Rect; the two differ only in reading, where this one leaves the numbers
// unconverted. Saving and loading must therefore use the same method.
void XmlRecord::UnscaledRect(std::wstring_view name, ::Rect& rect)
{
    if (writer)
        writer->WriteRect(name, rect);
    else
        rect = reader->ReadUnscaledRect(name);
}

void XmlRecord::Point(std::wstring_view name, PointF& point)
{
    if (writer)
        writer->WritePoint(name, point);
    else
        point = reader->ReadPoint(name);
}

// Writes no flag for fitting to a polygon, so `fitToPolygon` has an effect only when reading an
// element without XValue.
void XmlRecord::TextFormat(std::wstring_view name, ETextStyle& style, bool fitToPolygon)
{
    if (writer)
        writer->WriteTextFormat(name, style);
    else
        style = reader->ReadTextFormat(name, fitToPolygon);
}

// A missing pen leaves all four fields as they were, so they need their defaults before loading.
void XmlRecord::Pen(std::wstring_view name, OLE_COLOR& color, long& width, EPenStyle& style, short& alpha)
{
    if (writer)
        writer->WritePen(name, color, width, style, alpha);
    else
        reader->ReadPen(name, color, width, style, &alpha);
}

// A missing font replaces the current one with null.
void XmlRecord::Font(std::wstring_view name, ComPtr<IFontDisp>& font)
{
    if (writer)
        writer->WriteFont(name, font.Get());
    else
        font = reader->ReadFont(name);
}

// Only the constraints found in the file are replaced.
void XmlRecord::Constraints(std::wstring_view name, std::span<short, kConstraintCount> constraints)
{
    if (writer)
        writer->WriteConstraints(name, constraints);
    else
        reader->ReadConstraints(name, constraints);
}

void XmlRecord::Variant(std::wstring_view name, ::Variant& value)
{
    if (writer)
        writer->WriteVariant(name, value);
    else
        value = reader->ReadVariant(name);
}

// When read, a pattern with an id is looked up, and one without is created anew from its points.
void XmlRecord::AnchorPattern(std::wstring_view name, ComPtr<::AnchorPattern>& pattern)
{
    if (writer)
        writer->WriteAnchorPattern(name, pattern.Get());
    else
        pattern = reader->ReadAnchorPattern(name);
}

// For a color without transparency: it is written with an alpha of 255, and an alpha in the file
// is not passed on.
void XmlRecord::ColorBrush(std::wstring_view name, OLE_COLOR& color)
{
    if (writer)
        writer->WriteColorAsBrushRef(name, color);
    else
        reader->ReadBrushRef(name, color);
}

void XmlRecord::ColorBrush(std::wstring_view name, OLE_COLOR& color, short& alpha)
{
    if (writer)
        writer->WriteColorAsBrushRef(name, color, alpha);
    else
        reader->ReadBrushRef(name, color, &alpha);
}

// A solid brush sets no second color, so `color2` keeps its value from before the call.
void XmlRecord::FillBrush(std::wstring_view name, OLE_COLOR& color1, OLE_COLOR& color2, short& alpha, EFillStyle& style)
{
    if (writer)
        writer->WriteFillAsBrushRef(name, color1, color2, alpha, style);
    else
        reader->ReadBrushRef(name, color1, &alpha, &color2, &style);
}

// Does not touch the caller's points. Assign the result only when reading, since the empty list
// answered when writing would erase them.
std::vector<::Point> XmlRecord::PointList(std::wstring_view name, std::span<const ::Point> points)
{
    if (!writer)
        return reader->ReadPointList(name);
    writer->WritePointList(name, points);
    return {};
}

// Null also when writing, so test IsReading before storing the result.
CChartObject* XmlRecord::ItemRef(std::wstring_view name, const CChartObject* item)
{
    if (!writer)
        return reader->ReadItemRef(name);
    writer->WriteItemRef(name, item);
    return nullptr;
}
