/*
 * Reads documents of the older XML format into a control and checks the diagram that comes out.
 * Small helpers build the markup of single items, LegacyDocument wraps them in the sections of a
 * chosen version, and Read hands the text to the reader, which fills the control set as its
 * document. The results are then asked of the control through its properties. The tests cover
 * conversion of names, units, colours and kinds, the stacking order, refusal of damaged documents
 * with the diagram left unchanged, and event sinks that call back during a read.
 */
#include "legacyxml/legacy_fixture.h"
#include "platform/stream.h"
#include "support/temporary_file.h"
#include "support/type_library.h"

namespace
{
using LegacyReading = LegacyXmlTest;

// ZIndex repeats the id, so items made with the helpers stack in the order of their ids unless a
// test changes the attribute.
std::wstring Identified(const std::wstring& name, long id, const std::wstring& attributes, const std::wstring& children)
{
    const std::wstring number = std::to_wstring(id);
    return L'<' + name + L" Id='" + number + L"' ZIndex='" + number + L"' " + attributes + L'>' + children + L"</" +
           name + L'>';
}

std::wstring BoxXml(long id, const std::wstring& properties = {})
{
    // Shape, Brush and Pen stand in front because the place where the properties begin depends on
    // the children before them, as ThePropertyRunStartsByPosition shows.
    return Identified(L"Box", id, L"", L"<Shape/><Brush/><Pen/>" + properties);
}

std::wstring ArrowXml(long id, const std::wstring& ends, const std::wstring& properties = {})
{
    // Four children precede the properties, as many as in the arrows that have Data, Brush, Pen
    // and HeadPen. The doubled HeadPen fills the place of Data in an arrow without points, and a
    // test can swap the first one for Data without changing the number.
    return Identified(L"Arrow", id, ends, L"<Brush/><Pen/><HeadPen/><HeadPen/>" + properties);
}

// The two numbers are ids of contained objects. They need not exist, and tests use this to name
// missing items or the container itself.
std::wstring ContainerXml(long id, long first, long second)
{
    return Identified(L"Container", id, L"",
                      L"<Brush/><Pen/><LayoutStyle>2</LayoutStyle><Contained Count='2'><Object>" +
                          std::to_wstring(first) + L"</Object><Object>" + std::to_wstring(second) +
                          L"</Object></Contained>");
}

long Property(IUnknown* object, const std::string& name)
{
    Variant value;
    ThrowIfFailed(CallByName(Query<IDispatch>(object).Get(), name, DISPATCH_PROPERTYGET, {}, &value));
    // Going through a 64-bit integer lets one helper compare booleans, enumerations, colours and
    // numeric text alike. A true boolean arrives as -1, which equals VARIANT_TRUE.
    return static_cast<long>(ChangeType(value, VT_I8).value().llVal);
}

void ExpectProperties(IUnknown* object, std::initializer_list<std::pair<const char*, long>> expected)
{
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Property(object, name), value) << name;
}

// IFont gives its size as a currency value, an integer scaled by 10,000, so 120000 stands for 12
// points.
double PointsOf(const ComPtr<IFontDisp>& font) { return Get(Query<IFont>(font), &IFont::get_Size).int64 / 10000.0; }

// A bitmap of one pixel.
constexpr wchar_t kHexPicture[] =
    L"424D3A000000000000003600000028000000010000000100000001001800000000000400000000000000"
    L"0000000000000000000000000000FF00";
}  // namespace

TEST_F(LegacyReading, AnEarlyVersionThroughLoadFromXml)
{
    // Version 4 uses several setting names that differ from the control's properties: BkgrImagePos
    // arrives in PicturePos, GridSizeX in GridSize, CrossingRadius in CrossRadius and
    // ArrowIntermSize in IntermHeadSize. The spellings kbdactive and TRUE show that case is
    // ignored for these.
    const std::wstring xml =
        LegacyDocument{
            .version = 4,
            .brushes = {L"<Brush Id='0' Type='Solid'><Color>#80112233</Color></Brush>"},
            .settings =
                L"<BkgrImagePos>imgTile</BkgrImagePos><AllowInplaceEdit>True</AllowInplaceEdit>"
                L"<GridSizeX>25</GridSizeX><CrossingRadius>9</CrossingRadius><ArrowIntermSize>17</ArrowIntermSize>"
                L"<Behavior>CreateTable</Behavior><kbdactive>TRUE</kbdactive><ControlPadding>7</ControlPadding>"
                L"<DocExtents Left='-5' Top='0' Right='2000' Bottom='1500'/><BackgroundImage>" +
                std::wstring(kHexPicture) + L"</BackgroundImage>",
            .defaultStyles = L"<TableBrush Id='0'/><BoxPen><Color>#FF0000FF</Color><DashStyle>Dot</DashStyle></BoxPen>",
            .boxes = {LR"(<Box Id="7" ZIndex="1"><Shape>Ellipse</Shape><Brush Id="0"/>
                        <Pen><Color>#FFFF0000</Color><DashStyle>Dash</DashStyle><Width>3</Width></Pen>
                        <BoundingRect Left="10" Top="20" Right="110" Bottom="80"/><Text>Start</Text>
                        <FillColor>#FFFFFFFF</FillColor><NumberTag>42</NumberTag><VariantTag>030039300000</VariantTag>
                        <AllowInplaceEdit>False</AllowInplaceEdit><ShapeRotation>90</ShapeRotation>
                        <Font><NAME>Arial</NAME><Size>12</Size><Bold>true</Bold></Font>
                        <AnchorPattern RegIndex="-1"><Points Count="2">
                          <P><X>10</X><Y>20</Y><Color>#FF00FF00</Color><MarkStyle>Cross</MarkStyle></P>
                          <P><X>90</X><AllowIncoming>False</AllowIncoming></P></Points></AnchorPattern></Box>)",
                      LR"(<Box Id="3" ZIndex="0"><Shape>roundrectangle</Shape><Brush Id="-1"/><Pen/>
                        <BoundingRect Left="200" Top="20" Right="300" Bottom="80"/>
                        <AnchorPattern RegIndex="2"><Points Count="1"><P/></Points></AnchorPattern></Box>)"},
            .arrows = {LR"(<Arrow Id="0" ZIndex="2" From="7" To="3">
                        <Data><P X="110" Y="50"/><P X="150" Y="5"/><P X="200" Y="50"/></Data><Brush/><Pen/><HeadPen/>
                        <Style>Polyline</Style><FrameColor>#FF010203</FrameColor><ArrowHead>Quill</ArrowHead></Arrow>)"},
        }
            .Xml();
    const TemporaryFile file(L"early.xml");
    file.Write(std::string(xml.begin(), xml.end()));
    // The load has to remove this box, since exactly two boxes are expected afterwards, and has to
    // turn the property set below from false to true.
    Box(0, 0, 5, 5);
    diagram->put_InplaceEditAllowed(VARIANT_FALSE);
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);

    // Colours are stored as alpha, red, green, blue, while OLE_COLOR has red in the lowest byte.
    // Thus #80112233 becomes 0x332211 with the separate alpha 0x80, and the pen's #FF0000FF
    // becomes 0xFF0000. The table colour comes from the brush list, to which TableBrush refers by
    // Id 0.
    ExpectProperties(diagram.Get(), {{"PicturePos", picTile},
                                     {"InplaceEditAllowed", VARIANT_TRUE},
                                     {"GridSize", 25},
                                     {"CrossRadius", 9},
                                     {"IntermHeadSize", 17},
                                     {"Behavior", bhCreateTable},
                                     {"KbdActive", VARIANT_TRUE},
                                     {"ControlPadding", 7},
                                     {"DocLeft", -5},
                                     {"DocBottom", 1500},
                                     {"TableFillColor", 0x332211},
                                     {"TableFillColorAlpha", 0x80},
                                     {"BoxFrameColor", 0xFF0000},
                                     {"PenStyle", psDot},
                                     {"NowLoading", VARIANT_FALSE}});
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Picture));

    // Creation follows the document, so the first box is the one with Id 7, although its ZIndex of
    // 1 puts it above the other.
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Bounds(boxes[0]), (Rect{10, 20, 110, 80}));
    EXPECT_EQ(Get(Get(boxes[0], &IBoxItem::get_shape), &IShapeTemplate::get_ShapeId), L"Ellipse");
    // The box names brush 0, and that brush wins over the white FillColor element of the same box.
    // A solid brush sets both fill colours. The box's own pen gives Dash, where the default pen
    // for boxes says Dot.
    ExpectProperties(boxes[0].Get(), {{"ZIndex", 1},
                                      {"FillColor", 0x332211},
                                      {"FillColor2", 0x332211},
                                      {"FillColorAlpha", 0x80},
                                      {"FrameColor", 0xFF},
                                      {"PenStyle", psDash},
                                      {"PenWidth", 3},
                                      {"Tag", 42},
                                      {"VariantTag", 12345},
                                      {"ShapeOrientation", 90},
                                      {"AllowInplaceEdit", VARIANT_FALSE}});
    // A tolerance of one point, because a font object may round the size it is given.
    EXPECT_NEAR(PointsOf(Get(boxes[0], &IBoxItem::get_Font)), 12, 1);
    ExpectProperties(Get(boxes[0], &IBoxItem::get_Font).Get(), {{"Weight", FW_BOLD}});
    EXPECT_EQ(Get(boxes[1], &IBoxItem::get_Style), bsRoundRect);
    // This pattern is stored with RegIndex 2, but a version 4 document has no AnchorPatterns
    // section to look it up in, so the box ends up without one. The first box has RegIndex -1 and
    // keeps the points written inside it.
    EXPECT_FALSE(Get(boxes[1], &IBoxItem::get_AnchorPattern));

    short x, y, segments;
    VARIANT_BOOL incoming, outgoing, changesStyle;
    EMarkStyle mark;
    OLE_COLOR color;
    EArrowStyle style;
    // Point 1 is the second stored point, which gives only X and AllowIncoming. Its Y of 20, its
    // colour and its Cross mark are those of the point before. ASSERT guards the comparison below,
    // as the variables have no values of their own.
    ASSERT_EQ(Get(boxes[0], &IBoxItem::get_AnchorPattern)
                  ->GetAnchorPoint(1, &x, &y, &incoming, &outgoing, &mark, &color, &changesStyle, &style, &segments),
              S_OK);
    EXPECT_EQ(std::tuple(x, y, incoming, outgoing, mark, color), std::tuple(90, 20, 0, -1, msCross, 0xFF00u));

    const auto arrow = Arrows().at(0);
    EXPECT_TRUE(Same(Get(arrow, &IArrowItem::get_Origin), boxes[0]));
    EXPECT_EQ(Points(arrow), (std::vector<Point>{{110, 50}, {150, 5}, {200, 50}}));
    // Three points make two segments.
    ExpectProperties(arrow.Get(), {{"Color", 0x030201}, {"ArrowHead", ahQuill}, {"Segments", 2}});
}

TEST_F(LegacyReading, AMiddleVersionInMillimetres)
{
    // The document has to replace this unit; otherwise a control that was in pixels already would
    // hide a failure to set it.
    diagram->put_MeasureUnit(uPoint);
    ASSERT_EQ(Read({.version = 8,
                    .settings = L"<MeasureUnit>Millimeter</MeasureUnit><GridSize>4</GridSize><PenWidth>0</PenWidth>"
                                L"<SelHandleSize>2.5</SelHandleSize><TableRowHeight>6</TableRowHeight>"
                                L"<DocExtents Left='0' Top='0' Right='40000' Bottom='297'/><ScrollX>10</ScrollX>",
                    .boxes = {BoxXml(0, L"<Constraints Count='2'><C Type='0'><Value>1</Value></C>"
                                        L"<C Type='3'><Value>20000</Value></C></Constraints>"
                                        L"<BoundingRect Left='10.9' Top='10' Right='30' Bottom='20'/>"
                                        L"<PenWidth>1</PenWidth><Font><Name>Arial</Name><Size>15</Size></Font>"),
                              BoxXml(1, L"<BoundingRect Left='35' Top='10' Right='40' Bottom='15'/>"),
                              BoxXml(2, L"<BoundingRect Left='105' Top='15' Right='115' Bottom='25'/>")},
                    .tables = {Identified(L"Table", 3, L"Rows='1' Columns='1'",
                                          L"<Data/><Rows><Row><Height>7</Height></Row></Rows><Columns><Column>"
                                          L"<ColumnStyle>FixedWidth</ColumnStyle><Width>21</Width></Column></Columns>"
                                          L"<Brush/><Pen/><BoundingRect Left='50' Top='50' Right='80' Bottom='70'/>"
                                          L"<CaptionHeight>5</CaptionHeight>")},
                    .containers = {Replaced(ContainerXml(4, 2, 99), L"</Container>",
                                            L"<BoundingRect Left='100' Top='5' Right='150' Bottom='40'/></Container>")},
                    .arrows = {Identified(L"Arrow", 5, L"From='0' To='3' RowTo='0'",
                                          L"<Data><P X='30' Y='15'/><P X='40' Y='30'/><P X='45' Y='40'/>"
                                          L"<P X='50' Y='58'/></Data><Brush/><Pen/><HeadPen/><Style>Bezier</Style>"
                                          L"<ArrowHeadSize>5</ArrowHeadSize><ArrowBaseSize>9000</ArrowBaseSize>")},
                    .groups = {L"<Group><MainObject Id='0'/><Attachments Count='1'><A><Data>1</Data><Object>1</Object>"
                               L"<Type>FixedCorner</Type></A></Attachments></Group>"}}),
              S_OK);

    // Millimetres are turned into pixels at 4 to 1: GridSize 4 gives 16, and SelHandleSize 2.5
    // gives 10, so the fraction counts here. The right edge of 40000 becomes 160000 without being
    // cut.
    ExpectProperties(diagram.Get(), {{"MeasureUnit", uPixel},
                                     {"GridSize", 16},
                                     {"SelHandleSize", 10},
                                     {"TableRowHeight", 24},
                                     {"DocRight", 160000},
                                     {"ScrollX", 40}});
    const auto boxes = Boxes();
    // Left is stored as 10.9 and comes out as 40: bounds lose their fraction before they are
    // scaled, for 10.9 times 4 would be more than 43.
    EXPECT_EQ(Bounds(boxes[0]), (Rect{40, 40, 120, 80}));
    EXPECT_EQ(Bounds(boxes[1]), (Rect{140, 40, 160, 60}));
    EXPECT_EQ(Bounds(boxes[2]), (Rect{420, 60, 460, 100}));
    // Containers are boxes to the control and follow the plain ones, so the fourth box is the
    // container with Id 4.
    EXPECT_EQ(Bounds(boxes[3]), (Rect{400, 20, 600, 160}));
    EXPECT_EQ(Get(boxes[0], &IBoxItem::get_PenWidth), 4);
    // A move direction is no length, so its stored 1 is not multiplied by 4 as the pen width above
    // is.
    EXPECT_EQ(Get(boxes[0], &IBoxItem::get_Constraints, ncMoveDirection), 1);
    // 20000 times 4 is 80000, more than a short can hold, so the value stops at SHRT_MAX.
    // ArrowBaseSize below is held in the same way: 9000 would become 36000.
    EXPECT_EQ(Get(boxes[0], &IBoxItem::get_Constraints, ncMaxWidth), SHRT_MAX);
    EXPECT_NEAR(PointsOf(Get(boxes[0], &IBoxItem::get_Font)), 51, 1);

    const auto table = Tables().at(0);
    EXPECT_EQ(Bounds(table), (Rect{200, 200, 320, 280}));
    EXPECT_EQ(Get(table, &ITableItem::get_CaptionHeight), 20);
    EXPECT_EQ(Get(table, &ITableItem::GetRowHeight, 0), 28);
    EXPECT_EQ(Get(table, &ITableItem::GetColWidth, 0), 84);

    const auto arrow = Arrows().at(0);
    // Each coordinate is scaled by 4, so the last point, 50 by 58, becomes 200 by 232.
    EXPECT_EQ(Points(arrow), (std::vector<Point>{{120, 60}, {160, 120}, {180, 160}, {200, 232}}));
    ExpectProperties(arrow.Get(), {{"ArrowHeadSize", 20}, {"ArrowBaseSize", SHRT_MAX}});

    // What hangs on a node follows it from where the two are now.
    boxes[0]->MoveTo(50, 40);
    boxes[3]->MoveTo(400, 30);
    // The first box moved 10 to the right, and its group attachment went from 140 to 150. The
    // container moved 10 down, and the box inside it went from 60 to 70. The missing item 99 in
    // the container's list does no harm to this.
    EXPECT_EQ(Bounds(boxes[1]), (Rect{150, 40, 170, 60}));
    EXPECT_EQ(Bounds(boxes[2]), (Rect{420, 70, 460, 110}));
    EXPECT_EQ(Points(arrow).front(), Point(130, 60));
}

TEST_F(LegacyReading, UnitsSetTheScale)
{
    // Each row gives the stored unit, the unit the control has afterwards and where a right edge
    // of 11 lands. Point and Document are kept and leave 11 as it is, while Inch and Display are
    // converted to pixels. Unit names are matched by case: inch in small letters is not known, so
    // the control goes to pixels with the number unscaled.
    for (const auto& [name, unit, right] : {std::tuple{L"Inch", uPixel, 838},
                                            {L"Display", uPixel, 5},
                                            {L"Point", uPoint, 11},
                                            {L"Document", uDocument, 11},
                                            {L"inch", uPixel, 11}})
    {
        ASSERT_EQ(Read({.settings = L"<MeasureUnit>" + std::wstring(name) + L"</MeasureUnit>",
                        .boxes = {BoxXml(0, L"<BoundingRect Right='11' Bottom='11'/>")}}),
                  S_OK);
        EXPECT_EQ(Get(diagram, &IDiagrex::get_MeasureUnit), unit) << name;
        EXPECT_EQ(Bounds(Boxes().at(0)).right, right) << name;
    }
}

TEST_F(LegacyReading, PropertyElementsAreConvertedByTheirKind)
{
    // Each row is the property markup of a single box and the one value to look at. Flag names are
    // joined, so three names give 261, which is 256 + 4 + 1; an unknown or wrongly cased name and
    // a trailing comma add nothing. TextFormat depends on order: PolyTextLayout changes the
    // resulting style only when it comes first. Unknown elements do not stop the ones after them,
    // as the last row shows.
    const struct
    {
        const wchar_t* markup;
        const char* property;
        long expected;
    } cases[] = {
        {L"<MnpHandlesMask>ResizeTopLeft, ResizeBottomRight, Move</MnpHandlesMask>", "MnpHandlesMask", 261},
        {L"<MnpHandlesMask>All</MnpHandlesMask>", "MnpHandlesMask", 65535},
        {L"<MnpHandlesMask>move, ResizeMiddleLeft,</MnpHandlesMask>", "MnpHandlesMask", 128},
        {L"<MnpHandlesMask>-2</MnpHandlesMask>", "MnpHandlesMask", -2},
        {L"<PenDashStyle>DashDot</PenDashStyle>", "PenStyle", psDashDot},
        {L"<PenDashStyle>Dot</PenDashStyle><PenStyle>Wavy</PenStyle>", "PenStyle", 0},
        {L"<SelStyle>sstMoveOnly</SelStyle>", "SelStyle", sstMoveOnly},
        {L"<CustomDraw>Auto</CustomDraw>", "CustomDraw", 2},
        {L"<TextColor>Empty</TextColor>", "TextColor", -1},
        {L"<LayoutGap>31</LayoutGap>", "LayoutGap", 31},
        {L"<TextFormat Alignment='Center' LineAlignment='Far' XValue='1000'/>", "TextStyle", tsBelow},
        {L"<TextFormat Alignment='Center' LineAlignment='Far'/>", "TextStyle", tsBottom},
        {L"<TextFormat Alignment='Near' LineAlignment='Far'/>", "TextStyle", tsLeft},
        {L"<TextFormat Alignment='Far' LineAlignment='Near'/>", "TextStyle", tsRightML},
        {L"<TextFormat Alignment='near' LineAlignment='Near'/>", "TextStyle", tsCenter},
        {L"<PolyTextLayout>true</PolyTextLayout><TextFormat LineAlignment='Far'/>", "TextStyle", tsFitPolyBottom},
        {L"<TextFormat LineAlignment='Far'/><PolyTextLayout>true</PolyTextLayout>", "TextStyle", tsCenter},
        {L"<Left>4</Left><Nonsense/><ShapeRotation>45</ShapeRotation><UserData>6</UserData>", "UserData", 6},
    };
    for (const auto& [markup, property, expected] : cases)
    {
        ASSERT_EQ(Read(LegacyDocument{.boxes = {BoxXml(0, markup)}}), S_OK);
        // Asked through IDispatch by name, since the rows name properties of different types.
        EXPECT_EQ(Property(Boxes().at(0).Get(), property), expected) << markup;
    }
}

TEST_F(LegacyReading, ThePropertyRunStartsByPosition)
{
    // Type 1 is checked below as the minimum width, with 9 as a value that shows whether it was
    // read.
    const std::wstring constraints = L"<Constraints Count='1'><C Type='1'><Value>9</Value></C></Constraints>";
    // The same children give UserData 1 and no minimum width in version 5, but UserData 0 and
    // width 9 in version 6, where Constraints is known. In the last row Replaced hits the first
    // '1', which is Count and not Type, so Count says 2 for one entry; the constraint is then
    // dropped and the UserData behind it is still read.
    for (const auto& [version, children, userData, minWidth] :
         {std::tuple{11, std::wstring(L"<Brush/><Pen/><UserData>1</UserData>"), 0, 0},
          {11, L"<Shape/><Brush/><Pen/><UserData>1</UserData><Tag/>", 0, 0},
          {5, L"<Shape/><Brush/><Pen/><UserData>1</UserData>" + constraints, 1, 0},
          {6, L"<Shape/><Brush/><Pen/><UserData>1</UserData>" + constraints, 0, 9},
          {6, L"<Shape/><Brush/><Pen/>" + Replaced(constraints, L"'1'", L"'2'") + L"<UserData>1</UserData>", 1, 0}})
    {
        ASSERT_EQ(Read({.version = version, .boxes = {Identified(L"Box", 0, L"", children)}}), S_OK);
        EXPECT_EQ(Get(Boxes().at(0), &IBoxItem::get_UserData), userData) << children;
        // Only tells 9 from anything else, so the 0 in the rows means not read and says nothing of
        // the control's own default.
        EXPECT_EQ(Get(Boxes().at(0), &IBoxItem::get_Constraints, ncMinWidth) == 9, minWidth == 9) << children;
    }
}

TEST_F(LegacyReading, GradientsSnapToAnAxisAndOtherBrushesAreIgnored)
{
    constexpr long kRed = 0x0000FF, kBlue = 0xFF0000;
    // The FillColor of the box itself is a mark: it shows up as 0x010000 only when the brush with
    // Id 0 supplies no colour.
    const std::wstring box = Replaced(BoxXml(0, L"<FillColor>#FF000001</FillColor>"), L"<Brush/>", L"<Brush Id='0'/>");
    // The angle picks one of four cases: 44 is horizontal and 45 already vertical; from 135 the
    // horizontal one has its colours exchanged, and 350 gives the vertical one with colours
    // exchanged, although it is only 10 degrees short of a full turn. The alpha is that of Color1
    // in all four, even where the colours change places.
    for (const auto& [angle, style, first, second] : {std::tuple{L"44", fsGradientH, kRed, kBlue},
                                                      {L"45", fsGradientV, kRed, kBlue},
                                                      {L"135", fsGradientH, kBlue, kRed},
                                                      {L"350", fsGradientV, kBlue, kRed}})
    {
        ASSERT_EQ(Read({.brushes = {L"<Brush Id='0' Type='GRADIENT'><Angle>" + std::wstring(angle) +
                                    L"</Angle><Color1>#40FF0000</Color1><Color2>#900000FF</Color2></Brush>"},
                        .boxes = {box}}),
                  S_OK);
        ExpectProperties(
            Boxes().at(0).Get(),
            {{"FillStyle", style}, {"FillColor", first}, {"FillColor2", second}, {"FillColorAlpha", 0x40}});
    }
    // The first brush has the Id that the box asks for but a type that is not converted; the
    // second has a usable type but another Id. In both cases the box falls back on its own
    // FillColor.
    for (const auto brush : {L"<Brush Id='0' Type='Hatch'/>", L"<Brush Id='-1' Type='Solid'/>"})
    {
        ASSERT_EQ(Read({.brushes = {brush}, .boxes = {box}}), S_OK);
        EXPECT_EQ(Get(Boxes().at(0), &IBoxItem::get_FillColor), 0x010000u);
    }
}

TEST_F(LegacyReading, CellsComeRowByRowAndOnlyWhenTheirNumberFits)
{
    const std::wstring table =
        Identified(L"Table", 0, L"Rows='2' Columns='3'",
                   L"<Data><C/><C/><C/><C><Font/></C><C><Text>fifth</Text><PicturePos>Tile</PicturePos><Picture>" +
                       std::wstring(kHexPicture) +
                       L"</Picture></C><C/></Data><Rows/><Columns/><Brush/><Pen/><TextColor>#FF000009</TextColor>");
    // The second table lacks one cell element, five for 2 rows of 3 columns, and is still read
    // with its size.
    ASSERT_EQ(Read({.version = 9, .tables = {table, Replaced(table, L"<C/>", L"")}}), S_OK);

    const auto tables = Tables();
    // The indexes are column, then row. The fifth cell of a table with three columns lies in
    // column 1 of row 1, which shows that cells are stored row by row.
    EXPECT_EQ(Get(tables[0], &ITableItem::GetText, 1, 1), L"fifth");
    EXPECT_EQ(Get(tables[0], &ITableItem::get_CellPicturePos, 1, 1), picTile);
    EXPECT_TRUE(Get(tables[0], &ITableItem::get_CellPicture, 1, 1));
    // This cell has an empty Font element, and that gives it no font of its own.
    EXPECT_FALSE(Get(tables[0], &ITableItem::get_CellFont, 0, 1));
    EXPECT_EQ(Get(tables[0], &ITableItem::get_CellPicturePos, 0, 0), picFit);
    EXPECT_EQ(Get(tables[0], &ITableItem::GetTextStyle, 0, 0), tsCenter);
    EXPECT_EQ(Get(tables[0], &ITableItem::get_CaptionColor), 0x090000u);
    // With the first cell element gone, the text would have moved to this place if the five cells
    // had been read; it stays empty because cells are taken only when their number is right.
    EXPECT_EQ(Get(tables[1], &ITableItem::GetText, 0, 1), L"");
    EXPECT_EQ(Get(tables[1], &ITableItem::get_ColumnsCount), 3);
}

TEST_F(LegacyReading, StackingFollowsTheOrderOfTheStoredIndexes)
{
    ASSERT_EQ(Read({.boxes = {BoxXml(50), BoxXml(9), BoxXml(20)}, .arrows = {ArrowXml(12, L"From='9' To='20'")}}),
              S_OK);
    std::vector<long> indexes;
    for (const auto& box : Boxes())
        indexes.push_back(Get(box, &IBoxItem::get_ZIndex));
    // Sorted, the stored indexes are 9, 12, 20 and 50, and the control numbers them 0 to 3. The
    // arrow with 12 takes place 1, so the boxes have 3, 0 and 2.
    EXPECT_EQ(indexes, (std::vector<long>{3, 0, 2}));
}

TEST_F(LegacyReading, WhatIsNoSuchDocumentLeavesTheDiagramAlone)
{
    // Two boxes joined by an arrow give the description both items and a link to lose.
    Arrow(Box(10, 10, 40, 40), Box(100, 10, 40, 40));
    const std::string before = Describe(diagram);
    const std::wstring good = LegacyDocument{}.Xml();
    // The same kinds of refusal as in the error tests, but here the question is whether the
    // control was touched before the text was found wanting. One comparison at the end covers all
    // the attempts.
    for (const std::wstring& text : {std::wstring(), std::wstring(L"no markup"), good.substr(0, good.size() / 2),
                                     std::wstring(L"<Drawing Version='11'/>"), LegacyDocument{3}.Xml(),
                                     LegacyDocument{12}.Xml(), L"<!DOCTYPE Diagram [<!ENTITY a 'b'>]>" + good})
        EXPECT_EQ(Read(text), E_FAIL) << text;
    EXPECT_EQ(reader->Read(TemporaryFile(L"missing.xml")), E_FAIL);
    reader->put_Document(nullptr);
    EXPECT_FALSE(Get(reader, &IXMLReader::get_Document));
    EXPECT_EQ(Read(good), E_FAIL);
    EXPECT_EQ(Describe(diagram), before);
}

// Other programs write the format in encodings of their own, and name them in the declaration.
TEST_F(LegacyReading, AFileInTheEncodingThatItDeclaresIsRead)
{
    // All characters lie below 0x100, where ISO-8859-1 and Unicode have the same numbers, so
    // casting each wide character to char gives the right byte.
    const std::wstring xml = LegacyDocument{.boxes = {BoxXml(0, L"<Text>Caf\xE9 \xE0 \xBD\xBE</Text>")}}.Xml();
    const auto latin1 = [&](const std::string& declaration) {
        std::string bytes = declaration;
        for (const wchar_t c : xml)
            bytes += static_cast<char>(c);
        return bytes;
    };
    const TemporaryFile file(L"latin1.xml");
    file.Write(latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    ASSERT_EQ(reader->Read(file), S_OK);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Get(Boxes()[0], &IBoxItem::get_Text), L"Caf\xE9 \xE0 \xBD\xBE");

    const std::string before = Describe(diagram);
    // An encoding name that is not known has to fail the read instead of falling back on another
    // encoding and changing the diagram.
    file.Write(latin1("<?xml version=\"1.0\" encoding=\"x-unheard-of\"?>\r\n"));
    EXPECT_EQ(reader->Read(file), E_FAIL);
    EXPECT_EQ(Describe(diagram), before);
}

TEST_F(LegacyReading, ABadSectionFailsAndLeavesTheDiagramAsItWas)
{
    // Version 10 has a Containers section but no AnchorPatterns, so merely raising the number to
    // 11 makes a required section missing.
    const std::wstring good = LegacyDocument{.version = 10, .boxes = {BoxXml(0)}}.Xml();
    // Surplus entries are judged by section: a Brushes list may hold more than its Count, a Boxes
    // list may not. In the last row a comment inside Groups counts as an entry, so 0 is no longer
    // true.
    const struct
    {
        const wchar_t *old, *replacement;
        HRESULT result;
    } cases[] = {
        {L"'10'", L"'11'", E_FAIL},
        {L"<Brushes Count='0'>", L"<Brushes Count='1'>", E_FAIL},
        {L"<Brushes Count='0'>", L"<Brushes Count='0'><Brush/>", S_OK},
        {L"<Miscellaneous/>", L"", E_FAIL},
        {L"<DefaultsGDI></DefaultsGDI>", L"", E_FAIL},
        {L"<Boxes Count='1'>", L"<Boxes Count='0'>", E_FAIL},
        {L"<Containers Count='0'></Containers>", L"", E_FAIL},
        {L"<Groups Count='0'>", L"<Groups Count='0'><!-- a node too -->", E_FAIL},
    };
    diagram->put_UndoDepth(5);
    for (const auto& [old, replacement, result] : cases)
    {
        // Each row starts from the same state: one box of known bounds, not dirty, and an undo
        // step for having made it.
        diagram->ClearAll();
        Box(300, 300, 20, 20);
        diagram->put_Dirty(VARIANT_FALSE);
        EXPECT_EQ(Read(Replaced(good, old, replacement)), result) << old;
        // Holds either way: after a failure it is the box made above, after a success the one box
        // of the document. The bounds below tell the two apart.
        ASSERT_EQ(Boxes().size(), 1u) << old;
        if (FAILED(result))
        {
            EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty)) << old;
        }
        EXPECT_EQ(Bounds(Boxes()[0]) == Rect(300, 300, 320, 320), FAILED(result)) << old;
        // A failed read keeps the earlier undo steps, while a successful one leaves none.
        EXPECT_EQ(Get(diagram, &IDiagrex::UndoPossible) != VARIANT_FALSE, FAILED(result)) << old;
        EXPECT_FALSE(Get(diagram, &IDiagrex::get_NowLoading));
    }
}

TEST_F(LegacyReading, UndoDoesNotTakeTheDocumentApart)
{
    diagram->put_UndoDepth(10);
    const std::wstring good = LegacyDocument{.boxes = {BoxXml(0), BoxXml(1)}}.Xml();
    // The first text is read. The second says one group and holds none, so it fails and the boxes
    // of the first remain. Undo must leave two boxes after both.
    for (const std::wstring& xml : {good, Replaced(good, L"<Groups Count='0'>", L"<Groups Count='1'>")})
    {
        EXPECT_EQ(Read(xml), xml == good ? S_OK : E_FAIL);
        diagram->Undo();
        EXPECT_EQ(Boxes().size(), 2u);
    }
    // An edit made after the read can be undone by itself, without touching the boxes that came
    // from the document.
    Box(0, 0, 40, 40);
    diagram->Undo();
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(LegacyReading, HostileValuesAreSkipped)
{
    // Noted before the read, since the counts of 4000000 and -1 in the document must leave them as
    // they are.
    const long rows = Get(diagram, &IDiagrex::get_TableRowsCount);
    const long columns = Get(diagram, &IDiagrex::get_TableColumnsCount);
    // The settings contain NowLoading False, yet the control must still report a load under way
    // when the tag event comes.
    events->On(evDeserializeTag, [&](const Event&) { EXPECT_TRUE(Get(diagram, &IDiagrex::get_NowLoading)); });
    const std::wstring group = L"<Group><MainObject Id='0'/><Attachments Count='1'><A><Object>5</Object>"
                               L"<Type>SideMiddle</Type><Percents Left='900'/></A></Attachments></Group>";
    // The containers refer to each other: 4 lists itself and 5, and 5 lists 4 and 1, which does
    // not exist. Two groups share one main object, a third names the missing 77, and a fourth
    // names none. The read succeeds all the same.
    ASSERT_EQ(Read({.settings = L"<NowLoading>False</NowLoading><AxControlId>Korvane.Diagrexon</AxControlId>"
                                L"<TableRowsCount>4000000</TableRowsCount><TableColumnsCount>-1</TableColumnsCount>",
                    .boxes = {BoxXml(0, L"<Tag>t</Tag><Style>8</Style><axcontrolid>Korvane.Diagrexon</axcontrolid>")},
                    .containers = {ContainerXml(4, 4, 5), ContainerXml(5, 4, 1)},
                    .groups = {group, group, L"<Group><MainObject Id='77'/></Group>", L"<Group/>"}}),
              S_OK);

    EXPECT_EQ(events->Count(evDeserializeTag), 1);
    ExpectProperties(diagram.Get(), {{"TableRowsCount", rows}, {"TableColumnsCount", columns}});
    EXPECT_EQ(Get(diagram, &IDiagrex::get_AxControlId), L"");
    const auto boxes = Boxes();
    EXPECT_EQ(Get(boxes[0], &IBoxItem::get_AxControlId), L"");
    // Container 4 keeps only 5: holding itself is ignored. Container 5 keeps nothing, because 4
    // would close a circle and 1 is missing.
    ExpectProperties(Get(boxes[1], &IBoxItem::get_ContainedItems).Get(), {{"AttachmentCount", 1}});
    ExpectProperties(Get(boxes[2], &IBoxItem::get_ContainedItems).Get(), {{"AttachmentCount", 0}});
    const auto groups = Elements(diagram, &IDiagrex::get_Groups);
    // Of the four stored groups one is left, as the second for the same box and the two without a
    // main object are dropped.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Get(groups[0], &IGroupItem::get_AttachmentCount), 0);
}

TEST_F(LegacyReading, SinksMayLetGoOfTheControl)
{
    const LegacyDocument document{.boxes = {BoxXml(3), BoxXml(0, L"<Tag>last</Tag>"), BoxXml(2), BoxXml(1)},
                                  .arrows = {ArrowXml(4, L"From='0' To='1'")},
                                  .groups = {L"<Group><MainObject Id='0'/></Group>"}};
    // Runs in the middle of the read, at the tag of the second of four boxes, and drops both the
    // reader's and the test's hold on the control. The read must keep the control alive for
    // itself, with boxes, the arrow and the group still to finish.
    events->On(evDeserializeTag, [&](const Event&) {
        reader->put_Document(nullptr);
        ReleaseDiagram();
    });
    // Only the result is checked, since the test has no control left to look at.
    EXPECT_EQ(Read(document), S_OK);
}

TEST_F(LegacyReading, OnlyArrowsWithoutPointsAreRouted)
{
    const auto box = [](long id, long left) {
        return BoxXml(id, L"<BoundingRect Left='" + std::to_wstring(left) + L"' Top='100' Right='" +
                              std::to_wstring(left + 50) + L"' Bottom='150'/>");
    };
    // Box 1 stands in the straight way from box 0 to box 2. Arrow 3 has no points and must be
    // routed, which shows as more than two of them. Arrow 4 stores two points straight through box
    // 1 and keeps them, although RouteArrows is on.
    ASSERT_EQ(Read({.settings = L"<RouteArrows>True</RouteArrows><ArrowStyle>Polyline</ArrowStyle>",
                    .boxes = {box(0, 20), box(1, 150), box(2, 300)},
                    .arrows = {ArrowXml(3, L"From='0' To='2'"),
                               Replaced(ArrowXml(4, L"From='0' To='2'"), L"<HeadPen/>",
                                        L"<Data><P X='70' Y='125'/><P X='300' Y='125'/></Data>")}}),
              S_OK);
    EXPECT_GT(Points(Arrows().at(0)).size(), 2u);
    EXPECT_EQ(Points(Arrows().at(1)), (std::vector<Point>{{70, 125}, {300, 125}}));
}

namespace
{
// Somebody else's control: it passes every call through IDispatch on to one of ours, which the reader cannot see
// behind it. The reader reaches a control only through IDispatch, so nothing else of IDiagrex is needed.
class ForeignControl : public ComObject<IDispatch>
{
public:
    explicit ForeignControl(ComPtr<IDiagrex> inner) : inner(std::move(inner)) {}
    // Only the methods of IUnknown and IDispatch may be called through the result, because the
    // object behind it has no others.
    IDiagrex* AsDiagrex() { return reinterpret_cast<IDiagrex*>(static_cast<IDispatch*>(this)); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return inner->GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return inner->GetTypeInfo(index, locale, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return inner->GetIDsOfNames(iid, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argument) override
    {
        return inner->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

private:
    void* FindInterface(REFIID iid) override
    {
        // A request for IDiagrex is answered with this object's IDispatch, so that a reader which
        // asks for the control's interface gets the wrapper and not a refusal.
        return ComBase::FindInterface(iid == IID_IDiagrex ? IID_IDispatch : iid);
    }

    ComPtr<IDiagrex> inner;
};

std::vector<long> ZIndexes(const std::vector<ComPtr<IBoxItem>>& boxes)
{
    std::vector<long> indexes;
    for (const auto& box : boxes)
        indexes.push_back(Get(box, &IBoxItem::get_ZIndex));
    return indexes;
}

// Unlike BoxXml, this keeps id and stored index apart, which the stacking test needs.
std::wstring BoxAt(long id, long zIndex, const std::wstring& properties = {})
{
    return L"<Box Id='" + std::to_wstring(id) + L"' ZIndex='" + std::to_wstring(zIndex) + L"'><Shape/><Brush/><Pen/>" +
           properties + L"</Box>";
}
}  // namespace

// Of several boxes with one stored index only the last read keeps a place; the others come after all that have one.
TEST_F(LegacyReading, StackingGivesEveryItemItsStoredPlaceInAnyOrder)
{
    constexpr long kCount = 40;
    std::vector<std::wstring> forward, reversed, shuffled, repeated;
    std::vector<long> reversedOrder, shuffledOrder;
    for (long id = 0; id < kCount; ++id)
    {
        // Indexes 2, 4 up to 80 leave gaps, so a reader that used the stored numbers as places
        // would be noticed. The reversed list has the same numbers from 80 down, and box 0 must
        // end at place 39.
        forward.push_back(BoxAt(id, 2 * id + 2, L"<Tag>t</Tag>"));
        reversed.push_back(BoxAt(id, 2 * (kCount - id), L"<Tag>t</Tag>"));
        reversedOrder.push_back(kCount - 1 - id);
        // Hence every place from 0 to 39 occurs once, in mixed order: box 5 gets 35, and box 6
        // gets 42 % 40 = 2.
        const long stored = (id * 7) % kCount;  // 7 and 40 have no common factor
        shuffled.push_back(BoxAt(id, 3 * stored + 1));
        shuffledOrder.push_back(stored);
    }
    // Boxes 3, 5, 2 and 4 are the last with 0, 2, 5 and 9 and get places 0 to 3. Boxes 0 and 1
    // lost their indexes to later boxes and follow with 4 and 5, which gives the list 4, 5, 2, 0,
    // 3, 1 expected below.
    for (const long stored : {5, 2, 5, 0, 9, 2})
        repeated.push_back(BoxAt(static_cast<long>(repeated.size()), stored));
    const std::wstring arrow = ArrowXml(kCount, L"From='0' To='1'");

    const ComPtr<ForeignControl> foreign = MakeCom<ForeignControl>(diagram);
    // Every case runs once on the control itself and once on the wrapper, and both must give the
    // same order.
    for (IDiagrex* control : {diagram.Get(), foreign->AsDiagrex()})
    {
        const bool ours = control == diagram.Get();
        reader->put_Document(control);
        events->Clear();
        // The arrow is read after the boxes, but with index 0, below their lowest of 2, it must go
        // to the very bottom. In the next read it has 100, above their 80, and must be on top.
        ASSERT_EQ(Read({.boxes = forward, .arrows = {Replaced(arrow, L"ZIndex='40'", L"ZIndex='0'")}}), S_OK);
        EXPECT_EQ(Get(Arrows().at(0), &IArrowItem::get_ZIndex), 0) << ours;
        const EventIds forwardEvents = events->Take();

        ASSERT_EQ(Read({.boxes = reversed, .arrows = {Replaced(arrow, L"ZIndex='40'", L"ZIndex='100'")}}), S_OK);
        EXPECT_EQ(ZIndexes(Boxes()), reversedOrder) << ours;
        EXPECT_EQ(Get(Arrows().at(0), &IArrowItem::get_ZIndex), kCount) << ours;
        // Putting the items in reverse order must raise the same events in the same sequence as a
        // document that is in order already.
        EXPECT_EQ(events->Take(), forwardEvents) << ours;

        ASSERT_EQ(Read({.boxes = shuffled}), S_OK);
        EXPECT_EQ(ZIndexes(Boxes()), shuffledOrder) << ours;
        ASSERT_EQ(Read({.boxes = repeated}), S_OK);
        EXPECT_EQ(ZIndexes(Boxes()), (std::vector<long>{4, 5, 2, 0, 3, 1})) << ours;
    }
    reader->put_Document(diagram.Get());
}

// As in every load, a sink meets the state of a load under way and cannot disturb it, whichever event it handles.
TEST_F(LegacyReading, SinksCanNeitherLoadSaveNorDeleteWhileADocumentIsRead)
{
    const std::wstring document = LegacyDocument{
        .boxes = {BoxXml(0, L"<Tag>first</Tag>"), BoxXml(1, L"<Tag>second</Tag>")},
        .arrows = {ArrowXml(
            2, L"From='0' To='1'")}}.Xml();
    const auto other = Box(300, 300, 40, 40);
    diagram->put_UndoDepth(5);
    Box(400, 300, 40, 40);
    // Undoing the box just made leaves a step for Redo, one of the calls tried below.
    diagram->Undo();
    const TemporaryFile binaryFile(L"sink binary.dgr"), xmlFile(L"sink native.xml"), olderFile(L"sink older.xml");
    // From here to the stream every source is filled with something that can be loaded: two native
    // files, an older document, a string, the clipboard and a stream. A refusal later on is then
    // due to the load under way and not to a missing source.
    ASSERT_EQ(diagram->SaveToFile(binaryFile, VARIANT_FALSE), S_OK);
    ASSERT_EQ(diagram->SaveToXml(xmlFile), S_OK);
    olderFile.Write(std::string(document.begin(), document.end()));
    const Bstr binary(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE));
    diagram->AddToSelection(other.Get());
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    const auto stream = CreateMemoryStream();
    auto* streamArgument = reinterpret_cast<IDispatch*>(stream.Get());  // declared as IDispatch, asked for IStream
    ASSERT_EQ(diagram->SaveToStream(streamArgument), S_OK);

    // Shared by the two calls that return text; it has to stay null, since a refused save gives
    // nothing back.
    BSTR text = nullptr;
    // Each entry makes one call from inside a handler and returns its result. LoadFromStream first
    // goes back to the start of the stream, as saving left the position at the end. DeleteItem
    // aims at the very item that the event is about.
    const std::pair<const char*, std::function<HRESULT(const Event&)>> calls[] = {
        {"LoadFromXml", [&](const Event&) { return diagram->LoadFromXml(xmlFile); }},
        {"LoadFromXml, older", [&](const Event&) { return diagram->LoadFromXml(olderFile); }},
        {"LoadFromFile", [&](const Event&) { return diagram->LoadFromFile(binaryFile); }},
        {"LoadFromString", [&](const Event&) { return diagram->LoadFromString(binary); }},
        {"LoadFromStream",
         [&](const Event&) { return SeekStream(*stream, 0), diagram->LoadFromStream(streamArgument); }},
        {"ReadFromString", [&](const Event&) { return reader->ReadFromString(Bstr(document)); }},
        {"Read", [&](const Event&) { return reader->Read(olderFile); }},
        {"SaveToXml", [&](const Event&) { return diagram->SaveToXml(xmlFile); }},
        {"SaveToFile", [&](const Event&) { return diagram->SaveToFile(binaryFile, VARIANT_FALSE); }},
        {"SaveToString", [&](const Event&) { return diagram->SaveToString(VARIANT_FALSE, &text); }},
        {"SaveToStream", [&](const Event&) { return diagram->SaveToStream(streamArgument); }},
        {"WriteToString", [&](const Event&) { return writer->WriteToString(&text); }},
        {"PasteFromClipboard", [&](const Event&) { return diagram->PasteFromClipboard(); }},
        {"Undo", [&](const Event&) { return diagram->Undo(); }},
        {"Redo", [&](const Event&) { return diagram->Redo(); }},
        {"ClearAll", [&](const Event&) { return diagram->ClearAll(); }},
        {"DeleteItem", [&](const Event& event) { return diagram->DeleteItem(event.Object().Get()); }},
    };
    // The tag event and the selection event are tried in turn, each with the whole list of calls.
    for (const EventId event : {evDeserializeTag, evBoxSelected})
        for (const auto& [name, call] : calls)
        {
            std::vector<HRESULT> answers;
            events->On(event, [&](const Event& raised) { answers.push_back(call(raised)); });
            ASSERT_EQ(Read(document), S_OK) << name;
            // The handler refers to answers, which ends with this round, so it has to be taken off
            // before the next one.
            events->On(event, nullptr);
            // Exactly two answers, one for each box of the document, and both refused. Comparing
            // the whole vector also catches an event that was not raised.
            EXPECT_EQ(answers, std::vector<HRESULT>(2, E_FAIL)) << name << ' ' << static_cast<int>(event);
            EXPECT_FALSE(text) << name;
            // Frees and clears text, so that a call which did fill it cannot make the following
            // rounds fail too.
            SysFreeString(std::exchange(text, nullptr));

            // The interrupted document must have arrived whole: both boxes, and the arrow with its
            // two ends joined to them.
            const auto boxes = Boxes();
            ASSERT_EQ(boxes.size(), 2u) << name;
            ASSERT_EQ(Arrows().size(), 1u) << name;
            EXPECT_TRUE(Same(Get(Arrows()[0], &IArrowItem::get_Origin), boxes[0])) << name;
            EXPECT_TRUE(Same(Get(Arrows()[0], &IArrowItem::get_Destination), boxes[1])) << name;
            EXPECT_TRUE(Tables().empty()) << name;
            EXPECT_FALSE(Get(diagram, &IDiagrex::get_NowLoading)) << name;
        }
}

TEST_F(LegacyReading, ATableLargerThanAnyTableIsDamage)
{
    // 1025 times 1024 is 1,049,600, just over the limit of 1,048,576, which is 1024 times 1024.
    const std::wstring table = L"<Table Id='9' ZIndex='1' Rows='1025' Columns='1024'/>";
    // A good box comes before the table, so the test would notice a reader that had already put
    // items into the diagram when it met the damage.
    const std::wstring xml = LegacyDocument{.boxes = {BoxXml(0)}, .tables = {table}}.Xml();
    const TemporaryFile file(L"large table.xml");
    file.Write(std::string(xml.begin(), xml.end()));
    Arrow(Box(10, 10, 40, 40), Box(100, 10, 40, 40));
    const std::string before = Describe(diagram);
    // The limit must hold on each way in: from a file, from a string, and through the control's
    // own LoadFromXml.
    EXPECT_EQ(reader->Read(file), E_FAIL);
    EXPECT_EQ(Read(xml), E_FAIL);
    EXPECT_EQ(diagram->LoadFromXml(file), E_FAIL);
    EXPECT_EQ(Describe(diagram), before);

    // 65536 times 65536 is 4,294,967,296, which 32 bits would turn into 0, so the product has to
    // be formed in a wider type. With 0 rows the columns are still counted as one row, or
    // 2,000,000 of them would pass as no cells. Negative numbers have reasons of their own, with
    // the sign shown.
    const struct
    {
        std::wstring attributes;
        const wchar_t* reason;
    } cases[] = {
        {L"Rows='1025' Columns='1024'", L"The table \"9\" has 1,049,600 cells; a table holds at most 1,048,576."},
        {L"Rows='65536' Columns='65536'", L"The table \"9\" has 4,294,967,296 cells; a table holds at most 1,048,576."},
        {L"Rows='0' Columns='2000000'", L"The table \"9\" has 2,000,000 cells; a table holds at most 1,048,576."},
        {L"Rows='-1' Columns='3'", L"The table \"9\" has -1 rows."},
        {L"Rows='3' Columns='-20'", L"The table \"9\" has -20 columns."},
    };
    for (const auto& [attributes, reason] : cases)
    {
        EXPECT_EQ(Read(LegacyDocument{.tables = {L"<Table Id='9' ZIndex='1' " + attributes + L"/>"}}), E_FAIL)
            << attributes;
        const auto left = TakeErrorObject();
        // ASSERT, because the next line reads through the result.
        ASSERT_TRUE(left) << attributes;
        EXPECT_EQ(left->description, reason);
    }
    EXPECT_EQ(Describe(diagram), before);

    // Cells that no element stands for take memory all the same, so all the tables of a document share the limit.
    ASSERT_EQ(Read({.tables = {Identified(L"Table", 1, L"Rows='2' Columns='2'", L"<Data/>"),
                               Identified(L"Table", 2, L"Rows='3' Columns='1'", L"<Data><C/><C/><C/></Data>")}}),
              S_OK);
    EXPECT_EQ(Tables().size(), 2u);
    // The second table is exactly at the limit and would be accepted alone. The 4 cells without
    // data in the first bring the sum to 1,048,580. In the read before this one only those 4
    // count, as the other table has an element for each of its 3 cells.
    EXPECT_EQ(Read({.tables = {Identified(L"Table", 1, L"Rows='2' Columns='2'", L"<Data/>"),
                               Identified(L"Table", 2, L"Rows='1024' Columns='1024'", L"<Data/>")}}),
              E_FAIL);
    // If no error object was left, an empty one is compared instead, so the test reports a
    // difference.
    EXPECT_EQ(TakeErrorObject().value_or(ErrorObject()).description,
              L"The table \"2\" would bring the cells without data to 1,048,580; a document holds at most 1,048,576 "
              L"of them.");
    // These are still the two tables of the read that succeeded.
    EXPECT_EQ(Tables().size(), 2u);
}
