// The stored forms of items, link ends and groups, against bytes and elements laid out by hand.
#include "links/arrow.h"
#include "model/dummy_node.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "model/link.h"
#include "model/object_id_table.h"
#include "model/xml_context.h"
#include "model/xml_record.h"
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

// Each value at its own width.
template <class... Values>
Bytes Pack(const Values&... values)
{
    // The raw bytes are copied without padding, so the type of an argument decides its width: an
    // int takes 4 bytes, while a short or a wide character takes 2. Passing a plain 0 for a flag
    // would shift all that follows.
    Bytes bytes;
    (bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&values), reinterpret_cast<const BYTE*>(&values + 1)),
     ...);
    return bytes;
}

Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

constexpr BYTE kNo = 0, kYes = 1;

// The four parts take 64, 38, 13 and 12 bytes, 127 together. The 2 in front of the letters is
// their count.
const Bytes kNodeRecord = Pack(30, 40, 10, 20, 10, 20, 30, 40, 1, 2, 3, 4, 1, 2, 3, 4) +  // geometry, and as saved
                          Pack(77, 1, 5, 9, -6, 7, kYes, 88, 2, L'h', L'i', kNo) +        // Tag to Printable
                          Pack(short{100}, kYes, 3, short{200}, 2) +                      // alpha to CustomDraw
                          Pack(std::array<short, 5>{1, 50, 60, 150, 160}, uint16_t{0xFFFE});

class ItemRecords : public testing::Test
{
protected:
    template <class Item>
    Item& Add()
    {
        auto item = std::make_unique<Item>(document);
        // Numbers run from 1 in the order of the calls, so a record can name an item by a plain
        // number. The address stays valid, as the list takes over the pointer and not a copy of
        // the item.
        document.GetObjectIdTable().RegisterObject(++lastId, item.get());
        return static_cast<Item&>(document.Items().RegisterItem(std::move(item)));
    }

    // A listed group whose references are to the items added so far, numbered from 1.
    GroupRef LoadGroup(const Bytes& bytes, long version = kFormatVersion)
    {
        // The references stay open until Resolve is called. The returned reference turns empty if
        // the check then drops the group.
        const GroupRef group = document.Items().AddGroup(std::make_unique<CGroup>(document));
        EXPECT_EQ(group->Load(bytes, {version}), bytes.size());
        return group;
    }

    void Resolve()
    {
        // The order matters: the groups can be judged only once their numbers have been turned
        // into items.
        document.GetObjectIdTable().ResolveReferences({});
        CheckLoadedGroups(document);
    }

    // One attachment takes 28 bytes: the item, the kind, its number and four percentages.
    static Bytes Attached(int id, EAttachType type, int data) { return Pack(id, type, data, 0, 0, 0, 0); }

    SharedTables tables;
    RealControl control;
    // Refers into the control, which therefore has to be declared before it.
    IDocument& document = control.document;
    ULONG lastId = 0;
};

TEST_F(ItemRecords, EveryFieldOfANodeHasItsPlace)
{
    DummyNode node(document);
    // The sum is split into the fixed fields, the two letters, and the constraints with the flags
    // behind them.
    ASSERT_EQ(node.Load(kNodeRecord), 111u + 4 + 12);

    EXPECT_EQ(node.firstCorner, (Point{30, 40}));
    EXPECT_EQ(node.bounds, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(std::tie(node.Tag, node.PenWidth, node.ZIndex, node.ShadowOffsetX, node.ShadowOffsetY, node.UserData),
              std::tuple(77, 5, 9, -6, 7, 88));
    EXPECT_TRUE(node.Locked && node.hidden && !node.Printable && node.IgnoreLayout && node.created);
    EXPECT_EQ(node.UserString, L"hi");
    EXPECT_EQ(std::tie(node.FillColorAlpha, node.TextAntiAliasing, node.FrameColorAlpha, node.CustomDraw),
              std::tuple(100, 3, 200, 2));
    EXPECT_EQ(node.Constraints[ncMaxWidth], 150);
    // The last field, 0xFFFE, has its lowest bit clear, and that bit stands for arrows coming in.
    EXPECT_TRUE(node.AllowsLinks(ArrowEnd::Origin) && !node.AllowsLinks(ArrowEnd::Destination));
    // Saving gives back the very same bytes, so loading lost nothing.
    EXPECT_EQ(node.Save(), kNodeRecord);
}

TEST_F(ItemRecords, ANodeRecordGrewWithTheVersions)
{
    // The version that brought a field, and how many bytes it added. The 8 of version 10 are the
    // count of the string and its two letters.
    const std::pair<long, size_t> growth[] = {{2, 4},  {3, 8},   {4, 1},  {6, 4},  {10, 8}, {18, 1},
                                              {21, 2}, {23, 10}, {30, 2}, {38, 1}, {39, 4}, {40, 6}};
    for (long version = 1; version <= kFormatVersion; ++version)
    {
        // Version 1 ends after the pen width: 64 bytes of geometry and three numbers.
        size_t size = 76;
        for (const auto& [since, bytes] : growth)
            size += version >= since ? bytes : 0;
        // The 10 and 2 bytes of versions 23 and 30 stand at the end, behind fields of versions 38
        // to 40. Those versions thus read other bytes from this record, and just the size is
        // compared.
        EXPECT_EQ(DummyNode(document).Load(kNodeRecord, {version}), size) << version;
    }
}

TEST_F(ItemRecords, ACutOffRecordOrAFalseCountFails)
{
    // Cuts the record at each length short of the full one, so that a missing check on any field
    // shows up.
    for (size_t size = 0; size < kNodeRecord.size(); ++size)
        EXPECT_THROW(DummyNode(document).Load(std::span(kNodeRecord).first(size)), ComError) << size;
    // The record holds one attachment. A count of 2 runs out of bytes, as the 7 that are left are
    // less than the 28 needed.
    for (int count : {-1, 2, INT_MAX})
        EXPECT_THROW(CGroup(document).Load(Pack(1, count) + Attached(2, atFixedCorner, 0) + Bytes(7)), ComError);

    // The references that the failed groups asked for have gone with them.
    Resolve();
}

TEST_F(ItemRecords, ALinkEndReadsBothLayoutsAndKeepsItsOwnEnd)
{
    DummyLink link(Add<CArrow>(), ArrowEnd::Destination, {});
    // Up to version 33 the position is two integers followed by the flag. From 34 on the flag
    // comes first and the position is in floats. Both take 17 bytes.
    EXPECT_EQ(link.Load(Pack(5, 6, 25, 75, kNo), {33}), 17u);
    // The flag tells the destination from the origin. It was stored as kNo but is saved as kYes,
    // because the link goes by the end it was made for.
    EXPECT_EQ(link.Save(), Pack(5, 6, kYes, 25.0f, 75.0f));
    EXPECT_EQ(link.Load(Pack(7, 8, kNo, 1.5f, 2.5f), {34}), 17u);
    EXPECT_EQ(link.Save(), Pack(7, 8, kYes, 1.5f, 2.5f));
}

TEST_F(ItemRecords, OldRowEndsAreConvertedAndMissingRowsBecomeTheTable)
{
    const struct
    {
        long version, x, row;
        PointF position;
        long loadedRow;
    } cases[] = {{26, -1, 3, {0, 50}, 3}, {26, 1, 4, {100, 50}, -1}, {26, 37, -2, {37, 50}, -1}, {27, 1, 0, {1, 9}, 0}};
    // Up to version 26 an x of -1 or 1 names the left or right side of a row and becomes 0 or 100
    // percent, another x is kept, and y becomes 50. From version 27 both are taken as stored. Row
    // 4 is one too many for this table and -2 is no row, so both become -1, the table as a whole.
    CTableLink link(Add<CTable>(), Add<CArrow>(), ArrowEnd::Origin, 0);
    for (const auto& [version, x, row, position, loadedRow] : cases)
    {
        link.Load(Pack(0, 0, x, 9, kNo, row), {version});
        EXPECT_EQ(link.Save(), Pack(0, 0, kNo, position, loadedRow));
    }
}

TEST_F(ItemRecords, AGroupIgnoresItsStoredBusyAndContainerFlags)
{
    CBox &item = Add<CBox>(), &master = Add<CBox>();
    // The item was added first, so the master is number 2 and the item number 1.
    const GroupRef group = LoadGroup(Pack(2, 1, 1, atProportional, 0, 10, 20, 30, 40, kYes, 55, kYes, kYes));
    Resolve();

    EXPECT_EQ(group->Save({.useSerials = true}),
              Pack(master.serialNumber, 1, item.serialNumber, atProportional, 0, 10, 20, 30, 40, kNo, 55, kNo, kYes));
    master.SetRect({0, 0, 200, 100});
    // The percentages 10, 20, 30, 40 of a master 200 by 100. The group follows at once, whatever
    // its stored flag said.
    EXPECT_EQ(item.bounds, (Rect{20, 20, 60, 40}));
}

TEST_F(ItemRecords, AGroupRecordGrewWithTheVersions)
{
    // An empty group starts with 8 bytes, its master and a count of 0. The flags and the tag
    // behind them came bit by bit, up to 15 bytes.
    for (const auto& [version, size] : {std::pair{3, 9u}, {4, 13}, {7, 13}, {8, 14}, {27, 14}, {28, 15}})
        EXPECT_EQ(CGroup(document).Load(Bytes(15), {version}), size) << version;
}

TEST_F(ItemRecords, WhatALoadedGroupMayNotHoldIsDropped)
{
    CBox &master = Add<CBox>(), &good = Add<CBox>(), &spare = Add<CBox>();
    Add<CArrow>();
    // What follows the attachments: a flag, the tag in 4 bytes, and two more flags, all zero.
    const Bytes end(7);
    const GroupRef ofBox =
        LoadGroup(Pack(1, 8) + Attached(99, atFixedCorner, 0) + Attached(1, atFixedCorner, 0) +
                  Attached(4, atFixedCorner, 0) + Attached(2, atFixedCorner, 1) + Attached(2, atFixedCorner, 2) +
                  Attached(3, atFixedCorner, 4) + Attached(3, atArrowPoint, 0) + Attached(3, EAttachType(9), 0) + end);
    // The arrow has no point 2, so the attachment goes but the empty group stays.
    const GroupRef ofArrow = LoadGroup(Pack(4, 1) + Attached(3, atArrowPoint, 2) + end);
    const GroupRef secondOfBox = LoadGroup(Pack(1, 0) + end);
    const GroupRef ofNothing = LoadGroup(Pack(99, 1) + Attached(3, atFixedCorner, 0) + end);
    Resolve();

    ASSERT_TRUE(ofBox && ofArrow);
    EXPECT_EQ(master.SubordinateGroup, ofBox.Get());
    EXPECT_EQ(ofBox->GetAttachedItems(), std::vector<CChartObject*>{&good});
    EXPECT_TRUE(ofArrow->GetAttachments().empty());
    EXPECT_EQ(spare.MasterGroup, nullptr);
    // A master keeps the first group loaded for it, and a group without a master is dropped whole.
    EXPECT_FALSE(secondOfBox || ofNothing);
}

// One element, whose references name the listed items by their place in the drawing order.
class ItemXml : public ItemRecords, protected XmlContext
{
protected:
    long BrushIndex(const XmlBrush&) override { return 0; }
    long ImageIndex(IPicture&) override { return 0; }
    std::optional<XmlBrush> FindBrush(long) const override { return {}; }
    ComPtr<IPicture> FindImage(long) const override { return nullptr; }
    void WriteItemRef(const ElementWriter& to, const CChartObject& item) override
    {
        to.SetAttribute(L"Id", item.ZIndex);
    }
    CChartObject* ReadItemRef(const ElementReader& from) override
    {
        // The counterpart of WriteItemRef: the number written there is used as an index here, and
        // one outside the list throws.
        return document.Items().ZOrder().at(from.IntAttribute(L"Id"));
    }

    static std::wstring ChildNames(XmlNode parent)
    {
        std::wstring names;
        for (auto child = FindChildElement(parent); child; child = FindNextSibling(child))
            names += GetNodeName(child) + L" ";
        return names;
    }

    // All that was written.
    XmlNode Parsed()
    {
        // Kept in a member, so that the tree outlives the node returned from it. Another call
        // replaces the tree.
        tree = Reparsed(output);
        return FindChildElement(tree.Root());
    }

    XmlOutput output;
    // Made from the output, which therefore has to be declared first.
    const XmlOutput::Element root = output.AppendRoot(L"Node");
    XmlTree tree;
};

TEST_F(ItemXml, ANodeWritesItsElementsInOrderAndBringsItsGroupBack)
{
    CBox &master = Add<CBox>(), &item = Add<CBox>();
    const GroupRef group = LoadGroup(Pack(1, 1, 2, atProportional, 0, 10, 20, 30, 40, kNo, 55, kNo, kYes));
    Resolve();
    // Font, tag and anchor pattern are set so that their elements are written too. Without a
    // description the system supplies a default font.
    ThrowIfFailed(OleCreateFontIndirect(nullptr, IID_IFontDisp, &master.Font));
    master.VariantTag = Variant(7);
    master.AnchorPattern = FindAnchorPattern(L"LeftInRightOut");
    const Bytes record = group->Save({.useSerials = true});

    XmlRecord writing(ElementWriter(*this, root));
    // The qualified call passes over what a box would add, so just the elements common to nodes
    // are written. The same method reads later on, depending on the record it is given.
    master.Node::TransferXml(writing);
    const XmlNode element = Parsed();
    EXPECT_EQ(ChildNames(element),
              L"Bounds ZIndex ToolTip Locked Visible Printable Selected Brush Pen Font ShadowOffsetX ShadowOffsetY "
              L"SubordinateGroup Weight IgnoreLayout Tag CustomDraw TextAntiAlias HyperLink AnchorPattern Constraints "
              L"Obstacle AllowIncomingLinks AllowOutgoingLinks EnabledHandles ");
    EXPECT_EQ(ChildNames(FindChildElement(element, L"SubordinateGroup")),
              L"MainItem Attachments Visible AutoDeleteItems Expandable FollowMasterRotation Tag PrevPoints PrevRect ");

    // With the old group gone, the one found after reading can only come from the elements.
    group->Destroy();
    XmlRecord reading(ElementReader(*this, element));
    master.Node::TransferXml(reading);
    ASSERT_TRUE(item.MasterGroup);
    EXPECT_EQ(item.MasterGroup->Save({.useSerials = true}), record);
}

TEST_F(ItemXml, MissingElementsReadAsFalseAndAnEmptyGroupElementAsNoGroup)
{
    // Of all the elements, just this one is present, and it is empty.
    root.AppendChild(L"SubordinateGroup");
    DummyNode node(document);
    node.LoadFromXml({*this, Parsed()});

    // A missing Visible reads as false and so leaves the node hidden, yet it still counts as
    // created.
    EXPECT_TRUE(node.created && node.hidden && !node.Printable && !node.Obstacle);
    EXPECT_FALSE(node.IsHandleEnabled(kMoveHandle) || node.AllowsLinks(ArrowEnd::Origin));
    EXPECT_TRUE(document.Items().Groups().empty());
}
}  // namespace
