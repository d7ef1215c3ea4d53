// The values that are elements with children: text formats, pens, fonts, constraints and anchor patterns.
#include "model/xml_element.h"

#include "model/anchor_pattern.h"
#include "model/text_alignments.h"
#include "model/xml_context.h"
#include "storage/font_description.h"
#include "storage/value_codecs.h"

namespace
{
// Factors from a unit to typographic points, 72 to the inch: a pixel is 72 / 96 = 0.75, a document
// unit 72 / 300 = 0.24, a millimeter 72 / 25.4 = 2.8346457. Any unit without a case counts as
// points already and gives 1.
float PointsPerUnit(XmlUnit unit)
{
    switch (unit)
    {
    case XmlUnit::Display: return 0.7f;  // not 0.75; stored documents look right with it
    case XmlUnit::Pixel: return 0.75f;
    case XmlUnit::Inch: return 72;
    case XmlUnit::Document: return 0.24f;
    case XmlUnit::Millimeter: return 2.8346457f;
    default: return 1;
    }
}

// The cast relies on uPixel and uDocument having the same numbers in both enumerations, so
// renumbering either one breaks font sizes. Other units of the control give 1, which leaves the
// size in points.
float PointsPerUnit(EUnit unit)
{
    return unit == uPixel || unit == uDocument ? PointsPerUnit(static_cast<XmlUnit>(unit)) : 1;
}

void WriteAnchorPoint(const ElementWriter& xml, const AnchorPoint& point)
{
    xml.WriteBool(L"AllowIncoming", point.incoming);
    xml.WriteBool(L"AllowOutgoing", point.outgoing);
    xml.WriteColor(L"Color", point.color);
    xml.WriteInt(L"Column", point.column);
    xml.WriteInt(L"MarkStyle", point.mark);
    xml.WriteFloat(L"X", point.x);
    xml.WriteFloat(L"Y", point.y);
    xml.WriteBool(L"ChangeLinkStyle", point.changesArrowStyle);
    xml.WriteInt(L"LinkStyle", point.arrowStyle);
    xml.WriteInt(L"SegmentCount", point.segmentCount);
}

// Through the methods that a host would call, so that their limits hold for documents too.
void ReadAnchorPoint(const ElementReader& xml, AnchorPattern& pattern)
{
    // Taken before the point is appended, so it is the index that the new point will get: with two
    // points present, the new one is number 2.
    const auto index = static_cast<long>(pattern.points.size());
    // A point that the pattern refuses throws here, before the calls below could use an index that
    // does not exist.
    ThrowIfFailed(pattern.AddAnchorPointF(xml.ReadFloat(L"X"), xml.ReadFloat(L"Y"),
                                          ToVariantBool(xml.ReadBool(L"AllowIncoming")),
                                          ToVariantBool(xml.ReadBool(L"AllowOutgoing")),
                                          xml.ReadEnum<EMarkStyle>(L"MarkStyle"), xml.ReadColor(L"Color")));
    pattern.SetAnchorPointColumn(index, xml.ReadInt(L"Column"));
    // WriteAnchorPoint writes the link style and segment count for each point, but they are
    // applied only when this flag is set.
    if (xml.ReadBool(L"ChangeLinkStyle"))
        pattern.SetArrowStyleForPoint(index, xml.ReadEnum<EArrowStyle>(L"LinkStyle"), xml.ReadShort(L"SegmentCount"));
}
}  // namespace

void ElementWriter::WriteTextFormat(std::wstring_view name, ETextStyle style, std::wstring_view fitFlagName) const
{
    // Must precede Add, since writing to the parent afterwards would end the new child. The
    // comparison relies on the order of ETextStyle: the styles that fit text to a polygon stand
    // from tsFitPolyTop on.
    if (!fitFlagName.empty())
        WriteBool(fitFlagName, style >= tsFitPolyTop);
    const TextAlignments format = AlignmentsOfStyle(style);
    const ElementWriter xml = Add(name);
    // Set before the two alignments, because an element takes no attributes after its first child.
    // It carries the style itself, so ReadTextFormat need not work it out from the alignments.
    xml.SetAttribute(L"XValue", style);
    xml.WriteInt(L"Alignment", format.alignment);
    xml.WriteInt(L"LineAlignment", format.lineAlignment);
}

ETextStyle ElementReader::ReadTextFormat(std::wstring_view name, bool fitToPolygon) const
{
    const ElementReader xml = Child(name);
    if (!xml)
        return tsCenterML;
    // The exact style wins over the alignments, and `fitToPolygon` is then ignored. Only an
    // element without XValue, or with an empty one, is judged by its alignments.
    if (const std::wstring value = xml.Attribute(L"XValue"); !value.empty())
        return static_cast<ETextStyle>(StringToLong(value));
    return StyleOfAlignments({xml.ReadInt(L"Alignment"), xml.ReadInt(L"LineAlignment")}, fitToPolygon);
}

void ElementWriter::WritePen(std::wstring_view name, OLE_COLOR color, long width, EPenStyle style, short alpha) const
{
    const ElementWriter xml = Add(name);
    xml.WriteColor(L"Color", color, alpha);
    xml.WriteInt(L"DashStyle", style);
    xml.WriteFloat(L"Width", width);
}

// A missing pen changes nothing, but a pen that is there sets all three fields, so a missing
// Color, DashStyle or Width in it reads as zero. The width is converted to the control's unit and
// truncated.
void ElementReader::ReadPen(std::wstring_view name, OLE_COLOR& color, long& width, EPenStyle& style, short* alpha) const
{
    const ElementReader xml = Child(name);
    if (!xml)
        return;
    color = xml.ReadColor(L"Color", 0, alpha);
    style = xml.ReadEnum<EPenStyle>(L"DashStyle");
    width = xml.ReadLength(L"Width");
}

void ElementWriter::WriteFont(std::wstring_view name, IFontDisp* dispatch) const
{
    const auto font = Query<IFont>(dispatch);
    if (!font)
        return;
    const FontDescription description = DescribeFont(*font);
    const ElementWriter xml = Add(name);
    xml.WriteString(L"Name", description.name.value_or(std::wstring()));
    xml.WriteFloat(L"Size", description.points);
    // Zero names no unit of its own: ReadFont then takes the size to be in the document's unit.
    xml.WriteInt(L"Unit", 0);
    xml.WriteBool(L"Bold", description.weight == FW_BOLD);
    xml.WriteBool(L"Italic", description.italic);
    xml.WriteBool(L"Underline", description.underline);
    xml.WriteBool(L"Strikeout", description.strikeout);
    xml.WriteInt(L"GdiCharSet", DEFAULT_CHARSET);
}

ComPtr<IFontDisp> ElementReader::ReadFont(std::wstring_view name) const
{
    const ElementReader xml = Child(name);
    if (!xml)
        return nullptr;

    const auto ownUnit = xml.ReadEnum<XmlUnit>(L"Unit");
    // Goes from the font's unit to points and from there to the control's unit. A font without a
    // unit in a document in pixels, read into a control whose unit counts as 1, gets 0.75 / 1 =
    // 0.75.
    const float factor =
        PointsPerUnit(ownUnit == XmlUnit() ? context->unit : ownUnit) / PointsPerUnit(context->controlUnit);

    FontDescription description = ReadFontDescription(xml.element);
    description.points = Scaled(static_cast<float>(description.points), factor);
    return CreateOleFont(description);
}

void ElementWriter::WriteConstraints(std::wstring_view name, std::span<const short, kConstraintCount> constraints) const
{
    const ElementWriter list = Add(name);
    // The constraint types serve as indexes into the span, so they must run from 0 to
    // kConstraintCount - 1 without gaps. ncMoveDirection is written as an integer, because
    // ReadConstraints takes it as it is; the others are lengths, which are converted when read.
    for (long type = ncMoveDirection; type <= ncMaxHeight; ++type)
    {
        const ElementWriter xml = list.Add(L"Constraint");
        xml.SetAttribute(L"Type", type);
        if (type == ncMoveDirection)
            xml.WriteInt(L"Value", constraints[type]);
        else
            xml.WriteFloat(L"Value", constraints[type]);
    }
}

void ElementReader::ReadConstraints(std::wstring_view name, std::span<short, kConstraintCount> constraints) const
{
    const auto list = Child(name).Children(L"Constraint");
    // Reads at most five elements, in any order of types. A type that comes twice keeps its last
    // value, and one that does not come keeps what the caller had.
    for (const ElementReader& xml : std::span(list).first(std::min(list.size(), kConstraintCount)))
    {
        const std::wstring typeText = xml.Attribute(L"Type");
        // Accepts one character only: "3" gives 3, while "" and "12" give 5 and are skipped. Other
        // characters fail the range test below too: "A" gives 17, and "/" gives -1, which becomes
        // a huge number as a size_t.
        const size_t type = typeText.size() == 1 ? typeText[0] - L'0' : kConstraintCount;
        if (type < kConstraintCount)
            constraints[type] = type == ncMoveDirection ? xml.ReadShort(L"Value") : xml.ReadShortLength(L"Value");
    }
}

void ElementWriter::WriteAnchorPattern(std::wstring_view name, const AnchorPattern* pattern) const
{
    if (!pattern)
        return;
    const ElementWriter xml = Add(name);
    // Written even when empty, which tells the reader to expect points. A pattern with an id is
    // stored by that id alone, so its points come from FindAnchorPattern when the document is
    // loaded.
    xml.SetAttribute(L"Id", pattern->GetId());
    if (!pattern->GetId().empty())
        return;
    const ElementWriter list = xml.Add(L"Points");
    // ReadAnchorPattern goes by the AnchorPoint children and does not read this count.
    list.SetAttribute(L"Count", static_cast<long>(pattern->points.size()));
    for (const AnchorPoint& point : pattern->points)
        WriteAnchorPoint(list.Add(L"AnchorPoint"), point);
}

ComPtr<AnchorPattern> ElementReader::ReadAnchorPattern(std::wstring_view name) const
{
    const ElementReader xml = Child(name);
    if (const std::wstring id = xml.Attribute(L"Id"); !id.empty())
        return FindAnchorPattern(id);
    // Without an id, a missing Points element means no pattern, whereas an empty one gives a
    // pattern without points.
    const ElementReader list = xml.Child(L"Points");
    if (!list)
        return nullptr;
    auto pattern = AnchorPattern::CreateInstance();
    for (const ElementReader& point : list.Children(L"AnchorPoint"))
        ReadAnchorPoint(point, *pattern);
    return pattern;
}
