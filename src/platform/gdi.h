// Owners of GDI objects and device contexts, and guards for the state of a device context.
#pragma once

#include "platform/handles.h"

template <class Handle>
using GdiObject = UniqueHandle<Handle, DeleteObject>;

// A device context made with CreateCompatibleDC, CreateDC or CreateIC.
using OwnedDC = UniqueHandle<HDC, DeleteDC>;
using EnhMetafile = UniqueHandle<HENHMETAFILE, DeleteEnhMetaFile>;

// A clip that the drawing code set itself. A metafile records it, and its player obeys it.
inline bool HasClipRegion(HDC dc)
{
    const GdiObject<HRGN> clip(CreateRectRgn(0, 0, 0, 0));
    return GetClipRgn(dc, clip) == 1;
}

// Borrows the device context of a window, or of the screen.
class WindowDC
{
public:
    explicit WindowDC(HWND window = nullptr) : window(window), dc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(window, dc); }

    operator HDC() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// Keeps a pen, brush, font or bitmap selected for a scope. Declare it after the object's owner.
class [[nodiscard]] SelectedObject
{
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc(dc), previous(object ? SelectObject(dc, object) : nullptr) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject()
    {
        if (previous)
            SelectObject(dc, previous);
    }

private:
    HDC dc;
    HGDIOBJ previous;
};

// Puts the whole state of a device context back when the scope ends.
class [[nodiscard]] SavedDC
{
public:
    explicit SavedDC(HDC dc) : dc(dc) { SaveDC(dc); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;
    // Relative, because a metafile cannot record an absolute level.
    ~SavedDC() { RestoreDC(dc, -1); }

private:
    HDC dc;
};
