/*
 * Builds the text of an HTML MAP element with one polygon for each visible box or table of the
 * diagram. CreateImageMap walks the items from the top of the z-order down, AreaOf turns a node's
 * outline, link and tooltip into an AREA tag, and Quoted prepares each attribute value. The
 * diagram has to be set through put_Document first, or the call answers E_FAIL.
 */
#include "printing/html_builder.h"

#include "automation/values.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/node.h"
#include "printing/image_export_options.h"
#include "printing/printed_diagram.h"

namespace
{
// Adds the surrounding quotes and escapes what would end the value or be read as markup: a"b
// becomes "a&quot;b".
std::wstring Quoted(std::wstring_view value)
{
    std::wstring text = L"\"";
    for (const wchar_t character : value)
        switch (character)
        {
        case L'&': text += L"&amp;"; break;
        case L'<': text += L"&lt;"; break;
        case L'>': text += L"&gt;"; break;
        case L'"': text += L"&quot;"; break;
        default: text += character;
        }
    return text + L'"';
}

std::wstring AreaOf(const Node& node, Point origin, std::wstring_view target)
{
    std::wstring coordinates;
    for (const Point& corner : node.GetOutlinePoints())
    {
        // Coordinates count from the corner of the exported area: a corner at (120, 80) with the
        // origin at (100, 50) adds "20,30".
        const Point point = corner - origin;
        coordinates += (coordinates.empty() ? L"" : L",") + std::to_wstring(point.x) + L',' + std::to_wstring(point.y);
    }
    return L"   <AREA SHAPE=\"poly\" COORDS=" + Quoted(coordinates) + L"\r\n    HREF=" + Quoted(node.HyperLink) +
           L" TARGET=" + Quoted(target) + L" TITLE=" + Quoted(node.ToolTip) + L">\r\n";
}
}  // namespace

STDMETHODIMP HtmlBuilder::CreateImageMap(BSTR mapName, BSTR* html)
{
    IPrintedDiagram* diagram = Unwrap<IPrintedDiagram>(Document.Get());
    if (!diagram)
        return E_FAIL;
    return Guard([&] {
        std::wstring map = L"  <MAP NAME=" + Quoted(TextOf(mapName)) + L">\r\n";
        // A browser takes the first area that holds the point.
        const auto& zOrder = diagram->Document().Items().ZOrder();
        for (auto item = zOrder.rbegin(); item != zOrder.rend(); ++item)
            if ((*item)->IsBoxOrTable() && !(*item)->hidden)
                map += AreaOf(static_cast<const Node&>(**item), diagram->ExportOptions().area.TopLeft(), LinkTarget);
        return Return(html, map + L"  </MAP>\n");
    });
}

STDMETHODIMP HtmlBuilder::get_Document(IDiagrex** diagram) { return Return(diagram, Document); }
STDMETHODIMP HtmlBuilder::put_Document(IDiagrex* diagram) { return Store(Document, diagram); }
STDMETHODIMP HtmlBuilder::get_LinkTarget(BSTR* target) { return Return(target, LinkTarget); }

STDMETHODIMP HtmlBuilder::put_LinkTarget(BSTR target)
{
    // A null string brings back the default target.
    return Guard([&] { LinkTarget = target ? target : kDefaultTarget; });
}
