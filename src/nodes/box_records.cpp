#include "nodes/box.h"

#include "graphics/selection_marks.h"
#include "model/anchor_pattern_record.h"
#include "model/document.h"
#include "model/group.h"
#include "model/object_id_table.h"
#include "model/stream_archive.h"
#include "model/xml_element.h"
#include "nodes/shape_instance.h"
#include "nodes/stored_shape.h"

void CBox::Transfer(RecordArchive& record)
{
    const Pin pin(*this);
    const EBoxStyle formerStyle = Style;
    const std::wstring formerControlId = AxControlId;

    Node::Transfer(record);
    document.GetObjectIdTable().TransferId(record, *this);
    record(FillColor, FrameColor, TextColor, Style, Bool32(Transparent), Text, ToolTip, TextStyle, PenStyle, PolyShape);
    if (!record.Has(40))
        record(CustomDraw);
    record.Since(3, MnpHandlesMask);
    record.Since(4, Expandable, Expanded, IncmAnchor, OutgAnchor, PicturePos);
    if (Style == bsLibShape)
        record.Since(6, LibShapeId, LibShapeIndex);
    record.Since(6, FillStyle, FillColor2);
    record.Since(8, FeedbackColor, FeedbackPenStyle, FeedbackPenWidth, LayoutGap, LayoutStyle, CaptionWidth,
                 CaptionHeight);
    if (record.Has(8))
        TransferContainer(record);
    record.Since(13, AllowContainment);
    record.Since(15, AxControlId, ControlActivation, ControlActive);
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
    if (!record.Exchange(shapeInstance != nullptr))
        return shapeInstance.reset();

    std::wstring id = shapeInstance ? shapeInstance->GetTemplate().GetId() : L"";
    short orientation = shapeInstance ? shapeInstance->GetOrientation() : 0;
    record(id, orientation);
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
    PolyShape.resize(PolyShape.size() / 2 * 2);
    SetRotationAngleQuiet(RotationAngle);
    SetExpandable(Expandable);
    if (!shapeInstance && GetEffectiveStyle() == bsShape)
        CreateDefaultShapeInstance();
    ApplyWindowFrame();
    OnBoundsChanged();
}

void CBox::SaveToStream(StreamArchive& archive)
{
    Node::SaveToStream(archive);
    archive.WritePersistObject(Picture.Get());
    archive.WritePersistObject(Font.Get());
    archive.WriteVariant(VariantTag);
    if (Style == bsAxControl)
        SaveControlState(archive);
}

void CBox::LoadFromStream(StreamArchive& archive)
{
    const Pin pin(*this);
    Node::LoadFromStream(archive);
    Picture = archive.ReadPictureObject();
    Font = archive.ReadFontObject();
    VariantTag = archive.ReadVariant(document.ForeignClasses());
    if (Style == bsAxControl)
        LoadHostedControl(archive);
}

void CBox::SaveToXml(const ElementWriter& xml)
{
    const Pin pin(*this);
    Node::SaveToXml(xml);
    xml.WriteInt(L"HandlesStyle", SelStyle);
    xml.WriteBool(L"Expanded", Expanded);
    xml.WriteBool(L"Expandable", Expandable);
    xml.WriteInt(L"XStyle", Style);
    if (shapeInstance)
    {
        xml.WriteShapeRef(L"Shape", shapeInstance->GetTemplate().GetId());
        xml.WriteFloat(L"ShapeOrientation", shapeInstance->GetOrientation());
    }
    xml.WriteString(L"Text", Text);
    xml.WriteColor(L"TextColor", TextColor);
    xml.WriteTextFormat(L"TextFormat", TextStyle);
    xml.WriteBool(L"PolygonalTextLayout", TextStyle > tsBelow);
    xml.WriteBool(L"EnableStyledText", EnableStyledText);
    xml.WriteImageRef(L"Image", Picture.Get());
    xml.WriteInt(L"ImageAlign", PicturePos);
    xml.WriteFloat(L"RotationAngle", RotationAngle);
    xml.WriteBool(L"RotateImage", RotateContents);
    xml.WriteBool(L"RotateText", RotateText);
    xml.WriteBool(L"Transparent", Transparent);
    xml.WriteColor(L"DecorationColor", DecorationColor);
    if (StoresContainerGroup())
        SaveContainerXml(xml.Add(L"ContainedItems"));
    xml.WriteBool(L"AutoResizeContainer", AutoResizeContainer);
}

void CBox::LoadFromXml(const ElementReader& xml)
{
    const Pin pin(*this);
    Node::LoadFromXml(xml);
    SelStyle = xml.ReadEnum<ESelStyle>(L"HandlesStyle");
    Expanded = xml.ReadBool(L"Expanded");
    Expandable = xml.ReadBool(L"Expandable");
    shapeInstance.reset();
    Style = xml.ReadEnum(L"XStyle", bsShape);
    if (Style == bsShape)
        LoadShapeXml(xml);
    Text = xml.ReadString(L"Text");
    TextColor = xml.ReadColor(L"TextColor");
    TextStyle = xml.ReadTextFormat(L"TextFormat", xml.ReadBool(L"PolygonalTextLayout"));
    EnableStyledText = xml.ReadBool(L"EnableStyledText");
    Picture = xml.ReadImageRef(L"Image");
    PicturePos = xml.ReadEnum<EPicturePos>(L"ImageAlign");
    RotationAngle = xml.ReadFloat(L"RotationAngle");
    RotateContents = xml.ReadBool(L"RotateImage");
    RotateText = xml.ReadBool(L"RotateText");
    Transparent = xml.ReadBool(L"Transparent");
    DecorationColor = xml.ReadColor(L"DecorationColor", kFrameColor);
    CaptionWidth = GetWidth();
    CaptionHeight = GetHeight();
    if (const auto items = xml.Child(L"ContainedItems"); items && pin)
        LoadContainerXml(items);
    AutoResizeContainer = xml.ReadBool(L"AutoResizeContainer", true);
    FinishLoading();
}

void CBox::LoadShapeXml(const ElementReader& xml)
{
    const auto id = xml.ReadShapeRef(L"Shape");
    const auto orientation = static_cast<short>(Truncate(xml.ReadFloat(L"ShapeOrientation")));
    shapeInstance = std::make_unique<ShapeInstance>(id ? FindStoredShape(*id) : ShapeTemplateRegistry::First(),
                                                    GetBoundingRect(), orientation);

    // XML does not store the two anchors, so they follow the template; a stored pattern comes before the template's.
    const auto storedPattern = AnchorPattern;
    AdoptShapeAnchors();
    if (storedPattern)
        AnchorPattern = storedPattern;
}

void CBox::SaveContainerXml(const ElementWriter& xml)
{
    xml.SetAttribute(L"CaptionWidth", CaptionWidth);
    xml.SetAttribute(L"CaptionHeight", CaptionHeight);
    xml.SetAttribute(L"Padding", LayoutGap);
    xml.SetAttribute(L"LayoutStyle", LayoutStyle);
    ContainedItems->SaveToXml(xml);
}

void CBox::LoadContainerXml(const ElementReader& xml)
{
    CaptionWidth = xml.IntAttribute(L"CaptionWidth");
    CaptionHeight = xml.IntAttribute(L"CaptionHeight");
    LayoutGap = xml.IntAttribute(L"Padding");
    LayoutStyle = static_cast<ELayoutStyle>(xml.IntAttribute(L"LayoutStyle"));
    SetContainedItems(nullptr);
    GetContainerGroup().LoadFromXml(xml);
}

void CBox::SaveBrushXml(const ElementWriter& xml)
{
    xml.WriteFillAsBrushRef(L"Brush", FillColor, FillColor2, FillColorAlpha, FillStyle);
}

void CBox::LoadBrushXml(const ElementReader& xml)
{
    xml.ReadBrushRef(L"Brush", FillColor, &FillColorAlpha, &FillColor2, &FillStyle);
}
