/*
 * Builds a sample order process on the diagram that the caller passes in. The diagram's settings
 * come first, then seven boxes and a table, and the links last, since each link needs both of its
 * ends. Calls whose object is used next go through Check and throw on failure, while the result of
 * a plain setting is ignored, so a refused colour does not stop the chart.
 */
#include "flowchart.h"

#include "automation.h"

#include <iterator>
#include <string_view>

namespace
{
constexpr OLE_COLOR kGreen = RGB(200, 232, 205), kBlue = RGB(205, 224, 250), kYellow = RGB(255, 236, 179),
                    kViolet = RGB(226, 214, 245), kInk = RGB(70, 85, 105);

void ChooseDefaults(IDiagrex& diagram)
{
    ComPtr<IGraphics> graphics;
    Check(diagram.get_Graphics(&graphics));
    graphics->StartUp(geGdiPlus);
    graphics->put_AntiAliasing(VARIANT_TRUE);

    ComPtr<IRoutingOptions> routing;
    Check(diagram.get_RoutingOptions(&routing));
    routing->put_Anchoring(ancReassign);

    diagram.put_BackColor(RGB(255, 255, 255));
    diagram.put_ShadowColor(RGB(205, 210, 220));
    diagram.put_BoxFrameColor(kInk);
    diagram.put_TableFrameColor(kInk);
    diagram.put_ArrowColor(kInk);
    diagram.put_ArrowFillColor(kInk);
    diagram.put_ArrowHead(ahPointerArrow);
    diagram.put_ArrowHeadSize(11);
    diagram.put_ArrowStyle(asPerpendicular);
    diagram.put_RouteArrows(VARIANT_TRUE);
    diagram.put_InplaceEditAllowed(VARIANT_TRUE);
    diagram.put_KbdActive(VARIANT_TRUE);
    diagram.SetDocSize(0, 0, 1100, 800);
}

// Takes the centre and works out the top left corner for CreateBox: a Decision at (136, 200) is
// 144 by 96, so it starts at (64, 152).
ComPtr<IBoxItem> AddStep(IDiagrex& diagram, POINT center, const wchar_t* shapeId, const wchar_t* text, OLE_COLOR color)
{
    // A diamond's text has room only around its middle.
    const long width = 144, height = std::wstring_view(shapeId) == L"Decision" ? 96 : 64;
    ComPtr<IBoxItem> box;
    ComPtr<IShapeTemplate> shape;
    Check(diagram.CreateBox(center.x - width / 2, center.y - height / 2, width, height, &box));
    // The VARIANT borrows the string of the temporary Text, which lives until the end of this
    // statement and so outlasts the call.
    Check(diagram.get_Shapes(Text(shapeId).AsVariant(), &shape));
    box->put_shape(shape.Get());
    box->put_FillColor(color);
    box->put_Text(Text(text));
    return box;
}

void Link(IDiagrex& diagram, const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to, const wchar_t* label = L"")
{
    ComPtr<IArrowItem> arrow;
    Check(diagram.CreateArrow(from.Get(), to.Get(), &arrow));
    // Tests the first character, so a label may be empty but not null.
    arrow->put_TextStyle(*label ? atsOverLongestSegment : atsCenter);
    arrow->put_Text(Text(label));
}

ComPtr<ITableItem> AddOrderTable(IDiagrex& diagram)
{
    const wchar_t* const rows[][2] = {{L"Number", L"10427"}, {L"Customer", L"Halvorsen"}, {L"Items", L"3"}};
    // Two columns of 96 make up the 192 that CreateTable gets as width below.
    diagram.put_TableColWidth(96);
    diagram.put_TableRowsCount(std::size(rows));
    diagram.put_TableFillColor(RGB(244, 246, 250));
    diagram.put_TableCellBorders(cbSimple);

    ComPtr<ITableItem> table;
    Check(diagram.CreateTable(536, 22, 192, 88, &table));
    table->put_Caption(Text(L"Order"));
    // SetText takes the column first, the array its row first.
    for (long row = 0; row < std::ssize(rows); ++row)
        for (long column = 0; column < 2; ++column)
            table->SetText(column, row, Text(rows[row][column]));
    return table;
}
}  // namespace

void BuildFlowchart(IDiagrex& diagram)
{
    ChooseDefaults(diagram);
    const auto received = AddStep(diagram, {136, 56}, L"Terminator", L"Order received", kGreen);
    const auto inStock = AddStep(diagram, {136, 200}, L"Decision", L"In stock?", kYellow);
    const auto reorder = AddStep(diagram, {392, 200}, L"Procedure", L"Reorder", kBlue);
    const auto stock = AddStep(diagram, {632, 200}, L"Cylinder", L"Stock", kViolet);
    const auto pack = AddStep(diagram, {136, 360}, L"Rectangle", L"Pack", kBlue);
    const auto invoice = AddStep(diagram, {392, 504}, L"Document", L"Invoice", kViolet);
    const auto shipped = AddStep(diagram, {136, 504}, L"Terminator", L"Shipped", kGreen);
    const auto order = AddOrderTable(diagram);

    Link(diagram, received, inStock);
    Link(diagram, inStock, pack, L"yes");
    Link(diagram, inStock, reorder, L"no");
    Link(diagram, reorder, stock);
    // Set between links, so that just the next one is created under them: from the bottom of
    // Stock, (632, 232), to the right side of Pack, (208, 360).
    stock->put_OutgAnchor(aaBottomCenter);
    pack->put_IncmAnchor(aaRightCenter);
    Link(diagram, stock, pack);
    Link(diagram, pack, shipped);
    Link(diagram, shipped, invoice);
    diagram.CreateLink(order.Get(), 0, received.Get(), VARIANT_FALSE, nullptr);

    diagram.ClearSelection();
    // Set last, so the building above runs under the depth that the diagram came with.
    diagram.put_UndoDepth(100);
}
