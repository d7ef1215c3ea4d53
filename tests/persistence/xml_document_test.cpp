// The native XML document: round trips, and documents written by hand.
#include "persistence/documents.h"
#include "persistence/stored_document.h"
#include "platform/handles.h"
#include "support/error_object.h"
#include "support/temporary_file.h"

#include <random>
#include <regex>

namespace
{
// One temporary file serves Save and LoadText. What Save wrote therefore stays there for a later
// LoadFromXml, also after Recreate, until LoadText replaces it.
class XmlDocument : public DiagramTest
{
protected:
    std::string Save()
    {
        ThrowIfFailed(diagram->SaveToXml(file));
        return file.Read();
    }

    HRESULT LoadText(const std::string& text)
    {
        file.Write(text);
        return diagram->LoadFromXml(file);
    }

    // Wraps the content in a root of version 12, so a test spells out only the elements it is
    // about.
    HRESULT LoadDiagram(const std::string& content)
    {
        return LoadText("<Diagram Version='12'>" + content + "</Diagram>");
    }

    // Compares with the printed form, hence the L and the quotes, and flags are expected as -1 or
    // 0. A name that the diagram lacks reads as an empty text and fails. Texts with quotes,
    // backslashes or control characters would be escaped and not match.
    void ExpectProperties(const PropertyTexts& expected)
    {
        PropertyTexts all = AllProperties(diagram);
        for (const auto& [name, text] : expected)
            EXPECT_EQ(all[name], "L\"" + text + '"') << name;
    }

    const TemporaryFile file{L"document.xml"};
};

std::string Element(const std::string& name, const std::string& content)
{
    return '<' + name + '>' + content + "</" + name + '>';
}

// The content goes in front of the bounds. Visible is stated because a node without it is loaded
// invisible.
std::string BoxElement(long id, const std::string& content = "")
{
    return "<Node Class='std:ShapeNode' Id='" + std::to_string(id) + "'>" + content +
           "<Bounds>10,10,20,20</Bounds><Visible>True</Visible></Node>";
}

std::string Attachments(std::initializer_list<long> ids)
{
    std::string list;
    for (const long id : ids)
        list += "<Attachment><Item Id='" + std::to_string(id) + "' ClassId='std:ShapeNode'/><Type>" +
                std::to_string(atFixedCorner) + "</Type></Attachment>";
    return Element("Attachments", list);
}

// The names of the children of the first element of that name.
std::string ChildNames(const std::string& xml, const std::string& parent)
{
    // The groups hold the slash of an end tag, the name, and the slash of an empty element. The
    // lazy middle part leaves that last slash to its own group. Comments and the XML declaration
    // do not match.
    const std::regex tag("<(/?)(\\w+)[^>]*?(/?)>");
    std::string names;
    // Starts at -1 so that the parent itself raises it to 0. Children are the start tags met at 0,
    // grandchildren are met at 1 and passed over, and the end tag of the parent brings it back to
    // -1.
    int depth = -1;
    // The parent has to be in the text, and the search takes the first tag that begins with its
    // name: Brush would find Brushes.
    for (std::sregex_iterator next(xml.begin() + xml.find('<' + parent), xml.end(), tag), end; next != end; ++next)
    {
        const auto& match = *next;
        if (match[1].length() == 0 && depth == 0)
            names += (names.empty() ? "" : " ") + match[2].str();
        depth += match[1].length() ? -1 : match[3].length() ? 0 : 1;
        if (depth < 0)
            break;
    }
    return names;
}

// Shows where two texts part, and what follows there in each.
void ExpectSameText(std::string_view actual, std::string_view expected)
{
    // For equal texts both remainders are empty, so this one check covers the whole length. The
    // limit of 200 characters keeps the message readable.
    const size_t same = std::ranges::mismatch(actual, expected).in1 - actual.begin();
    EXPECT_EQ(actual.substr(same, 200), expected.substr(same, 200)) << "at " << same;
}

// The result includes the first mark and ends before the second. Without the first it is empty,
// thanks to the limit that keeps substr in range; without the second it runs to the end of the
// text.
std::string_view Between(std::string_view text, std::string_view from, std::string_view to)
{
    const size_t start = std::min(text.find(from), text.size());
    return text.substr(start, text.find(to, start) - start);
}

TEST_F(XmlDocument, ADiagramSurvivesPaintsTheSameAndSavesTheSameText)
{
    BuildSampleDiagram(*this);
    // Selected out of order, so that a selection stored in drawing order would not give the same
    // text.
    for (const long index : {1, 0, 5})
        diagram->AddToSelection(BoxAt(diagram, index).Get());
    // Taken before the save, so it shows the diagram that the loaded one has to match.
    const Pixels picture = Render();
    const std::string text = Save();
    EXPECT_FALSE(IsDirty(diagram));
    const PropertyTexts properties = AllProperties(diagram);

    Recreate();
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    // A box of the new control that the load has to remove; if it stayed, the texts and properties
    // would differ.
    Box(0, 0, 50, 50);
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    const std::string again = Save();
    ExpectSameText(again, text);
    EXPECT_EQ(Differences(properties, AllProperties(diagram)), "");
    // An empty rectangle means that no pixel differs.
    EXPECT_EQ(Render().DifferenceFrom(picture), Rect());
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_SelectedBoxes).size(), 3u);
    // Diagram and box shared one picture object before the save. They must share one again, and
    // not hold two equal ones.
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_Picture), Get(BoxAt(diagram, 1), &IBoxItem::get_Picture)));
}

// A stored selection of several names each of its items as it joins, once the diagram and its view are all there.
TEST_F(XmlDocument, AStoredSelectionNamesItsItemsOnceTheDiagramIsWhole)
{
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    const auto first = Box(0, 0, 50, 50), second = Box(100, 0, 50, 50);
    // The arrow takes z-index 2, so the boxes have 0, 1 and 3.
    Arrow(first, second);
    const auto third = Box(200, 0, 50, 50);
    for (const auto& box : {second, first, third})
        diagram->AddToSelection(box.Get());
    diagram->put_ZoomFactor(150);
    Save();

    Recreate();
    // Drops the events of the new control, so those counted below come from the load.
    events->Clear();
    std::vector<std::string> seen;
    events->On(evSelObjAdded, [&](const Event& event) {
        seen.push_back(testing::PrintToString(std::tuple(
            Get(event.Object<IBoxItem>(), &IBoxItem::get_ZIndex),
            Get(Get(diagram, &IDiagrex::get_ActiveBox), &IBoxItem::get_ZIndex),
            Elements(diagram, &IDiagrex::get_SelectedBoxes).size(), Get(diagram, &IDiagrex::get_ZoomFactor))));
    });
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    // What the sink should see each time: the box that joins, with box 3 already active because it
    // was selected last, three boxes selected and a zoom of 150. A load that selected step by step
    // would show 1, 2 and 3 selected boxes instead.
    const auto at = [](long zIndex) { return testing::PrintToString(std::tuple(zIndex, 3L, size_t{3}, short{150})); };
    EXPECT_EQ(seen, (std::vector{at(1), at(0), at(3)}));
    // The list also names the events that must not come, since Take is asked for all five kinds
    // and only three additions are accepted.
    EXPECT_EQ(events->Take({evSelObjAdded, evSelObjRemoved, evBoxSelected, evBoxSelectionLost, evSelectionChanged}),
              (EventIds{evSelObjAdded, evSelObjAdded, evSelObjAdded}));
    EXPECT_FALSE(IsDirty(diagram));
}

TEST_F(XmlDocument, AStoredDocumentWithEveryKindOfItemSavesTheSameTextAgain)
{
    ASSERT_EQ(LoadDiagram(std::string(kStoredItems) + kStoredResources), S_OK);
    const std::string text = Save();
    // Only the two parts that the document supplied are compared; the settings and the view are
    // left out.
    ExpectSameText(Between(text, "<Nodes>", "<Properties>"), kStoredItems);
    ExpectSameText(Between(text, "<Resources>", "<View>"), kStoredResources);
}

TEST_F(XmlDocument, LoadedItemsFollowEachOtherAndReportTheirDeletion)
{
    BuildSampleDiagram(*this);
    diagram->put_UndoDepth(5);
    Save();
    // The same steps run on the built diagram and on the loaded one. If the loaded items had lost
    // a link to each other, the description or the events would differ. The events are cleared
    // first so that those of building and loading do not count.
    const auto edit = [&] {
        events->Clear();
        BoxAt(diagram, 0)->SetRect(50, 60, 200, 160);
        // The point lies 5 inside the corner where the sample places its outer container.
        Get(diagram, &IDiagrex::GetBoxAt, 455, 205)->MoveTo(400, 300);
        diagram->DeleteItem(BoxAt(diagram, 1).Get());
        diagram->Undo();
        return std::pair(Describe(diagram), events->Take());
    };
    const auto edited = edit();
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    // The load leaves nothing to undo or redo, although the first run of the steps did.
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible) || Get(diagram, &IDiagrex::RedoPossible));
    EXPECT_EQ(edit(), edited);
}

TEST_F(XmlDocument, AnEmptyDiagramHasAllItsElementsInOrder)
{
    const std::string xml = Save();
    EXPECT_NE(xml.find("<Diagram Version=\"12\">"), xml.npos);
    // With nothing selected there is no Selection element among the children of the root.
    EXPECT_EQ(ChildNames(xml, "Diagram"), "Nodes Links Decorations Properties Resources View");
    EXPECT_EQ(ChildNames(xml, "View"), "Behavior ScrollX ScrollY ZoomFactor");
    EXPECT_EQ(ChildNames(xml, "Brushes"), "Brush Brush Brush");  // arrows are filled with the white of the background
    EXPECT_NE(xml.find("<Images Count=\"0\""), xml.npos);
    // The order is compared along with the names. PolygonalTextLayout is listed twice because it
    // is written twice, so the second one is no slip.
    EXPECT_EQ(ChildNames(xml, "Properties"),
              "LinkHeadShape LinkBaseShape LinkIntermediateShape LinkHeadShapeSize LinkBaseShapeSize "
              "LinkIntermediateShapeSize AlignToGrid ShowGrid GridStyle GridColor GridSizeX GridSizeY GridOffsetX "
              "GridOffsetY ShadowColor ShadowsStyle ShadowOffsetX ShadowOffsetY ImageAlign TextColor "
              "ActiveItemHandlesColor SelectedItemHandlesColor DisabledHandlesColor LinkStyle LinkSegments Bounds "
              "TableRowsCount TableColumnsCount TableColumnWidth TableRowHeight TableCaptionHeight TableCaption "
              "LinkCascadeOrientation TableCellBorders NodesExpandable TablesScrollable ToolTip PolygonalTextLayout "
              "DefaultTextFormat Font DefaultShape ShapePen LinkPen TablePen ShapeBrush LinkBrush TableBrush Brush "
              "ExteriorBrush ShapeHandlesStyle TableHandlesStyle AllowLinksRepeat AllowUnconnectedLinks "
              "AllowUnanchoredLinks PolygonalTextLayout ShapeOrientation RouteLinks LinksRetainForm LinkTextStyle "
              "TableConnectionStyle MeasureUnit MinBounds ExpandBtnPos EnableStyledText LinkText ShapeText "
              "LinkCrossings CrossRadius LinksSnapToBorders LinkHandlesStyle RoundedLinks RoundedLinksRadius "
              "EnableLanes ToolTipAutoPop");
}

// Unit 6 makes lengths four times as large, and fractions are cut: 1.6 becomes 6.4 and then 6.
// Bounds give the origin and the size, so DocBottom is (2 + 600) * 4 = 2408. TextStyle has two
// rows with one value because the alignment and the polygonal layout both go into it.
TEST_F(XmlDocument, EachSettingHasItsElement)
{
    // The element, its text, the property, and its value when the document is in millimetres.
    // clang-format off
    const std::array<std::string, 4> rows[] = {
        {"LinkHeadShape", "3", "ArrowHead", "3"}, {"LinkBaseShape", "4", "ArrowBase", "4"},
        {"LinkIntermediateShape", "5", "IntermArrowHead", "5"}, {"LinkHeadShapeSize", "1.6", "ArrowHeadSize", "6"},
        {"LinkBaseShapeSize", "2", "ArrowBaseSize", "8"}, {"LinkIntermediateShapeSize", "3", "IntermHeadSize", "12"},
        {"AlignToGrid", "True", "AlignToGrid", "-1"}, {"ShowGrid", "TRUE", "ShowGrid", "-1"},
        {"GridStyle", "1", "GridStyle", "0"}, {"GridColor", "#FF010000", "GridColor", "1"},
        {"GridSizeX", "2.5", "GridSize", "10"}, {"ShadowColor", "#10020000", "ShadowColor", "2"},
        {"ShadowsStyle", "2", "ShadowsStyle", "2"}, {"ShadowOffsetX", "4", "ShadowOffsetX", "16"},
        {"ShadowOffsetY", "-5", "ShadowOffsetY", "-20"}, {"ImageAlign", "3", "PicturePos", "3"},
        {"TextColor", "#FF030000", "TextColor", "3"}, {"ActiveItemHandlesColor", "#FF040000", "ActiveMnpColor", "4"},
        {"SelectedItemHandlesColor", "#FF050000", "SelMnpColor", "5"},
        {"DisabledHandlesColor", "#FF000100", "DisabledMnpColor", "256"}, {"LinkStyle", "2", "ArrowStyle", "2"},
        {"LinkSegments", "6", "ArrowSegments", "6"}, {"Bounds", "1, 2, 500, 600", "DocBottom", "2408"},
        {"TableRowsCount", "7", "TableRowsCount", "7"}, {"TableColumnsCount", "8", "TableColumnsCount", "8"},
        {"TableColumnWidth", "9", "TableColWidth", "36"}, {"TableRowHeight", "10", "TableRowHeight", "40"},
        {"TableCaptionHeight", "11", "TableCaptionHeight", "44"}, {"TableCaption", "c", "TableCaption", "c"},
        {"LinkCascadeOrientation", "2", "PrpArrowStartOrnt", "2"}, {"TableCellBorders", "1", "TableCellBorders", "1"},
        {"NodesExpandable", "True", "BoxesExpandable", "-1"}, {"TablesScrollable", "True", "TablesScrollable", "-1"},
        {"PolygonalTextLayout", "True", "TextStyle", "2002"},
        {"DefaultTextFormat", "<LineAlignment>2</LineAlignment>", "TextStyle", "2002"},
        {"ShapePen", "<Color>#FF060000</Color><Width>2</Width>", "PenWidth", "8"},
        {"LinkPen", "<Color>#FF070000</Color><Width>9</Width>", "ArrowColor", "7"},
        {"TablePen", "<Color>#FF080000</Color><DashStyle>2</DashStyle>", "TableFrameColor", "8"},
        {"ShapeHandlesStyle", "4", "BoxSelStyle", "4"}, {"TableHandlesStyle", "5", "TableSelStyle", "5"},
        {"AllowLinksRepeat", "True", "AllowLinksRepeat", "-1"},
        {"AllowUnconnectedLinks", "True", "AllowUnconnectedArrows", "-1"},
        {"AllowUnanchoredLinks", "True", "AllowUnanchoredArrows", "-1"},
        {"ShapeOrientation", "90.5", "ShapeOrientation", "90"}, {"RouteLinks", "True", "RouteArrows", "-1"},
        {"LinkTextStyle", "2", "ArrowTextStyle", "2"}, {"TableConnectionStyle", "2", "TableLinkStyle", "2"},
        {"ExpandBtnPos", "1", "ExpandBtnPos", "1"}, {"EnableStyledText", "True", "EnableStyledText", "-1"},
        {"LinkText", "l", "ArrowText", "l"}, {"ShapeText", "s", "BoxText", "s"},
        {"LinkCrossings", "2", "ArrowCrossings", "2"}, {"CrossRadius", "12", "CrossRadius", "48"},
        {"LinksSnapToBorders", "True", "ArrowsSnapToNodeBorders", "-1"}, {"LinkHandlesStyle", "3", "ArrowSelStyle", "3"},
        {"RoundedLinks", "True", "RoundedArrows", "-1"}, {"RoundedLinksRadius", "1.125", "RoundedArrowsRadius", "4.5"},
        {"ToolTipAutoPop", "900", "ToolTipAutoPop", "900"},
    };
    // clang-format on

    std::string content = "<MeasureUnit>6</MeasureUnit>";
    PropertyTexts expected;
    for (const auto& [element, text, property, value] : rows)
    {
        // One at a time, so that two flags cannot stand in for each other.
        if (value == "-1")
        {
            // Holds this one element and no unit, so a flag that took its value from another
            // element would show as unset.
            ASSERT_EQ(LoadDiagram(Element("Properties", Element(element, text))), S_OK);
            ExpectProperties({{property, value}});
        }
        content += Element(element, text);
        expected[property] = value;
    }
    ASSERT_EQ(LoadDiagram(Element("Properties", content)), S_OK);
    ExpectProperties(expected);

    // So far only the reading was checked. Storing the settings and loading them into a new
    // control checks that the writer puts them under the same elements.
    Save();
    Recreate();
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    ExpectProperties(expected);
}

TEST_F(XmlDocument, MissingSettingsAreResetWithinTheirLimitsUnlessAllAreMissing)
{
    diagram->put_TableCaption(Bstr(L"kept"));
    diagram->put_ToolTipAutoPop(5);
    // Without a Properties element the settings stay as they are, as the caption shows.
    ASSERT_EQ(LoadDiagram(""), S_OK);
    ExpectProperties({{"TableCaption", "kept"}, {"DocRight", "1000"}, {"ZoomFactor", "100"}});

    // Painting inside the event meets the settings while the load is still under way, and has to
    // cope with them.
    events->On(evDocBoundsChanged, [&](const Event&) { Render(); });
    // A single setting is enough to reset the others. The caption becomes empty and the tooltip
    // time goes from 5 to -1.
    ASSERT_EQ(LoadDiagram("<Properties><ShowGrid>True</ShowGrid></Properties><View/>"), S_OK);
    ExpectProperties({{"TableCaption", ""},
                      {"DocRight", "0"},
                      {"ZoomFactor", "100"},
                      {"GridSize", "4"},
                      {"ArrowSegments", "1"},
                      {"TextStyle", "17"},
                      {"ToolTipAutoPop", "-1"},
                      {"DefaultShape", "Rectangle"},
                      {"ShadowColorAlpha", "150"},
                      {"PenWidth", "1"}});
    // The font is among the settings left out, so the diagram has none, and a box with text must
    // still be painted.
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Font));
    Box(10, 10, 80, 40)->put_Text(Bstr(L"no font"));
    Render();
}

TEST_F(XmlDocument, LengthsAreConvertedFromTheDocumentsUnit)
{
    // The scale turns a length of the document into one of the control; the font factor does the
    // same for the font size, which has its own ratio.
    const struct
    {
        long unit;
        EUnit controlUnit;
        double scale, fontFactor;
    } cases[] = {{1, uPixel, 0.5, 0.7 / 0.75}, {2, uPixel, 1, 1},    {3, uPoint, 1, 1},
                 {4, uPixel, 76.2, 96},        {5, uDocument, 1, 1}, {6, uPixel, 4, 2.8346457 / 0.75}};
    for (const auto& [unit, controlUnit, scale, fontFactor] : cases)
    {
        SCOPED_TRACE(unit);
        // Cuts the fraction after scaling: 62 at a scale of 76.2 gives 4724.4 and then 4724.
        const auto scaled = [&](double length) { return static_cast<long>(length * scale); };
        // The unit stands at the end of the document but applies to the nodes and links before it.
        // Some names are in capitals, the node has no Visible element, and one point is separated
        // by a space instead of a comma.
        ASSERT_EQ(LoadDiagram(R"(
            <Nodes>
              <Node Class="std:ShapeNode" ID="1">
                <Bounds>2.9, 4.9, 6, 8</Bounds> <Pen><Width>2</Width></Pen>
                <Font><NAME>Arial</NAME><Size>12</Size></Font>
                <Constraints><Constraint Type="1"><Value>6</Value></Constraint></Constraints>
              </Node>
            </Nodes>
            <Links>
              <Link Class="std:DiagramLink" Id="0">
                <Origin Id="1"/> <Style>1</Style> <SegmentCount>1</SegmentCount>
                <Points><Point>8,8</Point><Point>21 3.4</Point></Points>
              </Link>
            </Links>
            <View><ScrollX>62</ScrollX><ZoomFactor>150.9</ZoomFactor></View>
            <Properties><Bounds>0,0,9000,9000</Bounds><MeasureUnit>)" +
                              std::to_string(unit) + "</MeasureUnit></Properties>"),
                  S_OK);

        const auto box = BoxAt(diagram, 0);
        EXPECT_EQ(Get(diagram, &IDiagrex::get_MeasureUnit), controlUnit);
        // Bounds lose their fraction before scaling: 2.9 counts as 2. The right edge is 2 + 6 = 8,
        // which unit 6 turns into 32.
        EXPECT_EQ(Bounds(box), Rect(scaled(2), scaled(4), scaled(8), scaled(12)));
        EXPECT_EQ(Get(box, &IBoxItem::get_PenWidth), scaled(2));
        EXPECT_EQ(Get(box, &IBoxItem::get_Constraints, ncMinWidth), scaled(6));
        EXPECT_FALSE(Get(box, &IBoxItem::get_Visible));
        // The node is listed first, yet the link, whose Id is lower, lies below it.
        EXPECT_EQ(Get(box, &IBoxItem::get_ZIndex), 1);
        EXPECT_NEAR(Get(Query<IFont>(Get(box, &IBoxItem::get_Font)), &IFont::get_Size).int64 / 10000.0, 12 * fontFactor,
                    1);
        // Points keep their fraction and are rounded after scaling, unlike the bounds: for unit 6,
        // 3.4 becomes 13.6 and then 14.
        EXPECT_EQ(Points(ArrowAt(diagram, 0)).back(), Point(std::lround(21 * scale), std::lround(3.4 * scale)));
        EXPECT_EQ(Get(diagram, &IDiagrex::get_ScrollX), scaled(62));
        EXPECT_EQ(Get(diagram, &IDiagrex::get_ZoomFactor), 150);
    }
}

TEST_F(XmlDocument, BrushesAreSharedAndFoundByTheirIndex)
{
    for (const short alpha : {255, 255, 100})
        Box(0, 0, 20, 20)->put_FillColorAlpha(alpha);
    BoxAt(diagram, 1)->put_FillStyle(static_cast<EFillStyle>(9));
    // An empty diagram has three brushes, as an earlier test shows. Here only the alpha of 100
    // adds a fourth; the box with the unknown fill style 9 gets none of its own.
    EXPECT_EQ(ChildNames(Save(), "Brushes"), "Brush Brush Brush Brush");

    // Values that the load must replace or keep, so that the results below cannot be mere
    // defaults.
    diagram->put_BoxFillStyle(fsGradientH);
    diagram->put_TableFillColor(77);
    // Index 3 occurs twice and the later brush wins, with alpha 0x40 = 64. Brush 7 shows that
    // attribute names may be in small letters. The type value may not: the brush of type "solid"
    // is passed over, and the table colour stays 77.
    ASSERT_EQ(LoadDiagram(Element("Nodes", BoxElement(0, "<Brush Id='7'/><Image Id='0'/>")) + R"(
        <Properties><ShapeBrush Id="3"/><LinkBrush Id="7"/><TableBrush Id="4"/></Properties>
        <Resources>
          <Brushes>
            <Brush Index="3" Type="Solid"><Color>#FFFFFFFF</Color></Brush>
            <Brush index="7" type="Gradient"><Angle>45</Angle><Color1>#80010000</Color1><Color2>#00020000</Color2></Brush>
            <Brush Index="3" Type="Solid"><Color>#40050000</Color></Brush>
            <Brush Index="4" Type="solid"><Color>#FF060000</Color></Brush>
          </Brushes>
          <Images Count="9"><Image Index="0">bm8gcGljdHVyZQ==</Image></Images>
        </Resources>)"),
              S_OK);
    ExpectProperties({{"BoxFillColor", "5"},
                      {"BoxFillColorAlpha", "64"},
                      {"BoxFillStyle", "0"},
                      {"ArrowFillColor", "1"},
                      {"ArrowFillColorAlpha", "128"},
                      {"TableFillColor", "77"},
                      {"box 0.FillColor2", "2"},
                      {"box 0.FillColorAlpha", "128"},
                      {"box 0.FillStyle", "2"}});
    // The content of the image makes no picture, so the box goes without one while the load
    // succeeds.
    EXPECT_FALSE(Get(BoxAt(diagram, 0), &IBoxItem::get_Picture));
}

TEST_F(XmlDocument, TextsComeBackAsTheyWere)
{
    const auto roundTrip = [&](const std::wstring& text) {
        diagram->put_BoxText(Bstr(text));
        Save();
        ThrowIfFailed(diagram->LoadFromXml(file));
        return Get(diagram, &IDiagrex::get_BoxText);
    };
    // An XML parser turns CR LF into LF and may drop text that is nothing but white space, and
    // "]]>" would end a CDATA section. The text that looks like a comment must come back as text
    // and not as a line break.
    for (const wchar_t* text : {L" ", L"\t", L" a ", L"< > &", L"<b>a</b> <i>b</i>", L"]]>", L"a\nb", L"\r\n",
                                L"\r\na\r\n\r\n b\r", L"<!--CR-->", L"ä ö \u4E2D"})
        EXPECT_EQ(roundTrip(text), text);
    // XML 1.0 does not allow this control character, so it is replaced instead of making the file
    // unreadable.
    EXPECT_EQ(roundTrip(L"a\x01"), L"a\uFFFD");
}

TEST_F(XmlDocument, AnAnonymousAnchorPatternIsStoredWithItsPoints)
{
    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    pattern->AddAnchorPointF(12.5f, 100, VARIANT_TRUE, VARIANT_FALSE, static_cast<EMarkStyle>(2), RGB(1, 2, 3));
    pattern->SetAnchorPointColumn(0, 1);
    pattern->SetArrowStyleForPoint(0, asPerpendicular, 3);
    Box(0, 0, 50, 50)->put_AnchorPattern(pattern.Get());
    const std::string xml = Save();
    EXPECT_EQ(ChildNames(xml, "AnchorPoint"),
              "AllowIncoming AllowOutgoing Color Column MarkStyle X Y ChangeLinkStyle LinkStyle SegmentCount");

    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    // The loaded pattern is a new object. Whether its points survived is therefore told by the
    // equal texts at the end.
    EXPECT_FALSE(Same(Get(BoxAt(diagram, 0), &IBoxItem::get_AnchorPattern), pattern));
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_ActiveBox));  // it was active alone
    // Brings the selection back to what it was at the first save, so that the texts can be
    // compared whole.
    diagram->AddToSelection(BoxAt(diagram, 0).Get());
    EXPECT_EQ(Save(), xml);
}

TEST_F(XmlDocument, TheHostMayStoreATagAsTextOfItsOwn)
{
    // An object has no text that could stand in a file, so it is up to the sink to supply one.
    Box(0, 0, 50, 50)->put_VariantTag(Variant(static_cast<IDispatch*>(events.Get())));
    // Detach gives the string away. Otherwise the destructor of Bstr would free it while the
    // control still reads it.
    events->On(evSerializeTag, [](const Event& event) { *event.arguments.at(1).pbstrVal = Bstr(L"mine").Detach(); });
    // The added mark proves that the tag set by the sink is the one that stays. Dirty must remain
    // 0 although the sink has changed a box.
    events->On(evDeserializeTag,
               [](const Event& event) { event.Object<IBoxItem>()->put_VariantTag(Variant(event.Text(1) + L"!")); });
    EXPECT_NE(Save().find("<Tag>mine</Tag>"), std::string::npos);
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    ExpectProperties({{"box 0.VariantTag", "mine!"}, {"Dirty", "0"}});
}

// Only boxes and tables come with their object: hosts written for the format expect null for arrows and lines.
TEST_F(XmlDocument, OnlyNodesAskForTheirTagsTextButEveryItemReportsItsTag)
{
    const auto from = Box(0, 0, 20, 20), to = Box(100, 0, 20, 20);
    const auto arrow = Arrow(from, to);
    ComPtr<IDecorationLine> line;
    diagram->CreateDecorationLine(0, 50, 100, 50, &line);
    from->put_VariantTag(Variant(5L));
    arrow->put_VariantTag(Variant(6L));
    line->put_VariantTag(Variant(7L));
    Save();
    // The second box has no tag and is not asked about; the arrow and the line have tags and are
    // not asked about either.
    EXPECT_EQ(events->Count(evSerializeTag), 1);
    EXPECT_TRUE(Same(events->Last(evSerializeTag).Object(), from));

    std::vector<std::pair<bool, std::wstring>> heard;
    events->On(evDeserializeTag, [&](const Event& event) { heard.emplace_back(!!event.Object(), event.Text(1)); });
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    // Both boxes report first, the one without a tag with an empty text. The arrow and the line
    // follow without an object.
    EXPECT_EQ(heard,
              (std::vector<std::pair<bool, std::wstring>>{{true, L"5"}, {true, L""}, {false, L"6"}, {false, L"7"}}));
}

TEST_F(XmlDocument, ASinkThatDeletesDuringASaveCostsNoOtherItem)
{
    const auto first = Box(0, 0, 20, 20), second = Box(50, 0, 20, 20), third = Box(100, 0, 20, 20);
    Arrow(second, third);
    second->put_VariantTag(Variant(1));
    // Deletes the first box while the second one is being written.
    events->On(evSerializeTag, [&](const Event&) { diagram->DeleteItem(first.Get()); });
    Save();
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    // The ends of the arrow are still at places 1 and 2, so the deleted box is in the file and the
    // references to the others have not shifted.
    EXPECT_TRUE(Same(Get(ArrowAt(diagram, 0), &IArrowItem::get_Origin), BoxAt(diagram, 1)));
    EXPECT_TRUE(Same(Get(ArrowAt(diagram, 0), &IArrowItem::get_Destination), BoxAt(diagram, 2)));
}

TEST_F(XmlDocument, ASinkCannotDisturbALoad)
{
    BuildSampleDiagram(*this);
    Save();
    const std::string description = Describe(diagram);
    // The document was stored before, so the load should bring back the diagram described just
    // above, whatever the sink tries.
    ExpectLoadIsUndisturbed(*this, evDeserializeTag, [&] { return diagram->LoadFromXml(file); });
    EXPECT_EQ(Describe(diagram), description);
}

TEST_F(XmlDocument, BrokenReferencesAreDropped)
{
    // Box 5 contains box 9, itself and a box that does not exist, and box 9 contains box 5, which
    // would close a circle. The second node with Id 5 and the node of an unknown class have to be
    // left out.
    const std::string nodes =
        BoxElement(5, "<Text>first</Text><XStyle>7</XStyle>" + Element("ContainedItems", Attachments({9, 5, 77}))) +
        BoxElement(5, "<Text>repeated</Text>") + "<Node Class='std:Other' Id='6'/>" +
        BoxElement(9, "<XStyle>7</XStyle><SubordinateGroup/>" + Element("ContainedItems", Attachments({5})));
    ASSERT_EQ(LoadDiagram(Element("Nodes", nodes) + R"(
        <Links>
          <Link Class="std:DiagramLink" Id="0">
            <Origin Id="77" ClassId="std:ShapeNode"/> <Destination Id="0" ClassId="std:DiagramLink"/>
            <Style>0</Style> <SegmentCount>1</SegmentCount> <HeadShape>99</HeadShape>
            <Points><Point>1,1</Point><Point>91</Point></Points>
          </Link>
        </Links>
        <Selection><Item Id="77" ClassId="std:ShapeNode"/><ActiveItem Id="6" ClassId="std:ShapeNode"/></Selection>)"),
              S_OK);

    // An unknown head shape falls back to 0, and of the two nodes with one Id the first stays.
    ExpectProperties({{"arrow 0.ArrowHead", "0"}, {"box 1.Text", "first"}, {"box 2.Text", ""}});
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 2u);
    EXPECT_TRUE(Elements(diagram, &IDiagrex::get_Groups).empty());
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_ActiveBox));
    // Of the two containments in the circle, box 9 in box 5 was read first and holds; the reverse
    // is dropped.
    EXPECT_FALSE(Get(BoxAt(diagram, 0), &IBoxItem::get_MasterGroup));
    EXPECT_TRUE(Get(BoxAt(diagram, 1), &IBoxItem::get_MasterGroup));
    const auto arrow = ArrowAt(diagram, 0);
    // The origin names no existing node and the destination names the arrow itself, so the arrow
    // has neither.
    EXPECT_FALSE(Get(arrow, &IArrowItem::get_Origin) || Get(arrow, &IArrowItem::get_Destination));
    // One segment of style 0 takes four points and the document gives two. The last one given
    // stays the end, with 0 for the coordinate it lacks.
    ASSERT_EQ(Points(arrow).size(), 4u);
    EXPECT_EQ(Points(arrow).back(), Point(91, 0));
}

// Goes through real mouse input, because a loaded value could read back correctly while the mouse
// still followed the old one.
TEST_F(XmlDocument, TheMouseTakesTheLoadedBehavior)
{
    ASSERT_EQ(LoadDiagram(Element("View", Element("Behavior", std::to_string(bhCreateTable)))), S_OK);
    Drag({50, 50}, {200, 200});
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_tables).size(), 1u);
}

// However far the reading came, what fails leaves the diagram as it was.
TEST_F(XmlDocument, WhatIsNoDiagramOrIsDamagedChangesNothing)
{
    // 2000 rows by 2000 columns ask for 4,000,000 cells, which the loader has to refuse.
    std::string rows, columns;
    for (int count = 0; count < 2000; ++count)
        rows += "<Row/>", columns += "<Column/>";
    // A setting and a valid box stand before the damage, so the loader has already taken in
    // something when it fails.
    const auto afterABox = [](const std::string& node) {
        return "<Diagram Version='12'><Properties><BackColor>#FF0000FF</BackColor></Properties>" +
               Element("Nodes", BoxElement(0) + node) + "</Diagram>";
    };
    const std::string cases[] = {
        "",
        "<Diagram Version='12'><Nodes>",
        "<Chart Version='12'/>",
        "<!DOCTYPE Diagram [<!ENTITY a 'b'>]><Diagram Version='12'/>",
        "<Diagram><Nodes/></Diagram>",
        "<Diagram Version='10'><Nodes/></Diagram>",
        afterABox(BoxElement(1, "<Tag Type='5'>no number</Tag>")),
        afterABox("<Node Class='std:TableNode' Id='1'>" + Element("Rows", rows) + Element("Columns", columns) +
                  "</Node>"),
    };
    diagram->put_UndoDepth(7);
    for (const std::string& text : cases)
        for (const VARIANT_BOOL modified : {VARIANT_TRUE, VARIANT_FALSE})
        {
            // Cut short, since one of the documents has thousands of elements.
            SCOPED_TRACE(text.substr(0, 200));
            // Set up anew for each case, so that one failure cannot hide behind another. The
            // diagram runs with the modified flag both set and clear, because a failed load may
            // neither set nor clear it.
            diagram->ClearAll();
            const auto box = Box(0, 0, 20, 20);
            diagram->put_BackColor(0x123456);
            diagram->put_Dirty(modified);
            EXPECT_EQ(LoadText(text), E_FAIL);
            EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 1u);
            EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox), box));
            // The history must survive as well: a load that emptied the diagram first and then
            // failed would lose it.
            EXPECT_TRUE(Get(diagram, &IDiagrex::UndoPossible));
            ExpectProperties({{"NowLoading", "0"},
                              {"UndoDepth", "7"},
                              {"Dirty", std::to_string(modified)},
                              {"DocRight", "1000"},
                              {"BackColor", std::to_string(0x123456)}});
        }
    EXPECT_TRUE(FAILED(diagram->LoadFromXml(Bstr(L"C:\\no such file.xml"))));
}

TEST_F(XmlDocument, AFailedLoadSaysWhyAndASuccessfulOneLeavesNoError)
{
    const std::wstring missing = std::wstring(file) + L".missing";
    std::string rows, columns;
    // 1100 by 1100 makes 1,210,000 cells, also too many; the description has to name the table by
    // its Id.
    for (int count = 0; count < 1100; ++count)
        rows += "<Row/>", columns += "<Column/>";
    const struct
    {
        std::string text;
        std::vector<std::wstring> described;
    } cases[] = {
        {"<!DOCTYPE Diagram><Diagram Version='12'/>", {L"document type"}},
        {"<Chart Version='12'/>", {L"The document has no \"Diagram\" root."}},
        {"<Diagram Version='12'><Nodes>" + BoxElement(1, "<Tag Type='5'>no number</Tag>") + "</Nodes></Diagram>",
         {L"damaged", L"\"Node\"", L"\"Id\" 1"}},
        {"<Diagram Version='12'><Nodes><Node Class='std:TableNode' Id='3'>" + Element("Rows", rows) +
             Element("Columns", columns) + "</Node></Nodes></Diagram>",
         {L"damaged", L"\"Id\" 3"}},
    };
    // The assertion leaves only this lambda, so the cases after a failure still run.
    const auto expectDescription = [](const std::vector<std::wstring>& parts) {
        const auto left = TakeErrorObject();
        ASSERT_TRUE(left);
        EXPECT_EQ(left->source, L"Korvane.Diagrexon");
        EXPECT_EQ(left->iid, IID_IDiagrex);
        for (const std::wstring& part : parts)
            EXPECT_NE(left->description.find(part), std::wstring::npos) << left->description;
    };
    for (const auto& [text, described] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(LoadText(text), E_FAIL);
        expectDescription(described);
    }
    // The path does not exist, and the description must contain it so that a user can tell which
    // file was meant.
    EXPECT_EQ(diagram->LoadFromXml(Bstr(missing)), E_FAIL);
    expectDescription({L"cannot be opened", missing});

    Box(0, 0, 20, 20);
    EXPECT_EQ(diagram->SaveToXml(file), S_OK);
    EXPECT_EQ(diagram->LoadFromXml(file), S_OK);
    // The successful save and load come after several failures and must not leave an error object
    // behind.
    EXPECT_FALSE(TakeErrorObject());
}

// A sink that calls twice: the reason of the first failure is not the second one's.
TEST_F(XmlDocument, TheReasonOfAFailureInsideAnEventDescribesNoLaterCall)
{
    std::optional<ErrorObject> first, second;
    bool called = false;
    events->OnEvery([&](const Event&) {
        // The body runs once. The calls inside may raise events themselves, which would otherwise
        // enter it again.
        if (std::exchange(called, true))
            return;
        EXPECT_EQ(diagram->LoadFromXml(Bstr(L"C:\\no such folder\\none.xml")), E_FAIL);
        first = TakeErrorObject();
        // Fails for a reason of its own. An error object stays with the thread until it is taken
        // or replaced, so a stale one would describe this call wrongly.
        EXPECT_EQ(diagram->put_DefaultShape(nullptr), E_FAIL);
        second = TakeErrorObject();
    });
    Box(10, 10, 20, 20);
    // Makes sure that creating the box raised an event, without which nothing would have been
    // tested.
    ASSERT_TRUE(called);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->description.find(L"cannot be opened"), std::wstring::npos) << first->description;
    EXPECT_EQ(second->description.find(L"cannot be opened"), std::wstring::npos) << second->description;
}

TEST_F(XmlDocument, APathIsTakenLiterallyAndAUrlIsStillRead)
{
    // Two files whose names differ only in the escape: the one with the plain space gets an empty
    // diagram and the one with %20 a diagram with a box. The number of boxes then tells which file
    // was opened.
    const TemporaryFile literal(L"a%20b.xml"), decoded(L"a b.xml");
    ASSERT_EQ(diagram->SaveToXml(decoded), S_OK);
    Box(10, 10, 20, 20);
    ASSERT_EQ(diagram->SaveToXml(literal), S_OK);

    // In a URL the %20 stands for a space, so this opens the empty one.
    EXPECT_EQ(diagram->LoadFromXml(Bstr(L"file:///" + std::wstring(literal))), S_OK);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 0u);
    EXPECT_EQ(diagram->LoadFromXml(literal), S_OK);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 1u);
}

TEST_F(XmlDocument, TheRootMayHaveAnyCaseAndALaterVersion)
{
    const std::string content = Element("Nodes", BoxElement(0)) + "<Properties><LinkText>read</LinkText></Properties>";
    // Under a root in capitals the settings are read but the nodes are not, and the load still
    // succeeds.
    ASSERT_EQ(LoadText("<DIAGRAM version='12'>" + content + "</DIAGRAM>"), S_OK);
    EXPECT_TRUE(Elements(diagram, &IDiagrex::get_boxes).empty());
    ExpectProperties({{"ArrowText", "read"}});
    // A declaration and a comment may stand before the root, and version 13 is read like 12.
    ASSERT_EQ(LoadText("<?xml version='1.0'?><!-- a --><Diagram Version='13'>" + content + "</Diagram>"), S_OK);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 1u);
}

TEST_F(XmlDocument, ASaveThatFailsOrIsRefusedKeepsTheFileAndTheModifiedFlag)
{
    Box(0, 0, 20, 20);
    file.Write("old");
    {
        // The handle shares the file for reading only, so opening it for writing fails. The inner
        // scope closes it, which leaves the next save to fail for another reason.
        const KernelHandle reader(CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_EQ(diagram->SaveToXml(file), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    }
    // Setting the option on this one interface is enough to make SaveToXml refuse. Loading is
    // still possible, as the last line of the test shows.
    DistrustCaller(diagram, IID_IPersistStorage);
    EXPECT_EQ(diagram->SaveToXml(file), E_FAIL);
    // Covers both attempts: neither may have emptied the file before failing.
    EXPECT_EQ(file.Read(), "old");
    EXPECT_TRUE(IsDirty(diagram));
    EXPECT_EQ(LoadDiagram(""), S_OK);
}

TEST_F(XmlDocument, WhateverLoadsFromAMutatedDocumentCanBePaintedAndSaved)
{
    BuildSampleDiagram(*this);
    const std::string xml = Save();
    std::vector<size_t> numbers;
    // Collects the places where a number begins, right after a tag or an opening quote. Starting
    // at the nodes leaves the version of the root alone, since a change there could get the whole
    // document refused.
    for (size_t at = xml.find("<Nodes"); at < xml.size(); ++at)
        if (std::isdigit(static_cast<BYTE>(xml[at])) && (xml[at - 1] == '>' || xml[at - 1] == '"'))
            numbers.push_back(at);

    // Put before a number, these negate it, add a digit, shift a list by one value or bring in
    // extremes: "20,20" may become "3 20,20".
    const std::string prefixes[] = {"-", "1", "3 ", "7 ", "-1 ", "2147483647 ", "1e38 ", "nan "};
    // A fixed seed, and plain remainders instead of a distribution, give the same mutations on
    // each run, so the round in a failure message can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 30; ++round)
    {
        std::string mutated = xml;
        // Goes from back to front, because an insertion moves the places behind it but not those
        // before it. About one number in 40 is changed.
        for (auto at = numbers.rbegin(); at != numbers.rend(); ++at)
            if (random() % 40 == 0)
                mutated.insert(*at, prefixes[random() % std::size(prefixes)]);
        // The result does not matter: a document that is refused leaves the diagram as it was.
        // Whatever is there afterwards has to be painted, saved and loaded again.
        LoadText(mutated);
        Render();
        ASSERT_EQ(LoadText(Save()), S_OK) << round;
    }
}
}  // namespace
