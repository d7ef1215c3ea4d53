// What a user waits for while looking at a large diagram, and what its items cost.
#include "benchmark.h"

#include "graphics/bitmaps.h"

#include <cstdio>

namespace
{
constexpr int kRepeats = 20;
constexpr size_t kMostBytesEach = 2048;
constexpr int kFewObjects = 10;  // what caches may hold; far from one for each item

HWND ControlWindow(const Trial& trial) { return GetWindow(trial.window, GW_CHILD); }

void Paint(const Trial& trial) { RedrawWindow(ControlWindow(trial), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void Mouse(const Trial& trial, UINT message, WPARAM buttons, int x, int y)
{
    SendMessageW(ControlWindow(trial), message, buttons, MAKELPARAM(x, y));
}

void TimeEach(Trial& trial, const std::function<void(int)>& action)
{
    action(0);
    trial.Time([&] {
        for (int repeat = 1; repeat <= kRepeats; ++repeat)
            action(repeat);
        return S_OK;
    });
    trial.elapsed /= kRepeats;
}

// The figures of the view, each with its shadow, through a buffer as the control draws them.
void PaintWithBareGdi(const Trial& trial, HDC buffer)
{
    const GdiObject<HBRUSH> fill(CreateSolidBrush(RGB(220, 220, 255))), shadow(CreateSolidBrush(RGB(170, 170, 170)));
    PatBlt(buffer, 0, 0, Trial::kView.cx, Trial::kView.cy, WHITENESS);
    SetBkMode(buffer, TRANSPARENT);
    for (const int offset : {3, 0})
    {
        const SelectedObject brush(buffer, offset ? shadow : fill);
        for (int y = offset; y < Trial::kView.cy; y += Trial::kCell.cy)
            for (int x = offset; x < Trial::kView.cx; x += Trial::kCell.cx)
            {
                RECT box{x, y, x + Trial::kBox.cx, y + Trial::kBox.cy};
                const long middle = y + Trial::kBox.cy / 2, tip = x + Trial::kCell.cx;
                const POINT line[] = {{box.right, middle}, {tip, middle}};
                const POINT head[] = {{tip - 12, middle - 6}, {tip, middle}, {tip - 12, middle + 6}};
                Rectangle(buffer, box.left, box.top, box.right, box.bottom);
                Polyline(buffer, line, 2);
                Polyline(buffer, head, 3);
                if (!offset)
                    DrawTextW(buffer, L"box 1234", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
    }
    BitBlt(WindowDC(ControlWindow(trial)), 0, 0, Trial::kView.cx, Trial::kView.cy, buffer, 0, 0, SRCCOPY);
}

void Repaint(Trial& trial)
{
    trial.BuildLattice();
    const MemoryDC buffer(nullptr, Trial::kView);
    TimeEach(trial, [&](int) { PaintWithBareGdi(trial, buffer); });
    trial.comparison = trial.elapsed;
    TimeEach(trial, [&](int) { Paint(trial); });
}

void DragBox(Trial& trial)
{
    trial.BuildLattice();
    trial.diagram->put_Behavior(bhModify);
    trial.diagram->put_AlignToGrid(VARIANT_FALSE);
    const int x = 3 * Trial::kCell.cx + Trial::kBox.cx / 2, y = 3 * Trial::kCell.cy + Trial::kBox.cy / 2;
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN})
        Mouse(trial, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, x, y);
    // The move and the repaint that it asks for, which is what the user waits for.
    TimeEach(trial, [&](int step) {
        Mouse(trial, WM_MOUSEMOVE, MK_LBUTTON, x + 5 * step, y + 5 * step);
        UpdateWindow(ControlWindow(trial));
    });
    Mouse(trial, WM_LBUTTONUP, 0, x + 5 * kRepeats, y + 5 * kRepeats);

    ComPtr<IBoxItem> dragged;
    long left = 0;
    if (trial.diagram->get_ActiveBox(&dragged) != S_OK || dragged->get_left(&left) != S_OK || left <= x)
        throw ComError(E_UNEXPECTED);
}

// A double click tests the point once and changes nothing. On empty space it has to try every item.
void HitTest(Trial& trial)
{
    trial.BuildLattice();
    TimeEach(trial,
             [&](int) { Mouse(trial, WM_RBUTTONDBLCLK, MK_RBUTTON, Trial::kCell.cx - 12, Trial::kCell.cy - 12); });
}

// Zoomed in, a dashed outline far larger than the view, under GDI+. Only a corner of it shows.
void RepaintHugeDashedBox(Trial& trial)
{
    ComPtr<IGraphics> graphics;
    ThrowIfFailed(trial.diagram->get_Graphics(&graphics));
    ThrowIfFailed(graphics->StartUp(geGdiPlus));
    trial.diagram->SetDocSize(0, 0, 41000, 1000);
    const ComPtr<IBoxItem> box = trial.Box(10, 10, 40000, 400);
    box->put_PenStyle(psDash);
    box->put_PenWidth(1);
    trial.diagram->put_ZoomFactor(400);
    trial.Time([&] {
        Paint(trial);
        return S_OK;
    });
}

size_t HeapBytesInUse()
{
    HANDLE heaps[64];
    size_t bytes = 0;
    for (const HANDLE heap : std::span(heaps, std::min<size_t>(GetProcessHeaps(64, heaps), 64)))
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData + entry.cbOverhead;
    return bytes;
}

// Wine's GetGuiResources answers 0, but its GDI handles are small numbers.
int LiveGdiObjects()
{
    int count = 0;
    for (ULONG_PTR handle = 1; handle < 0x10000; ++handle)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

const Subject kView("View", {{"repaint with GDI", nullptr, 16ms, Repaint},
                             {"one mouse move of a drag", nullptr, 16ms, DragBox},
                             {"hit test of a click", nullptr, 2ms, HitTest},
                             {"repaint a huge dashed box with GDI+", "40,000 wide, zoomed to 400%", 16ms,
                              RepaintHugeDashedBox}});
}  // namespace

void ReportMemory()
{
    Trial trial;
    Paint(trial);
    const size_t bytes = HeapBytesInUse();
    const int gdiObjects = LiveGdiObjects();
    trial.itemCount = 20000;
    trial.BuildLattice();
    Paint(trial);
    const size_t bytesEach = (HeapBytesInUse() - bytes) / trial.itemCount;
    const int moreObjects = LiveGdiObjects() - gdiObjects;
    std::printf("Memory     %zu bytes an item (goal %zu); %d more GDI objects for 20,000 items%s\n", bytesEach,
                kMostBytesEach, moreObjects, bytesEach > kMostBytesEach || moreObjects > kFewObjects ? "  over" : "");
}
