/*
 * Checks the member tables made from the type library against the lists of property names that the
 * XML format stores. The first test looks up every listed name and compares its kind with what the
 * name leads one to expect, so a new entry in a list is covered at once. The second pins the kind
 * of a few chosen members, the lookup that ignores case, and the division between properties and
 * methods.
 */
#include "legacyxml/late_bound.h"

#include "legacyxml/property_lists.h"
#include "platform/dispatch.h"

#include "diagrex_idl.h"

#include <gtest/gtest.h>

#include <set>

// A property that the interface lost, or whose type the table does not understand, would be left out silently.
TEST(MemberTable, EveryStoredPropertyHasAKindThatCanBeWritten)
{
    // Stored names that stand for no single property of that name; DocExtents, for example, ends
    // up in DocLeft and DocBottom in the reader's tests.
    const std::set<std::wstring_view> composites{L"AntiAlias", L"TextFormat", L"DocExtents", L"BoundingRect"};
    const std::set<std::wstring_view> pointers{L"Font", L"Picture", L"AnchorPattern", L"RowAnchorPattern"};
    const std::pair<IID, std::span<const std::wstring_view>> lists[] = {
        {IID_IDiagrex, kAppearanceSettings}, {IID_IDiagrex, kBehaviourSettings},
        {IID_IDiagrex, kDefaultSettings},    {IID_IDiagrex, kGridSettings},
        {IID_IDiagrex, kLayoutSettings},     {IID_IDiagrex, kMiscellaneousSettings},
        {IID_IBoxItem, kBoxProperties},      {IID_IBoxItem, kContainerProperties},
        {IID_ITableItem, kTableProperties},  {IID_IArrowItem, kArrowProperties},
    };
    TypeLibHolder types;
    for (const auto& [iid, names] : lists)
        for (const std::wstring_view name : names)
        {
            SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
            const DispMember* property = types.GetMemberTable(iid).FindProperty(name);
            // Compares two truth values, so it fails both for a name that is unexpectedly missing
            // and for an expected gap that has been filled. ASSERT ends the whole test at the
            // first such name.
            ASSERT_EQ(!property, composites.contains(name) || (iid == IID_IArrowItem && name == L"AnchorPattern"));
            if (!property)
                continue;
            EXPECT_NE(property->kind, DispValueKind::None);
            EXPECT_EQ(property->kind == DispValueKind::Pointer, pointers.contains(name));
            // Holds in both directions: a name ending in Color must have the colour kind, and no
            // other name may have it.
            EXPECT_EQ(property->kind == DispValueKind::Color, name.ends_with(L"Color"));
        }
}

TEST(MemberTable, KindsFollowTheDeclaredTypes)
{
    TypeLibHolder types;
    const DispMemberTable& box = types.GetMemberTable(IID_IBoxItem);
    using enum DispValueKind;
    // LEFT in capitals shows that the case of a name does not count. AxControl is found as a
    // property, yet its kind is None.
    for (const auto& [name, kind] : {std::pair{L"LEFT", Integer},
                                     {L"Constraints", Integer},
                                     {L"RotationAngle", Float},
                                     {L"Hyperlink", String},
                                     {L"Locked", Boolean},
                                     {L"PenStyle", Enumeration},
                                     {L"VariantTag", Variant},
                                     {L"AxControl", None}})
        EXPECT_EQ(box.FindProperty(name)->kind, kind) << name;
    EXPECT_EQ(types.GetMemberTable(IID_IDiagrex).FindProperty(L"ControlPadding")->kind, Unsigned);
    // SetRect is a method, so the property lookup must not find it, while FindMethod does so in
    // small letters.
    EXPECT_FALSE(box.FindProperty(L"SetRect"));
    EXPECT_EQ(box.FindMethod(L"setrect")->paramCount, 4);
}
