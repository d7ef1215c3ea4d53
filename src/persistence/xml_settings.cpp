/*
 * Maps the members of Settings to the children of one XML element through a single table, kRows,
 * which serves saving and loading alike. A row pairs an element name with plain functions that
 * write and read it, and small templates build the rows for the common forms of text.
 * WriteXmlSettings runs the table from top to bottom. ReadXmlSettings settles the unit of lengths
 * first, then runs the rows that have a reader, and enforces the limits at the end. Some readers
 * go through the control or depend on an earlier row, so the order of the table matters for
 * loading as well as for the output.
 */
#include "persistence/xml_settings.h"

#include "model/settings.h"
#include "model/xml_context.h"
#include "model/xml_element.h"
#include "nodes/stored_shape.h"
#include "persistence/document_load.h"

namespace
{
using Name = std::wstring_view;

// What a row needs to read its element.
struct Reading
{
    // The element that holds the rows' children, not the child of one row: a reader finds its own
    // child by name.
    const ElementReader& xml;
    // The same object as load.settings, kept apart because most rows need nothing else of the
    // load.
    Settings& settings;
    // For the rows that must go through the control or its document, such as the font, the picture
    // and the bounds.
    DocumentLoad& load;
};

// One child of the element. A row without a reader is there for other programs that read the format.
struct Row
{
    Name name;
    // The name is passed in because these functions come from lambdas without captures, the only
    // ones that convert to function pointers.
    void (*write)(const ElementWriter& xml, Name name, const Settings& settings);
    // Null makes ReadXmlSettings pass over the row, while WriteXmlSettings still writes it.
    void (*read)(const Reading& from, Name name) = nullptr;
};

// Rows for a member of Settings, by the form of their text.

template <auto member>
using TypeOf = std::remove_reference_t<decltype(std::declval<Settings&>().*member)>;

// For integers and enumerations. "missing" is what the member gets when the element has no such
// child: 0, except where a row asks for another value, as ToolTipAutoPop does with -1.
template <auto member, long missing = 0>
constexpr Row Number(Name name)
{
    return {name, [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteInt(name, s.*member); },
            [](const Reading& from, Name name) {
                // The cast takes the long to the member's own type, and does not check that an
                // enumeration has such a value. Limits are enforced only after the rows.
                from.settings.*member = static_cast<TypeOf<member>>(from.xml.ReadInt(name, missing));
            }};
}

// The member may be a float or an integer. The reading function is a parameter so that Angle can
// share the row without having its value treated as a length.
template <auto member, auto readFloat = &ElementReader::ReadFloatLength>
constexpr Row Length(Name name)
{
    return {name, [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteFloat(name, s.*member); },
            [](const Reading& from, Name name) {
                const float value = (from.xml.*readFloat)(name);
                // Decided at compile time from the member's type, so an integral member goes
                // through Truncate and a float member keeps its fraction.
                if constexpr (std::is_integral_v<TypeOf<member>>)
                    from.settings.*member = static_cast<TypeOf<member>>(Truncate(value));
                else
                    from.settings.*member = value;
            }};
}

// An angle has no unit of length, so it is read with ReadFloat and not with ReadFloatLength.
// Writing is the same for both.
template <auto member>
constexpr Row Angle(Name name)
{
    return Length<member, &ElementReader::ReadFloat>(name);
}

template <auto member>
constexpr Row Bool(Name name)
{
    return {name, [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteBool(name, s.*member); },
            [](const Reading& from, Name name) { from.settings.*member = from.xml.ReadBool(name); }};
}

template <auto member>
constexpr Row Color(Name name)
{
    return {name, [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteColor(name, s.*member); },
            [](const Reading& from, Name name) { from.settings.*member = from.xml.ReadColor(name); }};
}

template <auto member>
constexpr Row Text(Name name)
{
    return {name, [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteString(name, s.*member); },
            [](const Reading& from, Name name) { from.settings.*member = from.xml.ReadString(name); }};
}

// All pens have the one width and style, and those of the box's pen count.
template <auto color>
constexpr Row Pen(Name name)
{
    return {name,
            [](const ElementWriter& xml, Name name, const Settings& s) {
                xml.WritePen(name, s.*color, s.PenWidth, s.PenStyle);
            },
            [](const Reading& from, Name name) {
                // The color goes straight into the settings, but width and style go into locals
                // first. With a width of 2 in "ShapePen" and 5 in "LinkPen", PenWidth ends as 2,
                // whichever of the two is read first.
                Settings& s = from.settings;
                long width = s.PenWidth;
                EPenStyle style = s.PenStyle;
                from.xml.ReadPen(name, s.*color, width, style);
                // True only in the row for BoxFrameColor, so the other pens' width and style are
                // dropped here.
                if (color == &Settings::BoxFrameColor)
                    std::tie(s.PenWidth, s.PenStyle) = std::tie(width, style);
            }};
}

// For a brush of one color. Without an alpha member the brush is written with alpha 255, and on
// loading a null pointer tells ReadBrushRef that there is no place for an alpha.
template <auto color, short Settings::*alpha = nullptr>
constexpr Row SolidBrush(Name name)
{
    return {name,
            [](const ElementWriter& xml, Name name, const Settings& s) {
                xml.WriteColorAsBrushRef(name, s.*color, alpha == nullptr ? 255 : s.*alpha);
            },
            [](const Reading& from, Name name) {
                from.xml.ReadBrushRef(name, from.settings.*color, alpha == nullptr ? nullptr : &(from.settings.*alpha));
            }};
}

// Drops the reader of a row, for a value that another row or function reads already. "GridSizeY",
// for example, repeats GridSize on saving, but on loading "GridSizeX" alone decides it.
constexpr Row Unread(Row row) { return {row.name, row.write}; }

// Writes the same text whatever the settings are, and has no reader, so a different value in a
// document is ignored.
template <const wchar_t* text>
constexpr Row Fixed(Name name)
{
    return {name, [](const ElementWriter& xml, Name name, const Settings&) { xml.WriteString(name, text); }};
}

// Named arrays, because a string literal cannot be a template argument.
constexpr wchar_t kEmpty[] = L"", kFalse[] = L"False", kZero[] = L"0", kZeroLength[] = L"0.000000";

// Rows of their own kind

constexpr Row kBounds{L"Bounds",
                      [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteRect(name, s.DocBounds); },
                      [](const Reading& from, Name) { ReadXmlDocBounds(from.xml, from.load); }};

// Must stand after kBounds in kRows. Reading "Bounds" sets the minimum too, so in the other order
// the stored minimum would be overwritten.
constexpr Row kMinBounds{
    L"MinBounds", [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteRect(name, s.MinBounds); },
    [](const Reading& from, Name name) { from.settings.MinBounds = from.xml.ReadRect(name); }};

// Derived from TextStyle, where every value from tsFitPolyTop upward counts as polygonal. It has
// no reader of its own, since kTextFormat needs the flag together with the format.
constexpr Row kFitsPolygon{L"PolygonalTextLayout", [](const ElementWriter& xml, Name name, const Settings& s) {
                               xml.WriteBool(name, s.TextStyle >= tsFitPolyTop);
                           }};

constexpr Row kTextFormat{
    L"DefaultTextFormat",
    [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteTextFormat(name, s.TextStyle); },
    [](const Reading& from, Name name) {
        // TextStyle is spread over two elements. The flag is looked up by name, so it does not
        // matter which of the two comes first in the document.
        from.settings.TextStyle = from.xml.ReadTextFormat(name, from.xml.ReadBool(kFitsPolygon.name));
    }};

// Saving takes the font from the settings, but loading hands it to the control's SetFont instead
// of assigning the member.
constexpr Row kFont{L"Font",
                    [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteFont(name, s.Font.Get()); },
                    [](const Reading& from, Name name) { from.load.control.SetFont(from.xml.ReadFont(name)); }};

constexpr Row kBackground{
    L"BackgroundImage",
    [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteImageRef(name, s.Picture.Get()); },
    [](const Reading& from, Name name) {
        // The picture also goes through the control, and a failure to store it ends the load with
        // an exception.
        ThrowIfFailed(from.load.control.StorePicture(Query<IPictureDisp>(from.xml.ReadImageRef(name)).Get()));
    }};

constexpr Row kDefaultShape{L"DefaultShape",
                            [](const ElementWriter& xml, Name name, const Settings& s) {
                                xml.WriteShapeRef(name, Unwrap<ShapeTemplate>(s.DefaultShape.Get())->GetId());
                            },
                            [](const Reading& from, Name name) {
                                const auto id = from.xml.ReadShapeRef(name);
                                // A stored id is resolved with the help of the document. Without
                                // one the first registered template is used, so a missing
                                // reference does not simply clear the member.
                                from.settings.DefaultShape = id ? &ShapeOfStoredId(from.load.control.Document(), *id)
                                                                : &ShapeTemplateRegistry::First();
                            }};

// Unlike SolidBrush, this carries a second color and a fill style, so that a gradient survives
// saving and loading.
constexpr Row kBoxBrush{
    L"ShapeBrush",
    [](const ElementWriter& xml, Name name, const Settings& s) {
        xml.WriteFillAsBrushRef(name, s.BoxFillColor, s.BoxFillColor2, s.BoxFillColorAlpha, s.BoxFillStyle);
    },
    [](const Reading& from, Name name) {
        Settings& s = from.settings;
        from.xml.ReadBrushRef(name, s.BoxFillColor, &s.BoxFillColorAlpha, &s.BoxFillColor2, &s.BoxFillStyle);
    }};

constexpr Row kTag{L"Tag",
                   [](const ElementWriter& xml, Name name, const Settings& s) { xml.WriteVariant(name, s.VariantTag); },
                   [](const Reading& from, Name name) { from.settings.VariantTag = from.xml.ReadVariant(name); }};

// Read as a plain number here, the stored value would replace the unit that ReadUnit has worked
// out.
constexpr Row kUnit = Unread(Number<&Settings::MeasureUnit>(L"MeasureUnit"));  // ReadUnit comes before all rows

// The order is that of the written elements. For loading, keep kBounds before kMinBounds. A new
// row needs no other change here, as both directions loop over this table.
constexpr Row kRows[] = {
    Number<&Settings::ArrowHead>(L"LinkHeadShape"),
    Number<&Settings::ArrowBase>(L"LinkBaseShape"),
    Number<&Settings::IntermArrowHead>(L"LinkIntermediateShape"),
    Length<&Settings::ArrowHeadSize>(L"LinkHeadShapeSize"),
    Length<&Settings::ArrowBaseSize>(L"LinkBaseShapeSize"),
    Length<&Settings::IntermHeadSize>(L"LinkIntermediateShapeSize"),
    Bool<&Settings::AlignToGrid>(L"AlignToGrid"),
    Bool<&Settings::ShowGrid>(L"ShowGrid"),
    Fixed<kZero>(L"GridStyle"),
    Color<&Settings::GridColor>(L"GridColor"),
    Length<&Settings::GridSize>(L"GridSizeX"),
    Unread(Length<&Settings::GridSize>(L"GridSizeY")),
    Fixed<kZeroLength>(L"GridOffsetX"),
    Fixed<kZeroLength>(L"GridOffsetY"),
    Color<&Settings::ShadowColor>(L"ShadowColor"),
    Number<&Settings::ShadowsStyle>(L"ShadowsStyle"),
    Length<&Settings::ShadowOffsetX>(L"ShadowOffsetX"),
    Length<&Settings::ShadowOffsetY>(L"ShadowOffsetY"),
    Number<&Settings::PicturePos>(L"ImageAlign"),
    Color<&Settings::TextColor>(L"TextColor"),
    Color<&Settings::ActiveMnpColor>(L"ActiveItemHandlesColor"),
    Color<&Settings::SelMnpColor>(L"SelectedItemHandlesColor"),
    Color<&Settings::DisabledMnpColor>(L"DisabledHandlesColor"),
    Number<&Settings::ArrowStyle>(L"LinkStyle"),
    Number<&Settings::ArrowSegments>(L"LinkSegments"),
    kBounds,
    Number<&Settings::TableRowsCount>(L"TableRowsCount"),
    Number<&Settings::TableColumnsCount>(L"TableColumnsCount"),
    Length<&Settings::TableColWidth>(L"TableColumnWidth"),
    Length<&Settings::TableRowHeight>(L"TableRowHeight"),
    Length<&Settings::TableCaptionHeight>(L"TableCaptionHeight"),
    Text<&Settings::TableCaption>(L"TableCaption"),
    Number<&Settings::PrpArrowStartOrnt>(L"LinkCascadeOrientation"),
    Number<&Settings::TableCellBorders>(L"TableCellBorders"),
    Bool<&Settings::BoxesExpandable>(L"NodesExpandable"),
    Bool<&Settings::TablesScrollable>(L"TablesScrollable"),
    Fixed<kEmpty>(L"ToolTip"),
    kFitsPolygon,
    kTextFormat,
    kFont,
    kBackground,
    kDefaultShape,
    Pen<&Settings::BoxFrameColor>(L"ShapePen"),
    Pen<&Settings::ArrowColor>(L"LinkPen"),
    Pen<&Settings::TableFrameColor>(L"TablePen"),
    kBoxBrush,
    SolidBrush<&Settings::ArrowFillColor, &Settings::ArrowFillColorAlpha>(L"LinkBrush"),
    SolidBrush<&Settings::TableFillColor, &Settings::TableFillColorAlpha>(L"TableBrush"),
    SolidBrush<&Settings::BackColor>(L"Brush"),
    Unread(SolidBrush<&Settings::BackColor>(L"ExteriorBrush")),
    Number<&Settings::BoxSelStyle>(L"ShapeHandlesStyle"),
    Number<&Settings::TableSelStyle>(L"TableHandlesStyle"),
    Bool<&Settings::AllowLinksRepeat>(L"AllowLinksRepeat"),
    Bool<&Settings::AllowUnconnectedArrows>(L"AllowUnconnectedLinks"),
    Bool<&Settings::AllowUnanchoredArrows>(L"AllowUnanchoredLinks"),
    kFitsPolygon,
    Angle<&Settings::ShapeOrientation>(L"ShapeOrientation"),
    Bool<&Settings::RouteArrows>(L"RouteLinks"),
    Fixed<kFalse>(L"LinksRetainForm"),
    Number<&Settings::ArrowTextStyle>(L"LinkTextStyle"),
    Number<&Settings::TableLinkStyle>(L"TableConnectionStyle"),
    kUnit,
    kMinBounds,
    Number<&Settings::ExpandBtnPos>(L"ExpandBtnPos"),
    Bool<&Settings::EnableStyledText>(L"EnableStyledText"),
    Text<&Settings::ArrowText>(L"LinkText"),
    Text<&Settings::BoxText>(L"ShapeText"),
    Number<&Settings::ArrowCrossings>(L"LinkCrossings"),
    Length<&Settings::CrossRadius>(L"CrossRadius"),
    Bool<&Settings::ArrowsSnapToNodeBorders>(L"LinksSnapToBorders"),
    Number<&Settings::ArrowSelStyle>(L"LinkHandlesStyle"),
    kTag,
    Bool<&Settings::RoundedArrows>(L"RoundedLinks"),
    Length<&Settings::RoundedArrowsRadius>(L"RoundedLinksRadius"),
    Fixed<kFalse>(L"EnableLanes"),
    Number<&Settings::ToolTipAutoPop, -1>(L"ToolTipAutoPop"),
};

// The scales are not the physical ones, but stored documents look right with them.
std::pair<EUnit, float> ControlUnitAndScale(XmlUnit unit)
{
    // The factors cannot be derived from one another: 25.4 times the millimeter's 4.0 is 101.6,
    // while the inch has 76.2. Changing one changes the size of loaded documents in that unit.
    switch (unit)
    {
    case XmlUnit::Inch: return {uPixel, 76.2f};
    case XmlUnit::Millimeter: return {uPixel, 4.0f};
    case XmlUnit::Display: return {uPixel, 0.5f};
    case XmlUnit::Point: return {uPoint, 1.0f};
    case XmlUnit::Document: return {uDocument, 1.0f};
    // Pixels and any unit not listed are taken one to one.
    default: return {uPixel, 1.0f};
    }
}

// Fills the three unit fields of the context, and has to run before the first length is read.
void ReadUnit(const ElementReader& xml, XmlContext& context, Settings& settings)
{
    context.unit = xml.ReadEnum<XmlUnit>(kUnit.name);
    std::tie(context.controlUnit, context.unitScale) = ControlUnitAndScale(context.unit);
    // The diagram gets the control's unit, not the document's: one stored in inches or millimeters
    // goes on in pixels.
    settings.MeasureUnit = context.controlUnit;
}
}  // namespace

void WriteXmlSettings(const ElementWriter& xml, const Settings& settings)
{
    for (const Row& row : kRows)
        row.write(xml, row.name, settings);
}

void ReadXmlSettings(const ElementReader& xml, XmlContext& context, DocumentLoad& load)
{
    // Comes first because the rows for lengths and rectangles depend on the context's unit.
    ReadUnit(xml, context, load.settings);
    for (const Row& row : kRows)
        if (row.read)
            row.read({xml, load.settings, load}, row.name);
    // The rows store what the document holds without checking it. The call made while reading
    // "Bounds" covers only the rows before it, so the limits are enforced once more at the end.
    load.settings.EnforceLimits();
}

// Runs in the middle of the table when called through kBounds, when the later rows have not been
// read yet.
void ReadXmlDocBounds(const ElementReader& xml, DocumentLoad& load)
{
    load.settings.EnforceLimits();  // a sink of DocBoundsChanged may paint
    ThrowIfFailed(load.control.StoreDocBounds(xml.ReadRect(kBounds.name)));
}
