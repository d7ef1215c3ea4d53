// An arrow's element in the native XML document.
#include "links/arrow.h"

#include "model/document.h"
#include "model/dummy_node.h"
#include "model/link.h"
#include "model/xml_element.h"
#include "nodes/table.h"

namespace
{
struct EndNames
{
    std::wstring_view node, relative, anchor, row;
};

constexpr EndNames NamesOf(ArrowEnd end)
{
    return end == ArrowEnd::Origin
               ? EndNames{L"Origin", L"OriginRelative", L"OriginAnchor", L"OriginRow"}
               : EndNames{L"Destination", L"DestinationRelative", L"DestinationAnchor", L"DestinationRow"};
}
}  // namespace

// The constants are what other programs that read the format expect to find.
void CArrow::SaveToXml(const ElementWriter& xml)
{
    CChartObject::SaveToXml(xml);
    SaveEndsToXml(xml);

    xml.WriteInt(L"Style", Style);
    xml.WriteInt(L"SegmentCount", static_cast<short>(Segments));
    xml.WritePointList(L"Points", Points);
    xml.WriteBool(L"Dynamic", Dynamic);
    xml.WriteBool(L"RetainForm", false);
    xml.WriteBool(L"AutoRoute", AutoRoute);
    xml.WriteBool(L"SnapToNodeBorder", SnapToNodeBorder);
    xml.WriteInt(L"CascadeOrientation", PrpStartOrientation);
    xml.WriteBool(L"CascadeStartHorizontal", PrpHorzFirst);
    xml.WriteString(L"Text", Text);
    xml.WriteInt(L"TextStyle", TextStyle);
    xml.WriteColor(L"TextColor", TextColor);
    xml.WriteBool(L"Reflexive", Reflexive);
    xml.WriteInt(L"HeadShape", ArrowHead);
    xml.WriteInt(L"BaseShape", ArrowBase);
    xml.WriteInt(L"IntermediateShape", IntermArrowHead);
    xml.WriteFloat(L"HeadShapeSize", ArrowHeadSize);
    xml.WriteFloat(L"BaseShapeSize", ArrowBaseSize);
    xml.WriteFloat(L"IntermediateShapeSize", IntermHeadSize);
    xml.WriteInt(L"CustomDraw", cdNone);  // the real value stands earlier, under the same name
    xml.WriteBool(L"DrawCrossings", true);
    xml.WriteInt(L"HandlesStyle", SelStyle);
    xml.WriteBool(L"AllowMoveStart", AllowMoveStart);
    xml.WriteBool(L"AllowMoveEnd", AllowMoveEnd);
    xml.WriteInt(L"LabelSegment", LabelSegment);
    xml.WriteFloat(L"LabelOffset", LabelOffset);
}

void CArrow::SaveEndsToXml(const ElementWriter& xml) const
{
    for (ArrowEnd end : kEnds)
    {
        const CLink& link = GetLink(end);
        xml.WriteItemRef(NamesOf(end).node, link.IsFree() ? nullptr : &link.GetNode());
        xml.WritePoint(NamesOf(end).relative, link.relativePosition);
        xml.WriteInt(NamesOf(end).anchor, GetAnchor(end));
    }
    for (ArrowEnd end : kEnds)
        if (GetNode(end).GetType() == ItemType::Table)
            xml.WriteInt(NamesOf(end).row, GetLink(end).row);
}

// "Reflexive" is not read: the ends tell.
void CArrow::LoadFromXml(const ElementReader& xml)
{
    CChartObject::LoadFromXml(xml);
    for (ArrowEnd end : kEnds)
        LoadEndFromXml(end, xml);

    Style = xml.ReadEnum<EArrowStyle>(L"Style");
    Segments = xml.ReadShort(L"SegmentCount");
    const bool pointsAreUnfit = !AdoptPoints(xml.ReadPointList(L"Points"));
    Dynamic = xml.ReadBool(L"Dynamic");
    AutoRoute = xml.ReadBool(L"AutoRoute");
    SnapToNodeBorder = xml.ReadBool(L"SnapToNodeBorder");
    PrpStartOrientation = xml.ReadEnum<EPrpStartOrientation>(L"CascadeOrientation");
    PrpHorzFirst = xml.ReadBool(L"CascadeStartHorizontal");
    Text = xml.ReadString(L"Text");
    TextStyle = xml.ReadEnum<EArrowTextStyle>(L"TextStyle");
    TextColor = xml.ReadColor(L"TextColor");
    ArrowHead = xml.ReadEnum<EArrowHead>(L"HeadShape");
    ArrowBase = xml.ReadEnum<EArrowHead>(L"BaseShape");
    IntermArrowHead = xml.ReadEnum<EArrowHead>(L"IntermediateShape");
    ArrowHeadSize = xml.ReadShortLength(L"HeadShapeSize");
    ArrowBaseSize = xml.ReadShortLength(L"BaseShapeSize");
    IntermHeadSize = xml.ReadShortLength(L"IntermediateShapeSize");
    SelStyle = xml.ReadEnum<ESelStyle>(L"HandlesStyle");
    AllowMoveStart = xml.ReadBool(L"AllowMoveStart");
    AllowMoveEnd = xml.ReadBool(L"AllowMoveEnd");
    SetTextPosition(xml.ReadInt(L"LabelSegment", kAutomaticLabelSegment), Truncate(xml.ReadFloat(L"LabelOffset")));

    FinishLoading(pointsAreUnfit);
    LabelCenter = firstCorner;
}

void CArrow::LoadEndFromXml(ArrowEnd end, const ElementReader& xml)
{
    const EndNames names = NamesOf(end);
    CChartObject* item = xml.ReadItemRef(names.node);
    Node& node = item && item->IsBoxOrTable() ? static_cast<Node&>(*item) : document.GetDummyNode();

    auto link = node.GetType() == ItemType::Table
                    ? std::make_unique<CTableLink>(static_cast<CTable&>(node), *this, end, xml.ReadInt(names.row))
                    : node.CreateLink(*this, {}, end);
    link->relativePosition = xml.ReadPoint(names.relative);
    AttachLink(std::move(link));
    Anchor(end) = xml.ReadInt(names.anchor);
}
