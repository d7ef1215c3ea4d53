// The control's own pictures for the buttons of boxes and table sections. Each is loaded once for the process.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"

namespace Tessel
{
class Canvas;
}

enum class ButtonIcon
{
    ExpandBox,
    CollapseBox,
    SectionExpanded,
    SectionCollapsed
};

// The glyph fills only the top left of its icon.
inline constexpr int kButtonIconPixels = 16;

void DrawButtonIcon(Tessel::Canvas& canvas, ButtonIcon icon, Point topLeft, EUnit unit);
