/*
 * Draws one page for each request that another program sends, and tells by the answer whether more
 * follow. The request is checked, copied, drawn from and copied back, so that the sender sees the
 * new bottom of its target. The page number is kept in a counter between messages, which moves on
 * only after a page was drawn and goes back to 0 only by the probe with wParam 0.
 */
#include "printing/page_message.h"

#include "model/document.h"
#include "printing/page_renderer.h"
#include "printing/printed_diagram.h"

#include <atomic>
#include <cstring>

namespace
{
constexpr LRESULT kRefused = 0, kMorePages = 1, kLastPage = -1;

std::atomic<uint32_t> renderPageCounter;

// Asks about the memory without touching it. A guard page is turned down because the first access
// to it raises an exception.
bool IsWritable(ULONG_PTR address)
{
    constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    MEMORY_BASIC_INFORMATION memory{};
    return VirtualQuery(reinterpret_cast<void*>(address), &memory, sizeof memory) && memory.State == MEM_COMMIT &&
           (memory.Protect & kWritable) && !(memory.Protect & PAGE_GUARD);
}

bool IsDeviceContext(HDC dc)
{
    // GetObjectType gives 0 for a value that is no GDI handle, which matches none of these.
    const DWORD type = GetObjectType(dc);
    return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_ENHMETADC || type == OBJ_METADC;
}

LRESULT RenderNextPage(IPrintedDiagram& diagram, HDC dc, Rect& target)
{
    // Now a logical unit is a device pixel, counted from the device's corner, as `target` is.
    // SavedDC gives the sender its own mapping back.
    const SavedDC saved(dc);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);

    const PageRenderer pages(diagram, dc, target);
    if (!pages.PrintPage(renderPageCounter, dc))
    {
        // With no column there is nothing to draw: the target shrinks to a height of 1 and the
        // counter stays.
        target.bottom = Add(target.top, 1);
        return kLastPage;
    }
    const PageGrid& grid = pages.Grid();
    if (++renderPageCounter < grid.Count())
        return kMorePages;

    // Content that fills its last page leaves a height of 0, and senders rely on that.
    const long pageHeight = grid.PageSize().cy;
    // With an area 2500 high, pages of 1000 and a target of 800 pixels, the remainder of 500 moves
    // the bottom to 400 pixels below the top.
    target.bottom = Add(target.top, Scale(target.Height(), grid.Area().Height() % pageHeight, pageHeight));
    return kLastPage;
}
}  // namespace

LRESULT OnRenderPageMessage(IPrintedDiagram& diagram, const Message& message)
{
    const auto address = static_cast<ULONG_PTR>(message.lParam);
    if (!address && message.wParam <= 1)
    {
        if (message.wParam == 0)
            renderPageCounter = 0;
        return kRenderPageProbe;
    }

    if (diagram.Document().IsDrawingItems())
        return kRefused;

    // Anybody can send a message of this number, and mean something else by it.
    RenderPageRequest request;
    // The request may lie across two memory pages, so both its first and its last byte are tested.
    if (!IsWritable(address) || !IsWritable(address + sizeof request - 1))
        return kRefused;
    void* const sendersRequest = reinterpret_cast<void*>(address);
    std::memcpy(&request, sendersRequest, sizeof request);
    if (!IsDeviceContext(request.dc))
        return kRefused;

    const LRESULT answer = RenderNextPage(diagram, request.dc, request.target);
    std::memcpy(sendersRequest, &request, sizeof request);
    return answer;
}
