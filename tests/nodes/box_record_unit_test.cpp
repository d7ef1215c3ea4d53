// The stored forms of a box, byte by byte and element by element, and what a shape library is told when it prints.
#include "graphics/graphics.h"
#include "model/xml_context.h"
#include "model/xml_element.h"
#include "nodes/box.h"
#include "nodes/plugin_manager.h"
#include "nodes/shape_instance.h"
#include "support/pixels.h"
#include "support/printers.h"
#include "support/real_control.h"
#include "support/shared_tables.h"
#include "support/xml_fragments.h"

#define DIAGREX_SHAPE_API
#include "diagrex_shape_library.h"

#include <gtest/gtest.h>

#include <bit>

namespace
{
using Bytes = std::vector<BYTE>;

// Holds a box that is built on the document of a real control. The order of the members matters:
// the box uses the document, so it is declared after the control and destroyed before it.
class BoxRecords : public testing::Test
{
protected:
    SharedTables tables;
    RealControl control;
    CBox box{control.document};
};

// A record as a writer of that version made it. No two neighbouring fields have the same value.
Bytes RecordOfVersion(long version, EBoxStyle style = bsShape, std::wstring shapeId = L"Decision")
{
    using Text = std::wstring;
    // Since(n, ...) writes its values only if the version is n or later. The calls stand in the
    // order of the record, not of the versions, which is why 23 and 30 follow 40 here. Moving a
    // call changes the format that the tests expect.
    auto out = RecordArchive::ForWriting({version});
    Rect bounds(10, 20, 110, 70);
    out(bounds, bounds, bounds, bounds, 0L, 0L, 1L);
    out.Since(2, 0L);
    out.Since(3, 0L, 0L);
    out.Since(4, false);
    out.Since(6, 0L);
    out.Since(10, Text());
    out.Since(18, true);
    out.Since(21, short{255});
    out.Since(38, false);
    out.Since(39, 0L);
    out.Since(40, short{255}, cdFull);
    out.Since(23, 0L, 0L, short{0});
    out.Since(30, short{-1});

    out(1L, 0x11L, 0x22L, 0x33L, style, 1L, Text(L"text"), Text(L"tip"), tsLeft, psDot, Bytes{1, 2, 3, 4});
    // From version 40 on the custom draw mode stands further up, among the fields before the blank
    // line. Each record holds it exactly once.
    if (version < 40)
        out(cdFull);
    out.Since(3, 0x44L);
    out.Since(4, true, false, aaTopCenter, aaLeftCenter, picTile);
    // Only a box of this style stores the library and the index of its shape, so the length of a
    // record depends on the style as well as on the version.
    if (style == bsLibShape)
        out.Since(6, GUID(IID_IDispatch), 7L);
    out.Since(6, fsGradientV, 0x55L);
    out.Since(8, 0x66L, psDash, 8L, 9L, lsHorizontalTop, 31L, 32L, false);
    out.Since(13, false);
    out.Since(15, Text(L"Some.Control"), caProgrammatic, false, 5L);
    out.Since(16, true);
    out.Since(17, true, shapeId, short{270}, true, Text(L"Decision1In3Out"));
    out.Since(20, true);
    out.Since(22, false, Text(L"link"));
    out.Since(27, cbSystem3D);
    out.Since(28, 12.5f, true);
    out.Since(30, 0x77L);
    out.Since(32, true);
    out.Since(41, false);
    return out.TakeBytes();
}

TEST_F(BoxRecords, EveryFieldHasItsPlace)
{
    // With the library style the two fields that other styles leave out are covered too.
    const Bytes record = RecordOfVersion(kFormatVersion, bsLibShape);
    ASSERT_EQ(box.Load(record), record.size());
    // Reading and writing could both confuse two fields of the same type and still give back the
    // same bytes. The checks by member that follow would notice.
    EXPECT_EQ(box.Save(), record);
    EXPECT_EQ(std::tuple(box.FillColor, box.FrameColor, box.TextColor, box.FillColor2, box.FeedbackColor,
                         box.DecorationColor),
              std::tuple(0x11u, 0x22u, 0x33u, 0x55u, 0x66u, 0x77u));
    EXPECT_EQ(std::tuple(box.Text, box.ToolTip, box.AxControlId, box.HyperLink),
              std::tuple(L"text", L"tip", L"Some.Control", L"link"));
    EXPECT_EQ(std::tuple(box.Style, box.TextStyle, box.PenStyle, box.IncmAnchor, box.OutgAnchor, box.PicturePos),
              std::tuple(bsLibShape, tsLeft, psDot, aaTopCenter, aaLeftCenter, picTile));
    EXPECT_EQ(std::tuple(box.LibShapeIndex, box.FeedbackPenWidth, box.LayoutGap, box.CaptionWidth, box.CaptionHeight),
              std::tuple(7, 8, 9, 31, 32));
    EXPECT_TRUE(box.GetInteractor() && !box.Expanded && box.EnableStyledText && !box.Obstacle);
    EXPECT_EQ(box.GetShapeInstance().GetOrientation(), 270);
    EXPECT_EQ(box.AnchorPattern->GetId(), L"Decision1In3Out");
}

TEST_F(BoxRecords, EveryOlderVersionIsReadToItsEnd)
{
    for (long version = 1; version <= kFormatVersion; ++version)
        for (const EBoxStyle style : {bsRect, bsLibShape})
        {
            // Load returns how much it has read. A field that is read for the wrong version would
            // show as a different size, or as an exception.
            SCOPED_TRACE(version);
            CBox old(control.document);
            const Bytes record = RecordOfVersion(version, style);
            EXPECT_EQ(old.Load(record, {version}), record.size());
            // Holds for both places in which the mode has been stored.
            EXPECT_EQ(old.CustomDraw, cdFull);
            // What the selection style becomes depends on the version: square handles before 15,
            // easy move from 15 to 25 and the second hatch style from 26.
            EXPECT_EQ(old.SelStyle, version < 15 ? sstSquareHandles : version < 26 ? sstEasyMove : sstHatchHandles2);
            // Stored as false from version 41 on; older records lack the field and get true.
            EXPECT_EQ(old.AutoResizeContainer, version < 41);
        }
}

TEST_F(BoxRecords, ACutRecordFailsAndAnUnknownShapeBecomesTheFirst)
{
    const Bytes record = RecordOfVersion(kFormatVersion, bsShape, L"Unheard of");
    // Each length short of the whole has to fail, right down to an empty record. The same box then
    // loads the complete record, so the failures must not have left it unusable.
    for (size_t size = 0; size < record.size(); ++size)
        EXPECT_THROW(box.Load(std::span(record).first(size)), ComError) << size;
    box.Load(record);
    EXPECT_EQ(box.GetShapeTemplate()->GetId(), L"Rectangle");
}

// Plays the context of the XML code itself, with just enough behind it for one box: a single
// brush, no pictures and no references to other items.
class BoxXml : public BoxRecords, XmlContext
{
protected:
    // Keeps the brush and answers with index 0. FindBrush ignores the index and returns the brush
    // written last, so only one can be told apart.
    long BrushIndex(const XmlBrush& written) override { return brush = written, 0; }
    long ImageIndex(IPicture&) override { return 0; }
    void WriteItemRef(const ElementWriter&, const CChartObject&) override {}
    std::optional<XmlBrush> FindBrush(long) const override { return brush; }
    ComPtr<IPicture> FindImage(long) const override { return nullptr; }
    CChartObject* ReadItemRef(const ElementReader&) override { return nullptr; }

    ElementWriter Writer() { return {*this, root}; }
    // All that was written.
    ElementReader Reader()
    {
        // The output is parsed again, so the reader sees what a file would hold. Tree and element
        // are members so that they outlive this call.
        tree = Reparsed(output);
        return {*this, element = FindChildElement(tree.Root())};
    }

    XmlBrush brush;
    XmlOutput output;
    // Made from output, so it has to be declared after it.
    const XmlOutput::Element root = output.AppendRoot(L"Node");
    XmlTree tree;
    XmlNode element;
};

TEST_F(BoxXml, TheElementsComeInOrderAndAreReadBack)
{
    box.Load(RecordOfVersion(kFormatVersion));
    // Chosen so that the element for the polygonal layout is written as well.
    box.TextStyle = tsFitPolyBottom;
    // Called for its effect only: the box should have a container group when ContainedItems is
    // written.
    box.GetContainerGroup();
    box.SaveToXml(Writer());
    const ElementReader reader = Reader();

    std::wstring names;
    // The order is checked from HandlesStyle onwards. What stands before that element is not part
    // of the comparison.
    for (auto child = FindChildElement(element, L"HandlesStyle"); child; child = FindNextSibling(child))
        names += GetNodeName(child) + L' ';
    EXPECT_EQ(names, L"HandlesStyle Expanded Expandable XStyle Shape ShapeOrientation Text TextColor TextFormat "
                     L"PolygonalTextLayout EnableStyledText ImageAlign RotationAngle RotateImage RotateText "
                     L"Transparent DecorationColor ContainedItems AutoResizeContainer ");

    CBox read(control.document);
    read.LoadFromXml(reader);
    // Gathers what must survive the trip in one tuple. The anchor pattern is compared as a
    // pointer, so the second box must find the same object and not an equal copy.
    const auto stored = [](CBox& b) {
        return std::tuple(
            b.SelStyle, b.Expanded, b.Expandable, b.GetShapeTemplate(), b.GetShapeInstance().GetOrientation(), b.Text,
            b.TextColor, b.TextStyle, b.EnableStyledText, b.PicturePos, b.RotationAngle, b.RotateContents, b.RotateText,
            b.Transparent, b.DecorationColor, b.CaptionWidth, b.CaptionHeight, b.LayoutGap, b.LayoutStyle,
            b.AutoResizeContainer, b.FillColor2, b.FillStyle, b.AnchorPattern.Get(), b.GetOutlinePoints());
    };
    EXPECT_EQ(stored(read), stored(box));
}

TEST_F(BoxXml, MissingElementsGiveACollapsedRectangleShape)
{
    // Bounds are the only element here, so all the values below are defaults.
    Writer().WriteRect(L"Bounds", {10, 20, 110, 70});
    box.LoadFromXml(Reader());
    EXPECT_EQ(box.Style, bsShape);
    EXPECT_EQ(box.GetShapeTemplate()->GetId(), L"Rectangle");
    EXPECT_TRUE(!box.Expanded && box.AutoResizeContainer);
    EXPECT_EQ(box.DecorationColor, 0xFFFFFFFF);
    // Without a stored caption size the box takes that of its bounds, 110 - 10 by 70 - 20.
    EXPECT_EQ(Size(box.CaptionWidth, box.CaptionHeight), Size(100, 50));
}

using BoxPrinting = BoxRecords;

TEST_F(BoxPrinting, AShapeLibraryIsToldHowThePageIsPrinted)
{
    auto& libraries = control.document.ShapeLibraries();
    ASSERT_EQ(libraries.LoadShapeLibrary(L"diamonds.dll"), _PluginSystem::Status::Done);
    // Two different values, so that a mix-up of the axes would show in the words compared below.
    libraries.printScale = {6.25f, 3};
    box.SetBounds(0, 0, 100, 100);
    box.SetStyle(bsLibShape);
    box.SetLibShape(*libraries.GetLibraryGuid(L"diamonds.dll"), 0);

    const Pixels page({100, 100}, [&](HDC dc) {
        auto& engine = control.document.GetGraphics().GetEngine();
        // The canvas is made as one for a printer although it draws on a bitmap, so the library
        // gets its print context without any printer.
        box.Draw(*engine.CreateCanvasOnDCForRect(dc, box.bounds, Tessel::CanvasKind::Printer), kPrintRendering);
    });
    // Proves that the library has really drawn, before its record of the call is read.
    EXPECT_EQ(page.At({50, 50}), box.FillColor);

    // As 32-bit words, since their places are fixed whatever the header says.
    using Words = std::array<uint32_t, sizeof(ShapePrintContext) / 4>;
    // The library exports a variable with the context it was last given. GetProcAddress returns
    // its address, and the words are copied from there.
    const auto told =
        *reinterpret_cast<const Words*>(GetProcAddress(GetModuleHandleW(L"diamonds.dll"), "lastPrintContext"));
    // The first two words are taken as they come and not checked. The rest start at zero, so any
    // other word that the control fills in makes the comparison fail.
    Words expected{told[0], told[1]};
    expected[7] = expected[8] = 1;
    // The scale is compared by its bits, as two floats at bytes 104 and 108 of the structure.
    expected[26] = std::bit_cast<uint32_t>(6.25f);
    expected[27] = std::bit_cast<uint32_t>(3.0f);
    EXPECT_EQ(told, expected);
}
}  // namespace
