/*
 * Hands out GDI pens and brushes, making each one at first need. Pens and solid brushes go through
 * a small ring of entries, in which a miss replaces the entry made longest ago and a hit renews
 * nothing. The two patterns are made once and kept. Callers get borrowed handles and must not
 * delete them.
 */
#include "graphics/gdi/drawing_tools.h"

namespace Tessel
{
namespace
{
constexpr WORD kHatchPattern = 0x1111;
constexpr WORD kDotPattern = 0x5555;

HBRUSH PatternBrush(GdiObject<HBRUSH>& brush, WORD pattern)
{
    if (!brush)
    {
        WORD rows[8];
        // For 0x1111 the rows are 0x1111, 0x2222, 0x4444, 0x8888 and the same again: a diagonal
        // that tiles.
        for (int row = 0; row < 8; ++row)
            rows[row] = static_cast<WORD>(pattern << row % 4);
        const GdiObject<HBITMAP> bitmap(CreateBitmap(8, 8, 1, 1, rows));
        brush = GdiObject<HBRUSH>(CreatePatternBrush(bitmap));
    }
    return brush;
}
}  // namespace

template <class Key, class Handle>
template <class Create>
Handle DrawingTools::Latest<Key, Handle>::Find(const Key& key, Create create)
{
    for (const auto& [known, object] : entries)
        if (object && known == key)
            return object;

    auto& entry = entries[oldest];
    oldest = (oldest + 1) % entries.size();
    entry = {key, create()};
    return entry.second;
}

HPEN DrawingTools::PenFor(const Pen& pen)
{
    return pens.Find(pen, [&] { return CreateGdiPen(pen); });
}

HBRUSH DrawingTools::BrushFor(const Brush& brush)
{
    if (!FillsUnderGdi(brush))
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // The colour is key enough, since CreateGdiBrush uses nothing else of a brush that fills.
    return brushes.Find(brush.color, [&] { return CreateGdiBrush(brush); });
}

HBRUSH DrawingTools::HatchBrush() { return PatternBrush(hatch, kHatchPattern); }
HBRUSH DrawingTools::DotBrush() { return PatternBrush(dots, kDotPattern); }
}  // namespace Tessel
