// One element of the native XML document, being written or being read. Each value is a child element of its own:
//
//     xml.WriteColor(L"TextColor", TextColor);            TextColor = xml.ReadColor(L"TextColor");
//     group.SaveToXml(xml.Add(L"ContainedItems"));        if (const auto items = xml.Child(L"ContainedItems")) ...
//
// Items and groups reach them through XmlRecord, which holds one or the other.
#pragma once

#include "geometry/geometry.h"
#include "platform/com_ptr.h"
#include "platform/variant.h"
#include "storage/xml_output.h"
#include "storage/xml_tree.h"

#include "diagrex_idl.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class AnchorPattern;
class CChartObject;
class XmlContext;

// The constraints of a node, indexed by ENodeConstraint.
inline constexpr size_t kConstraintCount = 5;

// Appends children in the order of the calls. A null font, picture, item or pattern writes nothing. Failures throw.
// The document is written as it is made: a child ends when anything is written to its parent, and an element takes
// attributes only before its children (XmlOutput).
class ElementWriter
{
public:
    ElementWriter(XmlContext& context, XmlOutput::Element element);

    // Both answer the new child.
    ElementWriter Add(std::wstring_view name) const;
    ElementWriter WriteString(std::wstring_view name, std::wstring_view text) const;

    void SetAttribute(std::wstring_view name, std::wstring_view text) const;
    void SetAttribute(std::wstring_view name, long value) const;

    void WriteBool(std::wstring_view name, bool value) const;
    void WriteInt(std::wstring_view name, long value) const;      // also enumerations
    void WriteFloat(std::wstring_view name, double value) const;  // also lengths
    void WriteColor(std::wstring_view name, OLE_COLOR color, short alpha = 255) const;
    void WriteRect(std::wstring_view name, const Rect& rect) const;
    void WritePoint(std::wstring_view name, PointF point) const;
    void WritePointList(std::wstring_view name, std::span<const Point> points) const;

    // With `fitFlagName`, a boolean of that name comes first and tells whether the style fits text to a polygon.
    void WriteTextFormat(std::wstring_view name, ETextStyle style, std::wstring_view fitFlagName = {}) const;
    void WritePen(std::wstring_view name, OLE_COLOR color, long width, EPenStyle style, short alpha = 255) const;
    void WriteFont(std::wstring_view name, IFontDisp* font) const;
    void WriteConstraints(std::wstring_view name, std::span<const short, kConstraintCount> constraints) const;

    // An empty value, and one of a type that has no text form, write nothing.
    void WriteVariant(std::wstring_view name, const VARIANT& value) const;

    // Unless the tag is empty, `askHost` is called, and a text that it answers is written in place of the value.
    void WriteTag(std::wstring_view name, const VARIANT& tag, const std::function<std::wstring()>& askHost) const;

    void WriteColorAsBrushRef(std::wstring_view name, OLE_COLOR color, short alpha = 255) const;
    void WriteFillAsBrushRef(std::wstring_view name, OLE_COLOR color1, OLE_COLOR color2, short alpha,
                             EFillStyle style) const;
    void WriteImageRef(std::wstring_view name, IPicture* picture) const;
    void WriteItemRef(std::wstring_view name, const CChartObject* item) const;
    void WriteShapeRef(std::wstring_view name, std::wstring_view shapeId) const;
    void WriteAnchorPattern(std::wstring_view name, const AnchorPattern* pattern) const;

private:
    XmlContext* context;
    XmlOutput::Element element;
};

// Reads the first child of exactly the name given, in any order. For a missing child the result is `missing`, or else
// zero, empty or null; reference arguments stay as they are. A missing element reads like one without children.
class ElementReader
{
public:
    ElementReader(XmlContext& context, XmlNode element);

    explicit operator bool() const { return static_cast<bool>(element); }
    std::wstring_view Name() const { return element.Name(); }

    ElementReader Child(std::wstring_view name) const;
    std::vector<ElementReader> Children(std::wstring_view name) const;

    std::wstring Text() const;

    // The names of attributes may have any case.
    std::wstring Attribute(std::wstring_view name) const;
    long IntAttribute(std::wstring_view name) const;

    std::wstring ReadString(std::wstring_view name) const;
    bool ReadBool(std::wstring_view name, bool missing = false) const;
    long ReadInt(std::wstring_view name, long missing = 0) const;
    short ReadShort(std::wstring_view name) const { return static_cast<short>(ReadInt(name)); }
    float ReadFloat(std::wstring_view name) const;
    OLE_COLOR ReadColor(std::wstring_view name, OLE_COLOR missing = 0, short* alpha = nullptr) const;
    PointF ReadPoint(std::wstring_view name) const;
    Rect ReadUnscaledRect(std::wstring_view name) const;

    template <class Enum>
    Enum ReadEnum(std::wstring_view name, Enum missing = {}) const
    {
        return static_cast<Enum>(ReadInt(name, static_cast<long>(missing)));
    }

    // These convert from the document's unit to the control's. Points are rounded, other integers truncated.
    float ReadFloatLength(std::wstring_view name) const;
    long ReadLength(std::wstring_view name) const { return Truncate(ReadFloatLength(name)); }
    short ReadShortLength(std::wstring_view name) const { return static_cast<short>(ReadLength(name)); }
    Rect ReadRect(std::wstring_view name) const;
    std::vector<Point> ReadPointList(std::wstring_view name) const;
    void ReadPen(std::wstring_view name, OLE_COLOR& color, long& width, EPenStyle& style, short* alpha = nullptr) const;
    ComPtr<IFontDisp> ReadFont(std::wstring_view name) const;
    void ReadConstraints(std::wstring_view name, std::span<short, kConstraintCount> constraints) const;

    // tsCenterML when missing. `fitToPolygon` matters only for an element that gives nothing but alignments.
    ETextStyle ReadTextFormat(std::wstring_view name, bool fitToPolygon = false) const;

    // Empty for a text of the host's. A DECIMAL that is not a number throws.
    Variant ReadVariant(std::wstring_view name) const;

    // A solid brush leaves `color2` alone.
    void ReadBrushRef(std::wstring_view name, OLE_COLOR& color1, short* alpha = nullptr, OLE_COLOR* color2 = nullptr,
                      EFillStyle* style = nullptr) const;
    ComPtr<IPicture> ReadImageRef(std::wstring_view name) const;
    CChartObject* ReadItemRef(std::wstring_view name) const;
    std::optional<std::wstring> ReadShapeRef(std::wstring_view name) const;  // the shape's id
    ComPtr<AnchorPattern> ReadAnchorPattern(std::wstring_view name) const;

private:
    using ChildMap = std::map<std::wstring_view, XmlNode, std::less<>>;

    static float Scaled(float length, float factor);

    XmlContext* context;
    XmlNode element;
    mutable std::optional<ChildMap> firstChildren;  // filled by the first lookup
};
