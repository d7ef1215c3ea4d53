/*
 * Writes values to XML text and reads them back, with the text spelled out where the format
 * matters. Written runs a lambda on an ElementWriter and returns the markup, and Read wraps markup
 * in a reader. Both take unit and unitScale from the fixture, so a test sets these before the
 * calls they should affect. Many cases feed incomplete or odd markup to pin down which default
 * comes back.
 */
#include "model/anchor_pattern.h"
#include "support/printers.h"
#include "support/xml_fragments.h"

namespace
{
class XmlElements : public testing::Test, public XmlFragments
{};

TEST_F(XmlElements, DomLookupsIgnoreCaseButValuesAreTheFirstOfTheirExactName)
{
    const auto root = Parse(L"<!--A--><a>1</a><B iD='5'><C/></B><A>2</A><A>3</A>");
    // The comment named A is passed over, and the lower case element is found because the lookup
    // ignores case.
    EXPECT_EQ(GetElementText(FindChildElement(root, L"A")), L"1");
    EXPECT_EQ(GetAttributeValue(FindChildElement(root, L"b"), L"Id"), L"5");

    const ElementReader xml(*this, root);
    // The reader wants the exact name, so it skips the lower case element and takes the first of
    // the two that match.
    EXPECT_EQ(xml.ReadInt(L"A"), 2);
    EXPECT_EQ(xml.Children(L"A").size(), 2u);
    // An element that exists without a number reads as 0, and the default of 9 is for one that is
    // missing. C is missing here because it is a child of B, not of the root.
    EXPECT_EQ(xml.ReadInt(L"B", 9), 0);
    EXPECT_EQ(xml.ReadInt(L"C", 9), 9);
    // A missing child still gives a usable reader, whose reads return their defaults.
    EXPECT_TRUE(xml.Child(L"Gone").ReadBool(L"C", true));
}

TEST_F(XmlElements, ADocumentTypeIsRefusedOrElseNoticed)
{
    const auto isAccepted = [](const wchar_t* markup) {
        const XmlTree tree = ParseXmlText(markup);
        // A parser may refuse the markup or may build a tree and record a failure; either counts
        // as not accepted.
        return !tree.IsEmpty() && tree.failure.kind == XmlParseFailure::Kind::None;
    };
    EXPECT_TRUE(isAccepted(L"<E/>"));
    EXPECT_FALSE(isAccepted(L"<!DOCTYPE E [<!ENTITY a 'b'>]><E>&a;</E>"));
}

TEST_F(XmlElements, AnyTextLeavesTheDocumentLoadable)
{
    const auto markup = Written([](const ElementWriter& xml) {
        // XML 1.0 allows neither the control character, nor half a surrogate pair, nor FFFF. Each
        // comes back as FFFD, while the tab and the complete pair survive.
        xml.WriteString(L"T", L"<&\t\x1\U0001F600\xD800!").SetAttribute(L"Id", L"\"\xFFFF");
    });
    EXPECT_EQ(Read(markup).ReadString(L"T"), L"<&\t\xFFFD\U0001F600\xFFFD!");
    EXPECT_EQ(Read(markup).Child(L"T").Attribute(L"ID"), L"\"\xFFFD");
}

TEST_F(XmlElements, GeometryIsWrittenAsFloatsAndScaledWhenRead)
{
    // A rectangle is written as left, top, width and height: 10, 20, 110, 70 turns into 10, 20,
    // 100, 50.
    EXPECT_EQ(Written([](const ElementWriter& xml) {
                  xml.WriteRect(L"R", {10, 20, 110, 70});
                  xml.WritePointList(L"L", std::array{Point(1, -2)});
              }),
              L"<R>10.000000, 20.000000, 100.000000, 50.000000</R><L><Point>1.000000, -2.000000</Point></L>");

    const auto xml = Read(L"<R>10.9,20 100.5 , 50</R><Short>7</Short><Wild>nan, 1e30</Wild><N>2.6</N>"
                          L"<L><Point>2.5, 3.49</Point><Point/></L>");
    EXPECT_EQ(xml.ReadPointList(L"L"), (std::vector<Point>{{3, 3}, {0, 0}}));
    // Numbers that are missing count as 0, and in the next line nan does too, while 1e30 is held
    // at the largest 32-bit value.
    EXPECT_EQ(xml.ReadRect(L"Short"), Rect(7, 0, 7, 0));
    EXPECT_EQ(xml.ReadRect(L"Wild"), Rect(0, INT32_MAX, 0, INT32_MAX));

    // The reader already exists, yet the reads below follow the new scale, so it is looked up at
    // each read.
    unitScale = 4;
    // Rectangles are cut to whole numbers before scaling: 10.9 becomes 10 and then 40, not 43.
    // Points and lengths are scaled first and then rounded: 3.49 becomes 13.96 and then 14.
    EXPECT_EQ(xml.ReadRect(L"R"), Rect(40, 80, 440, 280));
    EXPECT_EQ(xml.ReadUnscaledRect(L"R"), Rect(10, 20, 110, 70));
    EXPECT_EQ(xml.ReadPointList(L"L")[0], Point(10, 14));
    EXPECT_EQ(xml.ReadLength(L"N"), 10);
    EXPECT_EQ(xml.ReadFloat(L"N"), 2.6f);
}

TEST_F(XmlElements, ATextFormatFallsBackOnItsAlignments)
{
    EXPECT_EQ(Written([](const ElementWriter& xml) { xml.WriteTextFormat(L"F", tsFitPolyBottom, L"Fit"); }),
              L"<Fit>True</Fit><F XValue=\"2002\"><Alignment>1</Alignment><LineAlignment>2</LineAlignment></F>");

    const auto format = [&](int alignment, int line, bool fit, std::wstring attributes = {}) {
        return Read(L"<F " + attributes + L"><Alignment>" + std::to_wstring(alignment) +
                    L"</Alignment><LineAlignment>" + std::to_wstring(line) + L"</LineAlignment></F>")
            .ReadTextFormat(L"F", fit);
    };
    // XValue wins over the alignments and over fit, and its name is matched without regard to
    // case.
    EXPECT_EQ(format(2, 2, true, L"xvalue='33'"), tsTop);
    EXPECT_EQ(format(2, 2, false), tsRight);
    EXPECT_EQ(format(1, 2, false), tsBottom);
    EXPECT_EQ(format(0, 0, false), tsLeftML);
    // An alignment of 7 is unknown and is read like 1, the centre, which gives the format written
    // above.
    EXPECT_EQ(format(7, 2, true), tsFitPolyBottom);
    EXPECT_EQ(format(0, 3, true), tsCenter);
    EXPECT_EQ(Read(L"").ReadTextFormat(L"F"), tsCenterML);
}

TEST_F(XmlElements, PensAndConstraintsScaleTheirLengthsAndKeepWhatIsMissing)
{
    const std::array<short, kConstraintCount> written{2, 10, 20, 30, 40};
    const auto markup = Written([&](const ElementWriter& xml) {
        // The alpha of 64 is 40 in hexadecimal and leads the colour.
        xml.WritePen(L"P", RGB(1, 2, 3), 5, psDash, 64);
        xml.WriteConstraints(L"C", written);
    });
    // Constraint 0 is a direction and is written as a whole number; the others are lengths and are
    // written as floats.
    EXPECT_TRUE(markup.starts_with(L"<P><Color>#40010203</Color><DashStyle>1</DashStyle><Width>5.000000</Width></P><C>"
                                   L"<Constraint Type=\"0\"><Value>2</Value></Constraint>"
                                   L"<Constraint Type=\"1\"><Value>10.000000</Value></Constraint>"));

    unitScale = 0.5;
    OLE_COLOR color = 0;
    long width = 0;
    EPenStyle style = psSolid;
    short alpha = 0;
    Read(markup).ReadPen(L"P", color, width, style, &alpha);
    // A missing pen leaves the four variables as the read before set them. The width of 5 at scale
    // 0.5 is 2.5 and ends up as 2.
    Read(markup).ReadPen(L"Gone", color, width, style, &alpha);
    EXPECT_EQ(std::tuple(color, width, style, alpha), std::tuple(RGB(1, 2, 3), 2, psDash, 64));

    std::array<short, kConstraintCount> constraints{};
    Read(markup).ReadConstraints(L"C", constraints);
    // Type 5 is past the five values, and '/' comes just before '0' in the character table, so
    // taking it for a digit would give -1. These two and the element without a type must write
    // nothing.
    Read(L"<C><Constraint Type='5'/><Constraint Type='/'/><Constraint/></C>").ReadConstraints(L"C", constraints);
    EXPECT_EQ(constraints, (std::array<short, kConstraintCount>{2, 5, 10, 15, 20}));
}

TEST_F(XmlElements, AFontIsSizedByItsOwnUnitOrElseTheDocuments)
{
    unit = XmlUnit::Inch;
    const auto font =
        Read(L"<F><NAME>Arial</NAME><size>0.125</size><Bold>true</Bold><Strikeout>True</Strikeout></F>").ReadFont(L"F");
    // At 72 points to the inch, 0.125 inches are 9 points, written as 12, which is the same size
    // at 96 to the inch.
    EXPECT_EQ(Written([&](const ElementWriter& xml) { xml.WriteFont(L"F", font.Get()); }),
              L"<F><Name>Arial</Name><Size>12.000000</Size><Unit>0</Unit><Bold>True</Bold><Italic>False</Italic>"
              L"<Underline>False</Underline><Strikeout>True</Strikeout><GdiCharSet>1</GdiCharSet></F>");

    CY size{};
    Query<IFont>(Read(L"<F><Name>Arial</Name><Size>18</Size><Unit>2</Unit></F>").ReadFont(L"F"))->get_Size(&size);
    // The font's own unit is used instead of the document's inches. CY counts ten-thousandths, so
    // 180000 is 18.
    EXPECT_EQ(size.int64, 180000);
}

TEST_F(XmlElements, TagsKeepTheirTypes)
{
    const std::tuple<VARTYPE, int, const wchar_t*, const wchar_t*> cases[] = {
        {VT_BSTR, 1, L"a b", L"a b"},
        {VT_BOOL, 2, L"-1", L"True"},
        {VT_UI1, 3, L"200", L"200"},
        {VT_I1, 4, L"-1", L"255"},
        {VT_DECIMAL, 5, L"0.1234567", L"0.1234567"},
        {VT_R8, 6, L"0.25", L"0.250000"},
        {VT_I2, 7, L"-300", L"-300"},
        {VT_I4, 8, L"100000", L"100000"},
        {VT_I8, 9, L"-5000000000", L"-5000000000"},
        {VT_R4, 11, L"1.5", L"1.500000"},
        {VT_UI2, 12, L"60000", L"60000"},
        {VT_UI4, 13, L"4000000000", L"4000000000"},
        {VT_UI8, 14, L"9000000000", L"9000000000"},
    };
    // The source text is turned into the type, written, read and turned back. Two texts differ
    // from the source by design: true is -1 as a number but is written as True, and the signed
    // byte -1 is written as 255 and has to come back as -1.
    for (const auto& [type, number, source, text] : cases)
    {
        const Variant value = ChangeType(Variant(source), type).value();
        const auto markup = L"<T Type=\"" + std::to_wstring(number) + L"\">" + text + L"</T>";
        EXPECT_EQ(Written([&](const ElementWriter& xml) { xml.WriteVariant(L"T", value); }), markup);
        const Variant read = Read(markup).ReadVariant(L"T");
        EXPECT_EQ(read.vt, type);
        EXPECT_EQ(View(ChangeType(read, VT_BSTR)->bstrVal), source);
    }
}

TEST_F(XmlElements, AHostsTextReplacesATagThatIsNotEmpty)
{
    const Variant date = ChangeType(Variant(1.0), VT_DATE).value();
    const auto markup = Written([&](const ElementWriter& xml) {
        // An empty tag is left out whatever text the host offers.
        xml.WriteTag(L"Empty", Variant(), [] { return L"unasked"; });
        xml.WriteTag(L"Formless", date, [] { return L""; });
        xml.WriteTag(L"Own", date, [] { return L"Sunday"; });
    });
    EXPECT_EQ(markup, L"<Own>Sunday</Own>");
    // The host's text is written without a type, so reading it does not bring a value back.
    EXPECT_TRUE(Read(markup).ReadVariant(L"Own").IsEmpty());
}

TEST_F(XmlElements, ASolidBrushLeavesTheSecondColourAndAnUnknownOneEverything)
{
    const auto xml = Read(Written([](const ElementWriter& xml) {
        xml.WriteFillAsBrushRef(L"Gradient", 1, 2, 30, fsGradientV);
        xml.WriteFillAsBrushRef(L"Odd", 4, 5, 60, static_cast<EFillStyle>(3));
        xml.Add(L"Unknown").SetAttribute(L"Id", 7);
    }));
    // All three reads share this brush, so their order matters: each shows what the one before
    // left behind.
    XmlBrush fill;
    const auto read = [&](const wchar_t* name) {
        xml.ReadBrushRef(name, fill.color1, &fill.alpha, &fill.color2, &fill.style);
        return std::tuple(fill.color1, fill.color2, fill.alpha, fill.style);
    };
    EXPECT_EQ(read(L"Gradient"), std::tuple(1u, 2u, 30, fsGradientV));
    EXPECT_EQ(read(L"Unknown"), std::tuple(1u, 2u, 30, fsGradientV));
    // The second colour is still the 2 from Gradient. Style 3 came back as solid, and a solid
    // brush does not touch that colour, while the first colour and the alpha are replaced.
    EXPECT_EQ(read(L"Odd"), std::tuple(4u, 2u, 60, fsSolid));
}

TEST_F(XmlElements, AnAnchorPatternWithoutANameCarriesItsPoints)
{
    const std::wstring markup =
        L"<A Id=\"\"><Points Count=\"1\"><AnchorPoint><AllowIncoming>True</AllowIncoming>"
        L"<AllowOutgoing>False</AllowOutgoing><Color>#FF0000FF</Color><Column>2</Column><MarkStyle>3</MarkStyle>"
        L"<X>12.500000</X><Y>100.000000</Y><ChangeLinkStyle>True</ChangeLinkStyle><LinkStyle>2</LinkStyle>"
        L"<SegmentCount>3</SegmentCount></AnchorPoint></Points></A>";
    // The scale must not reach the points, whose 12.5 is relative to the node and not a length.
    unitScale = 4;
    const auto pattern = Read(markup).ReadAnchorPattern(L"A");
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->points.at(0).x, 12.5f);
    EXPECT_EQ(Written([&](const ElementWriter& xml) { xml.WriteAnchorPattern(L"A", pattern.Get()); }), markup);
    // A name that no pattern answers to gives none, even though the element has points of its own.
    EXPECT_FALSE(Read(L"<A Id='nobody'><Points/></A>").ReadAnchorPattern(L"A"));
}
}  // namespace
