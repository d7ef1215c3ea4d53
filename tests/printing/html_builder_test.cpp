/*
 * Checks the HTML image map made from a diagram: which items get an area, in what order, with
 * which coordinates, and how text is escaped. The builder must be given a document first; without
 * one it fails.
 */
#include "support/diagram.h"

namespace
{
class ImageMap : public DiagramTestIn<Hosting::None>
{
protected:
    std::wstring Map(const wchar_t* name) const { return Get(builder, &IHtmlBuilder::CreateImageMap, Bstr(name)); }

    const ComPtr<IHtmlBuilder> builder = CreateObject<IHtmlBuilder>(CLSID_HtmlBuilder);
};
}  // namespace

TEST_F(ImageMap, ListsVisibleNodesTopmostFirstWithEscapedValues)
{
    Bstr nothing;
    EXPECT_EQ(builder->CreateImageMap(nullptr, nothing.Receive()), E_FAIL);
    builder->put_Document(diagram.Get());
    builder->put_Document(diagram.Get());

    const auto box = Box(110, 70, 100, 50);
    box->put_Style(bsRect);
    box->put_HyperLink(Bstr(L"a.htm?x=1&y='2'"));
    box->put_ToolTip(Bstr(L"say \"hi\""));
    Arrow(box, nullptr);
    Box(0, 0, 9, 9)->put_Visible(VARIANT_FALSE);
    Table(300, 50, 80, 90);
    const auto options = Get(diagram, &IDiagrex::get_ImageExportOptions);
    options->put_left(100);
    options->put_top(50);
    builder->put_LinkTarget(Bstr(L"<top>"));

    // Coordinates are relative to the export's corner at (100, 50): the box at (110, 70) starts at
    // 10,20 and ends at 110,70. The table was added last, so it lies on top and comes first. The
    // arrow and the hidden box get no area.
    EXPECT_EQ(Map(L"m&m"), L"  <MAP NAME=\"m&amp;m\">\r\n"
                           L"   <AREA SHAPE=\"poly\" COORDS=\"200,0,280,0,280,90,200,90\"\r\n"
                           L"    HREF=\"\" TARGET=\"&lt;top&gt;\" TITLE=\"\">\r\n"
                           L"   <AREA SHAPE=\"poly\" COORDS=\"10,20,110,20,110,70,10,70\"\r\n"
                           L"    HREF=\"a.htm?x=1&amp;y='2'\" TARGET=\"&lt;top&gt;\" TITLE=\"say &quot;hi&quot;\">\r\n"
                           L"  </MAP>\n");
    // A null target brings back the default.
    builder->put_LinkTarget(nullptr);
    EXPECT_EQ(Get(builder, &IHtmlBuilder::get_LinkTarget), L"_self");
}

TEST_F(ImageMap, AnAreaFollowsTheOutlineOfItsShape)
{
    builder->put_Document(diagram.Get());
    Box(0, 0, 100, 60)->put_Style(bsRhombus);
    const std::wstring map = Map(L"m");
    // The outline ends on the last pixel inside the 100 by 60 box, hence 99 and 59.
    for (const wchar_t* corner : {L"50,0", L"99,30", L"50,59", L"0,30"})
        EXPECT_NE(map.find(corner), std::wstring::npos) << map;
}
