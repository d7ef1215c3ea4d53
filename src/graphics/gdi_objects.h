// Pens and brushes as GDI objects.
#pragma once

#include "graphics/brush.h"
#include "platform/gdi.h"

namespace Tessel
{
// A gradient fills with its first colour, whatever its alpha.
bool FillsUnderGdi(const Brush& brush);

GdiObject<HPEN> CreateGdiPen(const Pen& pen);
GdiObject<HBRUSH> CreateGdiBrush(const Brush& brush);
}  // namespace Tessel
