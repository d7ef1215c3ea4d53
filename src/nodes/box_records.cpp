/*
 * Reads and writes a box as a versioned binary record, as a stream of the objects it holds, and as
 * XML. Transfer and TransferXml serve both directions with one sequence of calls, so in the binary
 * record the order of those calls is the format itself. Style must be loaded before the parts that
 * depend on it, including the stream. After reading, FinishLoading repairs the loaded values and
 * rebuilds shape, frame and window placement from them.
 */
#include "nodes/box.h"

#include "graphics/selection_marks.h"
#include "model/anchor_pattern_record.h"
#include "model/document.h"
#include "model/group.h"
#include "model/object_id_table.h"
#include "model/xml_record.h"
#include "nodes/shape_instance.h"
#include "nodes/stored_shape.h"
#include "storage/stream_archive.h"

void CBox::Transfer(RecordArchive& record)
{
    const Pin pin(*this);
    // Reading overwrites both values, so they are kept to find out at the end whether the box
    // still wants the same control. If it does, the running control is left alone.
    const EBoxStyle formerStyle = Style;
    const std::wstring formerControlId = AxControlId;

    Node::Transfer(record);
    document.GetObjectIdTable().TransferId(record, *this);
    record(FillColor, FrameColor, TextColor, Style, Bool32(Transparent), Text, ToolTip, TextStyle, PenStyle, PolyShape);
    // Older records hold this field here. It has to be taken out even now, or every later field
    // would be read from the wrong place.
    if (!record.Has(40))
        record(CustomDraw);
    record.Since(3, MnpHandlesMask);
    record.Since(4, Expandable, Expanded, IncmAnchor, OutgAnchor, PicturePos);
    // This test uses the Style transferred just above, so a reader expects these fields exactly
    // when the writer put them in.
    if (Style == bsLibShape)
        record.Since(6, LibShapeId, LibShapeIndex);
    record.Since(6, FillStyle, FillColor2);
    record.Since(8, FeedbackColor, FeedbackPenStyle, FeedbackPenWidth, LayoutGap, LayoutStyle, CaptionWidth,
                 CaptionHeight);
    if (record.Has(8))
        TransferContainer(record);
    record.Since(13, AllowContainment);
    record.Since(15, AxControlId, ControlActivation, ControlActive);
    // The stored value is converted according to the record's version before it is used.
    if (record.Has(15))
        SelStyle = UpgradeSelectionStyle(record.Exchange(SelStyle), record.Version());
    record.Since(16, AllowInplaceEdit);
    if (record.Has(17))
    {
        TransferShape(record);
        TransferAnchorPattern(record, AnchorPattern);
    }
    record.Since(20, EnableStyledText);
    record.Since(22, Obstacle, HyperLink);
    record.Since(27, WindowFrame);
    record.Since(28, RotationAngle, RotateContents);
    record.Since(30, DecorationColor);
    record.Since(32, RotateText);
    record.Since(41, AutoResizeContainer);

    if (!record.IsReading())
        return;
    // Undo loads a box in place.
    if (Style != formerStyle || (Style == bsAxControl && AxControlId != formerControlId))
        LetWindowsGo();
    FinishLoading();
}

void CBox::TransferContainer(RecordArchive& record)
{
    // A flag tells whether a group follows. On reading, the former group is detached first, so the
    // stored items go into a fresh group and do not mix with the old ones.
    const bool present = record.Exchange(StoresContainerGroup());
    if (record.IsReading())
        SetContainedItems(nullptr);
    if (present)
        GetContainerGroup().Transfer(record);
}

// GCC 12 at -O2 warns falsely that copying an empty literal into a string reads past its end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
void CBox::TransferShape(RecordArchive& record)
{
    // When writing, a false flag means there is no instance, so the reset changes nothing; when
    // reading, it removes the one the box had.
    if (!record.Exchange(shapeInstance != nullptr))
        return shapeInstance.reset();

    std::wstring id = shapeInstance ? shapeInstance->GetTemplate().GetId() : L"";
    short orientation = shapeInstance ? shapeInstance->GetOrientation() : 0;
    record(id, orientation);
    // The template is looked up before the old instance is replaced, so FindStoredShape can still
    // return the one in use.
    if (record.IsReading())
        shapeInstance = std::make_unique<ShapeInstance>(FindStoredShape(id), GetBoundingRect(), orientation);
}
#pragma GCC diagnostic pop

// A box that is loaded in place keeps a template or a pattern that the registry cannot give back.
ShapeTemplate& CBox::FindStoredShape(std::wstring_view id)
{
    if (ShapeTemplate* current = GetShapeTemplate(); current && current->GetId() == id)
        return *current;
    return ShapeOfStoredId(document, id);
}

void CBox::FinishLoading()
{
    // The values are used in pairs, so an odd last one is dropped: 7 / 2 * 2 leaves 6.
    PolyShape.resize(PolyShape.size() / 2 * 2);
    // Loading filled the fields directly. Passing them through their setters applies the setters'
    // rules, such as turning an angle that is not finite into 0.
    SetRotationAngleQuiet(RotationAngle);
    SetExpandable(Expandable);
    // A box drawn as a shape needs an instance, even if the stored data had none.
    if (!shapeInstance && GetEffectiveStyle() == bsShape)
        CreateDefaultShapeInstance();
    ApplyWindowFrame();
    OnBoundsChanged();
}

void CBox::SaveToStream(StreamArchive& archive)
{
    // LoadFromStream reads in this same order. The control state is present only for bsAxControl,
    // so the box must already have its stored Style when the stream is read.
    Node::SaveToStream(archive);
    archive.WritePersistObject(Picture.Get());
    archive.WritePersistObject(Font.Get());
    archive.WriteVariant(VariantTag);
    if (Style == bsAxControl)
        SaveControlState(archive);
}

void CBox::LoadFromStream(StreamArchive& archive)
{
    // Reading can create foreign objects, whose code may let go of the box before the method ends.
    const Pin pin(*this);
    Node::LoadFromStream(archive);
    Picture = archive.ReadPictureObject();
    Font = archive.ReadFontObject();
    VariantTag = archive.ReadVariant(document.ForeignClasses());
    if (Style == bsAxControl)
        LoadHostedControl(archive);
}

void CBox::TransferXml(XmlRecord& xml)
{
    const Pin pin(*this);
    Node::TransferXml(xml);
    xml.Enum(L"HandlesStyle", SelStyle);
    xml.Bool(L"Expanded", Expanded);
    xml.Bool(L"Expandable", Expandable);
    // The former instance goes before the new style is known, so a box that is no longer a shape
    // does not keep one.
    if (xml.IsReading())
        shapeInstance.reset();
    xml.Enum(L"XStyle", Style, bsShape);
    TransferShapeXml(xml);
    xml.String(L"Text", Text);
    xml.Color(L"TextColor", TextColor);
    // Whether alignments alone mean a polygonal layout is told after them.
    xml.TextFormat(L"TextFormat", TextStyle, xml.IsReading() && xml.Reader()->ReadBool(L"PolygonalTextLayout"));
    // The flag is written for the reader, which needs it to interpret the text format.
    if (const ElementWriter* out = xml.Writer())
        out->WriteBool(L"PolygonalTextLayout", TextStyle > tsBelow);
    xml.Bool(L"EnableStyledText", EnableStyledText);
    xml.Image(L"Image", Picture);
    xml.Enum(L"ImageAlign", PicturePos);
    xml.Float(L"RotationAngle", RotationAngle);
    xml.Bool(L"RotateImage", RotateContents);
    xml.Bool(L"RotateText", RotateText);
    xml.Bool(L"Transparent", Transparent);
    xml.Color(L"DecorationColor", DecorationColor, kFrameColor);
    // The container may bring whole items into the document, so the pin goes along to tell whether
    // the box is still there.
    TransferContainerXml(xml, pin);
    xml.Bool(L"AutoResizeContainer", AutoResizeContainer, true);
    if (xml.IsReading())
        FinishLoading();
}

// Written whenever the box has a shape instance, and read for the shape style alone.
void CBox::TransferShapeXml(XmlRecord& xml)
{
    if (const ElementWriter* out = xml.Writer())
    {
        if (!shapeInstance)
            return;
        out->WriteShapeRef(L"Shape", shapeInstance->GetTemplate().GetId());
        out->WriteFloat(L"ShapeOrientation", shapeInstance->GetOrientation());
    }
    else if (Style == bsShape)
        LoadShapeXml(*xml.Reader());
}

void CBox::LoadShapeXml(const ElementReader& xml)
{
    const auto id = xml.ReadShapeRef(L"Shape");
    // The orientation is stored as a fraction but kept whole: 90.7 becomes 90.
    const auto orientation = static_cast<short>(Truncate(xml.ReadFloat(L"ShapeOrientation")));
    // Without a shape reference the registry's first template is used, so a shape box never comes
    // out without an instance here.
    shapeInstance = std::make_unique<ShapeInstance>(id ? FindStoredShape(*id) : ShapeTemplateRegistry::First(),
                                                    GetBoundingRect(), orientation);

    // XML does not store the two anchors, so they follow the template; a stored pattern comes before the template's.
    const auto storedPattern = AnchorPattern;
    AdoptShapeAnchors();
    if (storedPattern)
        AnchorPattern = storedPattern;
}

// Present only for a container. Without it, the caption is the whole box.
void CBox::TransferContainerXml(XmlRecord& xml, const Pin& pin)
{
    if (const ElementWriter* out = xml.Writer())
    {
        if (!StoresContainerGroup())
            return;
        XmlRecord items(out->Add(L"ContainedItems"));
        return TransferContainerElement(items);
    }
    // These are set first, so that the attributes of a ContainedItems element can replace them.
    CaptionWidth = GetWidth();
    CaptionHeight = GetHeight();
    if (const auto element = xml.Reader()->Child(L"ContainedItems"); element && pin)
    {
        XmlRecord items(element);
        TransferContainerElement(items);
    }
}

void CBox::TransferContainerElement(XmlRecord& xml)
{
    xml.Attribute(L"CaptionWidth", CaptionWidth);
    xml.Attribute(L"CaptionHeight", CaptionHeight);
    xml.Attribute(L"Padding", LayoutGap);
    // The attribute is exchanged as a number, so the enum passes through a long; on writing it
    // gets its own value back.
    long layoutStyle = LayoutStyle;
    xml.Attribute(L"LayoutStyle", layoutStyle);
    LayoutStyle = static_cast<ELayoutStyle>(layoutStyle);
    // The caller writes this element only if StoresContainerGroup agrees, so the group is used
    // without a test.
    if (const ElementWriter* out = xml.Writer())
        return ContainedItems->SaveToXml(*out);
    // As in TransferContainer, the former group is detached so that loading fills a new one.
    SetContainedItems(nullptr);
    GetContainerGroup().LoadFromXml(*xml.Reader());
}

void CBox::TransferBrushXml(XmlRecord& xml)
{
    xml.FillBrush(L"Brush", FillColor, FillColor2, FillColorAlpha, FillStyle);
}
