// The scrolling window of the preview, which shows one recorded page as a sheet of paper.
#pragma once

#include "geometry/geometry.h"
#include "platform/gdi.h"
#include "platform/window.h"

struct PreviewPage
{
    EnhMetafile picture;  // null for a blank sheet
    Size sheet;           // only its proportions matter
    Point margin;         // around the picture, on the scale of `sheet`
};

class CPrintPreviewWindowEx
{
public:
    void Create(HWND parent);
    HWND Handle() const { return window; }

    void Show(PreviewPage newPage);

    // By how many pixels the sheet's room is wider and higher than the window.
    long Zoom() const { return zoom; }
    void SetZoom(long newZoom);

private:
    MessageResult ProcessWindowMessage(const Message& message);
    long Overhang() const;
    Point ScrollPosition() const;
    void ScrollTo(Point position);
    void OnScroll(int axis, int code);
    void OnPaint(const Message& message) const;
    void DoPaint(HDC dc, const Rect& client) const;

    PreviewPage page;
    long zoom = 0;
    Window window{[this](const Message& message) { return ProcessWindowMessage(message); }};
};
