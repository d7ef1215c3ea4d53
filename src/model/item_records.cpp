// The parts of the stored forms that all items, and all nodes, have in common.
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "model/node.h"
#include "model/xml_record.h"
#include "storage/stream_archive.h"

// One list of fields serves both reading and writing, so the order of these calls is the layout of
// the record. Moving a line or changing a field's type shifts everything behind it. Fields that
// came with a later form pass through Since with the number of that form.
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
    // The serial number follows the record and is no part of it, so Transfer alone does not carry
    // it. LoadFromStream must read the two in the same order.
    WriteValue(archive.Stream(), serialNumber);
}

void CChartObject::LoadFromStream(StreamArchive& archive)
{
    archive.ReadRecord(*this);
    // This replaces the number under which ItemLists finds the item, so an item must be loaded
    // before it is registered there.
    serialNumber = ReadValue<uint32_t>(archive.Stream());
}

void CChartObject::SaveToXml(const ElementWriter& xml)
{
    // The record takes its direction from what it is built on, a writer here and a reader in
    // LoadFromXml, so TransferXml serves both.
    XmlRecord record(xml);
    TransferXml(record);
}

void CChartObject::LoadFromXml(const ElementReader& xml)
{
    XmlRecord record(xml);
    TransferXml(record);
}

void CChartObject::TransferXml(XmlRecord& xml)
{
    if (xml.IsReading())
    {
        created = true;
        NoteOrderChange();
    }
    xml.Rect(L"Bounds", bounds);
    // Only the bounds are stored here, so the corners have to be derived from them, and not before
    // they have been read.
    if (xml.IsReading())
        SetCornersFromBounds();
    xml.Int(L"ZIndex", ZIndex);
    xml.String(L"ToolTip", ToolTip);
    xml.Bool(L"Locked", Locked);
    // The element stores the opposite of the member. A hidden item writes false, and false read
    // back sets hidden to true again.
    bool visible = !hidden;
    xml.Bool(L"Visible", visible);
    hidden = !visible;
    xml.Bool(L"Printable", Printable);
    if (const ElementWriter* out = xml.Writer())  // the document's own element tells the selection
        out->WriteBool(L"Selected", IsSelected());
    TransferBrushXml(xml);
    xml.Pen(L"Pen", FrameColor, PenWidth, PenStyle, FrameColorAlpha);
    xml.Font(L"Font", Font);
    xml.Length(L"ShadowOffsetX", ShadowOffsetX);
    xml.Length(L"ShadowOffsetY", ShadowOffsetY);
    TransferSubordinateGroupXml(xml);
    if (const ElementWriter* out = xml.Writer())  // for other programs that read the format
        out->WriteFloat(L"Weight", 1);
    xml.Bool(L"IgnoreLayout", IgnoreLayout);
    TransferTagXml(xml);
    xml.Enum(L"CustomDraw", CustomDraw);
    xml.Enum(L"TextAntiAlias", TextAntiAliasing);
}

// Present only for a master. An element that names no main item brings no group.
void CChartObject::TransferSubordinateGroupXml(XmlRecord& xml)
{
    if (const ElementWriter* out = xml.Writer())
    {
        if (SubordinateGroup)
            SubordinateGroup->SaveToXml(out->Add(L"SubordinateGroup"));
    }
    else if (const auto element = xml.Reader()->Child(L"SubordinateGroup"))
    {
        // The group is owned here until AddGroup takes it over. Without a main item it is freed at
        // the end of this block.
        auto group = std::make_unique<CGroup>(document);
        group->LoadFromXml(element);
        if (group->GetMainItem())
            document.Items().AddGroup(std::move(group));
    }
}

// The host may store a node's tag as a text of its own, which it is then given back.
void CChartObject::TransferTagXml(XmlRecord& xml)
{
    if (const ElementWriter* out = xml.Writer())
    {
        // A copy, because the sink may set another tag.
        out->WriteTag(L"Tag", Variant(VariantTag),
                      [&] { return IsBoxOrTable() ? document.Events().SerializeTag(*this) : std::wstring(); });
        // Only a reading record may go on, because the code below follows Reader() without testing
        // it.
        return;
    }
    xml.Variant(L"Tag", VariantTag);
    // This comes after the variant has been read, so that a tag the host sets here is not
    // overwritten by it. For anything but a box or table the host is given null, to match the
    // empty text written for those.
    document.Events().DeserializeTag(IsBoxOrTable() ? this : nullptr, xml.Reader()->ReadString(L"Tag"));
}

void CChartObject::TransferBrushXml(XmlRecord& xml) { xml.ColorBrush(L"Brush", FillColor, FillColorAlpha); }

void Node::Transfer(RecordArchive& record)
{
    CChartObject::Transfer(record);
    // Each constraint takes its own place in the record, so the length of the array is part of the
    // stored form. The base's fields all come first, which is why the numbers start again at 23
    // after its 40.
    for (short& constraint : Constraints)
        record.Since(23, constraint);
    record.Since(30, linkFlags);
}

void Node::TransferXml(XmlRecord& xml)
{
    CChartObject::TransferXml(xml);
    xml.String(L"HyperLink", HyperLink);
    xml.AnchorPattern(L"AnchorPattern", AnchorPattern);
    xml.Constraints(L"Constraints", Constraints);
    xml.Bool(L"Obstacle", Obstacle);
    // The permissions are reached through methods, so the record works on copies, which go back
    // through the setters only when reading.
    bool incoming = AllowsLinks(ArrowEnd::Destination), outgoing = AllowsLinks(ArrowEnd::Origin);
    xml.Bool(L"AllowIncomingLinks", incoming);
    xml.Bool(L"AllowOutgoingLinks", outgoing);
    if (xml.IsReading())
    {
        SetAllowIncomingLinks(incoming);
        SetAllowOutgoingLinks(outgoing);
    }
    xml.Int(L"EnabledHandles", MnpHandlesMask);
}
