/*
 * Draws one page as a white sheet on a shaded ground and scrolls it inside a window. The two
 * scroll bars themselves hold the position, while `zoom` holds how much larger the sheet's room is
 * than the window. A new page, a new zoom or a scroll only changes this state and invalidates the
 * window; the next paint then works out the whole picture from it again.
 */
#include "printing/preview_window.h"

#include "graphics/bitmaps.h"
#include "graphics/scroll_bar.h"

namespace
{
const WindowClass kWindowClass{.name = L"DGR_PREVIEW_PAGE", .backgroundColor = COLOR_BTNSHADOW};

constexpr long kGapAroundSheet = 10;
constexpr long kLargestOverhang = 30000;
constexpr long kLineStep = 20;
constexpr long kWheelStep = 3 * kLineStep;

// As large as it fits, and centred.
Rect FitSheet(Size sheet, const Rect& room)
{
    // Tries the full height first: a sheet of 210 by 297 in a room of 400 by 594 would be 420
    // wide, so it gets the width 400 and the height 566 instead.
    const long width = MulDiv(room.Height(), sheet.cx, sheet.cy);
    const Size size = width > room.Width() ? Size(room.Width(), MulDiv(room.Width(), sheet.cy, sheet.cx))
                                           : Size(width, room.Height());
    return RectFromXYWH(room.left + (room.Width() - size.cx) / 2, room.top + (room.Height() - size.cy) / 2, size.cx,
                        size.cy);
}
}  // namespace

void CPrintPreviewWindowEx::Create(HWND parent)
{
    window.Create(kWindowClass, {.parent = parent, .extendedStyle = WS_EX_CLIENTEDGE});
}

void CPrintPreviewWindowEx::Show(PreviewPage newPage)
{
    page = std::move(newPage);
    if (window)
        InvalidateRect(window, nullptr, FALSE);
}

// Zooming in from the whole sheet shows the middle of its top.
void CPrintPreviewWindowEx::SetZoom(long newZoom)
{
    // Position and overhang are read before `zoom` changes, since the new position keeps its share
    // of the old range: 100 of 200 becomes 150 of 300.
    const Point position = ScrollPosition();
    const long before = Overhang();
    zoom = newZoom;
    const long after = Overhang();
    ScrollTo(before == 0 ? Point(after / 2, 0)
                         : Point(Scale(position.x, after, before), Scale(position.y, after, before)));
}

// A negative zoom gives 0 here and so no scrolling, though DoPaint still shrinks the sheet by it.
long CPrintPreviewWindowEx::Overhang() const { return std::clamp(zoom, 0L, kLargestOverhang); }

Point CPrintPreviewWindowEx::ScrollPosition() const
{
    return {GetScrollPos(window, SB_HORZ), GetScrollPos(window, SB_VERT)};
}

// Also fits the bars to the window and the zoom.
void CPrintPreviewWindowEx::ScrollTo(Point position)
{
    if (!window)
        return;
    // A bar that comes or goes resizes the window, which leads back here and sets both.
    for (const int axis : {SB_HORZ, SB_VERT})
    {
        // Measured again for each axis, because the first bar may have changed the size. With a
        // length of 500 and an overhang of 200 the range is 0 to 699 and the page 500, which makes
        // 200 the last position.
        const Rect client = ClientRectOf(window);
        const long length = std::max(axis == SB_HORZ ? client.Width() : client.Height(), 1L);
        ScrollBar{window, axis}.Set(0, length + Overhang() - 1, length, axis == SB_HORZ ? position.x : position.y,
                                    ScrollBar::WhenNeedless::Hide);
    }
    InvalidateRect(window, nullptr, FALSE);
}

void CPrintPreviewWindowEx::OnScroll(int axis, int code)
{
    if (ScrollBar{window, axis}.Move(code, kLineStep))
        InvalidateRect(window, nullptr, FALSE);
}

MessageResult CPrintPreviewWindowEx::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_SIZE: ScrollTo(ScrollPosition()); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(message.wParam)); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(message.wParam)); return 0;
    case WM_MOUSEWHEEL:
        // Multiplies before dividing, so that a fine wheel's turn of 30 still moves 15 pixels.
        ScrollTo(ScrollPosition() - Point(0, GET_WHEEL_DELTA_WPARAM(message.wParam) * kWheelStep / WHEEL_DELTA));
        return 0;
    case WM_ERASEBKGND: return TRUE;  // painting covers everything
    case WM_PAINT:
    case WM_PRINTCLIENT: OnPaint(message); return 0;
    }
    return std::nullopt;
}

void CPrintPreviewWindowEx::OnPaint(const Message& message) const
{
    const PaintDC dc(message);
    const Rect client = ClientRectOf(window);
    const MemoryDC buffer(dc, client.Extent());
    if (!buffer.IsValid())
        return DoPaint(dc, client);
    DoPaint(buffer, client);
    BitBlt(dc, 0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
}

void CPrintPreviewWindowEx::DoPaint(HDC dc, const Rect& client) const
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));

    const long growth = std::min(zoom, kLargestOverhang);
    const Rect room = Rect(0, 0, Add(client.right, growth), Add(client.bottom, growth)).Inflated(-kGapAroundSheet);
    if (room.IsEmpty() || page.sheet.cx <= 0 || page.sheet.cy <= 0)
        return;
    const Rect sheet = FitSheet(page.sheet, room - ScrollPosition());
    FillRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    // The margins shrink with the sheet: 50 on a sheet 2100 wide become 10 pixels when it is drawn
    // 420 wide.
    const Rect printable = sheet.Inflated(-MulDiv(page.margin.x, sheet.Width(), page.sheet.cx),
                                          -MulDiv(page.margin.y, sheet.Height(), page.sheet.cy));
    if (page.picture && !printable.IsEmpty())
        PlayEnhMetaFile(dc, page.picture, &printable);
}
