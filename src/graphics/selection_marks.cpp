/*
 * Draws the marks of a selected item by style: a dashed frame or a band, square handles, and the
 * rotation handle with its stem. DrawSelectionHandles chooses the parts, and the handle methods
 * take their places from LocateHandles. UpgradeSelectionStyle translates style numbers of older
 * documents.
 */
#include "graphics/selection_marks.h"

#include "graphics/canvas_scopes.h"
#include "graphics/selection_handles.h"

namespace Tessel
{
namespace
{
constexpr float kRotationHandleScale = 0.7f;

Rotation RotationOf(const SelectionMarks& marks) { return {ToFloat(marks.rect.Center()), marks.angle}; }

// Relies on the numeric order of the styles: one inserted between these two gets a band as well.
bool HasBand(ESelStyle style) { return style >= sstHatchFrame && style <= sstMoveOnly; }
}  // namespace

void Canvas::DrawSelectionHandles(const SelectionMarks& marks)
{
    if (marks.style == sstDashFrame || HasBand(marks.style))
    {
        const ScopedRotation rotated(*this, RotationOf(marks));
        if (marks.style == sstDashFrame)
            DrawDashFrame(marks);
        else
            DrawBand(marks);
    }

    switch (marks.style)
    {
    case sstSquareHandles:
    case sstSquareHandles2:
    case sstEasyMove:
    case sstHatchHandles:
    case sstHatchHandles2:
    // The fall-through gives the styles with square handles their rotation handle too.
    case sstHatchHandles3: DrawSquareHandles(marks); [[fallthrough]];
    case sstDashFrame:
    case sstHatchFrame: DrawRotationHandle(marks); break;
    default: break;
    }
}

void Canvas::DrawSquareHandles(const SelectionMarks& marks)
{
    const std::vector<PointF> handles = LocateHandles(marks);
    for (int handle = 0; handle <= kMoveHandle; ++handle)
    {
        const bool enabled = IsHandleEnabled(marks.mask, handle);
        if (!enabled && !marks.showDisabled)
            continue;
        const COLORREF color = enabled ? marks.color : marks.disabledColor;
        // The centre gets a square in one style and a circle in another; the remaining styles
        // leave it empty.
        if (handle != kMoveHandle || marks.style == sstSquareHandles)
            DrawHandle(HandleShape::Square, handles[handle], marks.size / 2, color);
        else if (marks.style == sstEasyMove)
            DrawHandle(HandleShape::Circle, handles[handle], marks.size, color);
    }
}

void Canvas::DrawRotationHandle(const SelectionMarks& marks)
{
    // Unlike the other handles, this one is left out when disabled, even if disabled handles are
    // shown.
    if (!IsHandleEnabled(marks.mask, kRotationHandle))
        return;
    const std::vector<PointF> handles = LocateHandles(marks);
    DrawHandle(HandleShape::Circle, handles[kRotationHandle], marks.size * kRotationHandleScale, marks.color);
    DrawHandleStem(handles[kRotationHandle], handles[kTopHandle], marks.color);
}
}  // namespace Tessel

ESelStyle UpgradeSelectionStyle(ESelStyle stored, int version)
{
    // The version decides what a number means: 5 is translated from version 25, but kept from
    // version 26.
    if (version >= 26)
        return stored;
    switch (stored)
    {
    case 5: return sstEasyMove;
    case 6: return sstInvisibleMove;
    default: return stored;
    }
}
