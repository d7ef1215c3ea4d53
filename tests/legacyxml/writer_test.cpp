/*
 * Builds diagrams through COM interfaces, writes them as XML and checks the result in two ways.
 * ExpectWritten looks for pieces of markup in a fixed order, while ExpectRoundTrip reads the
 * markup into a fresh diagram and compares both its description and a second writing with the
 * first. The tests share the diagram, reader, writer and event objects that come with the fixture.
 * Items have to be fetched again through Boxes, Tables or Arrows after a read, because pointers
 * taken earlier belong to the old content. ChangeEveryProperty moves properties off their present
 * values, so that one lost on the way shows up as a difference.
 */
#include "legacyxml/legacy_fixture.h"
#include "support/temporary_file.h"
#include "support/type_library.h"

#include <clocale>
#include <regex>
#include <set>

namespace
{
class LegacyWriting : public LegacyXmlTest
{
protected:
    LegacyWriting() { diagram->put_SelectAfterCreate(VARIANT_FALSE); }

    // Each piece must follow the one before it. Pieces have single quotes and no indentation.
    void ExpectWritten(std::initializer_list<std::wstring_view> pieces)
    {
        // Each line break goes together with the tabs after it, so a single piece can run across
        // several elements. Line breaks inside item text would vanish too, which is why texts with
        // line breaks are tested by reading them back.
        std::wstring markup = std::regex_replace(Written(), std::wregex(L"\r?\n\t*"), L"");
        std::ranges::replace(markup, L'"', L'\'');
        size_t position = 0;
        for (const std::wstring_view piece : pieces)
        {
            // The search starts where the last piece ended. Markup between two pieces is ignored,
            // but the text within one piece must be unbroken. A failed assertion leaves only this
            // helper, and the calling test carries on.
            const size_t found = markup.find(piece, position);
            ASSERT_NE(found, markup.npos) << std::wstring(piece) << "\nis not in\n" << markup.substr(position);
            position = found + piece.size();
        }
    }

    // Leaves the test with the copy.
    void ExpectRoundTrip()
    {
        // The description and the markup must both be taken before StartAfresh, since the diagram
        // holds the copy afterwards.
        const std::string description = Describe(diagram);
        const std::wstring original = Written();
        StartAfresh();
        ASSERT_EQ(Read(original), S_OK);
        EXPECT_EQ(Describe(diagram), description);
        const std::wstring copy = Written();
        // Finds the first place where the two writings differ, or the end of the shorter one. The
        // comparison then shows a window around it: a difference at 1000 prints characters 850 to
        // 1149, and one at 100 prints from the start. If both are equal, the last 150 characters
        // are compared and match. If one merely continues the other, the extra text falls inside
        // the window and fails the check.
        const size_t same = std::ranges::mismatch(original, copy).in1 - original.begin();
        const size_t from = same - std::min<size_t>(same, 150);
        EXPECT_EQ(copy.substr(from, 300), original.substr(from, 300));
    }

    // Makes a pattern with one anchor point that takes incoming arrows only. The x value doubles
    // as a marker: tests find a pattern in the markup by its X element, so each pattern in a test
    // needs its own x.
    ComPtr<IAnchorPattern> Pattern(short x)
    {
        const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
        pattern->AddAnchorPoint(x, 30, VARIANT_TRUE, VARIANT_FALSE, msX, RGB(1, 2, 3));
        pattern->SetArrowStyleForPoint(0, asPerpendicular, 4);
        pattern->SetAnchorPointColumn(0, 1);
        return pattern;
    }
};

ComPtr<IFontDisp> ItalicFont()
{
    wchar_t name[] = L"Arial";
    // The size is a CY, a 64-bit integer scaled by 10,000, so 82500 means 8.25 points. That is the
    // Size expected in the markup.
    FONTDESC description{sizeof description, name, {.int64 = 82500}, FW_NORMAL, 0, TRUE};
    ComPtr<IFontDisp> font;
    ThrowIfFailed(OleCreateFontIndirect(&description, IID_IFontDisp, &font));
    return font;
}

ComPtr<IPictureDisp> IconPicture()
{
    PICTDESC description{.cbSizeofstruct = sizeof description, .picType = PICTYPE_ICON};
    description.icon.hicon = LoadIcon(nullptr, IDI_WARNING);
    ComPtr<IPictureDisp> picture;
    // The icon is a shared system one, so the picture is created with FALSE for ownership and will
    // not destroy it.
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, FALSE, &picture));
    return picture;
}

// Gives every plain property another value, as far as the object accepts it.
template <class Interface>
void ChangeEveryProperty(const ComPtr<Interface>& object, const std::set<std::string>& except)
{
    long serial = 0;
    for (const Member& member : MembersOf(__uuidof(Interface)))
    {
        Variant value;
        // Only properties with a plain setter are tried, and a getter that fails without arguments
        // rules the property out. The names in except must match exactly, including case.
        if (member.kind != INVOKE_PROPERTYPUT || except.contains(member.name) ||
            FAILED(CallByName(object.Get(), member.name, DISPATCH_PROPERTYGET, {}, &value)))
            continue;
        // Counts every property that could be read, including those the switch then skips.
        // Colours, texts and empty variants are built from it, so two properties mixed up with
        // each other are noticed.
        ++serial;
        switch (value.vt)
        {
        // VARIANT_TRUE is -1 with all bits set, so the complement turns it into 0 and 0 into -1. A
        // logical not would give 1, which is not VARIANT_TRUE.
        case VT_BOOL: value.boolVal = ~value.boolVal; break;
        // A value of 255 goes down instead of up, so it never reaches 256. With serial 7 it
        // becomes 248.
        case VT_I2: value.iVal += value.iVal == 255 ? -serial : 1; break;
        // Swaps 0 and 1, so a property with just these two values stays in range. Larger values go
        // up by one, such as 2 to 3.
        case VT_I4: value.lVal += value.lVal == 1 ? -1 : 1; break;
        case VT_UI4: value.ulVal = RGB(serial, 100, 200); break;
        case VT_R4: value.fltVal += 1.5f; break;
        // The leading space, the markup characters and the letters outside ASCII each need care in
        // XML. The number at the end tells the texts apart.
        case VT_BSTR: value = Variant(L" <\u00E9&\u4E2D> " + std::to_wstring(serial)); break;
        // An empty variant becomes a double, so the type has to survive as well as the value.
        case VT_EMPTY: value = Variant(2.5 * serial); break;
        // This continues the loop, not the switch, so objects and other types are never put back.
        default: continue;
        }
        // The result is ignored on purpose, as an object may refuse the new value and keep its old
        // one.
        CallByName(object.Get(), member.name, DISPATCH_PROPERTYPUT, {value});
    }
}
}  // namespace

// Checks the parts written even for a diagram without items, under a locale that uses a decimal
// comma.
TEST_F(LegacyWriting, TheFrameAndTheSettings)
{
    diagram->put_Picture(IconPicture().Get());
    diagram->put_BackColor(RGB(0, 128, 255));
    diagram->put_ShadowColor(0xFFFFFFFF);
    diagram->put_SelHandleSize(2);
    diagram->put_IntermHeadSize(21);
    diagram->put_TextStyle(tsBelow);
    diagram->put_MeasureUnit(uPoint);
    diagram->put_ArrowColor(RGB(1, 2, 3));
    diagram->SetDocSize(-1, -2, 3000, 4000);
    // The name is copied because a later setlocale call may overwrite the returned string.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    const std::string german = std::setlocale(LC_ALL, "German");

    // Numbers must keep their decimal point under the German locale, as in 2.000000. Colours are
    // written as alpha, red, green, blue, so RGB(0, 128, 255) becomes #FF0080FF, while the shadow
    // colour 0xFFFFFFFF gives an empty element. Only the beginning of the picture data is
    // compared.
    ExpectWritten({L"<?xml version='1.0' standalone='yes'?><!--Diagrexa diagram--><Diagram Version='11'>"
                   L"<Brushes Count='3'><Brush Id='0' Type='Solid'>",
                   L"</Brushes><AnchorPatterns Count=", L"<Id>LeftInRightOut</Id><Points Count='2'>",
                   L"<Environment><Appearance><AntiAlias>Default</AntiAlias><BackColor>#FF0080FF</BackColor>",
                   L"<BackgroundImage>AAAB", L"<BkgrImagePos>", L"<ShadowColor></ShadowColor>",
                   L"<SelHandleSize>2.000000</SelHandleSize></Appearance><Behaviour>",
                   L"<ArrowIntermSize>21</ArrowIntermSize>", L"<PenDashStyle>0</PenDashStyle>",
                   L"</TextColor><TextFormat Alignment='Center' LineAlignment='Far' XValue='1000'/>",
                   L"<DefaultsGDI><BoxBrush Id='0'/><TableBrush Id='1'/><ArrowBrush Id='2'/><BoxPen>",
                   L"<ArrowPen><Color>#FF010203</Color></ArrowPen></DefaultsGDI><Grid>",
                   L"<Layout><DocExtents Left='-1' Top='-2' Right='3000' Bottom='4000'/>",
                   L"<Miscellaneous><MeasureUnit>Point</MeasureUnit>",
                   L"</IconTextWidth></Miscellaneous></Environment><Boxes Count='0'/><ControlHosts Count='0'/>"
                   L"<Tables Count='0'/><Containers Count='0'/><Arrows Count='0'/><Groups Count='0'/></Diagram>"});
    ExpectRoundTrip();
    // Writing and reading must leave the locale as they found it. It belongs to the whole process,
    // so it is put back for the tests that follow.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), german);
    std::setlocale(LC_ALL, cLocale.c_str());
}

// Ids count plain boxes first, then tables, containers and arrows, whereas ZIndex follows
// creation. The container outer is made first, so it has ZIndex 0 but Id 3, after the boxes 0 and
// 1 and the table 2.
TEST_F(LegacyWriting, ItemsAreNumberedByKindAndReferToEachOther)
{
    const auto outer = Box(300, 0, 200, 200), first = Box(0, 0, 40, 40);
    const auto table = Table(100, 100, 100, 120);
    const auto second = Box(10, 60, 40, 40), inner = Box(310, 30, 50, 50);
    inner->put_Style(bsContainer);
    inner->PutInContainer(outer.Get());
    first->put_Style(bsRhombus);
    first->put_FillStyle(fsGradientV);
    first->put_FillColor(RGB(255, 0, 0));
    first->put_FillColor2(RGB(0, 0, 255));
    // The alpha applies to both gradient colours: 16 is hexadecimal 10, hence #10FF0000 and
    // #100000FF.
    first->put_FillColorAlpha(16);
    first->put_Font(ItalicFont().Get());
    // This box gets the library style but no shape, and is expected to be written as Rect.
    second->put_Style(bsLibShape);
    // With VARIANT_FALSE the arrow runs from the box to the table. The markup therefore has
    // From='1' with RowFrom='-1', as a box has no rows, and To='2' with RowTo='3'.
    const auto arrow = Get(diagram, &IDiagrex::CreateLink, table.Get(), 3, second.Get(), VARIANT_FALSE);
    arrow->put_Color(RGB(4, 5, 6));
    Get(diagram, &IDiagrex::CreateGroup, arrow.Get())->AttachToArrowPoint(first.Get(), 1);

    ExpectWritten(
        {L"<Brushes Count='9'>",
         L"<Brush Id='4' Type='Gradient'><Angle>90</Angle><Color1>#10FF0000</Color1><Color2>#100000FF</Color2>",
         L"<Boxes Count='2'><Box Id='0' ZIndex='1'><Shape>Decision</Shape><Brush Id='4'/><Pen><Color>",
         L"</Width></Pen><Constraints Count='5'><Constraint Type='0'><Value>0</Value>",
         L"</Constraints><BoundingRect Left='0' Top='0' Right='40' Bottom='40'/><ShapeRotation>0<",
         L"<Font><Name>Arial</Name><Size>8.25</Size><Bold>False</Bold><Italic>True</Italic>"
         L"<Underline>False</Underline><Strikeout>False</Strikeout><Unit>World</Unit></Font>",
         L"</PenWidth><BkgrImagePos>",
         L"<PolyTextLayout>False</PolyTextLayout><TextFormat ",
         L"<NumberTag>",
         L"<Box Id='1' ZIndex='3'><Shape>Rect</Shape>",
         L"<Table Id='2' ZIndex='2' Rows='4' Columns='2'><Data><Cell><Brush Id='-1'/>",
         L"</PicturePos><RowSpan>1</RowSpan><ColumnSpan>1</ColumnSpan><Font/></Cell>",
         L"</Data><Rows><Row><Height>",
         L"</Height><AnchorPattern Id='-1'/><Header>False</Header>",
         L"</Columns><Brush Id='7'/><CaptionBackBrush Id='-1'/><Pen>",
         L"</Color></Pen><Constraints ",
         L"</TextColor><CaptionFormat ",
         L"<Containers Count='2'><Container Id='3' ZIndex='0'><Brush Id='3'/>",
         L"</LayoutStyle><Contained Count='1'><Object>4</Object></Contained><BoundingRect ",
         L"<Container Id='4' ZIndex='4'>",
         L"<Arrow Id='5' ZIndex='5' From='1' RowFrom='-1' To='2' RowTo='3'><Data><Point X=",
         L"</Data><Brush Id='8'/><Pen><Color>#FF040506</Color></Pen><HeadPen/><AllowMoveEnd>",
         L"<FrameColor>#FF040506</FrameColor>",
         L"<IntermHeadSize>",
         L"<SegmentCount>",
         L"<Group><MainObject Id='5'/><Visible>True</Visible><AutoDeleteItems>False</AutoDeleteItems>",
         L"<Attachments Count='1'><Attachment><Data>1</Data><Object>0</Object>"
         L"<Percents Left='0' Top='0' Right='0' Bottom='0'/><Type>2</Type></Attachment>"});
}

// Sets as many properties as possible to unusual values, then relies on the round trip to find any
// that are lost. The explicit checks at the end guard against a value that was never set at all,
// which a comparison of two equal diagrams would miss.
TEST_F(LegacyWriting, EveryStoredPropertyReadsBack)
{
    const auto box = Box(10, 10, 90, 60), container = Box(300, 10, 150, 150);
    const auto table = Table(150, 200, 120, 130);
    const auto arrow = Get(diagram, &IDiagrex::CreateLink, table.Get(), 1, box.Get(), VARIANT_TRUE);
    box->put_shape(Get(diagram, &IDiagrex::get_Shapes, Variant(L"Delay")).Get());
    box->put_ShapeOrientation(270);
    box->put_Constraints(ncMaxHeight, 500);
    box->put_Picture(IconPicture().Get());
    container->put_Style(bsContainer);
    // Style is left out because it decides whether an item is written as a box or as a container.
    ChangeEveryProperty(box, {"Style", "ZIndex"});
    ChangeEveryProperty(container, {"Style", "ZIndex"});
    ChangeEveryProperty(table, {"ZIndex", "ColumnsCount"});
    ChangeEveryProperty(arrow, {"ZIndex"});

    table->put_Constraints(ncMinWidth, 30);
    // Cells are addressed by column, then row. These calls come after the general changes to the
    // table, so that those cannot overwrite them.
    table->SetText(1, 2, Bstr(L"cell"));
    table->SetTextStyle(1, 2, tsRightML);
    table->put_CellFillColor(1, 2, RGB(9, 8, 7));
    table->put_CellTextColor(0, 2, RGB(6, 5, 4));
    table->put_CellFont(1, 2, ItalicFont().Get());
    table->put_CellPicture(0, 3, IconPicture().Get());
    table->put_CellPicturePos(0, 3, picTopRight);
    table->put_CellRowSpan(0, 0, 2);
    table->put_CellColumnSpan(0, 4, 2);
    table->SetRowHeight(2, 33);
    table->put_HeaderRow(3, VARIANT_TRUE);
    table->put_RowExpanded(3, VARIANT_FALSE);
    table->SetColType(0, ctFixedWidth);
    table->SetColWidth(0, 41);
    UseEngine(geGdiPlus);
    Get(diagram, &IDiagrex::get_Graphics)->put_AntiAliasing(VARIANT_FALSE);
    // The diagram's own properties change last, so the items above were created under its earlier
    // defaults.
    ChangeEveryProperty(diagram, {"SelectAfterCreate", "NowLoading", "AutoSizeDoc"});
    ExpectRoundTrip();

    // Only the beginning is compared, since the number after it depends on the order of the
    // interface's members.
    EXPECT_TRUE(Get(Boxes().at(0), &IBoxItem::get_Text).starts_with(L" <\u00E9&\u4E2D> "));
    EXPECT_EQ(Get(Boxes().at(0), &IBoxItem::get_VariantTag).vt, VT_R8);
    // ChangeEveryProperty does not leave this property out, so 270 is what the box must still hold
    // after that call.
    EXPECT_EQ(Get(Boxes().at(0), &IBoxItem::get_ShapeOrientation), 270);
    EXPECT_TRUE(Get(Boxes().at(0), &IBoxItem::get_Picture));
    EXPECT_EQ(Get(Tables().at(0), &ITableItem::get_CellFillColor, 1, 2), RGB(9, 8, 7));
    EXPECT_TRUE(Get(Tables().at(0), &ITableItem::get_CellPicture, 0, 3));
}

// Goes through combinations of ends for each arrow style: two boxes, one box twice, a missing end
// on either or both sides, table rows and whole tables.
TEST_F(LegacyWriting, ArrowsOfEveryStyleBetweenAllKindsOfEndReadBack)
{
    const auto left = Box(10, 10, 40, 40), right = Box(300, 60, 40, 40);
    const auto upper = Table(100, 150, 80, 100), lower = Table(350, 300, 80, 100);
    for (const EArrowStyle style : {asBezier, asPolyline, asPerpendicular})
    {
        diagram->put_ArrowStyle(style);
        diagram->put_ArrowSegments(3);
        // Moving this arrow to the bottom makes the z-order differ from the order of creation.
        Arrow(left, right)->ZBottom();
        Arrow(left, left);
        Arrow(left, nullptr);
        Arrow(nullptr, right);
        Arrow(nullptr, nullptr);
        Relation(upper, 1, lower, -1);
        Relation(upper, 2, nullptr, 0);
        Relation(nullptr, 0, lower, 3);
        Get(diagram, &IDiagrex::CreateLink, upper.Get(), 0, right.Get(), VARIANT_TRUE);
        Get(diagram, &IDiagrex::CreateLink, lower.Get(), 2, left.Get(), VARIANT_FALSE);
    }
    // The diagram still has asPerpendicular from the last pass above. The first arrow gets its
    // five segments under a fixed start and then returns to soAuto, so its points must come from
    // the file. The second keeps the fixed start.
    for (const EPrpStartOrientation start : {soHorizontal, soVertical})
    {
        const auto arrow = Arrow(right, left);
        arrow->put_PrpStartOrientation(start);
        arrow->put_Segments(5);
        arrow->put_PrpStartOrientation(soAuto);
        Arrow(right, left)->put_PrpStartOrientation(start);
    }
    // This box spans 150 to 190 across and so stands between left and right before the arrow is
    // routed. Moving left afterwards also shifts the arrows already attached to it.
    Box(150, 20, 40, 100);
    Arrow(left, right)->put_AutoRoute(VARIANT_TRUE);
    left->MoveTo(20, 400);
    ExpectRoundTrip();
}

// Covers a container inside a container, and groups whose master is a box or an arrow.
TEST_F(LegacyWriting, ContainersAndGroupsReadBack)
{
    const auto outer = Box(300, 10, 250, 250), inner = Box(320, 50, 150, 150);
    Box(330, 80, 30, 30)->PutInContainer(inner.Get());
    Table(380, 90, 70, 90)->PutInContainer(inner.Get());
    inner->PutInContainer(outer.Get());
    outer->SetRect(280, 0, 700, 400);

    const auto master = Box(10, 10, 100, 100);
    const auto arrow = Arrow(master, Box(10, 300, 40, 40));
    // The style is set before anything is attached, because the attachments below refer to
    // segments of the arrow.
    arrow->put_Style(asPerpendicular);
    const auto onBox = Get(diagram, &IDiagrex::CreateGroup, master.Get());
    const auto onArrow = Get(diagram, &IDiagrex::CreateGroup, arrow.Get());
    // Flipping the current value means that a reader falling back on the default is caught.
    onBox->put_FollowMasterRotation(~Get(onBox, &IGroupItem::get_FollowMasterRotation));
    ASSERT_EQ(onBox->AttachToCorner(Box(120, 10, 10, 10).Get(), 2), S_OK);
    // Four different percentages reveal edges that are swapped.
    ASSERT_EQ(onBox->AttachProportional(Box(20, 30, 20, 20).Get(), 10, 20, 30, 40), S_OK);
    ASSERT_EQ(onArrow->AttachToArrowPoint(Box(70, 150, 10, 10).Get(), 1), S_OK);
    ASSERT_EQ(onArrow->AttachToArrowSegment(Box(70, 170, 10, 10).Get(), 1), S_OK);
    ASSERT_EQ(onArrow->AttachToLongestHSegment(Box(70, 190, 10, 10).Get()), S_OK);
    onArrow->put_Visible(VARIANT_FALSE);
    ExpectRoundTrip();
    EXPECT_TRUE(Get(Boxes().at(2), &IBoxItem::get_AutoResizeContainer));
}

// Creates the items while the settings permit them and tightens the settings afterwards. The
// markup holds the settings ahead of the items, so the reader must restore the items without
// applying these rules to them.
TEST_F(LegacyWriting, ItemsThatTheSettingsWouldNoLongerAllowReadBack)
{
    diagram->put_BoxesExpandable(VARIANT_TRUE);
    const auto offGrid = Box(11, 13, 41, 43), outside = Box(-100, -50, 40, 40), root = Box(200, 10, 40, 40);
    Arrow(offGrid, outside);
    // A second arrow between the same boxes, which AllowLinksRepeat later forbids. The next one
    // leads back to its own box, which AllowRefLinks forbids.
    Arrow(offGrid, outside);
    Arrow(offGrid, offGrid);
    Arrow(root, Box(300, 10, 40, 40));
    root->put_Expanded(VARIANT_FALSE);
    // The minimum width is above the box's width of 41, and outgoing arrows are forbidden once
    // three have left the box.
    offGrid->put_Constraints(ncMinWidth, 100);
    offGrid->put_AllowOutgoingArrows(VARIANT_FALSE);

    const auto noRows = Table(0, 100, 50, 50), rowsOnly = Table(100, 100, 80, 100), whole = Table(200, 100, 80, 100);
    noRows->put_RowsCount(0);
    // Both relations are made before the link styles change. Afterwards rowsOnly has a relation to
    // the whole table, and whole has one from a row.
    Relation(noRows, -1, rowsOnly, -1);
    Relation(whole, 1, rowsOnly, 2);
    rowsOnly->put_LinkStyle(tlsRows);
    whole->put_LinkStyle(tlsTable);

    diagram->put_AllowLinksRepeat(VARIANT_FALSE);
    diagram->put_AllowRefLinks(VARIANT_FALSE);
    diagram->put_AllowUnanchoredArrows(VARIANT_FALSE);
    diagram->put_AlignToGrid(VARIANT_TRUE);
    diagram->put_RestrObjsToDoc(rdInsideOnly);
    // New boxes would now be containers, yet the plain ones must read back as boxes.
    diagram->put_BoxStyle(bsContainer);
    ExpectRoundTrip();
    // Four arrows and two relations were created, and none may be dropped.
    EXPECT_EQ(Arrows().size(), 6u);
}

// The patterns come back in another order than they were first written, 22, 11, 33, 44, 55 after
// 22, 33, 44, 11, 55, so the general round trip check would not fit here.
TEST_F(LegacyWriting, EveryPatternInUseReadsBack)
{
    const auto replaced = Pattern(11), registered = Pattern(22);
    replaced->put_PatternId(Bstr(L"Mine"));
    // Taking the same id makes this pattern the one found under Mine, while the first stays in use
    // by its box. Both must be written, with 22 directly under that id.
    registered->put_PatternId(Bstr(L"Mine"));
    Box(0, 0, 40, 40)->put_AnchorPattern(replaced.Get());
    Box(50, 0, 40, 40)->put_AnchorPattern(registered.Get());
    const auto table = Table(100, 0, 80, 100);
    table->put_AnchorPattern(Pattern(33).Get());
    table->put_RowAnchorPattern(2, Pattern(44).Get());
    table->put_RowAnchorPattern(-1, Pattern(55).Get());
    ExpectWritten({L"<Id>Mine</Id><Points Count='1'><AnchorPoint><AllowIncoming>True</AllowIncoming>"
                   L"<AllowOutgoing>False</AllowOutgoing><Color>#FF010203</Color><Column>1</Column><MarkStyle>2"
                   L"</MarkStyle><X>22</X><Y>30</Y><ChangeArrowStyle>True</ChangeArrowStyle><ArrowStyle>2</ArrowStyle>"
                   L"<SegmentCount>4</SegmentCount></AnchorPoint>",
                   L"<X>33</X>", L"<X>44</X>", L"<X>11</X>", L"<X>55</X>"});

    ASSERT_EQ(Read(Written()), S_OK);
    ExpectWritten({L"<Id>Mine</Id>", L"<X>22</X>", L"<X>11</X>", L"<X>33</X>", L"<X>44</X>", L"<X>55</X>"});
    EXPECT_TRUE(Get(Tables().at(0), &ITableItem::get_RowAnchorPattern, -1));
    // The box must share the very pattern the diagram finds under the id, not an equal copy. That
    // pattern is a new object made by the read, as the next check shows.
    EXPECT_TRUE(Same(Get(Boxes().at(1), &IBoxItem::get_AnchorPattern),
                     Get(diagram, &IDiagrex::get_AnchorPatterns, Bstr(L"Mine"))));
    EXPECT_FALSE(Same(Get(Boxes().at(1), &IBoxItem::get_AnchorPattern), registered));
}

// The file names a shape even for boxes with a plain style. Neither writing nor reading may leave
// that shape on the box, and writing twice must give the same text without marking the diagram as
// changed.
TEST_F(LegacyWriting, NeitherWayGivesAPlainBoxAShape)
{
    const auto box = Box(0, 0, 40, 40);
    box->put_Style(bsRoundRect);
    diagram->put_Dirty(VARIANT_FALSE);
    const std::wstring xml = Written();
    EXPECT_EQ(Written(), xml);
    EXPECT_FALSE(Get(box, &IBoxItem::get_shape));
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));
    ASSERT_EQ(Read(xml), S_OK);
    EXPECT_FALSE(Get(Boxes().at(0), &IBoxItem::get_shape));
}

TEST_F(LegacyWriting, TagsPassThroughTheHost)
{
    // A container answers to the box interface too, so only its style tells the two apart.
    // Anything that is not a box, table or arrow counts as control.
    const auto kindOf = [](const Event& event) -> std::wstring {
        if (const auto box = event.Object<IBoxItem>())
            return Get(box, &IBoxItem::get_Style) == bsContainer ? L"container" : L"box";
        return event.Object<ITableItem>() ? L"table" : event.Object<IArrowItem>() ? L"arrow" : L"control";
    };
    Arrow(Box(0, 0, 40, 40), nullptr);
    Table(100, 0, 80, 100);
    Box(200, 0, 40, 40)->put_Style(bsContainer);
    events->On(evSerializeTag,
               [&](const Event& event) { *event.arguments[1].pbstrVal = Bstr(kindOf(event)).Detach(); });
    std::wstring received;
    events->On(evDeserializeTag, [&](const Event& event) {
        EXPECT_EQ(event.Text(1), kindOf(event));
        received += event.Text(1) + L' ';
    });
    ExpectRoundTrip();
    // The round trip reads once, so each tag arrives once, in the order of the file rather than of
    // creation. The fallback word control comes first, although the test creates no item of that
    // kind.
    EXPECT_EQ(received, L"control box table container arrow ");

    // The host deletes each item while its tag is being written. The result must still be
    // readable, whatever it contains.
    events->On(evSerializeTag, [&](const Event& event) { diagram->DeleteItem(event.Object().Get()); });
    EXPECT_EQ(Read(Written()), S_OK);
}

// Each text is paired with what should remain of it. XML 1.0 cannot hold the bell character or
// half a surrogate pair, so each becomes U+FFFD. A parser turns a bare CR LF into LF and may drop
// text that is only a space, so those two must be written with care.
TEST_F(LegacyWriting, FilesAndStringsHoldAnyText)
{
    const std::pair<std::wstring, std::wstring> texts[] = {
        {L"\u00E9\u4E2D\U0001F600 \"<]]>", L"\u00E9\u4E2D\U0001F600 \"<]]>"},
        {L"bell\a, half \xD800", L"bell\uFFFD, half \uFFFD"},
        {L"two\r\nlines\tand a tab", L"two\r\nlines\tand a tab"},
        {L" ", L" "},
    };
    for (const auto& [given, kept] : texts)
        Box(0, 0, 40, 40)->put_Text(Bstr(given));
    const TemporaryFile file(L"written.xml");
    ASSERT_EQ(writer->Write(file), S_OK);
    StartAfresh();
    ASSERT_EQ(reader->Read(file), S_OK);
    // The texts have now passed through a file and then a string, so characters already replaced
    // must stay the same the second time.
    ASSERT_EQ(Read(Written()), S_OK);
    for (size_t index = 0; const auto& [given, kept] : texts)
        EXPECT_EQ(Get(Boxes().at(index++), &IBoxItem::get_Text), kept);
}

// Checks the failures: a missing folder, a writer restricted by its host and a writer without a
// diagram.
TEST_F(LegacyWriting, Refusals)
{
    const TemporaryFile file(L"refused.xml");
    EXPECT_TRUE(FAILED(writer->Write(TemporaryFile(L"no such folder\\a.xml"))));

    DWORD supported = 0, enabled = 0;
    const auto safety = Query<IObjectSafety>(writer);
    safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
    EXPECT_EQ(enabled, DWORD{INTERFACESAFE_FOR_UNTRUSTED_DATA});
    // Turning on every supported option stops writing to files, and the attempt must not even
    // create one. Writing to a string still works.
    safety->SetInterfaceSafetyOptions(IID_IDispatch, supported, supported);
    EXPECT_EQ(writer->Write(file), E_FAIL);
    EXPECT_FALSE(file.Exists());
    EXPECT_NE(Written(), L"");

    writer->put_Document(nullptr);
    Bstr text;
    EXPECT_EQ(writer->WriteToString(text.Receive()), E_FAIL);
    // After a failure the caller receives a null string, not a partial one.
    EXPECT_EQ(BSTR{text}, nullptr);
}
