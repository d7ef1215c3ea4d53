// The print area cut into equal pages, which are numbered from 0, row by row. The last column and the last row may
// reach beyond the area.
#pragma once

#include "geometry/geometry.h"

class PageGrid
{
public:
    // A page without width or height gives no column and no row.
    PageGrid(const Rect& printArea, Size pageSize) : area(printArea), page(pageSize)
    {
        if (page.cx <= 0 || page.cy <= 0)
            return;
        columns = PagesAlong(area.Width(), page.cx);
        rows = PagesAlong(area.Height(), page.cy);
    }

    const Rect& Area() const { return area; }
    Size PageSize() const { return page; }
    bool HasColumns() const { return columns > 0; }
    int64_t Count() const { return columns * rows; }

    // These three need a column.
    int64_t ColumnOf(int64_t number) const { return number % columns; }
    int64_t RowOf(int64_t number) const { return number / columns; }
    Rect PageRect(int64_t number) const
    {
        return RectFromXYWH(Saturate(area.left + ColumnOf(number) * page.cx),
                            Saturate(area.top + RowOf(number) * page.cy), page.cx, page.cy);
    }

private:
    static int64_t PagesAlong(int64_t length, int64_t pageLength) { return (length + pageLength - 1) / pageLength; }

    Rect area;
    Size page;
    int64_t columns = 0;
    int64_t rows = 0;
};
