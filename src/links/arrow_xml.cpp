// An arrow's element in the native XML document.
#include "links/arrow.h"

#include "model/document.h"
#include "model/dummy_node.h"
#include "model/link.h"
#include "model/xml_record.h"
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
void CArrow::TransferXml(XmlRecord& xml)
{
    CChartObject::TransferXml(xml);
    // The ends come first and are attached at once, with no waiting as in the binary record, so
    // both links are in place when FinishLoading runs.
    TransferEndsXml(xml);
    const ElementWriter* out = xml.Writer();

    xml.Enum(L"Style", Style);
    // The count is cut to 16 bits both ways: 65541 in a document is read as 5. AdoptPoints later
    // replaces it if the points suit the style.
    long segments = static_cast<short>(Segments);
    xml.Int(L"SegmentCount", segments);
    if (xml.IsReading())
        Segments = static_cast<short>(segments);
    const auto loadedPoints = xml.PointList(L"Points", Points);
    // Style has been read by now, which AdoptPoints relies on. When writing, the returned list is
    // ignored and Points stays untouched.
    const bool pointsAreUnfit = xml.IsReading() && !AdoptPoints(loadedPoints);
    xml.Bool(L"Dynamic", Dynamic);
    if (out)
        out->WriteBool(L"RetainForm", false);
    xml.Bool(L"AutoRoute", AutoRoute);
    xml.Bool(L"SnapToNodeBorder", SnapToNodeBorder);
    xml.Enum(L"CascadeOrientation", PrpStartOrientation);
    xml.Bool(L"CascadeStartHorizontal", PrpHorzFirst);
    xml.String(L"Text", Text);
    xml.Enum(L"TextStyle", TextStyle);
    xml.Color(L"TextColor", TextColor);
    if (out)  // not read: the ends tell
        out->WriteBool(L"Reflexive", Reflexive);
    xml.Enum(L"HeadShape", ArrowHead);
    xml.Enum(L"BaseShape", ArrowBase);
    xml.Enum(L"IntermediateShape", IntermArrowHead);
    xml.Length(L"HeadShapeSize", ArrowHeadSize);
    xml.Length(L"BaseShapeSize", ArrowBaseSize);
    xml.Length(L"IntermediateShapeSize", IntermHeadSize);
    if (out)
    {
        out->WriteInt(L"CustomDraw", cdNone);  // the real value stands earlier, under the same name
        out->WriteBool(L"DrawCrossings", true);
    }
    xml.Enum(L"HandlesStyle", SelStyle);
    xml.Bool(L"AllowMoveStart", AllowMoveStart);
    xml.Bool(L"AllowMoveEnd", AllowMoveEnd);
    // Segment and offset go through locals, so that on reading SetTextPosition receives both
    // together.
    long labelSegment = LabelSegment, labelOffset = LabelOffset;
    xml.Int(L"LabelSegment", labelSegment, kAutomaticLabelSegment);
    xml.Float(L"LabelOffset", labelOffset);

    if (!xml.IsReading())
        return;
    SetTextPosition(labelSegment, labelOffset);
    FinishLoading(pointsAreUnfit);
    // The element holds no label centre, so it starts at the first corner. That corner is current
    // only after FinishLoading has copied it from the points.
    LabelCenter = firstCorner;
}

// A row is written after both ends, and only for an end at a table.
void CArrow::TransferEndsXml(XmlRecord& xml)
{
    for (ArrowEnd end : kEnds)
    {
        const EndNames names = NamesOf(end);
        const CLink* link = xml.IsReading() ? nullptr : &GetLink(end);
        // A free end is written as a reference to nothing, so the dummy node never appears in the
        // document.
        CChartObject* item = xml.ItemRef(names.node, link && !link->IsFree() ? &link->GetNode() : nullptr);
        PointF relative = link ? link->relativePosition : PointF();
        xml.Point(names.relative, relative);
        if (const ElementReader* in = xml.Reader())
        {
            // The row is needed to create a link to a table, so it is fetched by name here, ahead
            // of its place in the written order.
            auto loaded = LoadedLink(end, item, in->ReadInt(names.row));
            // The link was created without a real point, so its position has to be replaced by the
            // loaded one before it is attached.
            loaded->relativePosition = relative;
            AttachLink(std::move(loaded));
        }
        // The anchor belongs to the arrow and not to the link, so one call serves both directions.
        xml.Int(names.anchor, Anchor(end));
    }
    if (const ElementWriter* out = xml.Writer())
        for (ArrowEnd end : kEnds)
            if (GetNode(end).GetType() == ItemType::Table)
                out->WriteInt(NamesOf(end).row, GetLink(end).row);
}

std::unique_ptr<CLink> CArrow::LoadedLink(ArrowEnd end, CChartObject* item, long row)
{
    // An end whose item is missing, or is neither box nor table, goes to the document's dummy
    // node, so the arrow still gets a link there.
    Node& node = item && item->IsBoxOrTable() ? static_cast<Node&>(*item) : document.GetDummyNode();
    // CreateLink takes a point and no row, so a table link is built directly to keep the row that
    // was read.
    if (node.GetType() == ItemType::Table)
        return std::make_unique<CTableLink>(static_cast<CTable&>(node), *this, end, row);
    return node.CreateLink(*this, {}, end);
}
