// The GDI pens and brushes of one canvas. A diagram uses the same few over and over, so the latest are kept.
#pragma once

#include "graphics/gdi_objects.h"

#include <array>

namespace Tessel
{
// A pen or a brush stays valid until several others have been asked for: select it for one drawing call only.
class DrawingTools
{
public:
    HPEN PenFor(const Pen& pen);
    HBRUSH BrushFor(const Brush& brush);

    // Monochrome patterns, which take their colours from the device context.
    HBRUSH HatchBrush();
    HBRUSH DotBrush();

private:
    template <class Key, class Handle>
    class Latest
    {
    public:
        template <class Create>
        Handle Find(const Key& key, Create create);

    private:
        std::array<std::pair<Key, GdiObject<Handle>>, 8> entries;
        size_t oldest = 0;
    };

    Latest<Pen, HPEN> pens;
    Latest<COLORREF, HBRUSH> brushes;
    GdiObject<HBRUSH> hatch;
    GdiObject<HBRUSH> dots;
};
}  // namespace Tessel
