// The values that are elements with children: text formats, pens, fonts, constraints and anchor patterns.
#include "model/xml_element.h"

#include "model/anchor_pattern.h"
#include "model/value_codecs.h"
#include "model/xml_context.h"
#include "model/xml_dom.h"
#include "platform/bstr.h"
#include "platform/stream.h"

namespace
{
enum Alignment : long
{
    kNear,
    kCenter,
    kFar
};

struct TextFormat
{
    ETextStyle style;
    Alignment alignment;
    Alignment lineAlignment;
};

constexpr TextFormat kTextFormats[] = {
    {tsLeftML, kNear, kNear},
    {tsCenterML, kCenter, kNear},
    {tsRightML, kFar, kNear},
    {tsTop, kCenter, kNear},
    {tsLeft, kNear, kCenter},
    {tsCenter, kCenter, kCenter},
    {tsRight, kFar, kCenter},
    {tsBottom, kCenter, kFar},
    {tsBelow, kCenter, kFar},
    {tsFitPolyTop, kCenter, kNear},
    {tsFitPolyCenter, kCenter, kCenter},
    {tsFitPolyBottom, kCenter, kFar},
};

ETextStyle StyleOfAlignments(long alignment, long lineAlignment, bool fitToPolygon)
{
    constexpr ETextStyle kPlain[3][3] = {
        {tsLeftML, tsLeft, tsLeft}, {tsCenterML, tsCenter, tsBottom}, {tsRightML, tsRight, tsRight}};
    constexpr ETextStyle kFitted[3] = {tsFitPolyTop, tsFitPolyCenter, tsFitPolyBottom};
    const auto isValid = [](long value) { return value >= kNear && value <= kFar; };

    if (!isValid(lineAlignment))
        return tsCenter;
    if (fitToPolygon)
        return kFitted[lineAlignment];
    return isValid(alignment) ? kPlain[alignment][lineAlignment] : tsCenter;
}

constexpr float kCurrencyScale = 10000;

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

float PointsPerUnit(EUnit unit)
{
    return unit == uPixel || unit == uDocument ? PointsPerUnit(static_cast<XmlUnit>(unit)) : 1;
}

// The Size property is that of the screen font that was chosen, and asking for that size may choose yet another, so
// text would shrink or grow with every save. The persistent form has the size that the font was given.
int64_t RequestedSize(IFont& font)
{
    constexpr uint64_t kSizeOffset = 6;
    const auto stream = CreateMemoryStream();
    const auto persist = Query<IPersistStream>(&font);
    if (CLSID clsid; persist && persist->GetClassID(&clsid) == S_OK && clsid == CLSID_StdFont &&
                     SUCCEEDED(persist->Save(stream.Get(), FALSE)))
    {
        SeekStream(*stream, kSizeOffset);
        return ReadValue<ULONG>(*stream);
    }
    CY size{};
    ThrowIfFailed(font.get_Size(&size));
    return size.int64;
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
    const auto index = static_cast<long>(pattern.points.size());
    ThrowIfFailed(pattern.AddAnchorPointF(xml.ReadFloat(L"X"), xml.ReadFloat(L"Y"),
                                          ToVariantBool(xml.ReadBool(L"AllowIncoming")),
                                          ToVariantBool(xml.ReadBool(L"AllowOutgoing")),
                                          xml.ReadEnum<EMarkStyle>(L"MarkStyle"), xml.ReadColor(L"Color")));
    pattern.SetAnchorPointColumn(index, xml.ReadInt(L"Column"));
    if (xml.ReadBool(L"ChangeLinkStyle"))
        pattern.SetArrowStyleForPoint(index, xml.ReadEnum<EArrowStyle>(L"LinkStyle"), xml.ReadShort(L"SegmentCount"));
}
}  // namespace

void ElementWriter::WriteTextFormat(std::wstring_view name, ETextStyle style, std::wstring_view fitFlagName) const
{
    if (!fitFlagName.empty())
        WriteBool(fitFlagName, style >= tsFitPolyTop);
    const auto known = std::ranges::find(kTextFormats, style, &TextFormat::style);
    const TextFormat format = known == std::end(kTextFormats) ? TextFormat{style, kCenter, kCenter} : *known;
    const ElementWriter xml = Add(name);
    xml.WriteInt(L"Alignment", format.alignment);
    xml.WriteInt(L"LineAlignment", format.lineAlignment);
    xml.SetAttribute(L"XValue", style);
}

ETextStyle ElementReader::ReadTextFormat(std::wstring_view name, bool fitToPolygon) const
{
    const ElementReader xml = Child(name);
    if (!xml)
        return tsCenterML;
    if (const std::wstring value = xml.Attribute(L"XValue"); !value.empty())
        return static_cast<ETextStyle>(StringToLong(value));
    return StyleOfAlignments(xml.ReadInt(L"Alignment"), xml.ReadInt(L"LineAlignment"), fitToPolygon);
}

void ElementWriter::WritePen(std::wstring_view name, OLE_COLOR color, long width, EPenStyle style, short alpha) const
{
    const ElementWriter xml = Add(name);
    xml.WriteColor(L"Color", color, alpha);
    xml.WriteInt(L"DashStyle", style);
    xml.WriteFloat(L"Width", width);
}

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
    const auto isSet = [&](auto getter) {
        BOOL value = FALSE;
        ThrowIfFailed((font.Get()->*getter)(&value));
        return value != FALSE;
    };
    Bstr face;
    ThrowIfFailed(font->get_Name(face.Receive()));

    const ElementWriter xml = Add(name);
    xml.WriteString(L"Name", View(face));
    xml.WriteFloat(L"Size", static_cast<double>(RequestedSize(*font)) / kCurrencyScale);
    xml.WriteInt(L"Unit", 0);
    xml.WriteBool(L"Bold", isSet(&IFont::get_Bold));
    xml.WriteBool(L"Italic", isSet(&IFont::get_Italic));
    xml.WriteBool(L"Underline", isSet(&IFont::get_Underline));
    xml.WriteBool(L"Strikeout", isSet(&IFont::get_Strikethrough));
    xml.WriteInt(L"GdiCharSet", DEFAULT_CHARSET);
}

ComPtr<IFontDisp> ElementReader::ReadFont(std::wstring_view name) const
{
    const ElementReader xml = Child(name);
    if (!xml)
        return nullptr;

    // Only here may the names of children have any case, and the last of a name holds.
    std::map<std::wstring, std::wstring> values;
    for (auto child = FindChildElement(xml.element.Get()); child; child = FindNextSibling(child.Get()))
        values[ToLowerString(GetNodeName(child.Get()))] = GetElementText(child.Get());

    const auto ownUnit = xml.ReadEnum<XmlUnit>(L"Unit");
    const float factor =
        PointsPerUnit(ownUnit == XmlUnit() ? context->unit : ownUnit) / PointsPerUnit(context->controlUnit);

    FONTDESC description{sizeof description, values[L"name"].data()};
    description.cySize.int64 = Truncate(Scaled(StringToFloat(values[L"size"]), factor) * kCurrencyScale);
    if (values.contains(L"bold"))
        description.sWeight = StringToBool(values[L"bold"]) ? FW_BOLD : FW_NORMAL;
    description.fItalic = StringToBool(values[L"italic"]);
    description.fUnderline = StringToBool(values[L"underline"]);
    description.fStrikethrough = StringToBool(values[L"strikeout"]);

    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, &font);
    return font;
}

void ElementWriter::WriteConstraints(std::wstring_view name, std::span<const short, kConstraintCount> constraints) const
{
    const ElementWriter list = Add(name);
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
    for (const ElementReader& xml : std::span(list).first(std::min(list.size(), kConstraintCount)))
    {
        const std::wstring typeText = xml.Attribute(L"Type");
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
    xml.SetAttribute(L"Id", pattern->GetId());
    if (!pattern->GetId().empty())
        return;
    const ElementWriter list = xml.Add(L"Points");
    list.SetAttribute(L"Count", static_cast<long>(pattern->points.size()));
    for (const AnchorPoint& point : pattern->points)
        WriteAnchorPoint(list.Add(L"AnchorPoint"), point);
}

ComPtr<AnchorPattern> ElementReader::ReadAnchorPattern(std::wstring_view name) const
{
    const ElementReader xml = Child(name);
    if (const std::wstring id = xml.Attribute(L"Id"); !id.empty())
        return FindAnchorPattern(id);
    const ElementReader list = xml.Child(L"Points");
    if (!list)
        return nullptr;
    auto pattern = AnchorPattern::CreateInstance();
    for (const ElementReader& point : list.Children(L"AnchorPoint"))
        ReadAnchorPoint(point, *pattern);
    return pattern;
}
