/*
 * Tests groups, which tie items to a main object that is either a node or an arrow. The tests
 * attach items in the various ways, read each attachment back by its index, and check which kinds
 * a given main object refuses. Indexes follow the order of attaching, so the order of the calls in
 * a test decides what its expectations find. The last test checks how hiding a group and deleting
 * its subordinates reach the items.
 */
#include "support/diagram.h"

namespace
{
class GroupWrapper : public DiagramTest
{
protected:
    struct Info
    {
        EAttachType type{};
        long data = 0;
        Rect percents;
        ComPtr<IDispatch> item;
    };

    static HRESULT Read(const ComPtr<IGroupItem>& from, long index, Info& info)
    {
        Rect& r = info.percents;
        return from->GetAttachmentInfo(index, &info.type, &info.data, &r.left, &r.top, &r.right, &r.bottom, &info.item);
    }

    static void ExpectAttachment(const ComPtr<IGroupItem>& from, long index, EAttachType type, IDispatch* item,
                                 std::optional<long> data = {})
    {
        Info info;
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_EQ(Read(from, index, info), S_OK);
        EXPECT_EQ(info.type, type);
        // Without an expected value this compares the field with itself and so always passes.
        EXPECT_EQ(info.data, data.value_or(info.data));
        EXPECT_TRUE(Same(info.item, item));
    }

    // Declared before the group, which is created from `master`.
    ComPtr<IBoxItem> master = Box(100, 100, 100, 100), box = Box(300, 100, 20, 20);
    ComPtr<IGroupItem> group = Get(diagram, &IDiagrex::CreateGroup, master.Get());
};

TEST_F(GroupWrapper, ANodeTakesCornerAndProportionalAttachments)
{
    const auto table = Table(300, 300, 100, 100);
    EXPECT_EQ(group->AttachToCorner(box.Get(), 2), S_OK);
    EXPECT_EQ(group->AttachProportional(table.Get(), 10, 20, 30, 40), S_OK);
    ExpectAttachment(group, 0, atFixedCorner, box.Get(), 2);
    ExpectAttachment(group, 1, atProportional, table.Get());
    Info info;
    Read(group, 1, info);
    EXPECT_EQ(info.percents, (Rect{10, 20, 30, 40}));
    // Two attachments have indexes 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(Read(group, 2, info), E_INVALIDARG);

    EXPECT_TRUE(Same(Get(group, &IGroupItem::get_MainObject), master));
    EXPECT_EQ(Get(master, &IBoxItem::get_SubordinateGroup), group);
    EXPECT_EQ(Get(table, &ITableItem::get_MasterGroup), group);
    EXPECT_EQ(Get(Get(group, &IGroupItem::get_AttachedTables), &ITables::get_Item, 0), table);

    EXPECT_EQ(group->Detach(box.Get()), S_OK);
    // Detaching what is no longer attached does nothing and says so with S_FALSE. The table is the
    // one attachment left.
    EXPECT_EQ(group->Detach(box.Get()), S_FALSE);
    EXPECT_EQ(Get(group, &IGroupItem::get_AttachmentCount), 1);
}

TEST_F(GroupWrapper, AnArrowTakesPointAndSegmentAttachments)
{
    const auto arrow = Arrow(master, box);
    arrow->put_Style(asPerpendicular);
    const auto labels = Get(diagram, &IDiagrex::CreateGroup, arrow.Get());
    const auto first = Box(0, 0, 9, 9), second = Box(0, 0, 9, 9), third = Box(0, 0, 9, 9);
    // An arrow has no corners to attach to, and point 3 is refused where point 2 is accepted
    // below. Refused calls take up no index, so the first accepted one is at 0.
    EXPECT_EQ(labels->AttachToCorner(first.Get(), 0), S_FALSE);
    EXPECT_EQ(labels->AttachToArrowPoint(first.Get(), 3), S_FALSE);

    labels->AttachToArrowPoint(first.Get(), 2);
    labels->AttachToArrowSegment(second.Get(), 1);
    labels->AttachToLongestHSegment(third.Get());
    ExpectAttachment(labels, 0, atArrowPoint, first.Get(), 2);
    ExpectAttachment(labels, 1, atArrowSegment, second.Get(), 1);
    ExpectAttachment(labels, 2, atLongestHSegment, third.Get());
}

TEST_F(GroupWrapper, WhatIsNoItemOfThisDiagramIsNotAttached)
{
    HostedDiagram other(Hosting::None);
    // Nothing at all, the group itself, a box of another diagram and a decoration of this one.
    const ComPtr<IDispatch> refused[] = {nullptr, group, other.Box(0, 0, 9, 9),
                                         Get(diagram, &IDiagrex::CreateDecorationLine, 0, 0, 9, 9)};
    for (const auto& object : refused)
        EXPECT_EQ(group->AttachToCorner(object.Get(), 0), S_FALSE);
    EXPECT_EQ(Get(group, &IGroupItem::get_AttachmentCount), 0);
}

TEST_F(GroupWrapper, HidesAndDeletesItsSubordinates)
{
    group->AttachToCorner(box.Get(), 0);
    group->put_Visible(VARIANT_FALSE);
    EXPECT_FALSE(Get(master, &IBoxItem::get_Visible) || Get(box, &IBoxItem::get_Visible));

    EXPECT_EQ(group->DeleteSubordinates(), S_OK);
    // The wrapper outlives its item, and its calls fail from then on, while the main object is
    // untouched.
    EXPECT_HRESULT_FAILED(box->Repaint());
    EXPECT_EQ(master->Repaint(), S_OK);
}
}  // namespace
