// What the tests of the layouts for general graphs share.
#pragma once

#include "layout/layout_fixture.h"

using Links = std::vector<std::pair<int, int>>;

// Among nine nodes: cycles, crossings, and links that span layers in both directions.
inline const Links kTangle = {{0, 1}, {1, 2}, {2, 3}, {0, 4}, {4, 5}, {0, 6}, {6, 2}, {4, 2}, {1, 5},
                              {6, 7}, {0, 3}, {7, 3}, {3, 4}, {8, 5}, {8, 7}, {0, 7}, {0, 5}};

class NetworkTest : public LayoutTest
{
protected:
    // Replaces the diagram with squares of 40, 150 apart in a row.
    void Build(size_t count, const Links& links)
    {
        Clear();
        AddSquares(count);
        Link(links);
    }

    // The tangle among tables of that size, with every arrow on a first row.
    void BuildTangleOfRows()
    {
        for (long index = 0; index < 9; ++index)
            tables.push_back(Table(300 + index * 150, 400, 40, 40));
        for (const auto& [from, to] : kTangle)
            arrows.push_back(Relation(tables[from], 0, tables[to], 0));
    }

    Line TablePlaces() const
    {
        Line places;
        for (const auto& table : tables)
            places.push_back(Place(table));
        return places;
    }

    // Needs an arrow in the diagram.
    ComPtr<IArrowItem> ArrowWithFreeEnd(const ComPtr<IBoxItem>& origin)
    {
        const auto arrow = Get(arrows.front(), &IArrowItem::Clone);
        ThrowIfFailed(arrow->put_Origin(origin.Get()));
        return arrow;
    }

    std::vector<ComPtr<ITableItem>> tables;
};
