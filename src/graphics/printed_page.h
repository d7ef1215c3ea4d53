// A page shows the diagram as the screen does, but its device has far smaller pixels. What is measured in pixels, such
// as the natural size of a picture, is therefore measured in those of the screen there.
#pragma once

#include "graphics/canvas.h"

namespace Tessel
{
inline bool IsPrintedPage(const Canvas& canvas)
{
    return canvas.GetKind() == CanvasKind::Printer || canvas.GetKind() == CanvasKind::ForeignPage;
}
}  // namespace Tessel
