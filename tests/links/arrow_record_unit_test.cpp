// An arrow's older binary records, and its XML element.
#include "links/arrow.h"
#include "model/link.h"
#include "model/object_id_table.h"
#include "model/xml_context.h"
#include "model/xml_element.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "support/printers.h"
#include "support/real_control.h"
#include "support/shared_tables.h"
#include "support/xml_fragments.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<BYTE>;
using Line = std::vector<Point>;

// RecordOfVersion stores this id as the origin and ResolveTo registers a node under it; the two
// must agree.
constexpr long kNodeId = 7;

// Builds arrow records by hand for any format version. A record names its origin by id, so a test
// first loads the bytes and then calls ResolveTo to tie the arrow to a node.
class ArrowForms : public testing::Test
{
protected:
    ArrowForms()
    {
        box.SetBounds(20, 20, 40, 40);
        table.SetBounds(200, 0, 100, 110);
    }

    // From the right side of a node to a free end, as a writer of that version made it.
    Bytes RecordOfVersion(long version)
    {
        auto out = RecordArchive::ForWriting({version});
        // The part shared by chart objects is written by a throwaway arrow, so the fields spelled
        // out below are the arrow's own.
        CArrow(control.document).CChartObject::Transfer(out);
        // The text has a null in its middle and a stored length of 3; the arrow is expected to
        // read it as "a". The origin is node 7, and the destination's -1 leaves that end free.
        out(1L, 0L, asPolyline, 1L, 0L, std::wstring(L"a\0b", 3), long{kNodeId}, -1L, Line{{60, 40}, {150, 90}});
        // Records before version 4 carry 16 bytes here, and those before version 2 another 16
        // further down. A reader that did not step over them would take every later field from the
        // wrong place.
        out.Skip(version < 4 ? 16 : 0);
        out(Size(), Point(), false, psDot, ahQuill, 0L, true, 0L);
        out.Skip(version < 2 ? 16 : 0);
        // Both layouts fill the announced 17 bytes, but version 34 put the flag ahead of the
        // relative place and made that place floating point. Older records hold whole percentages
        // with the flag behind them.
        if (version >= 34)
            out(17L, Point(), false, PointF{100, 50}, 17L, Point(), true, PointF());
        else
            out.Since(2, 17L, Point(), 100L, 50L, false, 17L, Point(), 0L, 0L, true);
        out.Since(2, soVertical);
        out.Since(4, short{21}, ahCircle, short{22}, ahSlash, short{23});
        out.Since(12, false, false);
        out.Since(17, 5L, 6L);
        out.Since(18, true);
        out.Since(22, true);
        out.Since(24, true);
        out.Since(25, atsRotate);
        out.Since(26, sstDashFrame);
        out.Since(27, std::wstring(L"tip"));
        // From version 37 on the label has a stored segment, here 0; before that it must come out
        // as automatic.
        out.Since(37, 0L, 9L);
        return out.TakeBytes();
    }

    // Registration has to come before the references are resolved, as the stored id is looked up
    // in the table. Call it after Load, with the version of the record that was loaded.
    void ResolveTo(Node& node, long version)
    {
        control.document.GetObjectIdTable().RegisterObject(kNodeId, &node);
        control.document.GetObjectIdTable().ResolveReferences({version});
    }

    SharedTables tables;
    RealControl control;
    // The nodes are built on the control's document, so the control must stay declared ahead of
    // them.
    CBox box{control.document};
    CTable table{control.document};
};

TEST_F(ArrowForms, EveryVersionIsReadToItsEndAndItsEndsFollowTheirNodes)
{
    for (long version = 1; version <= kFormatVersion; ++version)
    {
        SCOPED_TRACE(version);
        CArrow arrow(control.document);
        const Bytes record = RecordOfVersion(version);
        // The previous round left the box 100 units lower. The stored start (60, 40) has to lie on
        // its right side again before the reference is resolved.
        box.SetBounds(20, 20, 40, 40);
        // Load returns how many bytes it used. Equality with the whole record shows that no
        // version leaves a remainder or misses a field.
        EXPECT_EQ(arrow.Load(record, {version}), record.size());
        ResolveTo(box, version);

        EXPECT_EQ(std::tuple(arrow.Text, arrow.ArrowHead), std::tuple(L"a", ahQuill));
        // Versions 1 to 3 hold no head sizes, and the arrow then keeps 10.
        EXPECT_EQ(arrow.IntermHeadSize, version < 4 ? 10 : 23);
        EXPECT_EQ(arrow.LabelSegment, version < 37 ? kAutomaticLabelSegment : 0);

        box.SetBounds(20, 120, 40, 40);
        // The start sits half way down the right side, so a box whose top is at 120 takes it to
        // 140, while the free end stays at (150, 90). This must hold for version 1 too, whose
        // record has no relative place.
        arrow.UpdateEndsFromNodes(FollowingEnds::All);
        EXPECT_EQ(arrow.Points, (Line{{60, 140}, {150, 90}}));
    }
}

TEST_F(ArrowForms, ACutRecordAndALinkRecordWithoutItsRowFail)
{
    const Bytes record = RecordOfVersion(kFormatVersion);
    CArrow arrow(control.document);
    // Cuts the record after each byte in turn, from nothing at all to one byte short. The same
    // arrow must still load the whole record afterwards.
    for (size_t size = 0; size < record.size(); ++size)
        EXPECT_THROW(arrow.Load(std::span(record).first(size)), ComError) << size;

    arrow.Load(record);
    // The load itself succeeds, since the kind of node is not known until the id is resolved. A
    // table needs a row that this link record does not have.
    EXPECT_THROW(ResolveTo(table, kFormatVersion), ComError);
}

// Serves as the context of its own reader and writer. Brushes and pictures are stubs, and a
// reference to a node is reduced to an Id of 1 for the table and 0 for the box.
class ArrowXml : public ArrowForms, XmlContext
{
protected:
    long BrushIndex(const XmlBrush&) override { return 0; }
    long ImageIndex(IPicture&) override { return 0; }
    std::optional<XmlBrush> FindBrush(long) const override { return {}; }
    ComPtr<IPicture> FindImage(long) const override { return nullptr; }
    void WriteItemRef(const ElementWriter& xml, const CChartObject& item) override
    {
        xml.SetAttribute(L"Id", &item == &table);
    }
    CChartObject* ReadItemRef(const ElementReader& xml) override
    {
        return xml.IntAttribute(L"Id") ? static_cast<Node*>(&table) : &box;
    }

    // All that was written.
    ElementReader Reader()
    {
        // The parsed tree and its element are kept in members so that they outlive the reader that
        // is returned. Call this once the writing is done.
        tree = Reparsed(output);
        return {*this, element = FindChildElement(tree.Root())};
    }

    XmlOutput output;
    // Initialized from the output, which must therefore be declared before it.
    const ElementWriter writer{*this, output.AppendRoot(L"Link")};
    XmlTree tree;
    XmlNode element;
    CArrow read{control.document};
};

TEST_F(ArrowXml, TheElementsComeInOrderAndAreReadBack)
{
    CArrow arrow(control.document);
    arrow.Load(RecordOfVersion(kFormatVersion));
    ResolveTo(box, kFormatVersion);
    // The loaded record has a free destination. A link to row 2 of the table takes its place, so
    // that the row is written as well.
    arrow.SetDestinationLink(std::make_unique<CTableLink>(table, arrow, ArrowEnd::Destination, 2));
    arrow.SaveToXml(writer);
    const ElementReader reader = Reader();

    std::wstring names;
    // Starts at the first Origin element, which passes over whatever stands before it, and
    // collects each sibling from there to the end. A new, missing or moved element changes the
    // string.
    for (auto child = FindChildElement(element, L"Origin"); child; child = FindNextSibling(child))
        names += GetNodeName(child) + L' ';
    EXPECT_EQ(names, L"Origin OriginRelative OriginAnchor Destination DestinationRelative DestinationAnchor "
                     L"DestinationRow Style SegmentCount Points Dynamic RetainForm AutoRoute SnapToNodeBorder "
                     L"CascadeOrientation CascadeStartHorizontal Text TextStyle TextColor Reflexive HeadShape "
                     L"BaseShape IntermediateShape HeadShapeSize BaseShapeSize IntermediateShapeSize CustomDraw "
                     L"DrawCrossings HandlesStyle AllowMoveStart AllowMoveEnd LabelSegment LabelOffset ");

    read.LoadFromXml(reader);
    const auto stored = [](const CArrow& a) {
        // The origin is compared by address: the reader has to find the same box, not one that
        // looks like it.
        return std::tuple(&a.GetOriginNode(), a.GetOriginLink().PointFromRelative(), a.OrgnAnchor, a.DestAnchor,
                          a.GetDestIndex(), a.Points, a.secondCorner, a.AutoRoute, a.SnapToNodeBorder,
                          a.PrpStartOrientation, a.PrpHorzFirst, a.Text, a.TextStyle, a.ArrowHead, a.ArrowBase,
                          a.IntermArrowHead, a.ArrowHeadSize, a.ArrowBaseSize, a.IntermHeadSize, a.SelStyle,
                          a.LabelSegment, a.LabelOffset);
    };
    EXPECT_EQ(stored(read), stored(arrow));
}

TEST_F(ArrowXml, AnElementWithNothingButItsNodesGivesAWholeArrow)
{
    writer.WriteItemRef(L"Origin", &box);
    writer.WriteItemRef(L"Destination", &table);
    writer.WriteInt(L"DestinationRow", 99);
    // With a height of 80 the table's middle is at 40, level with the box. The points are worked
    // out while loading, so they follow this size: 140 / 3 puts the inner ones at 106 and 153.
    table.SetBounds(200, 0, 100, 80);
    read.LoadFromXml(Reader());

    EXPECT_EQ(read.Points, (Line{{60, 40}, {106, 40}, {153, 40}, {200, 40}}));
    // The table has no row 99, so the arrow falls back to the table as a whole.
    EXPECT_EQ(read.GetDestIndex(), kWholeTable);
    EXPECT_EQ(std::tuple(read.OrgnAnchor, read.LabelSegment), std::tuple(0, kAutomaticLabelSegment));
}
}  // namespace
