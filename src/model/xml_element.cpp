// Elements, simple values and references.
#include "model/xml_element.h"

#include "model/xml_context.h"
#include "storage/value_codecs.h"

namespace
{
// Joins the numbers with the separator that Numbers splits on. The text is empty only before the
// first number, which therefore gets none.
std::wstring NumberList(std::initializer_list<double> numbers)
{
    std::wstring text;
    for (const double number : numbers)
        text += (text.empty() ? L"" : L", ") + FloatToString(number);
    return text;
}

// Those that the text lacks are 0.
template <size_t Count>
std::array<float, Count> Numbers(std::wstring_view text)
{
    const auto pieces = SplitString(text, L", ");
    std::array<float, Count> numbers{};
    // Pieces beyond Count are ignored.
    for (size_t i = 0; i < std::min(Count, pieces.size()); ++i)
        numbers[i] = StringToFloat(pieces[i]);
    return numbers;
}

// Visits the direct children in document order and passes over nodes that are not elements, such
// as text and comments.
template <class Visit>
void ForEachChildElement(XmlNode parent, Visit visit)
{
    for (XmlNode child = parent.FirstChild(); child; child = child.NextSibling())
        if (child.Type() == XmlNodeType::Element)
            visit(child.Name(), child);
}
}  // namespace

ElementWriter::ElementWriter(XmlContext& context, XmlOutput::Element element) : context(&context), element(element) {}

// The new writer shares this one's context, so references at any depth go into the same tables.
ElementWriter ElementWriter::Add(std::wstring_view name) const { return {*context, element.AppendChild(name)}; }

ElementWriter ElementWriter::WriteString(std::wstring_view name, std::wstring_view text) const
{
    return {*context, element.AppendExactText(name, text)};
}

void ElementWriter::SetAttribute(std::wstring_view name, std::wstring_view text) const { element.With(name, text); }

void ElementWriter::SetAttribute(std::wstring_view name, long value) const
{
    SetAttribute(name, std::to_wstring(value));
}

void ElementWriter::WriteBool(std::wstring_view name, bool value) const { WriteString(name, BoolToString(value)); }
void ElementWriter::WriteInt(std::wstring_view name, long value) const { WriteString(name, std::to_wstring(value)); }
void ElementWriter::WriteFloat(std::wstring_view name, double value) const { WriteString(name, FloatToString(value)); }

void ElementWriter::WriteColor(std::wstring_view name, OLE_COLOR color, short alpha) const
{
    WriteString(name, ColorToString(color, alpha));
}

void ElementWriter::WriteRect(std::wstring_view name, const Rect& rect) const
{
    // Widened to double first, so that the subtractions cannot overflow a long. The size is
    // written instead of the far corner: a rectangle from (10, 20) to (110, 70) becomes 10, 20,
    // 100, 50.
    const double left = rect.left, top = rect.top;
    WriteString(name, NumberList({left, top, rect.right - left, rect.bottom - top}));
}

void ElementWriter::WritePoint(std::wstring_view name, PointF point) const
{
    WriteString(name, NumberList({point.x, point.y}));
}

void ElementWriter::WritePointList(std::wstring_view name, std::span<const Point> points) const
{
    // The list element is written even when there are no points.
    const ElementWriter list = Add(name);
    for (const Point point : points)
        list.WritePoint(L"Point", ToFloat(point));
}

void ElementWriter::WriteColorAsBrushRef(std::wstring_view name, OLE_COLOR color, short alpha) const
{
    // The second colour and the style are fixed, so such brushes differ only in colour and alpha.
    WriteFillAsBrushRef(name, color, 0, alpha, fsSolid);
}

void ElementWriter::WriteFillAsBrushRef(std::wstring_view name, OLE_COLOR color1, OLE_COLOR color2, short alpha,
                                        EFillStyle style) const
{
    // Hosts can store any number as a style.
    const bool isGradient = style == fsGradientH || style == fsGradientV;
    // The cast keeps the low eight bits of alpha, so 256 becomes 0 and -1 becomes 255. A style
    // other than the two gradients is stored as solid.
    const XmlBrush brush{color1, color2, static_cast<BYTE>(alpha), isGradient ? style : fsSolid};
    Add(name).SetAttribute(L"Id", context->BrushIndex(brush));
}

void ElementWriter::WriteImageRef(std::wstring_view name, IPicture* picture) const
{
    // A null picture leaves out the element, which ReadImageRef turns back into null.
    if (picture)
        Add(name).SetAttribute(L"Id", context->ImageIndex(*picture));
}

void ElementWriter::WriteItemRef(std::wstring_view name, const CChartObject* item) const
{
    if (item)
        context->WriteItemRef(Add(name), *item);
}

void ElementWriter::WriteShapeRef(std::wstring_view name, std::wstring_view shapeId) const
{
    // An empty id is written as Rectangle, so the reference is present in either case.
    Add(name).SetAttribute(L"Id", shapeId.empty() ? L"Rectangle" : shapeId);
}

ElementReader::ElementReader(XmlContext& context, XmlNode element) : context(&context), element(element) {}

ElementReader ElementReader::Child(std::wstring_view name) const
{
    // The children are indexed by name at the first call, and later calls use that index. Children
    // added to the element afterwards would not be found.
    if (!firstChildren)
    {
        firstChildren.emplace();
        // try_emplace keeps the first child of a name and ignores its later namesakes.
        ForEachChildElement(
            element, [&](std::wstring_view childName, XmlNode child) { firstChildren->try_emplace(childName, child); });
    }
    const auto found = firstChildren->find(name);
    // A missing child gives a reader on an empty node, which tests as false; the methods below
    // rely on that to notice what is absent.
    return {*context, found == firstChildren->end() ? XmlNode() : found->second};
}

// Walks the element again, because the index of Child holds just one child for each name.
std::vector<ElementReader> ElementReader::Children(std::wstring_view name) const
{
    std::vector<ElementReader> children;
    ForEachChildElement(element, [&](std::wstring_view childName, XmlNode child) {
        if (childName == name)
            children.emplace_back(*context, child);
    });
    return children;
}

std::wstring ElementReader::Text() const { return GetElementText(element); }
std::wstring ElementReader::Attribute(std::wstring_view name) const { return GetAttributeValue(element, name); }
long ElementReader::IntAttribute(std::wstring_view name) const { return StringToLong(Attribute(name)); }
std::wstring ElementReader::ReadString(std::wstring_view name) const { return Child(name).Text(); }
float ElementReader::ReadFloat(std::wstring_view name) const { return StringToFloat(ReadString(name)); }
float ElementReader::ReadFloatLength(std::wstring_view name) const
{
    return Scaled(ReadFloat(name), context->unitScale);
}

bool ElementReader::ReadBool(std::wstring_view name, bool missing) const
{
    const ElementReader child = Child(name);
    // The fallback is for an absent element; one that is present but empty still goes through the
    // conversion. ReadInt does the same.
    return child ? StringToBool(child.Text()) : missing;
}

long ElementReader::ReadInt(std::wstring_view name, long missing) const
{
    const ElementReader child = Child(name);
    return child ? StringToLong(child.Text()) : missing;
}

OLE_COLOR ElementReader::ReadColor(std::wstring_view name, OLE_COLOR missing, short* alpha) const
{
    const ElementReader child = Child(name);
    // alpha is not touched on this path, so the caller must have given it a value beforehand.
    if (!child)
        return missing;
    const std::wstring text = child.Text();
    if (alpha)
        *alpha = StringToAlpha(text);
    return StringToColor(text);
}

PointF ElementReader::ReadPoint(std::wstring_view name) const
{
    const auto [x, y] = Numbers<2>(ReadString(name));
    return {x, y};
}

Rect ElementReader::ReadUnscaledRect(std::wstring_view name) const
{
    const auto [x, y, width, height] = Numbers<4>(ReadString(name));
    const long left = Truncate(x), top = Truncate(y);
    // The size is added to the truncated corner and the sum is truncated again: x 10.6 with width
    // 20.7 gives left 10 and right 30.
    return {left, top, Truncate(width + left), Truncate(height + top)};
}

Rect ElementReader::ReadRect(std::wstring_view name) const
{
    // The edges are already whole numbers before they are scaled, and are truncated once more
    // after it: 1.9 at a scale of 2.5 becomes 1, then 2. Scaling edges instead of sizes keeps
    // rectangles that share an edge in contact.
    const Rect rect = ReadUnscaledRect(name);
    const auto scale = [&](long value) { return Truncate(Scaled(value, context->unitScale)); };
    return {scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
}

std::vector<Point> ElementReader::ReadPointList(std::wstring_view name) const
{
    std::vector<Point> points;
    for (const ElementReader& point : Child(name).Children(L"Point"))
    {
        const auto [x, y] = Numbers<2>(point.Text());
        // Points are scaled as fractions and then rounded, unlike the edges in ReadRect.
        points.emplace_back(Round(Scaled(x, context->unitScale)), Round(Scaled(y, context->unitScale)));
    }
    return points;
}

void ElementReader::ReadBrushRef(std::wstring_view name, OLE_COLOR& color1, short* alpha, OLE_COLOR* color2,
                                 EFillStyle* style) const
{
    const ElementReader reference = Child(name);
    const auto brush = reference ? context->FindBrush(reference.IntAttribute(L"Id")) : std::nullopt;
    // Without the element, or with an index that the table lacks, all the outputs keep the
    // caller's values.
    if (!brush)
        return;
    color1 = brush->color1;
    if (alpha)
        *alpha = brush->alpha;
    // A solid brush has no meaningful second colour, as WriteColorAsBrushRef stores 0 there, so
    // the caller's own is kept.
    if (color2 && brush->style != fsSolid)
        *color2 = brush->color2;
    if (style)
        *style = brush->style;
}

ComPtr<IPicture> ElementReader::ReadImageRef(std::wstring_view name) const
{
    const ElementReader reference = Child(name);
    return reference ? context->FindImage(reference.IntAttribute(L"Id")) : nullptr;
}

CChartObject* ElementReader::ReadItemRef(std::wstring_view name) const
{
    const ElementReader reference = Child(name);
    return reference ? context->ReadItemRef(reference) : nullptr;
}

std::optional<std::wstring> ElementReader::ReadShapeRef(std::wstring_view name) const
{
    // An empty result means that the element is absent, which the caller can tell from an element
    // whose id is empty.
    if (const ElementReader reference = Child(name))
        return reference.Attribute(L"Id");
    return {};
}

float ElementReader::Scaled(float length, float factor)
{
    constexpr float kNegligible = 0.001f;
    // A factor within 0.001 of 1 counts as 1, so that lengths in the control's own unit pass
    // through unchanged. At 1.0005 a length of 1000 stays 1000; at 1.5 it becomes 1500.
    return std::fabs(factor - 1) > kNegligible ? length * factor : length;
}
