// Guards that change the state of a canvas for a scope. They nest.
#pragma once

#include "graphics/canvas.h"

namespace Tessel
{
class CanvasScope
{
public:
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

protected:
    explicit CanvasScope(Canvas& canvas) : canvas(canvas) {}
    Canvas& canvas;
};

// Puts the applied mapping, the rotation, the clipping and the selected objects back.
class [[nodiscard]] SavedState : CanvasScope
{
public:
    explicit SavedState(Canvas& target) : CanvasScope(target) { canvas.SaveState(); }
    ~SavedState() { canvas.RestoreState(); }
};

// Narrows the clipping to a region in device pixels. A null region changes nothing and costs nothing.
class [[nodiscard]] ScopedClip : CanvasScope
{
public:
    ScopedClip(Canvas& target, Region region) : CanvasScope(target), active(region.Get() != nullptr)
    {
        if (!active)
            return;
        previous = canvas.GetClipRegion();
        canvas.IntersectClipRegion(previous, std::move(region));
    }
    ~ScopedClip()
    {
        if (active)
            canvas.SetClipRegion(previous);
    }

private:
    bool active;
    Region previous;
};

// An angle of 0 changes nothing and costs nothing.
class [[nodiscard]] ScopedRotation : CanvasScope
{
public:
    ScopedRotation(Canvas& target, const Rotation& rotation)
        : CanvasScope(target), active(rotation.angle != 0), previous(target.GetRotation())
    {
        if (active)
            canvas.SetRotation(rotation);
    }
    ~ScopedRotation()
    {
        if (active)
            canvas.SetRotation(previous);
    }

private:
    bool active;
    Rotation previous;
};

class [[nodiscard]] ScopedTextHint : CanvasScope
{
public:
    ScopedTextHint(Canvas& target, ETextAntiAlias hint) : CanvasScope(target), previous(target.GetTextRenderingHint())
    {
        canvas.SetTextRenderingHint(hint);
    }
    ~ScopedTextHint() { canvas.SetTextRenderingHint(previous); }

private:
    ETextAntiAlias previous;
};
}  // namespace Tessel
