// The parts of the stored forms that all items, and all nodes, have in common.
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "model/node.h"
#include "model/stream_archive.h"
#include "model/xml_element.h"

void CChartObject::Transfer(RecordArchive& record)
{
    record(firstCorner, secondCorner, bounds, savedFirstCorner, savedSecondCorner, savedBounds);
    record(Tag, Bool32(Locked), PenWidth);
    record.Since(2, ZIndex);
    record.Since(3, ShadowOffsetX, ShadowOffsetY);
    record.Since(4, hidden);
    record.Since(6, UserData);
    record.Since(10, UserString);
    record.Since(18, Printable);
    record.Since(21, FillColorAlpha);
    record.Since(38, IgnoreLayout);
    record.Since(39, TextAntiAliasing);
    record.Since(40, FrameColorAlpha, CustomDraw);
    if (record.IsReading())
    {
        created = true;
        NoteOrderChange();
    }
}

void CChartObject::SaveToStream(StreamArchive& archive)
{
    archive.WriteRecord(*this);
    WriteValue(archive.Stream(), serialNumber);
}

void CChartObject::LoadFromStream(StreamArchive& archive)
{
    archive.ReadRecord(*this);
    serialNumber = ReadValue<uint32_t>(archive.Stream());
}

void CChartObject::SaveToXml(const ElementWriter& xml)
{
    xml.WriteRect(L"Bounds", bounds);
    xml.WriteInt(L"ZIndex", ZIndex);
    xml.WriteString(L"ToolTip", ToolTip);
    xml.WriteBool(L"Locked", Locked);
    xml.WriteBool(L"Visible", !hidden);
    xml.WriteBool(L"Printable", Printable);
    xml.WriteBool(L"Selected", IsSelected());
    SaveBrushXml(xml);
    xml.WritePen(L"Pen", FrameColor, PenWidth, PenStyle, FrameColorAlpha);
    xml.WriteFont(L"Font", Font.Get());
    xml.WriteFloat(L"ShadowOffsetX", ShadowOffsetX);
    xml.WriteFloat(L"ShadowOffsetY", ShadowOffsetY);
    if (SubordinateGroup)
        SubordinateGroup->SaveToXml(xml.Add(L"SubordinateGroup"));
    xml.WriteFloat(L"Weight", 1);
    xml.WriteBool(L"IgnoreLayout", IgnoreLayout);
    // A copy, because the sink may set another tag.
    xml.WriteTag(L"Tag", Variant(VariantTag),
                 [&] { return IsBoxOrTable() ? document.Events().SerializeTag(*this) : std::wstring(); });
    xml.WriteInt(L"CustomDraw", CustomDraw);
    xml.WriteInt(L"TextAntiAlias", TextAntiAliasing);
}

void CChartObject::LoadFromXml(const ElementReader& xml)
{
    created = true;
    NoteOrderChange();
    bounds = xml.ReadRect(L"Bounds");
    SetCornersFromBounds();
    ZIndex = xml.ReadInt(L"ZIndex");
    ToolTip = xml.ReadString(L"ToolTip");
    Locked = xml.ReadBool(L"Locked");
    hidden = !xml.ReadBool(L"Visible");
    Printable = xml.ReadBool(L"Printable");
    LoadBrushXml(xml);
    xml.ReadPen(L"Pen", FrameColor, PenWidth, PenStyle, &FrameColorAlpha);
    Font = xml.ReadFont(L"Font");
    ShadowOffsetX = xml.ReadLength(L"ShadowOffsetX");
    ShadowOffsetY = xml.ReadLength(L"ShadowOffsetY");
    if (const auto element = xml.Child(L"SubordinateGroup"))
    {
        auto group = std::make_unique<CGroup>(document);
        group->LoadFromXml(element);
        if (group->GetMainItem())
            document.Items().AddGroup(std::move(group));
    }
    IgnoreLayout = xml.ReadBool(L"IgnoreLayout");
    VariantTag = xml.ReadVariant(L"Tag");
    document.Events().DeserializeTag(IsBoxOrTable() ? this : nullptr, xml.ReadString(L"Tag"));
    CustomDraw = xml.ReadEnum<ECustomDraw>(L"CustomDraw");
    TextAntiAliasing = xml.ReadEnum<ETextAntiAlias>(L"TextAntiAlias");
}

void CChartObject::SaveBrushXml(const ElementWriter& xml)
{
    xml.WriteColorAsBrushRef(L"Brush", FillColor, FillColorAlpha);
}

void CChartObject::LoadBrushXml(const ElementReader& xml) { xml.ReadBrushRef(L"Brush", FillColor, &FillColorAlpha); }

void Node::Transfer(RecordArchive& record)
{
    CChartObject::Transfer(record);
    for (short& constraint : Constraints)
        record.Since(23, constraint);
    record.Since(30, linkFlags);
}

void Node::SaveToXml(const ElementWriter& xml)
{
    CChartObject::SaveToXml(xml);
    xml.WriteString(L"HyperLink", HyperLink);
    xml.WriteAnchorPattern(L"AnchorPattern", AnchorPattern.Get());
    xml.WriteConstraints(L"Constraints", Constraints);
    xml.WriteBool(L"Obstacle", Obstacle);
    xml.WriteBool(L"AllowIncomingLinks", AllowsLinks(ArrowEnd::Destination));
    xml.WriteBool(L"AllowOutgoingLinks", AllowsLinks(ArrowEnd::Origin));
    xml.WriteInt(L"EnabledHandles", MnpHandlesMask);
}

void Node::LoadFromXml(const ElementReader& xml)
{
    CChartObject::LoadFromXml(xml);
    HyperLink = xml.ReadString(L"HyperLink");
    AnchorPattern = xml.ReadAnchorPattern(L"AnchorPattern");
    xml.ReadConstraints(L"Constraints", Constraints);
    Obstacle = xml.ReadBool(L"Obstacle");
    SetAllowIncomingLinks(xml.ReadBool(L"AllowIncomingLinks"));
    SetAllowOutgoingLinks(xml.ReadBool(L"AllowOutgoingLinks"));
    MnpHandlesMask = xml.ReadInt(L"EnabledHandles");
}
